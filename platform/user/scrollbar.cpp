// The scroll bar control: two arrows, the page areas between them and a
// thumb, reported to the parent as WM_HSCROLL (WM_VSCROLL when vertical) and
// drawn as in Windows 3.1. The bar never moves its own thumb: the parent
// does, with SetScrollPos; a dragged thumb shows only as an outline.
#include "user/scrollbar.h"
#include "user/dialog.h"
#include "user/window.h"
#include "gdi/record.h"

#include <algorithm>
#include <map>

namespace win16 {
namespace {

const char kClassName[] = "ScrollBar";
const UINT kRepeatTimer = 1;
// A held arrow or page area repeats after a pause, then quickly.
const UINT kFirstRepeat = 400;
const UINT kRepeat = 50;

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollState {
    short min = 0, max = 0, pos = 0;  // a new control's range is empty
    Part pressed = Part::None;        // what the mouse holds
    bool over = false;                // the pointer is on the pressed part
    bool repeating = false;           // the first repeat has come
    POINT pointer = {0, 0};           // where the pointer was last seen
    short grab = 0;                   // where the thumb was taken, from its start
    short outline = 0;                // the dragged outline's start
    short trackPos = 0;               // the position the outline stands for
};

std::map<WORD, ScrollState> bars;

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

ScrollState* BarOf(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || window->cls->proc != ScrollBarProc) return nullptr;
    return &bars[hwnd];
}

// ---- Geometry -------------------------------------------------------------

// The bar measured along its length (u) and across it (v), so that one piece
// of code draws and hit-tests both orientations.
struct Layout {
    bool vertical;
    short length, across;
    short arrow;   // each arrow box, square unless the bar is too short for two
    short thumb;   // the thumb's length; 0 when there is none
    short travel;  // how far the thumb's start moves from one end to the other
};

Layout Measure(const Window* window, const ScrollState& s) {
    RECT rc;
    GetClientRect(window->hwnd, &rc);
    Layout l;
    l.vertical = (window->style & SBS_VERT) != 0;
    l.length = l.vertical ? rc.bottom : rc.right;
    l.across = l.vertical ? rc.right : rc.bottom;
    l.arrow = std::min<short>(l.across, static_cast<short>(l.length / 2));
    // The thumb is as long as an arrow and overlaps their edge lines at
    // either end. An empty range or a disabled bar has none.
    l.travel = static_cast<short>(l.length - 3 * l.arrow + 2);
    bool shown = s.max > s.min && !(window->style & WS_DISABLED) && l.travel >= 0;
    l.thumb = shown ? l.arrow : 0;
    return l;
}

short FirstThumbStart(const Layout& l) { return static_cast<short>(l.arrow - 1); }

short ThumbStartAt(const Layout& l, const ScrollState& s, short pos) {
    long offset = static_cast<long>(pos - s.min) * l.travel / (s.max - s.min);
    return static_cast<short>(FirstThumbStart(l) + offset);
}

// The position whose thumb starts nearest to `start`.
short PosAt(const Layout& l, const ScrollState& s, short start) {
    if (l.travel <= 0) return s.min;
    long offset = std::max<long>(0, std::min<long>(start - FirstThumbStart(l), l.travel));
    return static_cast<short>(s.min + (offset * (s.max - s.min) + l.travel / 2) / l.travel);
}

short Along(const Layout& l, POINT pt) { return l.vertical ? pt.y : pt.x; }

Part HitAt(const Layout& l, const ScrollState& s, POINT pt) {
    short u = Along(l, pt), v = l.vertical ? pt.x : pt.y;
    if (u < 0 || u >= l.length || v < 0 || v >= l.across) return Part::None;
    if (u < l.arrow) return Part::LineUp;
    if (u >= l.length - l.arrow) return Part::LineDown;
    if (!l.thumb) return Part::None;
    short start = ThumbStartAt(l, s, s.pos);
    if (u < start) return Part::PageUp;
    if (u >= start + l.thumb) return Part::PageDown;
    return Part::Thumb;
}

// ---- Drawing --------------------------------------------------------------

RECT Box(const Layout& l, int u0, int v0, int u1, int v1) {
    auto s = [](int n) { return static_cast<short>(n); };
    return l.vertical ? RECT{s(v0), s(u0), s(v1), s(u1)} : RECT{s(u0), s(v0), s(u1), s(v1)};
}

void Fill(HDC hdc, const Layout& l, int u0, int v0, int u1, int v1, short stock) {
    RECT rc = Box(l, u0, v0, u1, v1);
    FillRect(hdc, &rc, HBRUSH(GetStockObject(stock)));
}

// A raised box across the bar from u0 to u1: black outline, grey face lit
// from the top left with a two-pixel shadow; pushed in, only a thin shadow
// on the lit sides. Both axes put "top left" at their low end.
void RaisedBox(HDC hdc, const Layout& l, short u0, short u1, bool pushed) {
    RECT outline = Box(l, u0, 0, u1, l.across);
    FrameRect(hdc, &outline, HBRUSH(GetStockObject(BLACK_BRUSH)));
    short a = l.across;
    Fill(hdc, l, u0 + 1, 1, u1 - 1, a - 1, LTGRAY_BRUSH);
    if (pushed) {
        Fill(hdc, l, u0 + 1, 1, u1 - 1, 2, GRAY_BRUSH);
        Fill(hdc, l, u0 + 1, 1, u0 + 2, a - 1, GRAY_BRUSH);
        return;
    }
    Fill(hdc, l, u0 + 1, 1, u1 - 2, 2, WHITE_BRUSH);
    Fill(hdc, l, u0 + 1, 1, u0 + 2, a - 2, WHITE_BRUSH);
    Fill(hdc, l, u0 + 1, a - 3, u1 - 1, a - 1, GRAY_BRUSH);
    Fill(hdc, l, u1 - 3, 1, u1 - 1, a - 1, GRAY_BRUSH);
}

// An arrow button with its triangle pointing out of the bar; a pushed one
// shows its triangle a pixel down and right, a disabled one in grey.
void DrawArrow(HDC hdc, const Layout& l, bool first, bool pushed, bool disabled) {
    short u0 = first ? 0 : static_cast<short>(l.length - l.arrow);
    short u1 = static_cast<short>(u0 + l.arrow);
    RaisedBox(hdc, l, u0, u1, pushed);
    short size = static_cast<short>(std::min(l.arrow, l.across) - 2);
    short depth = static_cast<short>(std::max(1, (size + 1) / 3));
    short shift = pushed ? 1 : 0;
    short cu = static_cast<short>((u0 + u1 - 1) / 2 + shift), cv = static_cast<short>((l.across - 1) / 2 + shift);
    short tip = static_cast<short>(first ? cu - depth / 2 : cu + depth / 2);
    for (short i = 0; i < depth; ++i) {
        short u = static_cast<short>(first ? tip + i : tip - i);
        Fill(hdc, l, u, cv - i, u + 1, cv + i + 1, disabled ? GRAY_BRUSH : BLACK_BRUSH);
    }
}

void Paint(Window* window, const ScrollState& s) {
    HWND hwnd = window->hwnd;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HBRUSH brush = AskColors(hwnd, hdc, CTLCOLOR_SCROLLBAR);
    {
        GdiRecordPause pause;
        Layout l = Measure(window, s);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(hdc, &rc, brush);
        FrameRect(hdc, &rc, HBRUSH(GetStockObject(BLACK_BRUSH)));
        bool disabled = (window->style & WS_DISABLED) != 0;
        DrawArrow(hdc, l, true, s.pressed == Part::LineUp && s.over, disabled);
        DrawArrow(hdc, l, false, s.pressed == Part::LineDown && s.over, disabled);
        if (l.thumb) {
            short start = ThumbStartAt(l, s, s.pos);
            // A held page area shows inverted.
            if (s.over && s.pressed == Part::PageUp) {
                RECT page = Box(l, l.arrow, 1, start, l.across - 1);
                InvertRect(hdc, &page);
            }
            if (s.over && s.pressed == Part::PageDown) {
                RECT page = Box(l, start + l.thumb, 1, l.length - l.arrow, l.across - 1);
                InvertRect(hdc, &page);
            }
            if (s.pressed == Part::Thumb) {
                RECT outline = Box(l, s.outline, 0, s.outline + l.thumb, l.across);
                FrameRect(hdc, &outline, HBRUSH(GetStockObject(BLACK_BRUSH)));
            }
            RaisedBox(hdc, l, start, static_cast<short>(start + l.thumb), false);
            // The focus shows as an inverted thumb.
            if (GetFocus() == hwnd) {
                RECT face = Box(l, start + 1, 1, start + l.thumb - 1, l.across - 1);
                InvertRect(hdc, &face);
            }
        }
    }
    EndPaint(hwnd, &ps);
}

// Drawn at once, so the bar shows the change before the caller goes on.
void Redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// ---- Working it -----------------------------------------------------------

void Notify(HWND hwnd, WORD code, short pos) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    UINT msg = (window->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(GetParent(hwnd), msg, code, MAKELONG(pos, hwnd));
}

WORD CodeOf(Part part) {
    switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_LINEDOWN;
    }
}

