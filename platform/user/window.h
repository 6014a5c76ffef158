// USER's records of classes and windows, shared by the files of platform/user/.
#ifndef HEAPDIAL_PLATFORM_USER_WINDOW_H
#define HEAPDIAL_PLATFORM_USER_WINDOW_H

#include "win16.h"
#include "gdi/surface.h"

#include <functional>
#include <string>
#include <vector>

namespace backend {
struct NativeWindow;
}

namespace win16 {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    LPCSTR menuName = nullptr;  // an integer id, or points into menuNameText
    std::string menuNameText;
};

struct Window {
    HWND hwnd;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent;   // a child's parent
    HWND owner;    // a top-level window's owner
    WORD id = 0;   // a child's control id
    HINSTANCE instance;
    std::string text;
    RECT rect = {0, 0, 0, 0};     // screen coordinates for a top-level window, parent's client for a child
    RECT normalRect = {0, 0, 0, 0};  // where a minimised or maximised window returns to
    HMENU menu;                   // menu bar of a top-level window
    HMENU systemMenu;
    std::vector<HWND> children;   // top of the Z order first
    bool destroying = false;
    short clientWidth = -1;       // the size WM_SIZE last reported
    short clientHeight = -1;

    // Painting.
    bool updatePending = false;   // some part of the client area is invalid
    bool erasePending = false;
    RECT update = {0, 0, 0, 0};   // client coordinates
    bool frameDirty = true;       // the platform redraws the non-client area
    Surface surface;              // top-level windows: the whole window
    Surface iconSurface;          // the gauge as the minimised window's icon
    bool presentPending = false;

    // Activation and alarm looks.
    bool captionInverted = false; // FlashWindow's toggle
    bool urgent = false;
    HWND lastActivePopup;
    bool topmost = false;

    backend::NativeWindow* native = nullptr;
    bool mapped = false;
    bool placeChosen = false;     // the program gave the position (not CW_USEDEFAULT)
    bool userPlaced = false;      // the start-up information gave the position
    bool userSized = false;       // ... and the size
    POINT minTrack = {1, 1};      // the smallest size WM_GETMINMAXINFO last gave

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool Iconic() const { return (style & WS_MINIMIZE) != 0; }
};

WindowClass* FindClass(LPCSTR name);  // classes.cpp
// The same, and the system's own classes, which exist before the program
// asks for them: the first window of one registers it.
WindowClass* FindClassOrSystem(LPCSTR name);

// Window records (window.cpp).
Window* FindWindowRecord(HWND hwnd);
// Every window record, in creation order.
std::vector<Window*> AllWindows();
Window* TopLevelOf(Window* window);
// The window's text as its X title.
void SyncTitle(Window* window);
// WM_PARENTNOTIFY to the child's parent and each ancestor above it, up to
// a child with WS_EX_NOPARENTNOTIFY: for WM_CREATE and WM_DESTROY with the
// child's handle and id, for a button press with the point in each one's
// client coordinates.
void NotifyParents(Window* child, UINT event, POINT screen);

// The non-client area (nonclient.cpp). Frame metrics: the client area's
// offsets inside the window rectangle.
struct FrameInsets {
    short left, top, right, bottom;
    short captionTop, captionHeight;  // 0 height: no caption
    short menuTop, menuHeight;        // 0 height: no menu bar
    short border;                     // thickness of the frame on each side
};
FrameInsets ComputeFrame(const Window* window);
// The same for the window at another width: its menu bar may take more rows.
FrameInsets ComputeFrame(const Window* window, short width);
// The client rectangle relative to the window's top-left corner.
RECT ClientInWindow(const Window* window);
// The client area the window would have in this window rectangle (WM_NCCALCSIZE).
RECT ClientForWindowRect(const Window* window, const RECT& proposed);
// The window's top-left in its top-level window's surface (0, 0 for a top-level).
POINT OffsetInTopLevel(const Window* window);
// Client origin in screen coordinates.
POINT ClientOriginOnScreen(const Window* window);
// Draws frame, caption and menu bar into the top-level window's surface.
void DrawNonClient(Window* window);
// Whether the frame is drawn active: the activation, unless a flash inverted it.
bool DrawnActive(const Window* window);
short NonClientHitTest(Window* window, POINT screen);
// The frame changed (style, menu bar, size): recompute, redraw, tell the window.
void FrameChanged(Window* window);

// Painting (paint.cpp).
void InvalidateWindow(Window* window, const RECT* clientRect, bool erase);
// The next window needing WM_PAINT, parents before children; NULL when none.
// With `only`, that window if it needs one.
HWND NextWindowToPaint(HWND only = HWND());
// Shows what was drawn: the surfaces that changed go to X.
void PresentWindows();
void ResizeSurfaceFor(Window* window);
void PublishIcon(Window* window);

