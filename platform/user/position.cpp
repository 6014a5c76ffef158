// Where windows are: showing and hiding, minimising and restoring, moving and
// sizing, and the Z order with its topmost band, mirrored to X.
#include "user/window.h"
#include "fltk/backend.h"

#include <algorithm>

namespace win16 {
namespace {

// Changes where and how a window is shown: the record is updated first, then the X window, and the
// program is told through WM_SIZE and WM_MOVE. ShowWindow and SetWindowPos take the program's
// calls and hand them to Show, Hide, Minimize, Restore, Maximize, MoveWindowRecord and
// RaiseInZOrder. The zorder list is shared by them and holds top-level windows only; a child's
// order is its place in its parent's list. The messages run the program's own code in the middle
// of these functions, so flags are set before a message whose handler may look at them.
std::vector<HWND> zorder;  // top-level windows, top first; the topmost band leads

// The index just past the topmost band: 2 for two topmost windows followed by others, or the
// list's size if all are topmost. A handle without a record also ends the band.
size_t FirstNonTopmost() {
    size_t i = 0;
    while (i < zorder.size()) {
        Window* window = FindWindowRecord(zorder[i]);
        if (!window || !window->topmost) break;
        ++i;
    }
    return i;
}

void Remove(HWND hwnd) { zorder.erase(std::remove(zorder.begin(), zorder.end(), hwnd), zorder.end()); }

void PlaceAtTop(Window* window) {
    // Taken out first, so the window is never listed twice and the band is counted without it.
    // Bringing up B in T, A, B, with T topmost, leaves T, A, and inserting at 1 gives T, B, A.
    Remove(window->hwnd);
    size_t at = window->topmost ? 0 : FirstNonTopmost();
    zorder.insert(zorder.begin() + static_cast<long>(at), window->hwnd);
}

// A window goes to the top of its band with its owned windows above it.
void BringUp(Window* window) {
    PlaceAtTop(window);
    // Collected before any of them moves, because PlaceAtTop changes the list this loop walks.
    std::vector<HWND> owned;
    for (HWND h : zorder)
        if (Window* other = FindWindowRecord(h))
            if (other->owner == window->hwnd && other->Visible()) owned.push_back(h);
    // Going backwards keeps their order: of D1 above D2, D2 is placed first and D1 then lands
    // above it.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) PlaceAtTop(FindWindowRecord(*it));
}

// WM_SIZE with the client size, which is remembered as the one reported.
void SendSize(Window* window, const RECT& client) {
    // Stored before the message goes out, so a ReportClientSize reached from the WM_SIZE handler
    // does not send the same size again.
    window->clientWidth = client.right;
    window->clientHeight = client.bottom;
    CallProcedure(window, WM_SIZE, window->Iconic() ? SIZE_MINIMIZED : SIZE_RESTORED,
                  MAKELONG(client.right, client.bottom));
}

void SendSizeAndMove(Window* window) {
    RECT client;
    GetClientRect(window->hwnd, &client);
    SendSize(window, client);
    // WM_MOVE gives the client area's corner, for a child in its parent's client coordinates and
    // for a top-level window on the screen. A child at 10, 20 with a one-pixel border reports 11,
    // 21.
    POINT origin = window->IsChild() ? POINT{window->rect.left, window->rect.top} : ClientOriginOnScreen(window);
    if (window->IsChild()) {
        RECT inner = ClientInWindow(window);
        origin.x = static_cast<short>(origin.x + inner.left);
        origin.y = static_cast<short>(origin.y + inner.top);
    }
    CallProcedure(window, WM_MOVE, 0, MAKELONG(origin.x, origin.y));
}

// Has the parent repaint what a child covered or uncovered; the area is in the parent's client
// coordinates. A top-level window has its own surface, so nothing under it needs this.
void InvalidateParentArea(Window* window, const RECT& area) {
    if (!window->IsChild()) return;
    if (Window* parent = FindWindowRecord(window->parent)) InvalidateWindow(parent, &area, true);
}

// Returns whether the window was visible before. One that already was gets no messages or repaint
// here, but can still be activated.
bool Show(Window* window, bool activate) {
    bool wasVisible = window->Visible();
    if (!wasVisible) {
        CallProcedure(window, WM_SHOWWINDOW, TRUE, 0);
        // Set after WM_SHOWWINDOW, so the handler still sees the old state, and before SyncNative,
        // which turns away windows that are not visible.
        window->style |= WS_VISIBLE;
        window->frameDirty = true;
        InvalidateWindow(window, nullptr, true);
        if (!window->IsChild()) {
            BringUp(window);
            SyncNative(window);
        } else {
            InvalidateParentArea(window, window->rect);
        }
    }
    if (activate && !window->IsChild()) ActivateWindow(window, WA_ACTIVE);
    return wasVisible;
}

bool Hide(Window* window) {
    if (!window->Visible()) return false;
    CallProcedure(window, WM_SHOWWINDOW, FALSE, 0);
    // Cleared before the parent is invalidated, so the hidden child is skipped when the parent
    // passes the area on to its children.
    window->style &= ~WS_VISIBLE;
    if (window->IsChild()) {
        InvalidateParentArea(window, window->rect);
    } else {
        // The X window is kept for the next showing; clearing mapped makes SyncNative map it
        // again.
        if (window->native) backend::Unmap(window->native);
        window->mapped = false;
    }
    WindowGoingAway(window);
    return true;
}

}  // namespace

void ReportClientSize(Window* window) {
    RECT client;
    GetClientRect(window->hwnd, &client);
    // Compares with the size SendSize last stored, so an unchanged client area sends nothing.
    if (client.right != window->clientWidth || client.bottom != window->clientHeight) SendSize(window, client);
}

void InsertInZOrder(Window* window) {
    // A window owned by a topmost window is topmost too, or it would hide behind it.
    if (Window* owner = FindWindowRecord(window->owner)) window->topmost = owner->topmost;
    // Comes after topmost is settled, since PlaceAtTop picks the band by it.
    PlaceAtTop(window);
}

void RemoveFromZOrder(Window* window) { Remove(window->hwnd); }

const std::vector<HWND>& TopLevelZOrder() { return zorder; }

void RaiseInZOrder(Window* window, bool activate) {
    if (window->IsChild()) {
        if (Window* parent = FindWindowRecord(window->parent)) {
            auto& siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), window->hwnd), siblings.end());
            // The front of the list is the top. A child has no X window of its own, so it shows
            // above its siblings only once it is painted again.
            siblings.insert(siblings.begin(), window->hwnd);
            InvalidateWindow(window, nullptr, true);
        }
        return;
    }
    BringUp(window);
    if (window->native && window->mapped) backend::Raise(window->native, activate);
}

