// Windows: creation and destruction, window words, text and rectangles.
#include "user/window.h"
#include "user/menu.h"
#include "user/startup.h"
#include "kernel/far.h"
#include "x11/backend.h"
#include "handle_table.h"
#include "testing.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace win16 {
namespace {

// Made at the first call, so it is ready whichever caller comes first. The table owns the records:
// a Window pointer from it is good until DestroyWindow removes that handle.
HandleTable<HWND, Window>& Windows() {
    static HandleTable<HWND, Window> table("windows", 0x0020);
    return table;
}

// Fails one CreateWindowEx call and is cleared by it.
bool failNextCreateWindow = false;
// How many steps the cascade has taken since it last started over.
short cascade = 0;

// Where CW_USEDEFAULT puts the next overlapped window: a cascade from the
// top-left corner, as Windows did.
POINT DefaultPosition() {
    short sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // With a caption of 20 and a frame of 4 the step is 24: the first window goes to (24, 24), the
    // second to (48, 48).
    short step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    POINT pt;
    pt.x = static_cast<short>(step * (cascade + 1));
    pt.y = static_cast<short>(step * (cascade + 1));
    // Past the middle of the screen in either direction the cascade starts again at its first
    // place; the increment below then counts that place as used.
    if (pt.x > sw / 2 || pt.y > sh / 2) {
        cascade = 0;
        pt.x = pt.y = step;
    }
    ++cascade;
    return pt;
}

// The start-up information, until the first overlapped CW_USEDEFAULT window
// takes it.
backend::Geometry startup;
// Set by the first window that qualifies, even when the start-up information asks for nothing.
bool startupTaken = false;

// One coordinate of the start-up place: an offset from the right or bottom
// edge keeps that edge there; the far edge stays within 16 bits.
short StartupPlace(int offset, bool fromFar, short screen, short length) {
    // An offset of -10 from the right, on a screen 1024 wide with a window 300 wide, gives 1024 -
    // 10 - 300 = 714, so the right edge lies at 1014.
    int place = fromFar ? screen + offset - length : offset;
    return static_cast<short>(std::clamp(place, SHRT_MIN, SHRT_MAX - length));
}

// Where the start-up information puts a window of this size made at `at`.
POINT StartupPosition(POINT at, short width, short height) {
    if (startup.hasX) at.x = StartupPlace(startup.x, startup.fromRight, GetSystemMetrics(SM_CXSCREEN), width);
    if (startup.hasY) at.y = StartupPlace(startup.y, startup.fromBottom, GetSystemMetrics(SM_CYSCREEN), height);
    return at;
}

// The start-up size, as the user sizing the window would give it.
void ApplyStartupSize(Window* window) {
    MINMAXINFO info = AskMinMaxInfo(window);
    RECT r = window->rect;
    // A dimension the start-up information leaves out keeps the window's present value.
    short width = static_cast<short>(startup.hasWidth ? startup.width : r.right - r.left);
    short height = static_cast<short>(startup.hasHeight ? startup.height : r.bottom - r.top);
    // The minimum is applied last, so it wins if the program's limits contradict each other.
    width = std::max(std::min(width, info.ptMaxTrackSize.x), info.ptMinTrackSize.x);
    height = std::max(std::min(height, info.ptMaxTrackSize.y), info.ptMinTrackSize.y);
    // The place is worked out again for the final size; otherwise a window held to the right or
    // bottom edge would drift from it when its size changed.
    POINT at = StartupPosition(POINT{r.left, r.top}, width, height);
    SetWindowPos(window->hwnd, HWND(), at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The style bits that shape the frame. SetWindowLong has the frame redone only when one of these
// changes.
const DWORD kFrameBits = WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU |
                         WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_HSCROLL | WS_VSCROLL;

}  // namespace

// Also the test for whether a window still lives. Code that calls into the program looks the
// handle up again afterwards, because the program may have destroyed the window and left the
// pointer dangling.
Window* FindWindowRecord(HWND hwnd) {
    if (!hwnd) return nullptr;
    return Windows().Find(hwnd);
}

// A snapshot of pointers, which go stale once a window is destroyed. Callers that send messages or
// destroy windows must first turn it into handles, as DestroyWindow does.
std::vector<Window*> AllWindows() {
    std::vector<Window*> all;
    Windows().ForEach([&](HWND, Window& window) { all.push_back(&window); });
    return all;
}

void SyncTitle(Window* window) {
    if (window->native) backend::SetTitle(window->native, window->text.c_str());
}

// Climbs the parent links to the first window that is not a child. Null in, or a link to a window
// that is gone, gives null.
Window* TopLevelOf(Window* window) {
    while (window && window->IsChild()) window = FindWindowRecord(window->parent);
    return window;
}

// Climbs from the child and sends WM_PARENTNOTIFY to one parent after another. It stops above a
// top-level window, at a window with WS_EX_NOPARENTNOTIFY, and at a parent that is itself being
// destroyed.
void NotifyParents(Window* child, UINT event, POINT screen) {
    // Copied first, because a parent's handler may destroy the child while the climb goes on.
    HWND hwnd = child->hwnd;
    WORD id = child->id;
    for (Window* w = child; w && w->IsChild() && !(w->exStyle & WS_EX_NOPARENTNOTIFY);) {
        Window* parent = FindWindowRecord(w->parent);
        if (!parent || parent->destroying) return;
        LPARAM lParam = MAKELONG(hwnd, id);
        // Creation and destruction carry the child's handle and id. Other events carry the
        // pointer, converted from the screen afresh for each parent because their client origins
        // differ.
        if (event != WM_CREATE && event != WM_DESTROY) {
            POINT pt = screen;
            ScreenToClient(parent->hwnd, &pt);
            lParam = MAKELONG(pt.x, pt.y);
        }
        HWND next = parent->hwnd;
        SendMessage(next, WM_PARENTNOTIFY, event, lParam);
        // Looked up again by handle: the message may have destroyed the parent.
        w = FindWindowRecord(next);
    }
}

// New information makes the next qualifying window take it, even if an earlier one was already
// taken.
void SetStartupGeometry(const backend::Geometry& geometry) {
    startup = geometry;
    startupTaken = false;
}

}  // namespace win16

using namespace win16;

HWND WINAPI CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, short x, short y,
                         short nWidth, short nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst,
                         void FAR* lpvParam) {
    return CreateWindowEx(0, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hwndParent, hmenu, hinst,
                          lpvParam);
}

