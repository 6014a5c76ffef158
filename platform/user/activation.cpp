// The active window, the focus, owned popups, and raising a window.
#include "user/window.h"
#include "x11/backend.h"
#include "testing.h"

namespace win16 {
namespace {

HWND activeWindow;
HWND focusWindow;

// Tests leave the X server's focus out of the record unless they ask for it.
bool followDesktopFocus = false;

bool Activatable(Window* window) {
    return window && !window->IsChild() && window->Visible() && !window->destroying &&
           !(window->style & WS_DISABLED);
}

void Deactivate(Window* window, HWND next) {
    if (!window) return;
    HWND hwnd = window->hwnd;
    CallProcedure(window, WM_NCACTIVATE, FALSE, 0);
    if (Window* still = FindWindowRecord(hwnd))
        CallProcedure(still, WM_ACTIVATE, WA_INACTIVE, MAKELONG(next, still->Iconic() ? 1 : 0));
}

void Activate(Window* window, WORD how, bool askDesktop) {
    if (!window || window->hwnd == activeWindow) return;
    // Asking the desktop to activate an icon would restore it.
    if (window->Iconic()) askDesktop = false;
    HWND previous = activeWindow;
    activeWindow = window->hwnd;
    Deactivate(FindWindowRecord(previous), window->hwnd);
    if (!FindWindowRecord(window->hwnd)) return;
    RaiseInZOrder(window, askDesktop);
    if (Window* owner = FindWindowRecord(window->owner)) owner->lastActivePopup = window->hwnd;
    window->frameDirty = true;
    CallProcedure(window, WM_NCACTIVATE, TRUE, 0);
    if (FindWindowRecord(window->hwnd))
        CallProcedure(window, WM_ACTIVATE, how, MAKELONG(previous, window->Iconic() ? 1 : 0));
}

// Activation leaving a window passes to its owner, or else to the next window down.
Window* NextToActivate(Window* leaving) {
    Window* next = FindWindowRecord(leaving->owner);
    if (Activatable(next)) return next;
    for (HWND h : TopLevelZOrder()) {
        Window* candidate = FindWindowRecord(h);
        if (candidate != leaving && Activatable(candidate)) return candidate;
    }
    return nullptr;
}

}  // namespace

void ActivateWindow(Window* window, WORD how) { Activate(window, how, true); }

void ActivateForClick(Window* window) {
    // A click on a window that an open dialog disables goes to the dialog.
    if (window->style & WS_DISABLED) {
        Window* popup = FindWindowRecord(GetLastActivePopup(window->hwnd));
        if (popup && popup != window && Activatable(popup)) Activate(popup, WA_ACTIVE, true);
        return;
    }
    if (Activatable(window)) Activate(window, WA_CLICKACTIVE, true);
}

void DesktopActivated(Window* window, bool active) {
    // Under test the platform's own record is the truth; the X server's focus
    // follows it at its own pace. Focus events that our own activation
    // requests overtook never get here (the window system sorts them out).
    if (TestMode() && !followDesktopFocus) return;
    if (active) {
        if (window->style & WS_DISABLED) {
            ActivateForClick(window);
            return;
        }
        if (Activatable(window)) Activate(window, WA_ACTIVE, false);
    } else if (activeWindow == window->hwnd) {
        activeWindow = HWND();
        Deactivate(window, HWND());
        if (Window* still = FindWindowRecord(window->hwnd)) still->frameDirty = true;
    }
}

void WindowGoingAway(Window* window) {
    HWND hwnd = window->hwnd;
    for (Window* other : AllWindows())
        if (other->lastActivePopup == hwnd) other->lastActivePopup = other->hwnd;
    if (focusWindow) {
        for (Window* f = FindWindowRecord(focusWindow); f; f = FindWindowRecord(f->parent)) {
            if (f == window) {
                focusWindow = HWND();
                break;
            }
            if (!f->IsChild()) break;
        }
    }
    if (activeWindow != hwnd) return;
    activeWindow = HWND();
    if (Window* next = NextToActivate(window)) Activate(next, WA_ACTIVE, true);
}

void ActivateOtherWindow(Window* window) {
    if (activeWindow != window->hwnd) return;
    if (Window* next = NextToActivate(window)) {
        Activate(next, WA_ACTIVE, true);
    } else {
        activeWindow = HWND();
        Deactivate(window, HWND());
    }
}

}  // namespace win16

void win16test::FollowDesktopFocus() { win16::followDesktopFocus = true; }

using namespace win16;

HWND WINAPI GetActiveWindow(void) { return activeWindow; }

HWND WINAPI SetActiveWindow(HWND hwnd) {
    HWND previous = activeWindow;
    Window* window = FindWindowRecord(hwnd);
    if (window && !window->IsChild()) Activate(window, WA_ACTIVE, true);
    return previous;
}

HWND WINAPI GetFocus(void) { return focusWindow; }

namespace {
// The top-level window SetFocus is activating on the way to one of its
// children: the focus goes straight to that child, not through the top.
HWND activatingForFocus;
}  // namespace

HWND WINAPI SetFocus(HWND hwnd) {
    HWND previous = focusWindow;
    if (hwnd == focusWindow) return previous;
    if (hwnd && hwnd == activatingForFocus) return previous;
    Window* window = FindWindowRecord(hwnd);
    if (hwnd && !window) return HWND();
    if (window) {
        Window* top = TopLevelOf(window);
        if (top && top->hwnd != activeWindow) {
            HWND outer = activatingForFocus;
            activatingForFocus = top->hwnd;
            Activate(top, WA_ACTIVE, true);
            activatingForFocus = outer;
            window = FindWindowRecord(hwnd);
            if (!window) return HWND();
        }
    }
    // The activation may have moved the focus itself.
    HWND old = focusWindow;
    if (old == hwnd) return previous;
    focusWindow = hwnd;
    if (Window* oldWindow = FindWindowRecord(old)) CallProcedure(oldWindow, WM_KILLFOCUS, hwnd, 0);
    if (window && FindWindowRecord(hwnd) && focusWindow == hwnd) CallProcedure(window, WM_SETFOCUS, old, 0);
    return previous;
}

HWND WINAPI GetLastActivePopup(HWND hwndOwner) {
    Window* at = FindWindowRecord(hwndOwner);
    if (!at) return HWND();
    // Down the chain of owners: the main window's dialog's message box is
    // the main window's last active popup. The bound stops an ownership loop.
    for (int depth = 0; depth < 32; ++depth) {
        Window* popup = FindWindowRecord(at->lastActivePopup);
        if (!popup || popup->owner != at->hwnd || !popup->Visible() || popup->destroying) break;
        at = popup;
    }
    return at->hwnd;
}

void WINAPI BringWindowToTop(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    RecordRaise(hwnd);
    if (window->IsChild()) {
        RaiseInZOrder(window, false);
        return;
    }
    RaiseInZOrder(window, true);
    if (window->Visible() && !(window->style & WS_DISABLED)) Activate(window, WA_ACTIVE, true);
}
