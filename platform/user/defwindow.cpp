// DefWindowProc: what a window does with the messages its procedure leaves.
#include "user/window.h"
#include "user/menu.h"

#include <algorithm>
#include <cstring>

namespace win16 {
namespace {

// The answer tells the caller whether the background was erased: 0 when the class has no brush, so
// nothing was drawn, and 1 after the client area is filled.
LRESULT OnEraseBackground(Window* window, HDC hdc) {
    if (!window->cls->background) return 0;
    RECT client;
    GetClientRect(window->hwnd, &client);
    FillRect(hdc, &client, window->cls->background);
    return 1;
}

// The empty BeginPaint/EndPaint pair validates the update region. Without it the region would stay
// dirty and WM_PAINT would keep coming.
void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

LRESULT OnSetText(Window* window, LPARAM lParam) {
    LPCSTR text = LPARAM_FARPTR(LPCSTR, lParam);
    // A null pointer sets an empty title rather than being read.
    window->text = text ? text : "";
    if (!window->IsChild()) {
        window->frameDirty = true;
        SyncTitle(window);
    } else {
        InvalidateWindow(window, nullptr, true);
    }
    return TRUE;
}

LRESULT OnGetText(Window* window, WPARAM size, LPARAM lParam) {
    LPSTR buffer = LPARAM_FARPTR(LPSTR, lParam);
    if (!buffer || size == 0) return 0;
    size_t n = window->text.size();
    // The size counts the terminator. With a text of 7 characters and a size of 5, n becomes 4,
    // the null goes to buffer[4] and 4 is returned. The zero check above keeps size - 1 from
    // wrapping to a huge limit.
    if (n > static_cast<size_t>(size - 1)) n = size - 1;
    std::memcpy(buffer, window->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT OnSysCommand(Window* window, WPARAM command, LPARAM lParam) {
    HWND hwnd = window->hwnd;
    // The low four bits carry a hit code or sizing edge, so they are masked off to find the
    // command: SC_SIZE + 3 still lands on SC_SIZE. TrackMoveOrSize gets the unmasked value and can
    // read the edge from it.
    switch (command & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE: TrackMoveOrSize(window, command); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    // Closing goes through WM_CLOSE, so the window's own procedure can handle it and stay open;
    // DefWindowProc destroys the window only if the message is left to it.
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    // lParam is 0 after Alt alone or F10, and the typed character when OnSysChar sent the command.
    case SC_KEYMENU: TrackMenuByKey(window, static_cast<char>(lParam)); break;
    case SC_MOUSEMENU:
        TrackMenuByMouse(window, static_cast<short>(command & 0x000F),
                         POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        break;
    default: break;
    }
    return 0;
}

LRESULT OnNcLeftButtonDown(Window* window, WPARAM hit, LPARAM lParam) {
    HWND hwnd = window->hwnd;
    switch (static_cast<short>(hit)) {
    // The click is sent back as WM_SYSCOMMAND instead of being acted on here, so the window's
    // procedure sees the command before OnSysCommand does.
    case HTCAPTION: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam); break;
    case HTSYSMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam); break;
    case HTMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, lParam); break;
    case HTMINBUTTON: SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam); break;
    case HTMAXBUTTON:
        SendMessage(hwnd, WM_SYSCOMMAND, (window->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        break;
    case HTLEFT: case HTRIGHT: case HTTOP: case HTTOPLEFT: case HTTOPRIGHT:
    case HTBOTTOM: case HTBOTTOMLEFT: case HTBOTTOMRIGHT:
        // SC_SIZE carries the edge as 1..8, in the order of the hit codes.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), lParam);
        break;
    default: break;
    }
    return 0;
}

// A caption double click does nothing without a maximize box. With one, a maximized or minimized
// window is restored and any other is maximized.
LRESULT OnNcLeftButtonDoubleClick(Window* window, WPARAM hit, LPARAM lParam) {
    HWND hwnd = window->hwnd;
    if (hit == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
    else if (hit == HTCAPTION && (window->style & WS_MAXIMIZEBOX))
        SendMessage(hwnd, WM_SYSCOMMAND, (window->style & WS_MAXIMIZE) || window->Iconic() ? SC_RESTORE : SC_MAXIMIZE, lParam);
    return 0;
}

// Alt pressed and released with no other key between selects the menu bar.
bool altAlone = false;

LRESULT OnSysKeyDown(Window* window, WPARAM vk, LPARAM lParam) {
    // Each key press that arrives here overwrites the flag. Alt then F sets it true and then
    // false, so releasing Alt afterwards opens no menu.
    altAlone = vk == VK_MENU;
    // This is bit 29 of lParam, set while Alt is held. F10 also arrives as a system key, but
    // without it.
    bool alt = (HIWORD(lParam) & 0x2000) != 0;
    if (alt && vk == VK_F4) {
        Window* top = TopLevelOf(window);
        if (top) SendMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

LRESULT OnSysKeyUp(Window* window, WPARAM vk) {
    // The flag must be read before it is cleared below. F10 needs no flag, since it selects the
    // menu bar by itself.
    bool menuKey = vk == VK_F10 || (vk == VK_MENU && altAlone);
    altAlone = false;
    Window* top = TopLevelOf(window);
    if (menuKey && top) SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    return 0;
}

LRESULT OnSysChar(Window* window, WPARAM ch, LPARAM lParam) {
    bool alt = (HIWORD(lParam) & 0x2000) != 0;
    if (alt && ch == ' ') {
        // The focus may be in a child, so the command goes to the top-level window.
        Window* top = TopLevelOf(window);
        if (top) SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    } else if (alt && ch) {
        Window* top = TopLevelOf(window);
        if (top) SendMessage(top->hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
    }
    return 0;
}

// The client area inside a proposed window rectangle.
LRESULT OnNcCalcSize(Window* window, LPARAM lParam) {
    RECT* r = LPARAM_FARPTR(RECT*, lParam);
    if (!r) return 0;
    *r = ClientForWindowRect(window, *r);
    return 0;
}

LRESULT OnControlColor(HDC hdc, UINT type) {
    // The defaults of Windows 3.1: black text on a white background, and a
    // scroll bar's track in the light grey of its system colour.
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkColor(hdc, RGB(255, 255, 255));
    // The brush handle is the message's result, and the cast to WORD keeps the upper half of that
    // result zero.
    short brush = type == CTLCOLOR_SCROLLBAR ? LTGRAY_BRUSH : WHITE_BRUSH;
    return static_cast<LRESULT>(static_cast<WORD>(GetStockObject(brush)));
}

}  // namespace
}  // namespace win16

using namespace win16;

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    // A handle with no record gets 0 for every message.
    if (!window) return 0;
    // A click, the window manager's Alt+drag or Alt+Tab between Alt's press
    // and release: that Alt was not alone.
    if (uMsg == WM_MOVE || uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN || uMsg == WM_NCLBUTTONDOWN ||
        uMsg == WM_NCRBUTTONDOWN || uMsg == WM_KILLFOCUS)
        altAlone = false;
    switch (uMsg) {
    // Answering 0 here would make the window's creation fail.
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: return OnNcCalcSize(window, lParam);
    case WM_PAINT: OnPaint(hwnd); return 0;
    case WM_ERASEBKGND: return OnEraseBackground(window, HDC(wParam));
    case WM_SETTEXT: return OnSetText(window, lParam);
    case WM_GETTEXT: return OnGetText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return OnSysCommand(window, wParam, lParam);
    case WM_NCHITTEST: {
        // The casts keep the sign, as a point can lie left of or above the screen origin: 0xFFFB
        // is -5, not 65531.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        return NonClientHitTest(window, pt);
    }
    case WM_NCLBUTTONDOWN: return OnNcLeftButtonDown(window, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return OnNcLeftButtonDoubleClick(window, wParam, lParam);
    case WM_SYSKEYDOWN: return OnSysKeyDown(window, wParam, lParam);
    case WM_SYSKEYUP: return OnSysKeyUp(window, wParam);
    case WM_SYSCHAR: return OnSysChar(window, wParam, lParam);
    case WM_NCACTIVATE:
        // The frame is drawn as wParam says, whatever a flash left it as.
        window->captionInverted = (wParam != 0) != (GetActiveWindow() == hwnd);
        window->frameDirty = true;
        return TRUE;
    case WM_ACTIVATE:
        // A minimized window is activated without taking the focus.
        if (LOWORD(wParam) != WA_INACTIVE && !window->Iconic()) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE: return 1;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION: return TRUE;
    case WM_CTLCOLOR: return OnControlColor(HDC(wParam), HIWORD(lParam));
    case WM_QUERYDRAGICON: return static_cast<LRESULT>(static_cast<WORD>(window->cls->icon));
    case WM_GETMINMAXINFO: return 0;
    case WM_CANCELMODE:
        // Capture held by another window is left alone.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    default: return 0;
    }
}