// Messages (message.cpp).
LRESULT CallProcedure(Window* window, UINT message, WPARAM wParam, LPARAM lParam);
// True in the test mode switched on by the seams of testing.h.
bool TestMode();
void EnterTestMode();
// A modal loop has nothing to do: waits for events, or in test mode runs the
// test's action for it (or ends the test).
void ModalIdle(HWND modal);
// Runs one round of the message machinery: X events, raw input, posted
// messages, paints, timers. Returns false when there was nothing to do, or
// when WM_QUIT came next: it stays queued for the program's own loop.
bool DispatchOne();
bool QuitPending(short* code);
void QueueModalAction(std::function<void(HWND)> action);
// A test's action is running inside a modal loop: that loop does the dispatching.
bool InModalAction();
void NotePendingChar(DWORD time, WPARAM vk, char ch, bool sys);
void PostInternal(const MSG& msg);
// A message stamped with the time and the cursor position.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Timers and the clock (timer.cpp).
DWORD CurrentTime();
// One look at the queue asks the time many times (is a timer due, its next
// period, the stamp of each message made); while a ClockLook lasts the clock
// is read once for all of them.
struct ClockLook {
    ClockLook();
    ~ClockLook();
};
// Around whatever takes time of its own inside a look (a procedure, a wait):
// it reads the clock afresh, and so does the look after it.
struct ClockPause {
    ClockPause();
    ~ClockPause();
    int outerDepth;
};
// A due timer's WM_TIMER; only with `remove` does its next period start.
bool TakeDueTimer(MSG* msg, HWND filter, bool remove);
// Milliseconds until the next timer falls due; -1 when there is none.
long MsUntilNextTimer();
// The earliest due time at or before `limit`, for the manual clock.
bool NextTimerDueBy(DWORD limit, DWORD* due);
// The TIMERPROC a WM_TIMER's lParam stands for; NULL for any other value.
TIMERPROC TimerProcAt(LPARAM lParam);
void KillTimersOf(HWND hwnd);
void SetManualClock(bool manual);
void MoveManualClock(DWORD ms);

// Input (input.cpp): raw input waiting to become messages.
struct RawInput {
    enum Kind { ButtonDown, ButtonUp, Motion, KeyDown, KeyUp } kind;
    HWND top;
    POINT screen;
    int button = 1;
    UINT vk = 0;
    char ch = 0;
    bool alt = false, shift = false, ctrl = false;
    DWORD time = 0;
};
// Two presses this close (ms) are a double click, on the client area and on
// the system-menu box alike.
const DWORD kDoubleClickTime = 500;
bool TakeRawInput(RawInput* input);
void PushRawInput(const RawInput& input);
// Turns one raw input into posted messages.
void TranslateRawInput(const RawInput& input);
POINT CursorPosition();
bool LeftButtonDown();
// A tracking loop took the input itself: keep the button state right.
void NoteButtonState(const RawInput& input);
// Whether Shift was held for the key last taken from the desktop.
bool ShiftDown();
// A window holds the mouse capture: the input is posted to it (capture.cpp).
bool RouteToCapture(const RawInput& input);

// Tracking loops (track.cpp): SC_MOVE and SC_SIZE.
void TrackMoveOrSize(Window* window, WPARAM command);

// Showing and hiding (show.cpp): true when the window was visible before.
bool ShowRecord(Window* window, bool activate);
bool HideRecord(Window* window);

// Minimising, maximising, restoring (minmax.cpp).
// SW_MINIMIZE, SW_SHOWMINIMIZED or SW_SHOWMINNOACTIVE; by the desktop when X
// already iconified the window.
void Minimize(Window* window, short command, bool fromDesktop);
void Restore(Window* window);
void Maximize(Window* window);

// WM_GETMINMAXINFO with the defaults filled in.
MINMAXINFO AskMinMaxInfo(Window* window);
// The largest a top-level window may be, as Windows allows by default
// (ptMaxTrackSize): the screen with a sizing frame round it.
POINT LargestWindowSize();
// Whoever asks for a larger top-level window (the program, a template, the
// window manager, another client) gets that much, so its surface stays
// within the screen's size.
void HoldToLargestSize(short* width, short* height);

// Moving and sizing (move.cpp).
void MoveWindowRecord(Window* window, const RECT& to, bool fromDesktop);
// WM_SIZE and WM_MOVE with where the window is now.
void SendSizeAndMove(Window* window);
// Sends WM_SIZE when the client size differs from the one last reported.
void ReportClientSize(Window* window);
// A child's area of its parent needs painting again.
void InvalidateParentArea(Window* window, const RECT& area);

// The Z order (zorder.cpp).
void InsertInZOrder(Window* window);
void RemoveFromZOrder(Window* window);
const std::vector<HWND>& TopLevelZOrder();
void RaiseInZOrder(Window* window, bool activate);
// SetWindowPos's hwndInsertAfter: HWND_TOP, HWND_BOTTOM, the topmost band or a window.
void PlaceInZOrder(Window* window, HWND insertAfter);

// Activation (activation.cpp).
void ActivateWindow(Window* window, WORD how);
void WindowGoingAway(Window* window);
// The window stays but gives up activation, as when it is minimised.
void ActivateOtherWindow(Window* window);
// A click on a top-level window activates it, or the dialog that disables it.
void ActivateForClick(Window* window);
// The desktop gave or took the input focus of a top-level window.
void DesktopActivated(Window* window, bool active);

// What the window system reports, entering where X events enter (desktop.cpp).
void DesktopInput(const RawInput& input);
void DesktopClose(HWND hwnd);
void DesktopFocus(HWND hwnd, bool focused);
void DesktopIconified(HWND hwnd, bool iconic);
void DesktopConfigured(HWND hwnd, short x, short y, short width, short height);
// What the window manager is told before it places the window.
struct DesktopHints {
    bool placeChosen;
    bool userPlaced, userSized;
    short minWidth, minHeight;
};
DesktopHints HintsForDesktop(HWND hwnd);

// Native windows (native.cpp): create or update the X window of a top-level window.
void SyncNative(Window* window);

// Test records (testing_user.cpp).
void RecordMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void RecordSignal(int kind, HWND hwnd, UINT value);
void RecordRaise(HWND hwnd);

}  // namespace win16

#endif
