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

void WINAPI DrawMenuBar(HWND hwnd) {
    if (Window* window = FindWindowRecord(hwnd)) window->frameDirty = true;
}
