// The test seams of USER: the manual clock, the records, and input entering
// where X events enter.
#include "user/window.h"
#include "x11/backend.h"
#include "testing.h"

#include <map>

namespace win16 {
namespace {

// Signals in the order they happened, filled by RecordSignal and emptied only by ClearSignals.
std::vector<win16test::Signal> signals;
// Keyed by the handle's value, not by the record, so what a window received can still be read
// after it is destroyed. A lookup of an unknown handle gives an empty list.
std::map<WORD, std::vector<MSG>> messages;

// Outside the surface the answer is 0xFFFFFFFF, which no plain RGB colour equals because its top
// byte is set. The pixel readers below give the same value when there is no window to read.
COLORREF SurfaceColor(const Surface& s, short x, short y) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0xFFFFFFFFu;
    return ColorFromPixel(s.At(x, y));
}

// Inside a modal loop's action the loop itself handles what the action queued.
void Pump() {
    if (InModalAction()) return;
    while (DispatchOne()) {
    }
    // Presenting comes after the queue has run dry, so the windows show the result of all that was
    // dispatched.
    PresentWindows();
}

// Input is addressed to the top-level window even when hwnd is a child; the screen point is what
// says where inside it the event lies. The time comes from CurrentTime, so under the manual clock
// it stands still between events. A handle without a record is passed on as it is.
RawInput Input(HWND hwnd, RawInput::Kind kind, POINT screen) {
    RawInput in;
    in.kind = kind;
    Window* top = TopLevelOf(FindWindowRecord(hwnd));
    in.top = top ? top->hwnd : hwnd;
    in.screen = screen;
    in.time = CurrentTime();
    return in;
}

POINT ClientToScreenPoint(HWND hwnd, short x, short y) {
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    return pt;
}

}  // namespace

void RecordMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    messages[hwnd].push_back(MakeMessage(hwnd, message, wParam, lParam));
}

// Outside test mode nothing is kept, so the list does not grow during a normal run.
void RecordSignal(int kind, HWND hwnd, UINT value) {
    if (!TestMode()) return;
    signals.push_back(win16test::Signal{static_cast<win16test::Signal::Kind>(kind), hwnd, value});
}

void RecordRaise(HWND hwnd) { RecordSignal(win16test::Signal::Raise, hwnd, 0); }

}  // namespace win16

using namespace win16;

namespace win16test {

void UseManualClock() {
    EnterTestMode();
    SetManualClock(true);
}

// Walks from one due time to the next, so a timer's handler sees the clock at the moment it was
// due and not at the end of the jump. With a timer of period 100 set at 0, advancing by 250 stops
// at 100 and 200, then moves the last 50.
void AdvanceClock(DWORD ms) {
    DWORD target = CurrentTime() + ms;
    // Timers already due must be served before time moves: NextTimerDueBy reports them as due now,
    // and the loop would break at once and jump over later due times.
    Pump();
    DWORD due;
    while (NextTimerDueBy(target, &due)) {
        if (due == CurrentTime()) {
            // Everything due now was just served; a timer of period 0 stays due.
            break;
        }
        MoveManualClock(due - CurrentTime());
        Pump();
    }
    // The unsigned difference stays right when the 32-bit clock wraps between now and the target.
    MoveManualClock(target - CurrentTime());
    Pump();
}

DWORD Now() { return CurrentTime(); }

// Moves time without pumping. A timer that missed several periods then gives one WM_TIMER at the
// next pump, where AdvanceClock would have stopped at each period.
void MoveClock(DWORD ms) { MoveManualClock(ms); }

void PumpUntilIdle() { Pump(); }

bool QuitPosted(short* exitCode) { return QuitPending(exitCode); }

std::vector<Signal> Signals() { return signals; }
void ClearSignals() { signals.clear(); }

std::vector<MSG> Messages(HWND hwnd) {
    auto it = messages.find(hwnd);
    return it == messages.end() ? std::vector<MSG>() : it->second;
}

int MessageCount(HWND hwnd, UINT message) {
    int count = 0;
    for (const MSG& msg : Messages(hwnd))
        if (msg.message == message) ++count;
    return count;
}

void ClearMessages() { messages.clear(); }

std::vector<HWND> ZOrder() { return TopLevelZOrder(); }

bool IsTopmost(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && window->topmost;
}

HWND ActiveWindow() { return GetActiveWindow(); }

bool CaptionActiveLook(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && DrawnActive(window);
}

// Coordinates count from the window's outer corner, frame included. The top-level window's surface
// holds the children's pixels too, so a child's point is first shifted by its offset there.
COLORREF WindowPixel(HWND hwnd, short x, short y) {
    Window* window = FindWindowRecord(hwnd);
    Window* top = TopLevelOf(window);
    if (!top) return 0xFFFFFFFFu;
    // What is waiting to be drawn must reach the surface before it is read.
    PresentWindows();
    POINT offset = OffsetInTopLevel(window);
    return SurfaceColor(top->surface, static_cast<short>(x + offset.x), static_cast<short>(y + offset.y));
}

// Adds the client area's offset within the window and leaves the rest, bounds included, to
// WindowPixel.
COLORREF ClientPixel(HWND hwnd, short x, short y) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0xFFFFFFFFu;
    RECT client = ClientInWindow(window);
    return WindowPixel(hwnd, static_cast<short>(x + client.left), static_cast<short>(y + client.top));
}

COLORREF IconPixel(HWND hwnd, short x, short y) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0xFFFFFFFFu;
    return SurfaceColor(window->iconSurface, x, y);
}

