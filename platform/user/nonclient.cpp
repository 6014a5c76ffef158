// The non-client area: frame, caption, system-menu box, minimise and maximise
// buttons and menu bar, drawn by the platform from the style bits in the look
// of Windows 3.1, and the hit test that goes with them.
#include "user/window.h"
#include "user/menu.h"
#include "gdi/record.h"

#include <algorithm>

namespace win16 {
namespace {

// Turns a window's style bits, rectangle and menu into frame insets, and from those derives the
// client area, the drawing of the frame and the answer to hit tests. ComputeFrame is the root: it
// stacks border, caption and menu bar from the top edge down, and the client area is what remains.
// DrawNonClient and NonClientHitTest both take their boxes from CaptionLayout, so what is painted
// and what is clicked agree. Rectangles here are relative to the window's top left corner and
// exclude their right and bottom edges, unless a function deals in screen points. FrameChanged
// marks a frame for redrawing and invalidates the client area that moved with it.
const uint32_t kBlack = 0x000000;
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kFace = 0xC0C0C0;       // button face and window frame
const uint32_t kShadow = 0x808080;
const uint32_t kActiveCaption = 0x000080;
const uint32_t kInactiveCaption = 0xFFFFFF;
const uint32_t kHighlight = 0x000080;

// WS_CAPTION is two bits, so both must be present: a plain nonzero test would also accept a window
// with just WS_BORDER.
bool HasCaption(const Window* window) { return (window->style & WS_CAPTION) == WS_CAPTION; }

// WS_CAPTION holds both WS_BORDER and WS_DLGFRAME: only WS_DLGFRAME alone,
// or the modal frame of a dialog, is the thick dialog frame.
bool HasDialogFrame(const Window* window) {
    // A sizing frame wins over both dialog styles, in the same order as ComputeFrame tests them.
    if (window->style & WS_THICKFRAME) return false;
    return (window->style & (WS_DLGFRAME | WS_BORDER)) == WS_DLGFRAME || (window->exStyle & WS_EX_DLGMODALFRAME);
}

// In Windows the menu argument of a child window carries its control id, so a child gets no bar
// whatever the field holds. The lookup makes a handle with no menu behind it count as no bar, with
// no height reserved for it.
bool HasMenuBar(const Window* window) { return !window->IsChild() && window->menu && FindMenu(window->menu); }

// Outlines the box with one-pixel lines that lie inside it: the right line fills column r - 1 and
// the bottom line row b - 1.
void Frame(Surface& s, short l, short t, short r, short b, uint32_t color) {
    FillPixels(s, l, t, r, static_cast<short>(t + 1), color);
    FillPixels(s, l, static_cast<short>(b - 1), r, b, color);
    FillPixels(s, l, t, static_cast<short>(l + 1), b, color);
    FillPixels(s, static_cast<short>(r - 1), t, r, b, color);
}

// A raised button face with a one-pixel highlight and shadow.
void Bevel(Surface& s, short l, short t, short r, short b) {
    FillPixels(s, l, t, r, b, kFace);
    FillPixels(s, l, t, r, static_cast<short>(t + 1), kWhite);
    FillPixels(s, l, t, static_cast<short>(l + 1), b, kWhite);
    // Shadow goes on after the highlight, so it owns the top right and bottom left corner pixels,
    // where the two meet.
    FillPixels(s, l, static_cast<short>(b - 1), r, b, kShadow);
    FillPixels(s, static_cast<short>(r - 1), t, r, b, kShadow);
}

// A solid triangle pointing down (or up) centred in the box.
void Arrow(Surface& s, short l, short t, short r, short b, bool up) {
    short cx = static_cast<short>((l + r) / 2), cy = static_cast<short>((t + b) / 2);
    for (short row = 0; row < 4; ++row) {
        // Each row is 2 * half + 1 pixels wide. Pointing down, half runs 3, 2, 1, 0 and the rows
        // are 7, 5, 3 and 1 pixels wide; pointing up, the same widths come in reverse.
        short half = static_cast<short>(up ? row : 3 - row);
        short y = static_cast<short>(cy - 2 + row);
        FillPixels(s, static_cast<short>(cx - half - 1), y, static_cast<short>(cx + half), static_cast<short>(y + 1), kBlack);
    }
}

// Draws through a temporary device context clipped to the box, so a long title or menu text cannot
// spill over its neighbours. Empty text, or no context to be had, draws nothing.
void DrawTextOnSurface(Surface& s, const RECT& box, const std::string& text, COLORREF color, UINT format) {
    if (text.empty()) return;
    GdiRecordPause pause;
    RECT clip = box;
    HDC hdc = CreateSurfaceDC(&s, 0, 0, clip);
    if (!hdc) return;
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetTextColor(hdc, color);
    SetBkMode(hdc, TRANSPARENT);
    // DrawText takes a rectangle it may write to, so it gets a copy of the caller's.
    RECT r = box;
    DrawText(hdc, text.c_str(), static_cast<short>(text.size()), &r, format);
    // The old font goes back before the context is deleted, the usual GDI order.
    SelectObject(hdc, oldFont);
    DeleteSurfaceDC(hdc);
}

// Boxes in window coordinates. A box whose style bit is missing stays all zero, and Inside finds
// no point in it.
struct CaptionParts {
    RECT caption, sysBox, minBox, maxBox, title;
};

// Gives out the caption from both ends and leaves the middle to the title. Each box costs its size
// plus one pixel for the black divider DrawNonClient paints beside it. For a window 200 wide with
// a border of 4 and boxes of 18: caption 4 to 196, system box 4 to 22, maximise 178 to 196,
// minimise 159 to 177, title 23 to 158.
CaptionParts CaptionLayout(const Window* window, const FrameInsets& f) {
    CaptionParts p{};
    short w = static_cast<short>(window->rect.right - window->rect.left);
    p.caption = {f.border, f.captionTop, static_cast<short>(w - f.border), static_cast<short>(f.captionTop + f.captionHeight)};
    short size = GetSystemMetrics(SM_CXSIZE);
    short left = p.caption.left, right = p.caption.right;
    short bottom = static_cast<short>(p.caption.bottom - 1);  // the caption's own bottom line
    if (window->style & WS_SYSMENU) {
        p.sysBox = {left, p.caption.top, static_cast<short>(left + size), bottom};
        left = static_cast<short>(left + size + 1);
    }
    // Maximise is placed before minimise because the layout works inward from the right edge;
    // without it, minimise takes the outermost place.
    if (window->style & WS_MAXIMIZEBOX) {
        p.maxBox = {static_cast<short>(right - size), p.caption.top, right, bottom};
        right = static_cast<short>(right - size - 1);
    }
    if (window->style & WS_MINIMIZEBOX) {
        p.minBox = {static_cast<short>(right - size), p.caption.top, right, bottom};
        right = static_cast<short>(right - size - 1);
    }
    p.title = {left, p.caption.top, right, bottom};
    return p;
}

bool Inside(const RECT& r, short x, short y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The menu bar's items laid out left to right in rows of SM_CYMENU, for the
// frame's height, drawing and hit tests. An item that does not fit what is
// left of its row starts the next row, as does one marked MF_MENUBREAK or
// MF_MENUBARBREAK; an item wider than a whole row keeps a row to itself.
// `top` is where the bar starts; the last row leaves the bar's bottom line.
std::vector<RECT> LayOutMenuBar(const Window* window, short width, short border, short top, short* rows) {
    // One rectangle is made for each menu item, separators included, so that an index here is also
    // an index into the menu's items. DrawNonClient pairs the two by that index.
    std::vector<RECT> items;
    *rows = 0;
    Menu* menu = FindMenu(window->menu);
    if (!menu) return items;
    const short rowHeight = GetSystemMetrics(SM_CYMENU);
    // For a bar 200 wide with a border of 4, x runs from 5 to 196. Items of 60, 60 and 80 pixels,
    // padding included, start at 5 and 65, and the third, which would end at 205, starts again at
    // 5 in the next row.
    const short start = static_cast<short>(border + 1), end = static_cast<short>(width - border);
    short x = start, row = 0;
    GdiRecordPause pause;
    HDC hdc = GetDC(HWND());
    HGDIOBJ old = hdc ? SelectObject(hdc, GetStockObject(SYSTEM_FONT)) : HGDIOBJ();
    for (const MenuItem& item : menu->items) {
        short itemWidth = 0;
        if (hdc && !(item.flags & MF_SEPARATOR)) {
            RECT calc = {0, 0, 0, 0};
            // Measured without DT_NOPREFIX, as the bar is drawn, so an ampersand that marks a
            // mnemonic adds no width of its own.
            DrawText(hdc, item.text.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
            itemWidth = calc.right;
        }
        itemWidth = static_cast<short>(itemWidth + 16);
        bool breaks = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) || x + itemWidth > end;
        // The test for x > start keeps an item at the head of a row where it is. Without it, a
        // break flag on the first item, or an item wider than the bar, would leave an empty row
        // above.
        if (breaks && x > start) {
            ++row;
            x = start;
        }
        short rowTop = static_cast<short>(top + row * rowHeight);
        items.push_back(RECT{x, rowTop, static_cast<short>(x + itemWidth), static_cast<short>(rowTop + rowHeight)});
        x = static_cast<short>(x + itemWidth);
    }
    if (hdc) {
        SelectObject(hdc, old);
        ReleaseDC(HWND(), hdc);
    }
    *rows = static_cast<short>(row + 1);
    // Only the last row gives up a pixel, so that a highlighted item there does not cover the
    // black line DrawNonClient draws under the bar. A menu without items still counts as one row.
    for (RECT& r : items)
        if (r.top == top + row * rowHeight) r.bottom = static_cast<short>(r.bottom - 1);
    return items;
}

std::vector<RECT> MenuBarItems(const Window* window, const FrameInsets& f) {
    short rows;
    return LayOutMenuBar(window, static_cast<short>(window->rect.right - window->rect.left), f.border, f.menuTop, &rows);
}

}  // namespace

std::vector<RECT> MenuBarItemRects(const Window* window) { return MenuBarItems(window, ComputeFrame(window)); }

// The box is in window coordinates; an all-zero rectangle means there is none, either for want of
// WS_SYSMENU or of a caption to hold it.
RECT SystemMenuBoxRect(const Window* window) {
    FrameInsets f = ComputeFrame(window);
    if (f.captionHeight <= 0 || !(window->style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
    return CaptionLayout(window, f).sysBox;
}

FrameInsets ComputeFrame(const Window* window) {
    return ComputeFrame(window, static_cast<short>(window->rect.right - window->rect.left));
}

// Takes the width apart from the window's own rectangle because the menu bar may wrap: a narrower
// window can need more menu rows and so a taller top inset. That lets ClientForWindowRect answer
// for a size the window does not have yet.
FrameInsets ComputeFrame(const Window* window, short width) {
    FrameInsets f{};
    DWORD style = window->style;
    // A child can have a one-pixel border at most; the caption and menu steps below skip it too.
    if (window->IsChild()) {
        f.border = (style & WS_BORDER) ? 1 : 0;
    } else if (style & WS_THICKFRAME) {
        f.border = GetSystemMetrics(SM_CXFRAME);
    } else if (HasDialogFrame(window)) {
        f.border = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (style & WS_BORDER) {
        f.border = 1;
    }
    f.left = f.right = f.bottom = f.top = f.border;
    if (!window->IsChild() && HasCaption(window)) {
        f.captionTop = f.top;
        // The caption shares its top line with the frame's inner line.
        f.captionHeight = static_cast<short>(GetSystemMetrics(SM_CYCAPTION) - 1);
        f.top = static_cast<short>(f.top + f.captionHeight);
    }
    if (HasMenuBar(window)) {
        f.menuTop = f.top;
        short rows;
        // The layout gets the border and top as arguments because the insets are still being built
        // here; calling MenuBarItemRects instead would come back into ComputeFrame without end.
        LayOutMenuBar(window, width, f.border, f.menuTop, &rows);
        f.menuHeight = static_cast<short>(rows * GetSystemMetrics(SM_CYMENU));
        f.top = static_cast<short>(f.top + f.menuHeight);
    }
    return f;
}

RECT ClientForWindowRect(const Window* window, const RECT& proposed) {
    FrameInsets f = ComputeFrame(window, static_cast<short>(proposed.right - proposed.left));
    RECT r = {static_cast<short>(proposed.left + f.left), static_cast<short>(proposed.top + f.top),
              static_cast<short>(proposed.right - f.right), static_cast<short>(proposed.bottom - f.bottom)};
    // A window smaller than its frame gets an empty client area instead of one turned inside out.
    // Widths of 5 with insets of 4 on each side give left 4 and right 1, and right is raised to 4.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

RECT ClientInWindow(const Window* window) {
    RECT at = window->rect;
    OffsetRect(&at, static_cast<short>(-at.left), static_cast<short>(-at.top));
    return ClientForWindowRect(window, at);
}

// Sums the steps from a child up to its top-level window. A child's rectangle counts from its
// parent's client area, so each step adds the parent's client offset: a child at 10, 20 in a
// client area at 5, 24 lies at 15, 44. The result is the corner of the window, not of its client
// area, and is 0, 0 for a top-level window.
POINT OffsetInTopLevel(const Window* window) {
    POINT pt = {0, 0};
    while (window && window->IsChild()) {
        Window* parent = FindWindowRecord(window->parent);
        if (!parent) break;
        RECT client = ClientInWindow(parent);
        pt.x = static_cast<short>(pt.x + window->rect.left + client.left);
        pt.y = static_cast<short>(pt.y + window->rect.top + client.top);
        window = parent;
    }
    return pt;
}

POINT ClientOriginOnScreen(const Window* window) {
    POINT pt = {0, 0};
    if (!window) return pt;
    Window* top = TopLevelOf(const_cast<Window*>(window));
    POINT offset = OffsetInTopLevel(window);
    RECT client = ClientInWindow(window);
    // Three parts add up: the top-level window on the screen, this window inside it, and the
    // client area inside this window.
    pt.x = static_cast<short>(top->rect.left + offset.x + client.left);
    pt.y = static_cast<short>(top->rect.top + offset.y + client.top);
    return pt;
}

// The inequality works as an exclusive or: captionInverted flips the look whichever way the
// activation stands.
bool DrawnActive(const Window* window) { return (GetActiveWindow() == window->hwnd) != window->captionInverted; }

void DrawNonClient(Window* window) {
    if (window->IsChild() || window->Iconic()) return;
    Surface& s = window->surface;
    if (s.width <= 0 || s.height <= 0) return;
    FrameInsets f = ComputeFrame(window);
    short w = s.width, h = s.height;
    // Cleared ahead of the border test, so a window without a frame does not stay marked as
    // needing one drawn.
    window->frameDirty = false;
    if (f.border == 0) return;

    // FlashWindow inverts the whole look, the dialog frame's colour with the caption's.
    bool active = DrawnActive(window);
    // A dialog's frame is drawn in the caption's colour, a sizing frame in the face's.
    uint32_t ring = HasDialogFrame(window) ? (active ? kActiveCaption : kInactiveCaption) : kFace;
    // Painted from the back forward: the ring first, caption and menu area included, then the
    // outlines, and after them the caption and menu over their own parts.
    FillPixels(s, 0, 0, w, f.top, ring);
    FillPixels(s, 0, 0, f.left, h, ring);
    FillPixels(s, static_cast<short>(w - f.right), 0, w, h, ring);
    FillPixels(s, 0, static_cast<short>(h - f.bottom), w, h, ring);
    Frame(s, 0, 0, w, h, kBlack);
    if (f.border > 1) {
        short b = static_cast<short>(f.border - 1);
        Frame(s, b, b, static_cast<short>(w - b), static_cast<short>(h - b), kBlack);
        if (window->style & WS_THICKFRAME) {
            // The notches that mark where the corners size both ways.
            short c = static_cast<short>(GetSystemMetrics(SM_CYCAPTION) + f.border - 1);
            // Each notch is the last pixel of the corner zone in NonClientHitTest. With
            // SM_CYCAPTION 20, a border of 4 and a width of 200, the notches stand at columns 23
            // and 176, and the corners take x below 24 and from 176 on. Change both together.
            FillPixels(s, c, 0, static_cast<short>(c + 1), f.border, kBlack);
            FillPixels(s, static_cast<short>(w - c - 1), 0, static_cast<short>(w - c), f.border, kBlack);
            FillPixels(s, c, static_cast<short>(h - f.border), static_cast<short>(c + 1), h, kBlack);
            FillPixels(s, static_cast<short>(w - c - 1), static_cast<short>(h - f.border), static_cast<short>(w - c), h, kBlack);
            FillPixels(s, 0, c, f.border, static_cast<short>(c + 1), kBlack);
            FillPixels(s, 0, static_cast<short>(h - c - 1), f.border, static_cast<short>(h - c), kBlack);
            FillPixels(s, static_cast<short>(w - f.border), c, w, static_cast<short>(c + 1), kBlack);
            FillPixels(s, static_cast<short>(w - f.border), static_cast<short>(h - c - 1), w, static_cast<short>(h - c), kBlack);
        }
    }

    if (f.captionHeight > 0) {
        CaptionParts p = CaptionLayout(window, f);
        FillPixels(s, p.caption.left, p.caption.top, p.caption.right, p.caption.bottom, active ? kActiveCaption : kInactiveCaption);
        FillPixels(s, p.caption.left, static_cast<short>(p.caption.bottom - 1), p.caption.right, p.caption.bottom, kBlack);
        if (window->style & WS_SYSMENU) {
            const RECT& b = p.sysBox;
            FillPixels(s, b.left, b.top, b.right, b.bottom, kFace);
            FillPixels(s, b.right, b.top, static_cast<short>(b.right + 1), b.bottom, kBlack);
            short cy = static_cast<short>((b.top + b.bottom) / 2);
            short barLeft = static_cast<short>(b.left + 3), barRight = static_cast<short>(b.right - 3);
            // The shadow goes first, one pixel right and down, so the white bar drawn next leaves
            // just its right and bottom edges showing.
            FillPixels(s, static_cast<short>(barLeft + 1), static_cast<short>(cy - 1), static_cast<short>(barRight + 1), static_cast<short>(cy + 2), kShadow);
            FillPixels(s, barLeft, static_cast<short>(cy - 2), barRight, static_cast<short>(cy + 1), kWhite);
            Frame(s, barLeft, static_cast<short>(cy - 2), barRight, static_cast<short>(cy + 1), kBlack);
        }
        if (window->style & WS_MINIMIZEBOX) {
            const RECT& b = p.minBox;
            FillPixels(s, static_cast<short>(b.left - 1), b.top, b.left, b.bottom, kBlack);
            Bevel(s, b.left, b.top, b.right, b.bottom);
            Arrow(s, b.left, b.top, b.right, b.bottom, false);
        }
        if (window->style & WS_MAXIMIZEBOX) {
            const RECT& b = p.maxBox;
            FillPixels(s, static_cast<short>(b.left - 1), b.top, b.left, b.bottom, kBlack);
            Bevel(s, b.left, b.top, b.right, b.bottom);
            Arrow(s, b.left, b.top, b.right, b.bottom, true);
        }
        DrawTextOnSurface(s, p.title, window->text, active ? RGB(255, 255, 255) : RGB(0, 0, 0),
                          DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }

    if (f.menuHeight > 0) {
        short top = f.menuTop, bottom = static_cast<short>(f.menuTop + f.menuHeight);
        FillPixels(s, f.border, top, static_cast<short>(w - f.border), bottom, kWhite);
        FillPixels(s, f.border, static_cast<short>(bottom - 1), static_cast<short>(w - f.border), bottom, kBlack);
        Menu* menu = FindMenu(window->menu);
        std::vector<RECT> items = MenuBarItems(window, f);
        // Both counts bound the loop because the rectangles and the items come from separate
        // lookups of the menu.
        for (size_t i = 0; menu && i < items.size() && i < menu->items.size(); ++i) {
            const MenuItem& item = menu->items[i];
            if (item.flags & MF_SEPARATOR) continue;
            COLORREF color = (item.flags & MF_GRAYED) ? RGB(128, 128, 128) : RGB(0, 0, 0);
            // The item whose popup is open, or that the keyboard selected.
            if (item.flags & MF_HILITE) {
                FillPixels(s, items[i].left, items[i].top, items[i].right, items[i].bottom, kHighlight);
                // Grayed items keep their gray on the highlight, so a disabled item still looks
                // disabled when selected.
                if (!(item.flags & MF_GRAYED)) color = RGB(255, 255, 255);
            }
            DrawTextOnSurface(s, items[i], item.text, color, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
    }
    // Drawing reaches just the surface; the flag asks for it to be presented later.
    window->presentPending = true;
}

short NonClientHitTest(Window* window, POINT screen) {
    RECT wr;
    GetWindowRect(window->hwnd, &wr);
    if (screen.x < wr.left || screen.x >= wr.right || screen.y < wr.top || screen.y >= wr.bottom) return HTNOWHERE;
    // An icon has no parts to tell apart, so all of it answers as a caption.
    if (window->Iconic()) return HTCAPTION;
    short x = static_cast<short>(screen.x - wr.left), y = static_cast<short>(screen.y - wr.top);
    RECT client = ClientInWindow(window);
    // The client area is tested first, so what follows deals with the frame, caption and menu
    // alone.
    if (Inside(client, x, y)) return HTCLIENT;
    if (window->IsChild()) return HTBORDER;
    FrameInsets f = ComputeFrame(window);
    short w = static_cast<short>(wr.right - wr.left), h = static_cast<short>(wr.bottom - wr.top);
    bool inFrame = x < f.border || y < f.border || x >= w - f.border || y >= h - f.border;
    if (inFrame) {
        if (!(window->style & WS_THICKFRAME)) return HTBORDER;
        short corner = static_cast<short>(GetSystemMetrics(SM_CYCAPTION) + f.border);
        bool left = x < corner, right = x >= w - corner, top = y < corner, bottom = y >= h - corner;
        // Corners reach along the edges by a caption's height beyond the border, which makes them
        // easier to hit than the small square where two edges meet. Where a window is so small
        // that two zones overlap, left wins over right and top over bottom.
        if (y < f.border) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (y >= h - f.border) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (x < f.border) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (f.captionHeight > 0 && y >= f.captionTop && y < f.captionTop + f.captionHeight) {
        CaptionParts p = CaptionLayout(window, f);
        if ((window->style & WS_SYSMENU) && Inside(p.sysBox, x, y)) return HTSYSMENU;
        if ((window->style & WS_MINIMIZEBOX) && Inside(p.minBox, x, y)) return HTMINBUTTON;
        if ((window->style & WS_MAXIMIZEBOX) && Inside(p.maxBox, x, y)) return HTMAXBUTTON;
        // The title and the one-pixel dividers between the boxes both end up here.
        return HTCAPTION;
    }
    if (f.menuHeight > 0 && y >= f.menuTop && y < f.menuTop + f.menuHeight) return HTMENU;
    return HTNOWHERE;
}

void FrameChanged(Window* window) {
    window->frameDirty = true;
    // DrawNonClient returns at once for a child, so the top-level window is marked as well.
    Window* top = TopLevelOf(window);
    if (top) top->frameDirty = true;
    ReportClientSize(window);
    // The client area moved on the surface, so all of it is drawn again.
    InvalidateWindow(window, nullptr, true);
    for (HWND child : window->children)
        if (Window* c = FindWindowRecord(child)) InvalidateWindow(c, nullptr, true);
}

}  // namespace win16
