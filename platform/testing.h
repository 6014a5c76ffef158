// Seams for tests: drive the real platform on a real X server and read back
// what happened. Never included by core/ or shell/.
#ifndef HEAPDIAL_PLATFORM_TESTING_H
#define HEAPDIAL_PLATFORM_TESTING_H

#include "win16.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace win16test {

// ---- Time and the message queue --------------------------------------------

// Switches to a clock that moves only when AdvanceClock says so. Call before
// creating windows or timers.
void UseManualClock();
// Moves the manual clock forward, then pumps until idle after each timer
// period that falls due in between, so timers fire exactly as often as they
// would have.
void AdvanceClock(DWORD ms);
DWORD Now();
// Moves the manual clock without dispatching anything, as if the program had
// been busy all that time.
void MoveClock(DWORD ms);
// Dispatches every posted message, paint and due timer, and the X events that
// have arrived, until there is nothing left to do. Does not move the clock.
// WM_QUIT stays queued for the program's own loop, as QuitPosted shows.
void PumpUntilIdle();
// True once PostQuitMessage has been called; the exit code it carried.
bool QuitPosted(short* exitCode = nullptr);

// ---- What the platform reports ---------------------------------------------

// Fixes the figures GetFreeSystemResources returns, per heap.
void SetFreeResources(UINT system, UINT gdi, UINT user);
// Back to the figures read from Linux.
void UseHostFreeResources();
// Fixes the value GetVersion returns.
void SetVersion(DWORD version);
// Reads resources from these bytes, laid out as a compiled resource script,
// in place of the module's; NULL goes back to the module's. The bytes must
// last until then.
void UseResources(const BYTE* data, DWORD size);
// Fixes the screen size GetSystemMetrics reports; the X screen stays as it is.
void SetScreenSize(short width, short height);
// The next call of each fails once.
void FailNextRegisterClass();
void FailNextCreateWindow();
void FailNextSetTimer();

// ---- What happened ---------------------------------------------------------

// Alarm signals and raises, in the order they happened.
struct Signal {
    enum Kind { Raise, Beep, Flash } kind;
    HWND hwnd;   // the raised or flashed window; NULL for a beep
    UINT value;  // the beep type, or the fInvert argument of a flash
};
std::vector<Signal> Signals();
void ClearSignals();

// Messages each window's procedure received, sent or dispatched.
std::vector<MSG> Messages(HWND hwnd);
int MessageCount(HWND hwnd, UINT message);
void ClearMessages();

// Top-level windows from the top of the Z order down, and the topmost band.
std::vector<HWND> ZOrder();
bool IsTopmost(HWND hwnd);
HWND ActiveWindow();
// Whether the caption currently shows its active look (FlashWindow inverts it).
bool CaptionActiveLook(HWND hwnd);

// The window's surface: the whole window including the non-client area, as
// COLORREF values (0x00BBGGRR). Coordinates are relative to the window's
// top-left corner; ClientPixel is relative to the client area.
COLORREF WindowPixel(HWND hwnd, short x, short y);
COLORREF ClientPixel(HWND hwnd, short x, short y);
// While iconic: the icon-sized surface the gauge is painted into.
COLORREF IconPixel(HWND hwnd, short x, short y);
// What the X server shows for the window right now (read back from X).
COLORREF ScreenPixel(HWND hwnd, short x, short y);

// The X window behind a top-level window, for checks with X tools.
unsigned long NativeWindowId(HWND hwnd);

// GDI objects created and not yet deleted (stock objects do not count).
int GdiObjectsAlive();
// Global memory blocks allocated and not yet freed.
int GlobalBlocksAlive();
// Live handles in each of the platform's handle tables (windows, menus, GDI
// objects with the stock ones, ...), by table; empty tables are left out.
std::map<std::string, size_t> HandlesAlive();

// A record of the GDI calls made on device contexts while recording is on.
struct GdiCall {
    std::string name;          // "SelectObject", "Pie", "DrawText", ...
    std::vector<LONG> args;    // numeric arguments, in order (handles as their WORD)
    std::string text;          // the text of DrawText and TextOut
};
void RecordGdiCalls(bool on);
std::vector<GdiCall> GdiCalls();
void ClearGdiCalls();

// ---- Input, entering where X events enter ----------------------------------

// Coordinates are relative to the client area of hwnd.
void Click(HWND hwnd, short x, short y);
void DoubleClick(HWND hwnd, short x, short y);
void Drag(HWND hwnd, short fromX, short fromY, short toX, short toY);
// The left button pressed, released, and the pointer moved, one at a time.
void Press(HWND hwnd, short x, short y);
void Release(HWND hwnd, short x, short y);
void MoveMouse(HWND hwnd, short x, short y);
// Coordinates relative to the window's top-left corner (non-client area too).
void ClickWindow(HWND hwnd, short x, short y);
void Key(HWND hwnd, UINT vk, bool alt = false, bool shift = false);
void Char(HWND hwnd, char c);

// From now on the X server's focus changes reach the activation record, as
// they do outside tests.
void FollowDesktopFocus();
// The same for the window manager's minimising and restoring.
void FollowDesktopStates();

// ---- Modal loops ------------------------------------------------------------

// Runs the action once, when the next modal loop (a dialog, a message box,
// moving or sizing) has nothing left to do; the action gets the modal window.
// Input and clock moves made by the action are handled by that modal loop
// once the action returns (so a long AdvanceClock there still yields one
// WM_TIMER per timer, as for a busy program).
// A modal loop that goes idle with no action queued fails the test.
void WhenModalIdle(std::function<void(HWND modal)> action);

// ---- Menus ------------------------------------------------------------------

// The popup open right now: a menu bar popup or the system menu.
struct OpenMenu {
    HMENU menu;
    RECT rect;                // screen coordinates, drop shadow included
    std::vector<RECT> items;  // screen coordinates, one per item
    short selected;           // the highlighted item; -1 for none
};
// False when no menu is open.
bool OpenMenuNow(OpenMenu* menu);
// The open popup's pixels as the platform drew them, and as the X server
// shows them; (x, y) relative to the popup's top-left corner.
COLORREF MenuPixel(short x, short y);
COLORREF MenuScreenPixel(short x, short y);

// ---- Message boxes ----------------------------------------------------------

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
};
// Every message box, in the order shown. Each is answered at once with its
// default button, without a window, unless ShowMessageBoxes(true): then each
// opens as a real modal box, worked by WhenModalIdle with Key and Click.
std::vector<MessageBoxRecord> MessageBoxes();
void ShowMessageBoxes(bool show);

}  // namespace win16test

#endif