POINT PointOf(LPARAM lParam) { return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

// Ends what the mouse held: the thumb lands where it was let go, and every
// action ends with SB_ENDSCROLL.
void EndPress(HWND hwnd, bool dropThumb) {
    ScrollState* s = BarOf(hwnd);
    if (!s || s->pressed == Part::None) return;
    Part part = s->pressed;
    short pos = s->trackPos;
    s->pressed = Part::None;
    s->over = false;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
    Redraw(hwnd);
    if (part == Part::Thumb && dropThumb) Notify(hwnd, SB_THUMBPOSITION, pos);
    Notify(hwnd, SB_ENDSCROLL, 0);
}

LRESULT OnButtonDown(Window* window, LPARAM lParam) {
    HWND hwnd = window->hwnd;
    if (window->style & WS_TABSTOP) SetFocus(hwnd);
    ScrollState* s = BarOf(hwnd);
    if (!s || s->pressed != Part::None) return 0;
    Layout l = Measure(window, *s);
    POINT pt = PointOf(lParam);
    Part part = HitAt(l, *s, pt);
    if (part == Part::None) return 0;
    SetCapture(hwnd);
    s->pressed = part;
    s->over = true;
    s->repeating = false;
    s->pointer = pt;
    if (part == Part::Thumb) {
        short start = ThumbStartAt(l, *s, s->pos);
        s->grab = static_cast<short>(Along(l, pt) - start);
        s->outline = start;
        s->trackPos = s->pos;
        Redraw(hwnd);
        return 0;
    }
    SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
    Redraw(hwnd);
    Notify(hwnd, CodeOf(part), 0);
    return 0;
}

// The thumb's outline follows the pointer; each new position it stands for
// is reported.
void DragThumb(Window* window, ScrollState* s, const Layout& l) {
    HWND hwnd = window->hwnd;
    short first = FirstThumbStart(l);
    short start = static_cast<short>(Along(l, s->pointer) - s->grab);
    start = std::max(first, std::min(start, static_cast<short>(first + l.travel)));
    short pos = PosAt(l, *s, start);
    if (start != s->outline) {
        s->outline = start;
        Redraw(hwnd);
    }
    if (pos == s->trackPos) return;
    s->trackPos = pos;
    Notify(hwnd, SB_THUMBTRACK, pos);
}

LRESULT OnMouseMove(Window* window, LPARAM lParam) {
    HWND hwnd = window->hwnd;
    ScrollState* s = BarOf(hwnd);
    if (!s || s->pressed == Part::None) return 0;
    s->pointer = PointOf(lParam);
    Layout l = Measure(window, *s);
    if (s->pressed == Part::Thumb) {
        DragThumb(window, s, l);
        return 0;
    }
    bool over = HitAt(l, *s, s->pointer) == s->pressed;
    if (over != s->over) {
        s->over = over;
        Redraw(hwnd);
    }
    return 0;
}

// A held arrow or page area repeats while the pointer stays on it; a page
// area stops once the thumb the parent moves reaches the pointer.
LRESULT OnTimer(Window* window, WPARAM id) {
    HWND hwnd = window->hwnd;
    ScrollState* s = BarOf(hwnd);
    if (id != kRepeatTimer || !s) return 0;
    if (s->pressed == Part::None || s->pressed == Part::Thumb) {
        KillTimer(hwnd, kRepeatTimer);
        return 0;
    }
    if (!s->repeating) {
        s->repeating = true;
        SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
    }
    bool over = HitAt(Measure(window, *s), *s, s->pointer) == s->pressed;
    if (over != s->over) {
        s->over = over;
        Redraw(hwnd);
    }
    if (over) Notify(hwnd, CodeOf(s->pressed), 0);
    return 0;
}

// The keys a focused bar answers; -1 for the others.
short KeyCode(WPARAM vk) {
    switch (vk) {
    case VK_LEFT:
    case VK_UP: return SB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return 0;
    switch (msg) {
    case WM_CREATE: bars[hwnd] = ScrollState(); return 0;
    case WM_PAINT: Paint(window, *BarOf(hwnd)); return 0;
    case WM_LBUTTONDOWN: return OnButtonDown(window, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(window, lParam);
    case WM_LBUTTONUP: EndPress(hwnd, true); return 0;
    case WM_TIMER: return OnTimer(window, wParam);
    case WM_KEYDOWN:
        if (KeyCode(wParam) >= 0) Notify(hwnd, static_cast<WORD>(KeyCode(wParam)), 0);
        return 0;
    case WM_KEYUP:
        if (KeyCode(wParam) >= 0) Notify(hwnd, SB_ENDSCROLL, 0);
        return 0;
    case WM_CANCELMODE: EndPress(hwnd, false); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_NCDESTROY:
        if (GetCapture() == hwnd) ReleaseCapture();
        bars.erase(hwnd);
        return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Only scroll bar controls have bars here; a window's own SB_HORZ and
// SB_VERT bars are not drawn by this platform.
ScrollState* ControlBar(HWND hwnd, short bar) { return bar == SB_CTL ? BarOf(hwnd) : nullptr; }

short Clamp(const ScrollState& s, short pos) { return std::max(s.min, std::min(pos, s.max)); }

}  // namespace

void RegisterScrollBarClass() { RegisterPlatformClass(kClassName, ScrollBarProc, 0); }

}  // namespace win16

using namespace win16;

void WINAPI SetScrollRange(HWND hwnd, short fnBar, short nMin, short nMax, BOOL fRedraw) {
    ScrollState* s = ControlBar(hwnd, fnBar);
    if (!s) return;
    s->min = nMin;
    s->max = nMax;
    s->pos = Clamp(*s, s->pos);
    if (fRedraw) Redraw(hwnd);
}

short WINAPI SetScrollPos(HWND hwnd, short fnBar, short nPos, BOOL fRepaint) {
    ScrollState* s = ControlBar(hwnd, fnBar);
    if (!s) return 0;
    short previous = s->pos;
    s->pos = Clamp(*s, nPos);
    if (fRepaint) Redraw(hwnd);
    return previous;
}

short WINAPI GetScrollPos(HWND hwnd, short fnBar) {
    ScrollState* s = ControlBar(hwnd, fnBar);
    return s ? s->pos : 0;
}

void WINAPI GetScrollRange(HWND hwnd, short fnBar, short FAR* lpnMin, short FAR* lpnMax) {
    ScrollState* s = ControlBar(hwnd, fnBar);
    if (lpnMin) *lpnMin = s ? s->min : 0;
    if (lpnMax) *lpnMax = s ? s->max : 0;
}