// Reads back what the display shows instead of the window's own surface, so it needs a native
// window; a child without one, or a failed read, gives 0xFFFFFFFF.
COLORREF ScreenPixel(HWND hwnd, short x, short y) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !window->native) return 0xFFFFFFFFu;
    PresentWindows();
    uint32_t pixel;
    if (!backend::ReadScreenPixel(window->native, x, y, &pixel)) return 0xFFFFFFFFu;
    return ColorFromPixel(pixel);
}

unsigned long NativeWindowId(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && window->native ? backend::NativeId(window->native) : 0;
}

// Both events are queued before the pump, so a modal loop started by the press finds the release
// already waiting. Press pumps with the button still down.
void Click(HWND hwnd, short x, short y) {
    POINT pt = ClientToScreenPoint(hwnd, x, y);
    PushRawInput(Input(hwnd, RawInput::ButtonDown, pt));
    PushRawInput(Input(hwnd, RawInput::ButtonUp, pt));
    Pump();
}

// Nothing is pumped between the two clicks. Under the manual clock all four events carry the same
// time and the same point.
void DoubleClick(HWND hwnd, short x, short y) {
    POINT pt = ClientToScreenPoint(hwnd, x, y);
    for (int i = 0; i < 2; ++i) {
        PushRawInput(Input(hwnd, RawInput::ButtonDown, pt));
        PushRawInput(Input(hwnd, RawInput::ButtonUp, pt));
    }
    Pump();
}

void Drag(HWND hwnd, short fromX, short fromY, short toX, short toY) {
    POINT from = ClientToScreenPoint(hwnd, fromX, fromY);
    // The end is reckoned from the converted start, so both points share one client origin even if
    // the window moves during the drag.
    POINT to = {static_cast<short>(from.x + toX - fromX), static_cast<short>(from.y + toY - fromY)};
    PushRawInput(Input(hwnd, RawInput::ButtonDown, from));
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        // Even steps that land exactly on the end: from x 10 to x 30 the motions are at 15, 20, 25
        // and 30.
        POINT at = {static_cast<short>(from.x + (to.x - from.x) * i / steps),
                    static_cast<short>(from.y + (to.y - from.y) * i / steps)};
        PushRawInput(Input(hwnd, RawInput::Motion, at));
    }
    PushRawInput(Input(hwnd, RawInput::ButtonUp, to));
    Pump();
}

void Press(HWND hwnd, short x, short y) {
    PushRawInput(Input(hwnd, RawInput::ButtonDown, ClientToScreenPoint(hwnd, x, y)));
    Pump();
}

void Release(HWND hwnd, short x, short y) {
    PushRawInput(Input(hwnd, RawInput::ButtonUp, ClientToScreenPoint(hwnd, x, y)));
    Pump();
}

void MoveMouse(HWND hwnd, short x, short y) {
    PushRawInput(Input(hwnd, RawInput::Motion, ClientToScreenPoint(hwnd, x, y)));
    Pump();
}

// Measured from the window's outer corner, so small positive coordinates reach the frame and
// caption, which lie outside the client coordinates that Click takes.
void ClickWindow(HWND hwnd, short x, short y) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT pt = {static_cast<short>(r.left + x), static_cast<short>(r.top + y)};
    PushRawInput(Input(hwnd, RawInput::ButtonDown, pt));
    PushRawInput(Input(hwnd, RawInput::ButtonUp, pt));
    Pump();
}

// Sends a key press and its release, both at the current cursor position. Keys with no character
// in the list below, such as the arrows, leave ch at its initial value.
void Key(HWND hwnd, UINT vk, bool alt, bool shift) {
    RawInput in = Input(hwnd, RawInput::KeyDown, CursorPosition());
    in.vk = vk;
    in.alt = alt;
    in.shift = shift;
    // Letters follow shift: 'A' gives 'A' with it and 'a' without. Digits ignore it.
    if (vk == VK_ESCAPE) in.ch = 0x1B;
    else if (vk == VK_RETURN) in.ch = '\r';
    else if (vk == VK_TAB) in.ch = '\t';
    else if (vk == VK_SPACE) in.ch = ' ';
    else if (vk == VK_BACK) in.ch = '\b';
    else if (vk >= 'A' && vk <= 'Z') in.ch = static_cast<char>(shift ? vk : vk - 'A' + 'a');
    else if (vk >= '0' && vk <= '9') in.ch = static_cast<char>(vk);
    PushRawInput(in);
    RawInput up = in;
    up.kind = RawInput::KeyUp;
    // The character belongs to the press; the release must not carry it a second time.
    up.ch = 0;
    PushRawInput(up);
    Pump();
}

// Sends a press with no release, for text input. A lower-case letter gets its capital as key code,
// so 'q' goes as key 'Q' with character 'q'; other characters use their own code.
void Char(HWND hwnd, char c) {
    // Through unsigned char, so a character above 127 does not turn into a huge key code by sign
    // extension.
    UINT vk = static_cast<unsigned char>(c);
    if (c >= 'a' && c <= 'z') vk = static_cast<UINT>(c - 'a' + 'A');
    RawInput in = Input(hwnd, RawInput::KeyDown, CursorPosition());
    in.vk = vk;
    in.ch = c;
    PushRawInput(in);
    Pump();
}

// The action runs later, from a modal loop. Input sent inside it is only queued, as Pump returns
// at once there.
void WhenModalIdle(std::function<void(HWND modal)> action) { QueueModalAction(std::move(action)); }

}  // namespace win16test