// Brings the X window in line with the record and can be called repeatedly: it is created only if
// there is none and mapped only if it is not mapped yet. Children and hidden windows are left
// alone.
void SyncNative(Window* window) {
    if (window->IsChild() || !window->Visible()) return;
    short w = static_cast<short>(window->rect.right - window->rect.left);
    short h = static_cast<short>(window->rect.bottom - window->rect.top);
    if (!window->native) {
        window->native = backend::CreateNativeWindow(window->hwnd, window->rect.left, window->rect.top, w, h);
        // After a failure native stays null, so the next call tries again.
        if (!window->native) return;
        backend::SetTitle(window->native, window->text.c_str());
        if (Window* owner = FindWindowRecord(window->owner))
            if (owner->native) backend::SetTransientFor(window->native, owner->native);
        PublishIcon(window);
    }
    backend::SetAbove(window->native, window->topmost);
    if (!window->mapped) {
        window->presentPending = true;
        // Draws a dirty frame onto the surface before the window appears. The copy itself waits,
        // because mapped is still false, so presentPending stays set for the next pass.
        PresentWindows();
        backend::Map(window->native);
        window->mapped = true;
        if (window->Iconic()) backend::Iconify(window->native);
    }
}

void Minimize(Window* window) {
    if (window->Iconic() || window->IsChild()) return;
    // Set before the messages, so that WM_SIZE says SIZE_MINIMIZED. The rect keeps its full size.
    window->style |= WS_MINIMIZE;
    window->iconSurface.Resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    SendSizeAndMove(window);
    InvalidateWindow(window, nullptr, true);
    if (!window->Visible()) {
        // Minimising a hidden window also shows it, without activating it; when SyncNative maps
        // it, it iconifies it as well.
        Show(window, false);
    } else if (window->native) {
        backend::Iconify(window->native);
    }
}