// Builds the record, settles place and size, enters it in the table, attaches menu and Z-order or
// parent, and only then lets the window procedure hear of it. Calls into the program may destroy
// the window, hence the repeated lookups. A null handle means the window was not made or did not
// survive.
HWND WINAPI CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, short x,
                           short y, short nWidth, short nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst,
                           void FAR* lpvParam) {
    if (failNextCreateWindow) {
        failNextCreateWindow = false;
        return HWND();
    }
    WindowClass* cls = FindClassOrSystem(lpszClassName);
    if (!cls) return HWND();
    Window* parent = FindWindowRecord(hwndParent);
    // A child cannot exist without a living parent. For other windows an unknown parent only means
    // there is no owner.
    if ((dwStyle & WS_CHILD) && !parent) return HWND();

    auto record = std::make_unique<Window>();
    Window* window = record.get();
    window->cls = cls;
    window->proc = cls->proc;
    // The window stays marked hidden until its procedure has accepted WM_CREATE; ShowWindow at the
    // end makes it visible. The topmost state is likewise left out of exStyle, being kept in a
    // field of its own.
    window->style = dwStyle & ~WS_VISIBLE;
    window->exStyle = dwExStyle & ~WS_EX_TOPMOST;
    window->instance = hinst;
    window->text = lpszWindowName ? lpszWindowName : "";
    if (dwStyle & WS_CHILD) {
        window->parent = hwndParent;
        // For a child the menu argument is its id, so it must never be loaded or destroyed as a
        // menu.
        window->id = static_cast<WORD>(hmenu);
    } else if (parent) {
        // A child given as parent is replaced by its top-level window, so an owner found here is
        // itself never a child.
        window->owner = TopLevelOf(parent)->hwnd;
    }

    bool overlapped = !(dwStyle & (WS_CHILD | WS_POPUP));
    window->placeChosen = x != CW_USEDEFAULT;
    bool startupWindow = overlapped && x == CW_USEDEFAULT && !startupTaken;
    if (startupWindow) {
        // Taken here, before the steps that may fail, so a creation that fails later still uses it
        // up.
        startupTaken = true;
        window->userPlaced = startup.hasX || startup.hasY;
        window->userSized = startup.hasWidth || startup.hasHeight;
    }
    // With x at its default the given y is ignored. Popups and children go to (0, 0) and do not
    // advance the cascade.
    if (x == CW_USEDEFAULT) {
        if (overlapped) {
            POINT pt = DefaultPosition();
            x = pt.x;
            y = pt.y;
        } else {
            x = y = 0;
        }
    }
    // The width alone decides: its default also replaces the given height. A screen of 1024 by 768
    // gives 768 by 576.
    if (nWidth == CW_USEDEFAULT) {
        nWidth = static_cast<short>(GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
        nHeight = static_cast<short>(GetSystemMetrics(SM_CYSCREEN) * 3 / 4);
    }
    if (!(dwStyle & WS_CHILD)) HoldToLargestSize(&nWidth, &nHeight);
    window->rect.left = x;
    window->rect.top = y;
    window->rect.right = static_cast<short>(x + nWidth);
    window->rect.bottom = static_cast<short>(y + nHeight);
    window->normalRect = window->rect;

    // Ownership passes to the table. The raw pointer stays in use, as the record itself does not
    // move.
    HWND hwnd = Windows().Add(std::move(record));
    if (!hwnd) return HWND();
    window->hwnd = hwnd;
    window->lastActivePopup = hwnd;

    if (!window->IsChild()) {
        if (hmenu) {
            // A menu passed by the caller takes the place of the class's. Either way the window
            // owns it, and DestroyWindow destroys it.
            window->menu = hmenu;
        } else if (cls->menuName) {
            window->menu = LoadMenu(cls->instance, cls->menuName);
        }
        InsertInZOrder(window);
        if (dwExStyle & WS_EX_TOPMOST) PlaceInZOrder(window, HWND_TOPMOST);
        ResizeSurfaceFor(window);
    } else {
        // First made, first in the list: the top of its siblings, as Windows keeps them.
        parent->children.push_back(hwnd);
    }

    // An overlapped or sizable window is made within the sizes it will allow.
    if (!window->IsChild() && ((dwStyle & WS_THICKFRAME) || !(dwStyle & WS_POPUP))) {
        MINMAXINFO info = AskMinMaxInfo(window);
        if (!FindWindowRecord(hwnd)) return HWND();
        // The minimum wins over the maximum here too, as in ApplyStartupSize.
        nWidth = std::max(std::min(nWidth, info.ptMaxTrackSize.x), info.ptMinTrackSize.x);
        nHeight = std::max(std::min(nHeight, info.ptMaxTrackSize.y), info.ptMinTrackSize.y);
        window->rect.right = static_cast<short>(x + nWidth);
        window->rect.bottom = static_cast<short>(y + nHeight);
        window->normalRect = window->rect;
        ResizeSurfaceFor(window);
    }
    // Done after the size is held to the limits, because a place counted from the right or bottom
    // edge depends on it.
    if (window->userPlaced) {
        POINT at = StartupPosition(POINT{x, y}, nWidth, nHeight);
        x = at.x;
        y = at.y;
        OffsetRect(&window->rect, static_cast<short>(x - window->rect.left), static_cast<short>(y - window->rect.top));
        window->normalRect = window->rect;
    }

    // Both WM_NCCREATE and WM_CREATE get this one block, its address being the lParam. Nothing is
    // read back from it, so changes the program makes to it do not move or size the window.
    FarBlock<CREATESTRUCT> cs;
    cs->lpCreateParams = lpvParam;
    cs->hInstance = hinst;
    cs->hMenu = window->IsChild() ? hmenu : window->menu;
    cs->hwndParent = hwndParent;
    cs->cx = nWidth;
    cs->cy = nHeight;
    cs->x = x;
    cs->y = y;
    // The style as the caller gave it, WS_VISIBLE included, although the record does not have that
    // bit yet.
    cs->style = static_cast<LONG>(dwStyle);
    cs->lpszName = lpszWindowName;
    cs->lpszClass = lpszClassName;
    // The two messages refuse differently: WM_NCCREATE with 0, WM_CREATE further down with -1.
    // Both go through DestroyWindow, which undoes the table entry, the menu and the place among
    // the other windows.
    if (!CallProcedure(window, WM_NCCREATE, 0, cs.address())) {
        DestroyWindow(hwnd);
        return HWND();
    }
    if (!FindWindowRecord(hwnd)) return HWND();
    // The platform draws the frame itself: the answer is not used.
    FarBlock<RECT> proposed;
    *proposed.get() = window->rect;
    CallProcedure(window, WM_NCCALCSIZE, FALSE, proposed.address());
    if (!FindWindowRecord(hwnd)) return HWND();
    if (CallProcedure(window, WM_CREATE, 0, cs.address()) == -1) {
        DestroyWindow(hwnd);
        return HWND();
    }
    if (!FindWindowRecord(hwnd)) return HWND();
    // The size comes after WM_CREATE, so the program has set itself up before it is sized.
    if (window->userSized) {
        ApplyStartupSize(window);
        if (!FindWindowRecord(hwnd)) return HWND();
    }
    if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    if (window->IsChild() && FindWindowRecord(hwnd)) NotifyParents(window, WM_CREATE, POINT{0, 0});
    // Showing the window or telling its parents may have ended it.
    return FindWindowRecord(hwnd) ? hwnd : HWND();
}

// The order matters: parents and owned windows first, then WM_DESTROY, the children, WM_NCDESTROY,
// and last the resources and the record. The window's procedure can thus still use its handle,
// menu and surface in its final message.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    // A handler that destroys its window again gets success here, and the outer call finishes the
    // work.
    if (window->destroying) return TRUE;
    // Set before any message goes out. It also keeps the children, destroyed below, from notifying
    // this window or invalidating it.
    window->destroying = true;
    if (window->IsChild()) NotifyParents(window, WM_DESTROY, POINT{0, 0});

    if (!window->IsChild()) {
        // Owned windows go first, as they cannot outlive their owner. By handle:
        // destroying one destroys the windows it owns in turn.
        std::vector<HWND> owned;
        for (Window* other : AllWindows())
            if (other->owner == hwnd && !other->IsChild()) owned.push_back(other->hwnd);
        for (HWND h : owned) DestroyWindow(h);
    }
    if (window->Visible()) {
        // The bit goes before the parent is told to repaint the area, so the child no longer
        // counts as visible by then.
        window->style &= ~WS_VISIBLE;
        if (window->IsChild()) {
            Window* parent = FindWindowRecord(window->parent);
            if (parent && !parent->destroying) {
                RECT r = window->rect;
                InvalidateWindow(parent, &r, true);
            }
        }
    }
    WindowGoingAway(window);
    CallProcedure(window, WM_DESTROY, 0, 0);

    // A copy, since each child removes itself from the parent's list as it goes. Children hear
    // WM_DESTROY after their parent, but WM_NCDESTROY before it.
    std::vector<HWND> children = window->children;
    for (HWND child : children) DestroyWindow(child);
    CallProcedure(window, WM_NCDESTROY, 0, 0);

    // After the last message, so timers set while handling the destruction go as well.
    KillTimersOf(hwnd);
    if (window->menu && !window->IsChild()) DestroyMenu(window->menu);
    if (window->systemMenu) DestroyMenu(window->systemMenu);
    // A DC the program still holds outlives the window, never its surface.
    DetachSurfaceDCs(&window->surface);
    if (window->native) {
        // The surface lets go of the native window before that window is destroyed.
        window->surface.ShowOn(nullptr);
        backend::DestroyNativeWindow(window->native);
        window->native = nullptr;
    }
    DetachSurfaceDCs(&window->iconSurface);
    if (window->IsChild()) {
        if (Window* parent = FindWindowRecord(window->parent)) {
            auto& siblings = parent->children;
            for (size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i] == hwnd) {
                    siblings.erase(siblings.begin() + i);
                    break;
                }
        }
    } else {
        RemoveFromZOrder(window);
    }
    // Ends the record's life; the pointer must not be used after this.
    Windows().Remove(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) ? TRUE : FALSE; }

