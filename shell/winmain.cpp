/*
 * Brings the program up in a fixed order, then dispatches messages until WM_QUIT. WinMain enters
 * the loop only when InitApplication returns 0; a failed step returns 1 and ends the program. The
 * steps share MonitorState: the instance handle goes in first, and the command line sets the heap
 * before UpdateTitleAndChecks builds the title and menu checks from it.
 */
#include "shell/winmain.h"

#include "core/monitor_state.h"
#include "core/resource_text.h"
#include "core/settings.h"
#include "res/resource.h"
#include "shell/error_box.h"
#include "shell/main_window.h"

#define SAMPLE_PERIOD_MS 500

static BOOL CheckWindowsVersion(void)
{
    // Version 3.10 arrives as 0x0A03, so the bytes are swapped below to make versions comparable:
    // 3 * 256 + 10 = 0x030A.
    WORD version = LOWORD(GetVersion());

    // The low byte is the major version, the high byte the minor.
    if ((WORD)(LOBYTE(version) * 256 + HIBYTE(version)) < 0x030A) {
        ShowErrorBox(IDS_APPTITLE, IDS_NEEDWIN31);
        return FALSE;
    }
    return TRUE;
}

static BOOL CommandLineIs(LPCSTR lpCmdLine, UINT wordId)
{
    LPSTR word = LoadResourceText(wordId);
    BOOL same = word != NULL && lstrcmpi(lpCmdLine, word) == 0;

    FreeResourceText(word);
    return same;
}

void ParseCommandLine(LPCSTR lpCmdLine)
{
    if (lpCmdLine[0] == '\0')
        return;
    if (CommandLineIs(lpCmdLine, IDS_GDI))
        MonitorState.heap = HEAP_GDI;
    else if (CommandLineIs(lpCmdLine, IDS_USER))
        MonitorState.heap = HEAP_USER;
    else
        ShowErrorBox(IDS_APPTITLE, IDS_BADCMDLINE);
}

static BOOL StartSampleTimer(HWND hwnd)
{
    if (SetTimer(hwnd, IDT_SAMPLE, SAMPLE_PERIOD_MS, NULL) == 0) {
        ShowErrorBox(IDS_APPTITLE, IDS_NOTIMER);
        // The window's WM_DESTROY handling also frees the drag icon loaded earlier.
        DestroyWindow(hwnd);
        return FALSE;
    }
    return TRUE;
}

short InitApplication(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, short nCmdShow)
{
    HWND hwnd;

    MonitorState.hInstance = hInstance;
    if (!CheckWindowsVersion())
        return 1;
    // Only the first instance registers the class; later ones share it.
    if (hPrevInstance == NULL && !RegisterMainClass(hInstance))
        return 1;
    hwnd = CreateMainWindow(hInstance);
    if (hwnd == NULL)
        return 1;
    MonitorState.hDragIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_APP));

    LoadSettings(hwnd);
    ParseCommandLine(lpCmdLine);
    if (!StartSampleTimer(hwnd))
        return 1;
    // Needs the final heap, so it follows ParseCommandLine.
    UpdateTitleAndChecks(hwnd);

    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    return 0;
}

short PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, short nCmdShow)
{
    MSG msg;

    if (InitApplication(hInstance, hPrevInstance, lpCmdLine, nCmdShow) != 0)
        return 1;
    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (short)msg.wParam;
}