void Restore(Window* window) {
    bool wasIconic = window->Iconic();
    bool wasMaximized = (window->style & WS_MAXIMIZE) != 0;
    if (!wasIconic && !wasMaximized) return;
    // Cleared before the messages, so that WM_SIZE reports the window as restored.
    window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (wasMaximized && !wasIconic) {
        window->rect = window->normalRect;
        ResizeSurfaceFor(window);
        if (window->native) backend::SetGeometry(window->native, window->rect.left, window->rect.top,
                                                 window->surface.width, window->surface.height);
    }
    window->frameDirty = true;
    SendSizeAndMove(window);
    InvalidateWindow(window, nullptr, true);
    if (window->native && window->Visible()) {
        // Puts the class's or program's icon back in place of the live painting used while
        // minimised.
        PublishIcon(window);
        window->presentPending = true;
        PresentWindows();
        backend::Map(window->native);
        window->mapped = true;
    }
}

void Maximize(Window* window) {
    if ((window->style & WS_MAXIMIZE) || window->IsChild()) return;
    // Remembered for Restore before the rect is overwritten. While minimised, the rectangle saved
    // earlier is kept.
    if (!window->Iconic()) window->normalRect = window->rect;
    window->style &= ~WS_MINIMIZE;
    window->style |= WS_MAXIMIZE;
    short b = ComputeFrame(window).border;
    // Grows the window by its border on every side, which puts the frame just off the screen: at
    // 640 by 480 with a border of 4 the rect is -4, -4, 644, 484.
    window->rect = RECT{static_cast<short>(-b), static_cast<short>(-b),
                        static_cast<short>(GetSystemMetrics(SM_CXSCREEN) + b),
                        static_cast<short>(GetSystemMetrics(SM_CYSCREEN) + b)};
    ResizeSurfaceFor(window);
    if (window->native) backend::SetGeometry(window->native, window->rect.left, window->rect.top,
                                             window->surface.width, window->surface.height);
    SendSizeAndMove(window);
    InvalidateWindow(window, nullptr, true);
    Show(window, true);
    if (window->native) {
        backend::Map(window->native);
        window->mapped = true;
    }
}

// A new place and size, by the program or by the desktop.
void MoveWindowRecord(Window* window, const RECT& to, bool fromDesktop) {
    RECT from = window->rect;
    bool moved = from.left != to.left || from.top != to.top;
    // Sizes are compared, not corners, so a plain move does not repaint the window.
    bool sized = (from.right - from.left) != (to.right - to.left) || (from.bottom - from.top) != (to.bottom - to.top);
    // An unchanged rectangle sends no messages, so hearing back a place that is already recorded
    // stops here.
    if (!moved && !sized) return;
    window->rect = to;
    // normalRect follows only ordinary moves, so Restore does not pick up a maximised or minimised
    // place.
    if (!window->Iconic() && !(window->style & WS_MAXIMIZE)) window->normalRect = to;
    if (window->IsChild()) {
        // The parent repaints the place left behind as well as the new one.
        InvalidateParentArea(window, from);
        InvalidateParentArea(window, to);
    } else {
        ResizeSurfaceFor(window);
        // A change that came from the desktop is already in effect there, so it is not sent back.
        if (window->native && !fromDesktop)
            backend::SetGeometry(window->native, to.left, to.top, window->surface.width, window->surface.height);
    }
    if (sized) {
        window->frameDirty = true;
        InvalidateWindow(window, nullptr, true);
    }
    SendSizeAndMove(window);
}

}  // namespace win16