// TRUE needs the visible bit on the window and on every ancestor up to its top-level window. A
// child of a hidden parent is therefore not visible, whatever its own style says.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
    for (Window* window = FindWindowRecord(hwnd); window; window = FindWindowRecord(window->parent)) {
        if (!window->Visible()) return FALSE;
        if (!window->IsChild()) return TRUE;
    }
    return FALSE;
}

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && window->Iconic() ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && (window->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call. Asking for the state it already has
// sends no message.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL fEnable) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    BOOL wasDisabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
    if (fEnable && wasDisabled) {
        window->style &= ~WS_DISABLED;
        // The style changes before WM_ENABLE goes out, so a handler that asks IsWindowEnabled gets
        // the new state. The same holds for disabling.
        CallProcedure(window, WM_ENABLE, TRUE, 0);
    } else if (!fEnable && !wasDisabled) {
        // Whatever the window was doing with the mouse ends here: a disabled
        // window keeps no capture.
        CallProcedure(window, WM_CANCELMODE, 0, 0);
        // The handler of WM_CANCELMODE may have destroyed the window.
        if (!FindWindowRecord(hwnd)) return FALSE;
        window->style |= WS_DISABLED;
        // The focus goes, also from a child: a window inside a disabled one
        // takes no keys.
        for (Window* f = FindWindowRecord(GetFocus()); f; f = f->IsChild() ? FindWindowRecord(f->parent) : nullptr)
            if (f == window) {
                SetFocus(HWND());
                break;
            }
        CallProcedure(window, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// For a window that is not a child this is the owner, which may be null.
HWND WINAPI GetParent(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return HWND();
    return window->IsChild() ? window->parent : window->owner;
}

LONG WINAPI GetWindowLong(HWND hwnd, short nOffset) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    switch (nOffset) {
    case GWL_STYLE: return static_cast<LONG>(window->style);
    // The topmost state is merged in from its own field, because exStyle never holds that bit.
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle | (window->topmost ? WS_EX_TOPMOST : 0));
    default: return 0;
    }
}

LONG WINAPI SetWindowLong(HWND hwnd, short nOffset, LONG nVal) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    switch (nOffset) {
    case GWL_STYLE: {
        DWORD old = window->style;
        window->style = static_cast<DWORD>(nVal);
        // The exclusive or leaves just the bits that changed. A new WS_DISABLED alone leaves the
        // frame as it is; adding or removing WS_CAPTION has it redone.
        if ((old ^ window->style) & kFrameBits) FrameChanged(window);
        return static_cast<LONG>(old);
    }
    case GWL_EXSTYLE: {
        DWORD old = window->exStyle;
        // The topmost bit is dropped: it cannot be set or cleared through this call.
        window->exStyle = static_cast<DWORD>(nVal) & ~WS_EX_TOPMOST;
        if ((old ^ window->exStyle) & WS_EX_DLGMODALFRAME) FrameChanged(window);
        return static_cast<LONG>(old);
    }
    default: return 0;
    }
}

