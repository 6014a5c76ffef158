#include "shell/commands.h"

#include "core/monitor_state.h"
#include "res/resource.h"
#include "shell/about_dialog.h"
#include "shell/alarm_dialog.h"
#include "shell/color_choice.h"
#include "shell/main_window.h"

// Caption, system-menu box, minimise and maximise boxes; the thick frame and
// its thin border stay.
#define NOTITLE_STYLE_BITS 0x004B0000L

static void ChooseHeap(HWND hwnd, HeapKind heap)
{
    // Also for the heap already watched: the settings are written at close.
    MonitorState.settingsChanged = 1;
    MonitorState.heap = heap;
    UpdateTitleAndChecks(hwnd);
}

void OnCommand(HWND hwnd, UINT id)
{
    switch (id) {
    case IDM_SYSTEMHEAP:
    case IDM_GDIHEAP:
    case IDM_USERHEAP:
        ChooseHeap(hwnd, (HeapKind)(id - IDM_SYSTEMHEAP));
        break;

    case IDM_NOTITLE:
        ToggleNoTitle(hwnd);
        break;

    // The dialogs' results are not needed: they have done their work.
    case IDM_ALARM:
        DialogBox(MonitorState.hInstance, MAKEINTRESOURCE(IDD_ALARM), hwnd, AlarmDlgProc);
        break;

    case IDM_COLOR:
        ChooseHeapColor(hwnd, MonitorState.heapColors[MonitorState.heap]);
        break;

    case IDM_ABOUT:
        DialogBox(MonitorState.hInstance, MAKEINTRESOURCE(IDD_ABOUT), hwnd, AboutDlgProc);
        break;
    }
}

void ToggleAlwaysOnTop(HWND hwnd)
{
    HMENU hSysMenu = GetSystemMenu(hwnd, FALSE);

    if (GetMenuState(hSysMenu, IDM_ALWAYSONTOP, MF_BYCOMMAND) & MF_CHECKED) {
        CheckMenuItem(hSysMenu, IDM_ALWAYSONTOP, MF_UNCHECKED);
        SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        MonitorState.alwaysOnTop = 0;
    } else {
        CheckMenuItem(hSysMenu, IDM_ALWAYSONTOP, MF_CHECKED);
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        MonitorState.alwaysOnTop = 1;
    }
    MonitorState.settingsChanged = 1;
}

void ToggleNoTitle(HWND hwnd)
{
    HMENU hMenu;

    SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE) ^ NOTITLE_STYLE_BITS);

    // The style and the menu bar change together: hidden exactly while the
    // menu bar is held here.
    hMenu = GetMenu(hwnd);
    if (hMenu != NULL) {
        MonitorState.hDetachedMenu = hMenu;
        SetMenu(hwnd, NULL);
    } else {
        SetMenu(hwnd, MonitorState.hDetachedMenu);
        MonitorState.hDetachedMenu = NULL;
    }
}