using namespace win16;

BOOL WINAPI ShowWindow(HWND hwnd, short nCmdShow) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    bool wasVisible = window->Visible();
    switch (nCmdShow) {
    case SW_HIDE: Hide(window); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: Minimize(window); break;
    case SW_SHOWMAXIMIZED: Maximize(window); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        // Does nothing unless the window is minimised or maximised; Show then covers a window that
        // was merely hidden.
        Restore(window);
        Show(window, true);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: Show(window, false); break;
    case SW_SHOW:
    default: Show(window, true); break;
    }
    if (!wasVisible && window->Visible() && FindWindowRecord(hwnd)) SendSizeAndMove(window);
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND hwndInsertAfter, short x, short y, short cx, short cy, UINT fuFlags) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    if (!(fuFlags & SWP_NOMOVE) || !(fuFlags & SWP_NOSIZE)) {
        RECT to = window->rect;
        // Shifts the whole rectangle and so keeps its size: 10, 10, 110, 60 moved to 30, 40
        // becomes 30, 40, 130, 90.
        if (!(fuFlags & SWP_NOMOVE)) OffsetRect(&to, static_cast<short>(x - to.left), static_cast<short>(y - to.top));
        if (!(fuFlags & SWP_NOSIZE)) {
            // Measured from the corner as already moved, so this must follow the step above.
            // Negative sizes count as 0.
            to.right = static_cast<short>(to.left + std::max<short>(cx, 0));
            to.bottom = static_cast<short>(to.top + std::max<short>(cy, 0));
        }
        MoveWindowRecord(window, to, false);
    }
    if (!(fuFlags & SWP_NOZORDER)) {
        if (window->IsChild()) {
            if (hwndInsertAfter == HWND_TOP) RaiseInZOrder(window, false);
        } else if (hwndInsertAfter == HWND_TOPMOST) {
            // Set before raising, because the band is chosen by this flag; the same goes for
            // clearing it below.
            window->topmost = true;
            RaiseInZOrder(window, false);
            if (window->native) backend::SetAbove(window->native, true);
        } else if (hwndInsertAfter == HWND_NOTOPMOST) {
            if (window->topmost) {
                window->topmost = false;
                RaiseInZOrder(window, false);
                if (window->native) backend::SetAbove(window->native, false);
            }
        } else if (hwndInsertAfter == HWND_BOTTOM) {
            zorder.erase(std::remove(zorder.begin(), zorder.end(), hwnd), zorder.end());
            zorder.push_back(hwnd);
        } else if (hwndInsertAfter == HWND_TOP) {
            RaiseInZOrder(window, false);
        } else {
            auto after = std::find(zorder.begin(), zorder.end(), hwndInsertAfter);
            // An unknown handle, or the window itself, leaves the order as it was.
            if (after != zorder.end() && *after != hwnd) {
                zorder.erase(std::remove(zorder.begin(), zorder.end(), hwnd), zorder.end());
                // Looked up again because the erase may have shifted the entries. The window then
                // goes in directly behind the one named.
                after = std::find(zorder.begin(), zorder.end(), hwndInsertAfter);
                zorder.insert(after + 1, hwnd);
            }
        }
    }
    if (fuFlags & SWP_SHOWWINDOW) Show(window, !(fuFlags & SWP_NOACTIVATE));
    if (fuFlags & SWP_HIDEWINDOW) Hide(window);
    if (!(fuFlags & SWP_NOACTIVATE) && !window->IsChild() && window->Visible()) ActivateWindow(window, WA_ACTIVE);
    if (fuFlags & SWP_FRAMECHANGED) FrameChanged(window);
    return TRUE;
}

void WINAPI MoveWindow(HWND hwnd, short x, short y, short cx, short cy, BOOL fRepaint) {
    // SWP_NOZORDER makes the null handle here mean nothing, and SWP_NOACTIVATE keeps a move from
    // changing the active window.
    SetWindowPos(hwnd, HWND(), x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW));
}
