// The active window, the focus, owned popups, and raising a window.
#include "user/window.h"
#include "fltk/backend.h"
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
    // Activation passes to the owner, or else to the next window down.
    Window* next = FindWindowRecord(window->owner);
    if (!Activatable(next)) {
        next = nullptr;
        for (HWND h : TopLevelZOrder()) {
            Window* candidate = FindWindowRecord(h);
            if (candidate != window && Activatable(candidate)) {
                next = candidate;
                break;
            }
        }
    }
    if (next) Activate(next, WA_ACTIVE, true);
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

HWND WINAPI SetFocus(HWND hwnd) {
    HWND previous = focusWindow;
    if (hwnd == focusWindow) return previous;
    Window* window = FindWindowRecord(hwnd);
    if (hwnd && !window) return HWND();
    if (window) {
        Window* top = TopLevelOf(window);
        if (top && top->hwnd != activeWindow) Activate(top, WA_ACTIVE, true);
    }
    focusWindow = hwnd;
    if (Window* old = FindWindowRecord(previous)) CallProcedure(old, WM_KILLFOCUS, hwnd, 0);
    if (window && FindWindowRecord(hwnd) && focusWindow == hwnd) CallProcedure(window, WM_SETFOCUS, previous, 0);
    return previous;
}

HWND WINAPI GetLastActivePopup(HWND hwndOwner) {
    Window* owner = FindWindowRecord(hwndOwner);
    if (!owner) return HWND();
    Window* popup = FindWindowRecord(owner->lastActivePopup);
    if (popup && popup != owner && popup->owner == hwndOwner && popup->Visible() && !popup->destroying)
        return popup->hwnd;
    return hwndOwner;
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
