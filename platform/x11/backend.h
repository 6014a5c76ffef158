// The window system as the platform sees it, on Xlib alone: the connection,
// one X window per top-level window, open menus, the event loop. Only
// platform/x11/ includes X11; it knows nothing of USER or GDI and hands what
// X reports up through the functions at the end, which USER implements.
//
// The platform draws every pixel itself; the backend keeps no copy of a
// window's pixels. Where it can, a window's pixels live in memory shared
// with the X server, which reads what changed from there; elsewhere it sends
// X only the small tiles that changed since the last present (it remembers a
// hash of each), and asks for the pixels again when an expose uncovers part
// of the window. On a 24-bit TrueColor visual the surface's 0x00RRGGBB words
// go to X as they are (converted for any other).
//
// On a high-density screen (Xft.dpi of 192 or more, or HEAPDIAL_SCALE) every
// surface pixel becomes a square of a whole number of X pixels: everything
// sent to X is multiplied by that factor and everything X reports divided, so
// nothing above the backend sees anything but 96-dpi pixels.
#ifndef HEAPDIAL_PLATFORM_X11_BACKEND_H
#define HEAPDIAL_PLATFORM_X11_BACKEND_H

#include "win16.h"

#include <cstdint>
#include <string>

namespace backend {

// Connects to the X display `name` (null: the one DISPLAY names); false
// (with a reason) when there is none.
bool Open(std::string* error, const char* name = nullptr);
// False before Open and once the connection is lost.
bool IsOpen();
// The X server went away (or dropped us, or another client destroyed one of
// our windows); nothing reaches X any more.
bool ConnectionLost();
// The event wait also wakes when fd becomes readable (and drains it).
void WakeOn(int fd);
// The X screen, in the program's pixels (divided by the scale), held to what
// 16-bit coordinates reach (32703 each way, leaving room for a frame).
void ScreenSize(short* width, short* height);
// The scale for the value of HEAPDIAL_SCALE (null when unset), the server's
// resource string (null when none) and the screen's size in X pixels: the
// variable when it is a whole number 1..8, else the whole part of
// Xft.dpi / 96, at least 1 and at most 8, and no more than leaves a screen of
// 640 x 480. A variable that is ignored is said in *complaint.
int ChooseScale(const char* variable, const char* resources, int screenWidth, int screenHeight,
                std::string* complaint);

// The standard option -geometry [WxH][{+-}X{+-}Y]: which parts were given.
// An offset from the right or bottom edge is zero or negative.
struct Geometry {
    bool hasX = false, hasY = false, hasWidth = false, hasHeight = false;
    bool fromRight = false, fromBottom = false;
    int x = 0, y = 0, width = 0, height = 0;
};
// Reads the text as XParseGeometry does, in X's pixels; false when it does
// not parse. Needs no display.
bool ParseGeometry(const char* text, Geometry* geometry);
// The same in the program's pixels (divided by the scale), within 16 bits.
Geometry ProgramGeometry(const Geometry& geometry);

// ---- Top-level windows ----------------------------------------------------

// One X window per top-level Win16 window, without decoration of the window
// manager's (the platform draws its own frame), yet an ordinary application
// window that stays in task bars and window lists. `hwnd` only names the
// window in what is handed up.
struct NativeWindow;

NativeWindow* CreateNativeWindow(HWND hwnd, short x, short y, short width, short height);
void DestroyNativeWindow(NativeWindow* window);
void SetGeometry(NativeWindow* window, short x, short y, short width, short height);
void Map(NativeWindow* window);
void Unmap(NativeWindow* window);
void Iconify(NativeWindow* window);
void SetTitle(NativeWindow* window, const char* title);
void SetAbove(NativeWindow* window, bool above);
// An owned window: transient for its owner (null when the owner has no X
// window), typed a dialog and kept out of task bars. Before it is shown.
void SetTransientFor(NativeWindow* window, NativeWindow* owner);
// Raises the window; with activate, also asks the window manager to activate
// it, unless it is minimised.
void Raise(NativeWindow* window, bool activate);
// Hands a move (edge 0) or a size from an edge (1..8, as SC_SIZE numbers
// them) that the left button started at (x, y) on the screen to the window
// manager, which then moves the window as it moves every other; false when
// the manager offers no such thing.
bool MoveOrSizeByManager(NativeWindow* window, int edge, short x, short y);
void SetUrgent(NativeWindow* window, bool urgent);
// 0x00RRGGBB pixels with a mask (non-zero = opaque), as _NET_WM_ICON (at the
// scaled size too, on a scaled screen).
void SetIcon(NativeWindow* window, const uint32_t* pixels, const uint8_t* mask, short width, short height);
// Memory for the window's width x height pixels that the X server reads
// itself (MIT-SHM), where it can (a local display whose server attaches the
// segment, on a screen that takes the pixels as they are); null elsewhere,
// and the caller keeps its pixels in memory of its own. The memory of the
// last call is given back first; 0 x 0 gives it back alone.
uint32_t* SharedPixels(NativeWindow* window, short width, short height);
// Returns once X has read what was last put from the window's shared
// pixels, so they may be written again.
void AwaitPixelsRead(NativeWindow* window);
// Shows width x height pixels (0x00RRGGBB) in the window, where `drawn`
// holds whatever changed since the last Present: from shared memory, that
// area; otherwise only the parts of it whose pixels did change. Exposes are
// filled from PixelsFor.
void Present(NativeWindow* window, const uint32_t* pixels, short width, short height, const RECT& drawn);
unsigned long NativeId(NativeWindow* window);
bool ReadScreenPixel(NativeWindow* window, short x, short y, uint32_t* pixel);

// ---- Popup menus ------------------------------------------------------------

// An open menu: a window the window manager leaves alone (override-redirect),
// shown at once where it is put, above everything. Its last `shadow` pixels on
// the right and at the bottom are a drop shadow, cut to shape so the corners
// beside it show what is underneath. Input that reaches it goes to the owner's
// window, as if it happened there.
struct NativePopup;

NativePopup* CreatePopup(NativeWindow* owner, short x, short y, short width, short height, short shadow);
void DestroyPopup(NativePopup* popup);
// As Present, for a popup.
void PresentPopup(NativePopup* popup, const uint32_t* pixels, short width, short height);
// Takes the pointer and the keyboard for the popup while a menu is open, so a
// click anywhere on the screen reaches the menu; false when another client has them.
bool GrabInput(NativePopup* popup);
void ReleaseInput();
// What the X server shows at (x, y) of the popup right now.
bool ReadPopupPixel(NativePopup* popup, short x, short y, uint32_t* pixel);

void Bell();
// Waits up to timeoutMs (0: just look, negative: until something happens)
// for X events and hands each up.
void Pump(int timeoutMs);
// Sends what is buffered to the X server.
void Flush();

// ---- Handed up: implemented by the window layer above ---------------------

struct Input {
    enum Kind { ButtonDown, ButtonUp, Motion, KeyDown, KeyUp } kind;
    short x, y;      // on the screen
    int button = 1;  // 1 left, 2 right
    UINT vk = 0;
    char ch = 0;     // the character typed (Windows-1252), 0 for none
    bool alt = false, shift = false, ctrl = false;
};

// What the window manager is told before it places a window.
struct Placement {
    // Who chose the place: nobody (CW_USEDEFAULT: the manager places it),
    // the program, or the user (-geometry).
    enum Origin { Manager, Program, User } origin;
    bool userSize;  // the size is the user's (-geometry WxH)
    short minWidth, minHeight;
};

void HandInput(HWND top, const Input& input);
void HandClose(HWND hwnd);
void HandFocus(HWND hwnd, bool focused);
void HandIconified(HWND hwnd, bool iconic);
void HandConfigured(HWND hwnd, short x, short y, short width, short height);
Placement PlacementFor(HWND hwnd);
// The window's pixels as they are now (width x height, 0x00RRGGBB), to fill
// what an expose uncovers; null when there are none.
const uint32_t* PixelsFor(HWND hwnd, short* width, short* height);

}  // namespace backend

#endif
