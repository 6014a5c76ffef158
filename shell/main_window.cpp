#include "shell/main_window.h"

#include "core/gauge.h"
#include "core/monitor_state.h"
#include "core/resource_text.h"
#include "core/sampling.h"
#include "core/settings.h"
#include "res/resource.h"
#include "shell/alarm_dialog.h"
#include "shell/commands.h"

#define CLIENT_SIZE     250
#define MIN_TRACK_SIZE  100
#define TITLE_MAX       256
#define CHAR_ESCAPE     0x1B

BOOL RegisterMainClass(HINSTANCE hInstance)
{
    WNDCLASS wndclass;
    LPSTR className = LoadResourceText(IDS_CLASSNAME);
    ATOM atom;

    wndclass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wndclass.lpfnWndProc = MainWndProc;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = hInstance;
    wndclass.hIcon = NULL;  // the minimised window shows the live gauge
    wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wndclass.lpszMenuName = MAKEINTRESOURCE(IDR_MAINMENU);
    wndclass.lpszClassName = className;

    atom = className != NULL ? RegisterClass(&wndclass) : 0;
    FreeResourceText(className);
    return atom != 0;
}

HWND CreateMainWindow(HINSTANCE hInstance)
{
    LPSTR className = LoadResourceText(IDS_CLASSNAME);
    LPSTR title = LoadResourceText(IDS_APPTITLE);
    short width, height;
    HWND hwnd = NULL;

    // The outer size that leaves a client area of about 250 x 250.
    width = CLIENT_SIZE + 2 * GetSystemMetrics(SM_CXFRAME) + 4 * GetSystemMetrics(SM_CXBORDER);
    height = CLIENT_SIZE + 2 * GetSystemMetrics(SM_CYFRAME) + 4 * GetSystemMetrics(SM_CYBORDER)
             + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);

    if (className != NULL)
        hwnd = CreateWindow(className, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            width, height, NULL, NULL, hInstance, NULL);
    FreeResourceText(title);
    FreeResourceText(className);
    return hwnd;
}

void UpdateTitleAndChecks(HWND hwnd)
{
    char title[TITLE_MAX];
    short length;
    HMENU hMenu;
    UINT id;

    length = LoadString(MonitorState.hInstance, IDS_APPTITLE, title, TITLE_MAX);
    length += LoadString(MonitorState.hInstance, IDS_TITLESEP, title + length, (short)(TITLE_MAX - length));

    // No menu bar while the caption is hidden: its checks wait for its return.
    hMenu = GetMenu(hwnd);
    if (hMenu != NULL)
        for (id = IDM_SYSTEMHEAP; id <= IDM_USERHEAP; id++)
            CheckMenuItem(hMenu, id, id == IDM_SYSTEMHEAP + MonitorState.heap ? MF_CHECKED : MF_UNCHECKED);

    LoadString(MonitorState.hInstance, IDS_SYSTEM + MonitorState.heap, title + length, (short)(TITLE_MAX - length));
    SetWindowText(hwnd, title);
    InvalidateRect(hwnd, NULL, TRUE);
}

static void OnCreate(HWND hwnd)
{
    HMENU hSysMenu = GetSystemMenu(hwnd, FALSE);
    LPSTR itemText = LoadResourceText(IDS_ALWAYSONTOP);

    AppendMenu(hSysMenu, MF_SEPARATOR, 0, NULL);
    AppendMenu(hSysMenu, MF_STRING, IDM_ALWAYSONTOP, itemText);
    FreeResourceText(itemText);
    DrawMenuBar(hwnd);

    // The first figure, of the heap in force now: System.
    MonitorState.freePercent = GetFreeSystemResources(MonitorState.heap);
}

static void OnGetMinMaxInfo(HWND hwnd, LPMINMAXINFO info)
{
    (void)hwnd;
    info->ptMinTrackSize.x = MIN_TRACK_SIZE;
    info->ptMinTrackSize.y = MIN_TRACK_SIZE;
}

static void OnClose(HWND hwnd)
{
    (void)hwnd;
    if (MonitorState.settingsChanged == 1)
        SaveSettings();
}

// Leaving the session ends the process without a WM_CLOSE; the settings
// must not be lost with it. An Alarm Settings dialog still open saves what
// its Cancel would restore, not edits the user never confirmed.
static void OnEndSession(HWND hwnd, BOOL ending)
{
    (void)hwnd;
    if (ending && MonitorState.settingsChanged == 1) {
        DropUnconfirmedAlarmEdits();
        SaveSettings();
    }
}

static void OnDestroy(HWND hwnd)
{
    KillTimer(hwnd, IDT_SAMPLE);
    // A detached menu bar is not destroyed with the window.
    if (MonitorState.hDetachedMenu != NULL) {
        DestroyMenu(MonitorState.hDetachedMenu);
        MonitorState.hDetachedMenu = NULL;
    }
    if (MonitorState.hDragIcon != NULL) {
        DestroyIcon(MonitorState.hDragIcon);
        MonitorState.hDragIcon = NULL;
    }
    PostQuitMessage(0);
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;

    case WM_PAINT:
        PaintGauge(hwnd);
        return 0;

    case WM_TIMER:
        OnSampleTick(hwnd);
        return 0;

    case WM_COMMAND:
        OnCommand(hwnd, wParam);
        return 0;

    case WM_SYSCOMMAND:
        if (wParam == IDM_ALWAYSONTOP) {
            ToggleAlwaysOnTop(hwnd);
            return 0;
        }
        break;

    case WM_CHAR:
        if (wParam == CHAR_ESCAPE) {
            ToggleNoTitle(hwnd);
            return 0;
        }
        break;

    case WM_LBUTTONDBLCLK:
        ToggleNoTitle(hwnd);
        return 0;

    case WM_LBUTTONDOWN:
        // SC_MOVE from the caption: the client area drags the window, caption or not.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
        return 0;

    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(hwnd, LPARAM_FARPTR(LPMINMAXINFO, lParam));
        return 0;

    case WM_QUERYDRAGICON:
        return (LRESULT)(WORD)MonitorState.hDragIcon;

    case WM_CLOSE:
        OnClose(hwnd);
        break;  // DefWindowProc destroys the window

    case WM_ENDSESSION:
        OnEndSession(hwnd, (BOOL)wParam);
        return 0;

    case WM_DESTROY:
        OnDestroy(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
