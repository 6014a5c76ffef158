// What the desktop does to our windows: input, focus, closing, minimising from
// the task bar, and moves by the window manager.
#include "user/window.h"
#include "x11/backend.h"
#include "testing.h"

#include <algorithm>

namespace win16 {
namespace {
// Tests leave the manager's minimising and restoring out of the record
// unless they ask for it.
bool followDesktopStates = false;
}  // namespace

void DesktopInput(const RawInput& input) { PushRawInput(input); }

void DesktopClose(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    // A window disabled by its dialog closes only once the dialog is done.
    if (window->style & WS_DISABLED) return;
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DesktopFocus(HWND hwnd, bool focused) {
    if (Window* window = FindWindowRecord(hwnd)) DesktopActivated(window, focused);
}

void DesktopIconified(HWND hwnd, bool iconic) {
    // Under test the platform's own record is the truth.
    if (TestMode() && !followDesktopStates) return;
    Window* window = FindWindowRecord(hwnd);
    if (!window || window->IsChild() || !window->Visible()) return;
    if (iconic && !window->Iconic()) {
        // The desktop's focus events say which window is active next.
        Minimize(window, SW_SHOWMINNOACTIVE, true);
    } else if (!iconic && window->Iconic()) {
        window->mapped = true;
        Restore(window);
    } else if (!iconic) {
        window->mapped = true;
        window->presentPending = true;
    }
}

void DesktopConfigured(HWND hwnd, short x, short y, short width, short height) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || window->IsChild()) return;
    // A manager that sizes the window below its minimum, or anyone who sizes
    // it beyond the largest size, is overruled, and the X window follows the
    // record back.
    short askedWidth = width, askedHeight = height;
    bool sized = width != window->rect.right - window->rect.left || height != window->rect.bottom - window->rect.top;
    if (sized && !window->Iconic() && !(window->style & WS_MAXIMIZE)) {
        POINT least = AskMinMaxInfo(window).ptMinTrackSize;
        width = std::max(width, least.x);
        height = std::max(height, least.y);
    }
    HoldToLargestSize(&width, &height);
    if ((width != askedWidth || height != askedHeight) && window->native)
        backend::SetGeometry(window->native, x, y, width, height);
    RECT to = {x, y, static_cast<short>(x + width), static_cast<short>(y + height)};
    MoveWindowRecord(window, to, true);
}

DesktopHints HintsForDesktop(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || window->IsChild()) return DesktopHints{false, false, false, 1, 1};
    // The limits last asked (at creation, sizing or maximising): showing a
    // window does not ask again, as it never did on Windows.
    return DesktopHints{window->placeChosen, window->userPlaced, window->userSized, window->minTrack.x,
                        window->minTrack.y};
}

}  // namespace win16

void win16test::FollowDesktopStates() { win16::followDesktopStates = true; }