WORD WINAPI GetWindowWord(HWND hwnd, short nOffset) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    switch (nOffset) {
    case GWW_HWNDPARENT: return window->IsChild() ? window->parent : window->owner;
    case GWW_ID: return window->id;
    case GWW_HINSTANCE: return window->instance;
    default: return 0;
    }
}

WORD WINAPI SetWindowWord(HWND hwnd, short nOffset, WORD nVal) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    WORD old = GetWindowWord(hwnd, nOffset);
    switch (nOffset) {
    case GWW_ID: window->id = nVal; break;
    case GWW_HWNDPARENT:
        // For a top-level window this sets the owner. A child keeps its parent, and the call just
        // returns it.
        if (!window->IsChild()) window->owner = HWND(nVal);
        break;
    case GWW_HINSTANCE: window->instance = HINSTANCE(nVal); break;
    default: break;
    }
    return old;
}

void WINAPI SetWindowText(HWND hwnd, LPCSTR lpsz) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    size_t length = lpsz ? std::strlen(lpsz) : 0;
    // The text travels as a block whose address serves as the lParam, with one byte more than its
    // length for the terminator. Null is sent as a text of length 0.
    FarBlock<char> text(length + 1);
    if (length) std::memcpy(text.get(), lpsz, length);
    SendMessage(hwnd, WM_SETTEXT, 0, text.address());
}

