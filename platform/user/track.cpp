// Moving and sizing a window with the mouse or the keyboard: a modal loop that
// keeps every other message flowing, so timers and paints go on meanwhile.
#include "user/window.h"
#include "x11/backend.h"

#include <algorithm>

namespace win16 {
namespace {

struct Limits {
    POINT minSize, maxSize;
};

Limits AskLimits(Window* window) {
    MINMAXINFO info = AskMinMaxInfo(window);
    return Limits{info.ptMinTrackSize, info.ptMaxTrackSize};
}

// The rectangle after the pointer moved by (dx, dy) from where tracking began.
RECT Tracked(const RECT& start, int edge, short dx, short dy, const Limits& limits) {
    RECT r = start;
    if (edge == 0) {
        OffsetRect(&r, dx, dy);
        return r;
    }
    bool left = edge == 1 || edge == 4 || edge == 7;
    bool right = edge == 2 || edge == 5 || edge == 8;
    bool top = edge == 3 || edge == 4 || edge == 5;
    bool bottom = edge == 6 || edge == 7 || edge == 8;
    if (left) r.left = static_cast<short>(r.left + dx);
    if (right) r.right = static_cast<short>(r.right + dx);
    if (top) r.top = static_cast<short>(r.top + dy);
    if (bottom) r.bottom = static_cast<short>(r.bottom + dy);
    short w = std::clamp<short>(static_cast<short>(r.right - r.left), limits.minSize.x, limits.maxSize.x);
    short h = std::clamp<short>(static_cast<short>(r.bottom - r.top), limits.minSize.y, limits.maxSize.y);
    if (left) r.left = static_cast<short>(r.right - w);
    else r.right = static_cast<short>(r.left + w);
    if (top) r.top = static_cast<short>(r.bottom - h);
    else r.bottom = static_cast<short>(r.top + h);
    return r;
}

}  // namespace

void TrackMoveOrSize(Window* window, WPARAM command) {
    if (window->IsChild() || window->Iconic() || !window->Visible()) return;
    HWND hwnd = window->hwnd;
    bool move = (command & 0xFFF0) == SC_MOVE;
    int edge = move ? 0 : static_cast<int>(command & 0x000F);
    if (!move && !(window->style & WS_THICKFRAME)) return;
    // From the mouse when a button holds it; from the keyboard (the system menu) otherwise.
    bool byMouse = LeftButtonDown();
    if (!move && !byMouse && edge == 0) edge = 8;
    Limits limits = move ? Limits{} : AskLimits(window);
    if (!FindWindowRecord(hwnd)) return;
    RECT start = window->rect;
    POINT origin = CursorPosition();
    bool started = !byMouse;
    short dx = 0, dy = 0;

    for (;;) {
        if (!FindWindowRecord(hwnd)) return;
        if (backend::IsOpen()) backend::Pump(0);
        RawInput in;
        if (TakeRawInput(&in)) {
            NoteButtonState(in);
            bool done = false;
            switch (in.kind) {
            case RawInput::Motion:
                if (byMouse) {
                    dx = static_cast<short>(in.screen.x - origin.x);
                    dy = static_cast<short>(in.screen.y - origin.y);
                    // Once the pointer moves, a window manager that can moves
                    // or sizes the window itself, as it does every other; the
                    // button's release is then its own.
                    if ((dx || dy) && !started && window->native &&
                        backend::MoveOrSizeByManager(window->native, edge, origin.x, origin.y)) {
                        NoteButtonState(RawInput{RawInput::ButtonUp, hwnd, in.screen});
                        return;
                    }
                    if (dx || dy) started = true;
                }
                break;
            case RawInput::ButtonUp: done = byMouse; break;
            case RawInput::ButtonDown: done = !byMouse; break;
            case RawInput::KeyDown:
                if (in.vk == VK_ESCAPE) {
                    MoveWindowRecord(window, start, false);
                    return;
                }
                if (in.vk == VK_RETURN) done = true;
                if (in.vk == VK_LEFT) dx = static_cast<short>(dx - 8);
                if (in.vk == VK_RIGHT) dx = static_cast<short>(dx + 8);
                if (in.vk == VK_UP) dy = static_cast<short>(dy - 8);
                if (in.vk == VK_DOWN) dy = static_cast<short>(dy + 8);
                break;
            default: break;
            }
            if (started) MoveWindowRecord(window, Tracked(start, edge, dx, dy, limits), false);
            if (done) return;
            continue;
        }
        // A click that never moved: the button is already up.
        if (byMouse && !LeftButtonDown()) return;
        if (DispatchOne()) continue;
        if (QuitPending(nullptr)) return;
        ModalIdle(hwnd);
    }
}

}  // namespace win16
