// Showing and hiding windows: ShowWindow and its commands.
#include "user/window.h"
#include "x11/backend.h"

namespace win16 {

// Changes a window's visibility and carries out what follows from it. ShowWindow turns each
// command into a call to ShowRecord, HideRecord or the minimize, maximize and restore routines.
// ShowRecord and HideRecord both report whether the window was visible before, and send
// WM_SHOWWINDOW before changing WS_VISIBLE, so the procedure still finds the old state.
bool ShowRecord(Window* window, bool activate) {
    bool wasVisible = window->Visible();
    if (!wasVisible) {
        CallProcedure(window, WM_SHOWWINDOW, TRUE, 0);
        window->style |= WS_VISIBLE;
        window->frameDirty = true;
        InvalidateWindow(window, nullptr, true);
        if (!window->IsChild()) {
            RaiseInZOrder(window, false);
            SyncNative(window);
        } else {
            InvalidateParentArea(window, window->rect);
        }
    }
    // Outside the block above, so showing an already visible top-level window still activates it.
    if (activate && !window->IsChild()) ActivateWindow(window, WA_ACTIVE);
    return wasVisible;
}

bool HideRecord(Window* window) {
    if (!window->Visible()) return false;
    CallProcedure(window, WM_SHOWWINDOW, FALSE, 0);
    window->style &= ~WS_VISIBLE;
    if (window->IsChild()) {
        // The parent must repaint what the child covered.
        InvalidateParentArea(window, window->rect);
    } else {
        if (window->native) backend::Unmap(window->native);
        window->mapped = false;
    }
    WindowGoingAway(window);
    return true;
}

}  // namespace win16

using namespace win16;

BOOL WINAPI ShowWindow(HWND hwnd, short nCmdShow) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    // Read before the switch, since the commands change it and the caller is owed the earlier
    // state.
    bool wasVisible = window->Visible();
    switch (nCmdShow) {
    case SW_HIDE: HideRecord(window); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: Minimize(window, nCmdShow, false); break;
    case SW_SHOWMAXIMIZED: Maximize(window); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        // Restoring alone is not relied on to show the window; ShowRecord follows to show and
        // activate it.
        Restore(window);
        ShowRecord(window, true);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: ShowRecord(window, false); break;
    case SW_SHOW:
    // Unknown commands act as SW_SHOW.
    default: ShowRecord(window, true); break;
    }
    // A window is told its size and place when first shown, unless it was
    // moved or sized before.
    if (FindWindowRecord(hwnd) && window->Visible() && window->clientWidth < 0) SendSizeAndMove(window);
    return wasVisible ? TRUE : FALSE;
}
