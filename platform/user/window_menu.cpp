// A window's menu bar and system menu.
#include "user/window.h"
#include "user/menu.h"

using namespace win16;

// Children have no menu bar here, so they answer with the null handle, just as an unknown window
// does.
HMENU WINAPI GetMenu(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || window->IsChild()) return HMENU();
    return window->menu;
}

BOOL WINAPI SetMenu(HWND hwnd, HMENU hmenu) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || window->IsChild()) return FALSE;
    if (hmenu && !FindMenu(hmenu)) return FALSE;
    // The menu replaced here is not destroyed. A null hmenu passes the check above and takes the
    // bar away.
    window->menu = hmenu;
    FrameChanged(window);
    return TRUE;
}

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL fRevert) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return HMENU();
    if (fRevert) {
        if (window->systemMenu) DestroyMenu(window->systemMenu);
        window->systemMenu = HMENU();
        return HMENU();
    }
    // Built on the first request from the style of that moment, then kept until fRevert destroys
    // it.
    if (!window->systemMenu) window->systemMenu = CreateSystemMenu(window->style);
    return window->systemMenu;
}

// Items added or renamed may change how many rows the bar takes, and with
// them the client area.
void WINAPI DrawMenuBar(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    window->frameDirty = true;
    // Before the first WM_SIZE there is no size to follow.
    if (window->clientWidth < 0) return;
    RECT client;
    GetClientRect(hwnd, &client);
    if (client.right != window->clientWidth || client.bottom != window->clientHeight) FrameChanged(window);
}