short WINAPI GetWindowText(HWND hwnd, LPSTR lpsz, short cbMax) {
    if (!lpsz || cbMax <= 0) return 0;
    // Emptied at once, so a window that is gone leaves the caller an empty string.
    lpsz[0] = '\0';
    if (!FindWindowRecord(hwnd)) return 0;
    FarBlock<char> text(static_cast<size_t>(cbMax));
    short copied = static_cast<short>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cbMax), text.address()));
    if (copied < 0) copied = 0;
    // The procedure's answer is not relied on: with cbMax 10, an answer of 10 or more is cut to 9,
    // leaving room for the terminator. A negative one counts as 0.
    if (copied >= cbMax) copied = static_cast<short>(cbMax - 1);
    std::memcpy(lpsz, text.get(), static_cast<size_t>(copied));
    lpsz[copied] = '\0';
    return copied;
}

short WINAPI GetWindowTextLength(HWND hwnd) {
    return static_cast<short>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void WINAPI GetClientRect(HWND hwnd, RECT FAR* lprc) {
    if (!lprc) return;
    // Cleared first, so an unknown window gives an empty rectangle. The left and top stay 0, as
    // client coordinates start there.
    lprc->left = lprc->top = lprc->right = lprc->bottom = 0;
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    // A minimised top-level window has the size of its icon as its client area.
    if (window->Iconic() && !window->IsChild()) {
        lprc->right = GetSystemMetrics(SM_CXICON);
        lprc->bottom = GetSystemMetrics(SM_CYICON);
        return;
    }
    RECT client = ClientInWindow(window);
    lprc->right = static_cast<short>(client.right - client.left);
    lprc->bottom = static_cast<short>(client.bottom - client.top);
}

void WINAPI GetWindowRect(HWND hwnd, RECT FAR* lprc) {
    if (!lprc) return;
    lprc->left = lprc->top = lprc->right = lprc->bottom = 0;
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    *lprc = window->rect;
    if (window->IsChild()) {
        // A child's rectangle is stored relative to its parent's client area and must be shifted
        // to the screen. Top-level rectangles are already in screen coordinates.
        Window* parent = FindWindowRecord(window->parent);
        POINT origin = ClientOriginOnScreen(parent);
        OffsetRect(lprc, origin.x, origin.y);
    }
}

// With the client origin at (104, 150) on the screen, the point (5, 5) becomes (109, 155). An
// unknown window leaves the point untouched.
void WINAPI ClientToScreen(HWND hwnd, POINT FAR* lppt) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !lppt) return;
    POINT origin = ClientOriginOnScreen(window);
    lppt->x = static_cast<short>(lppt->x + origin.x);
    lppt->y = static_cast<short>(lppt->y + origin.y);
}

// The reverse of ClientToScreen, with the same origin subtracted. Points left of or above the
// client area come out negative.
void WINAPI ScreenToClient(HWND hwnd, POINT FAR* lppt) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !lppt) return;
    POINT origin = ClientOriginOnScreen(window);
    lppt->x = static_cast<short>(lppt->x - origin.x);
    lppt->y = static_cast<short>(lppt->y - origin.y);
}

namespace win16test {

void FailNextCreateWindow() { failNextCreateWindow = true; }

}  // namespace win16test
