// Moving and sizing windows: SetWindowPos, MoveWindow, and the WM_SIZE and
// WM_MOVE that tell a window where it now is.
#include "user/window.h"
#include "x11/backend.h"

#include <algorithm>

namespace win16 {
namespace {

// WM_SIZE with the client size, which is remembered as the one reported.
void SendSize(Window* window, const RECT& client) {
    // Stored before the procedure runs, so that a ReportClientSize made during WM_SIZE compares
    // with the size now being told.
    window->clientWidth = client.right;
    window->clientHeight = client.bottom;
    // The icon test comes first, because a window minimised from maximised carries both style
    // bits.
    WPARAM type = window->Iconic() ? SIZE_MINIMIZED : (window->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    CallProcedure(window, WM_SIZE, type, MAKELONG(client.right, client.bottom));
}

}  // namespace

// WM_SIZE goes out before WM_MOVE. The place sent is that of the client area: on the screen for a
// top-level window, in the parent for a child. A child at 10, 20 whose client area starts 1, 1
// inside it reports 11, 21.
void SendSizeAndMove(Window* window) {
    RECT client;
    GetClientRect(window->hwnd, &client);
    SendSize(window, client);
    POINT origin = window->IsChild() ? POINT{window->rect.left, window->rect.top} : ClientOriginOnScreen(window);
    if (window->IsChild()) {
        RECT inner = ClientInWindow(window);
        origin.x = static_cast<short>(origin.x + inner.left);
        origin.y = static_cast<short>(origin.y + inner.top);
    }
    CallProcedure(window, WM_MOVE, 0, MAKELONG(origin.x, origin.y));
}

// Sends WM_SIZE only if the client area differs from the size last reported.
void ReportClientSize(Window* window) {
    RECT client;
    GetClientRect(window->hwnd, &client);
    if (client.right != window->clientWidth || client.bottom != window->clientHeight) SendSize(window, client);
}

// The area is in the parent's coordinates, as a child's rect is. A top-level window has no parent
// here to repaint.
void InvalidateParentArea(Window* window, const RECT& area) {
    if (!window->IsChild()) return;
    if (Window* parent = FindWindowRecord(window->parent)) InvalidateWindow(parent, &area, true);
}

// A new place and size, by the program or by the desktop.
void MoveWindowRecord(Window* window, const RECT& asked, bool fromDesktop) {
    RECT to = asked;
    // Children may be larger than the screen; only top-level windows are held to the largest size.
    if (!window->IsChild()) {
        short width = static_cast<short>(to.right - to.left), height = static_cast<short>(to.bottom - to.top);
        HoldToLargestSize(&width, &height);
        to.right = static_cast<short>(to.left + width);
        to.bottom = static_cast<short>(to.top + height);
    }
    RECT from = window->rect;
    bool moved = from.left != to.left || from.top != to.top;
    bool sized = (from.right - from.left) != (to.right - to.left) || (from.bottom - from.top) != (to.bottom - to.top);
    // An unchanged rect ends here, with no message and no repaint.
    if (!moved && !sized) return;
    window->rect = to;
    // While minimised or maximised, normalRect keeps the place to come back to.
    if (!window->Iconic() && !(window->style & WS_MAXIMIZE)) window->normalRect = to;
    // Moved by the program before the manager placed it: the place is the program's.
    if (moved && !fromDesktop) window->placeChosen = true;
    if (window->IsChild()) {
        // Both places need painting in the parent: the one left behind and the one now taken.
        InvalidateParentArea(window, from);
        InvalidateParentArea(window, to);
    } else {
        ResizeSurfaceFor(window);
        // A change from the desktop is one the native window already has, so it is not sent back.
        if (window->native && !fromDesktop)
            backend::SetGeometry(window->native, to.left, to.top, window->surface.width, window->surface.height);
    }
    // A plain move keeps the frame and the contents as they are.
    if (sized) {
        window->frameDirty = true;
        InvalidateWindow(window, nullptr, true);
    }
    SendSizeAndMove(window);
}

}  // namespace win16

using namespace win16;

// The steps run in a fixed order: place and size, stacking, showing, hiding, activation, frame.
// Activation comes after showing and hiding because it asks whether the window is visible by then.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND hwndInsertAfter, short x, short y, short cx, short cy, UINT fuFlags) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    if (!(fuFlags & SWP_NOMOVE) || !(fuFlags & SWP_NOSIZE)) {
        RECT to = window->rect;
        // Moving keeps the size: 10, 10, 110, 60 moved to 30, 40 becomes 30, 40, 130, 90. A width
        // of 50 then counts from the new left edge and puts the right one at 80.
        if (!(fuFlags & SWP_NOMOVE)) OffsetRect(&to, static_cast<short>(x - to.left), static_cast<short>(y - to.top));
        if (!(fuFlags & SWP_NOSIZE)) {
            // A negative size becomes 0, so that the rect never turns inside out.
            to.right = static_cast<short>(to.left + std::max<short>(cx, 0));
            to.bottom = static_cast<short>(to.top + std::max<short>(cy, 0));
        }
        MoveWindowRecord(window, to, false);
    }
    if (!(fuFlags & SWP_NOZORDER)) PlaceInZOrder(window, hwndInsertAfter);
    if (fuFlags & SWP_SHOWWINDOW) ShowRecord(window, !(fuFlags & SWP_NOACTIVATE));
    if (fuFlags & SWP_HIDEWINDOW) HideRecord(window);
    if (!(fuFlags & SWP_NOACTIVATE) && !window->IsChild() && window->Visible()) ActivateWindow(window, WA_ACTIVE);
    if (fuFlags & SWP_FRAMECHANGED) FrameChanged(window);
    return TRUE;
}

void WINAPI MoveWindow(HWND hwnd, short x, short y, short cx, short cy, BOOL fRepaint) {
    // Neither SWP_NOMOVE nor SWP_NOSIZE is given, so place and size both apply. SWP_NOZORDER
    // leaves the null insert-after handle unused.
    SetWindowPos(hwnd, HWND(), x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW));
}
