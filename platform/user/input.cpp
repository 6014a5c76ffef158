// Input from the desktop: raw mouse and keyboard events become the messages
// of the window they are for, the way the system queue of Windows did it.
#include "user/window.h"

#include <cstdlib>
#include <deque>

namespace win16 {
namespace {

// Holds raw input in a first-in, first-out queue and turns it into messages for windows.
// PushRawInput appends an event, TakeRawInput removes the oldest, and TranslateRawInput sends it
// down the key path or the mouse path. Mouse input goes by the pointer's position unless
// RouteToCapture takes it, while keys go by focus. The variables below are shared by both paths
// and change as events are taken and translated, not when they are queued.
std::deque<RawInput> rawInputs;
POINT cursor = {0, 0};
bool leftDown = false;
bool shiftDown = false;
bool escapeTaken = false;  // Escape is down as part of Ctrl+Esc

// The previous button press that got as far as hit testing, kept to recognise a double click. Its
// point is in screen coordinates, so a window that moves between presses does not disturb the
// comparison.
struct LastClick {
    HWND hwnd;
    DWORD time = 0;
    POINT pt = {0, 0};
    int button = 0;
    bool valid = false;
} lastClick;

// The right and bottom edges are outside: with the origin at x = 100 and a client width of 50, x =
// 149 is in and x = 150 is not.
bool InClientOnScreen(Window* window, POINT pt) {
    POINT origin = ClientOriginOnScreen(window);
    RECT client;
    GetClientRect(window->hwnd, &client);
    return pt.x >= origin.x && pt.y >= origin.y && pt.x < origin.x + client.right && pt.y < origin.y + client.bottom;
}

// The deepest visible, enabled child under the point, or the window itself.
Window* TargetAt(Window* window, POINT pt) {
    if (window->Iconic() || !InClientOnScreen(window, pt)) return window;
    // The first visible child containing the point wins, so the order of the list decides between
    // overlapping siblings.
    for (HWND h : window->children) {
        Window* child = FindWindowRecord(h);
        if (!child || !child->Visible()) continue;
        RECT r;
        GetWindowRect(h, &r);
        if (pt.x >= r.left && pt.y >= r.top && pt.x < r.right && pt.y < r.bottom) {
            // A disabled child ends the search: its parent gets the input, not a sibling lying
            // beneath it.
            if (child->style & WS_DISABLED) return window;
            return TargetAt(child, pt);
        }
    }
    return window;
}

// Shift and Ctrl come from the event, but the left button comes from leftDown, so the caller must
// update that first: a press then carries MK_LBUTTON and its release does not.
WPARAM KeyState(const RawInput& in) {
    WPARAM keys = 0;
    if (leftDown) keys |= MK_LBUTTON;
    if (in.shift) keys |= MK_SHIFT;
    if (in.ctrl) keys |= MK_CONTROL;
    return keys;
}

void PostTo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { PostMessage(hwnd, message, wParam, lParam); }

void TranslateMouse(const RawInput& in) {
    Window* top = FindWindowRecord(in.top);
    if (!top) return;
    cursor = in.screen;
    if (RouteToCapture(in)) return;
    if (top->style & WS_DISABLED) {
        // A disabled window gets no mouse input at all; a click on it only
        // brings forward the dialog that disables it.
        NoteButtonState(in);
        if (in.kind == RawInput::ButtonDown) ActivateForClick(top);
        return;
    }
    if (in.kind == RawInput::ButtonDown && GetActiveWindow() != top->hwnd) ActivateForClick(top);
    Window* target = TargetAt(top, in.screen);
    if (!target) return;
    HWND hwnd = target->hwnd;
    LPARAM screenPt = MAKELONG(in.screen.x, in.screen.y);
    short hit = static_cast<short>(SendMessage(hwnd, WM_NCHITTEST, 0, screenPt));
    // The hit test ran the window's own procedure, which may have destroyed the window.
    if (!FindWindowRecord(hwnd)) return;
    POINT client = in.screen;
    ScreenToClient(hwnd, &client);
    LPARAM clientPt = MAKELONG(client.x, client.y);
    bool inClient = hit == HTCLIENT;

    switch (in.kind) {
    case RawInput::Motion:
        if (inClient) PostTo(hwnd, WM_MOUSEMOVE, KeyState(in), clientPt);
        else PostTo(hwnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), screenPt);
        break;
    case RawInput::ButtonDown: {
        DWORD time = in.time ? in.time : CurrentTime();
        // The subtraction is unsigned, so the interval stays right when the clock wraps past zero.
        bool isDouble = lastClick.valid && lastClick.hwnd == hwnd && lastClick.button == in.button &&
                        time - lastClick.time <= kDoubleClickTime &&
                        std::abs(in.screen.x - lastClick.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                        std::abs(in.screen.y - lastClick.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        // A third click starts a new pair.
        lastClick.valid = !isDouble;
        lastClick.hwnd = hwnd;
        lastClick.time = time;
        lastClick.pt = in.screen;
        lastClick.button = in.button;
        if (in.button == 1) leftDown = true;
        bool left = in.button == 1;
        if (inClient) {
            if (target->IsChild()) {
                // The parents hear of a plain press even when it is the second of a double click.
                // Their handlers may destroy the child, hence the new lookup before target is used
                // again.
                NotifyParents(target, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, in.screen);
                if (!FindWindowRecord(hwnd)) return;
            }
            // Without CS_DBLCLKS the second press arrives as an ordinary one, yet it still
            // completes the pair. Outside the client area the class style is not consulted.
            bool classDouble = isDouble && (target->cls->style & CS_DBLCLKS);
            UINT msg = left ? (classDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                            : (classDouble ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN);
            PostTo(hwnd, msg, KeyState(in), clientPt);
        } else if (left) {
            PostTo(hwnd, isDouble ? WM_NCLBUTTONDBLCLK : WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), screenPt);
        } else {
            PostTo(hwnd, WM_NCRBUTTONDOWN, static_cast<WPARAM>(hit), screenPt);
        }
        break;
    }
    case RawInput::ButtonUp: {
        bool left = in.button == 1;
        if (left) leftDown = false;
        if (inClient) PostTo(hwnd, left ? WM_LBUTTONUP : WM_RBUTTONUP, KeyState(in), clientPt);
        else PostTo(hwnd, left ? WM_NCLBUTTONUP : WM_NCRBUTTONUP, static_cast<WPARAM>(hit), screenPt);
        break;
    }
    default: break;
    }
}

void TranslateKey(const RawInput& in) {
    shiftDown = in.shift;
    // Ctrl+Esc is the system's key for the task list, never the window's
    // Escape: the active window hears of it as SC_TASKLIST. The release
    // goes with the press, whether Ctrl is still down or not.
    if (in.vk == VK_ESCAPE && in.kind == RawInput::KeyDown && in.ctrl && !in.alt) {
        escapeTaken = true;
        if (HWND active = GetActiveWindow()) PostMessage(active, WM_SYSCOMMAND, SC_TASKLIST, 0);
        return;
    }
    if (in.vk == VK_ESCAPE && in.kind == RawInput::KeyUp && escapeTaken) {
        escapeTaken = false;
        return;
    }
    HWND hwnd = GetFocus();
    // With no focus window the key falls to the active window, then to the top-level window the
    // event came with.
    if (!hwnd) hwnd = GetActiveWindow();
    if (!hwnd) hwnd = in.top;
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    Window* top = TopLevelOf(window);
    if (top && (top->style & WS_DISABLED)) return;
    // Alt, or F10, or no focus at all make the keys system keys.
    bool sys = in.alt || in.vk == VK_F10 || in.vk == VK_MENU || !GetFocus();
    // The flags add up: releasing a key while Alt is held gives 0xE0000001, and a plain press
    // gives 1.
    DWORD lParam = 1;
    if (in.alt || in.vk == VK_MENU) lParam |= 0x20000000;
    if (in.kind == RawInput::KeyUp) lParam |= 0xC0000000;
    DWORD time = in.time ? in.time : CurrentTime();
    UINT msg = in.kind == RawInput::KeyDown ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    MSG posted = MakeMessage(hwnd, msg, static_cast<WPARAM>(in.vk), static_cast<LPARAM>(lParam));
    posted.time = time;
    // The character is noted before the key message is queued, under the same time and key as that
    // message carries.
    if (in.kind == RawInput::KeyDown) NotePendingChar(time, static_cast<WPARAM>(in.vk), in.ch, sys);
    PostInternal(posted);
}

}  // namespace

bool TakeRawInput(RawInput* input) {
    if (rawInputs.empty()) return false;
    *input = rawInputs.front();
    rawInputs.pop_front();
    // The pointer moves when the event is taken, so CursorPosition agrees with the event being
    // handled, not with later ones still waiting. Key events leave it alone.
    if (input->kind == RawInput::ButtonDown || input->kind == RawInput::ButtonUp || input->kind == RawInput::Motion)
        cursor = input->screen;
    return true;
}

void PushRawInput(const RawInput& input) {
    RawInput stamped = input;
    // Stamped on arrival, so a wait in the queue does not stretch a double click: presses queued
    // at 1000 and 1200 count as 200 apart however late they are translated.
    if (!stamped.time) stamped.time = CurrentTime();
    rawInputs.push_back(stamped);
}

void TranslateRawInput(const RawInput& input) {
    if (input.kind == RawInput::KeyDown || input.kind == RawInput::KeyUp) TranslateKey(input);
    else TranslateMouse(input);
}

POINT CursorPosition() { return cursor; }

bool LeftButtonDown() { return leftDown; }

bool ShiftDown() { return shiftDown; }

// Keeps leftDown true to the button for input that never reaches the switch in TranslateMouse,
// such as a click on a disabled window. Buttons other than 1 are not tracked.
void NoteButtonState(const RawInput& input) {
    if (input.button != 1) return;
    if (input.kind == RawInput::ButtonDown) leftDown = true;
    if (input.kind == RawInput::ButtonUp) leftDown = false;
}

}  // namespace win16
