// Popup menus as Windows 3.1 drew them: white, a black border with a drop
// shadow, the selected item in the highlight colour, check marks in a column
// of their own, underlined mnemonics and the accelerator text after a tab.
#include "user/menu_draw.h"
#include "gdi/record.h"

#include <algorithm>
#include <string>

namespace win16 {
namespace {

// These are raw surface pixels, the form FillPixels takes; DrawLabel passes them through
// ColorFromPixel before GDI sees them as text colours.
const uint32_t kBlack = 0x000000;
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kGray = 0x808080;
const uint32_t kHighlight = 0x000080;

const short kCheckColumn = 16;   // left of the text, where the check mark goes
const short kRightMargin = 16;
const short kAcceleratorGap = 16;
const short kSeparatorHeight = 8;

// A check mark, one row per string.
const char* const kCheckMark[] = {
    "......#",
    ".....##",
    "#...##.",
    "##.##..",
    ".###...",
    "..#....",
};

// The item's text before the tab, and the accelerator text after it.
void SplitAtTab(const std::string& text, std::string* label, std::string* accelerator) {
    // Without a tab, find returns npos, so the whole text becomes the label and the accelerator
    // stays empty. "&Close\tAlt+F4" splits into "&Close" and "Alt+F4".
    size_t tab = text.find('\t');
    *label = text.substr(0, tab);
    *accelerator = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// A DC on the screen with the menu font, for measuring.
class MeasuringDC {
public:
    MeasuringDC() : hdc_(GetDC(HWND())) {
        if (hdc_) old_ = SelectObject(hdc_, GetStockObject(SYSTEM_FONT));
    }
    // old_ is set only when GetDC gave a DC, so the destructor tests hdc_ before it reads old_.
    // The former font goes back in before the DC is released.
    ~MeasuringDC() {
        if (!hdc_) return;
        SelectObject(hdc_, old_);
        ReleaseDC(HWND(), hdc_);
    }
    short Width(const std::string& text) {
        if (!hdc_ || text.empty()) return 0;
        RECT r = {0, 0, 0, 0};
        // DT_CALCRECT draws nothing and grows r to fit the text; as r starts at 0, its right edge
        // is the width. The '&' marker is taken as a prefix and adds nothing.
        DrawText(hdc_, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
        return r.right;
    }

private:
    // Declared before hdc_, so the pause is in force before GetDC runs and lasts until the
    // destructor's body has released the DC.
    GdiRecordPause pause_;
    HDC hdc_;
    HGDIOBJ old_;
};

void DrawLabel(Surface& s, const RECT& box, const std::string& text, uint32_t pixel, UINT format) {
    if (text.empty()) return;
    GdiRecordPause pause;
    HDC hdc = CreateSurfaceDC(&s, 0, 0, box);
    if (!hdc) return;
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetTextColor(hdc, ColorFromPixel(pixel));
    // Transparent mode keeps the text from painting its own background over the highlight bar.
    SetBkMode(hdc, TRANSPARENT);
    RECT r = box;
    DrawText(hdc, text.c_str(), -1, &r, format | DT_SINGLELINE | DT_VCENTER);
    SelectObject(hdc, oldFont);
    DeleteSurfaceDC(hdc);
}

// Centres the mark in the item's height: for an item from 1 to 19, six rows start at (1 + 19 - 6)
// / 2 = 7, leaving six pixels above and below.
void DrawCheckMark(Surface& s, const RECT& item, uint32_t pixel) {
    const short rows = sizeof kCheckMark / sizeof kCheckMark[0];
    short left = static_cast<short>(item.left + 4);
    short top = static_cast<short>((item.top + item.bottom - rows) / 2);
    for (short y = 0; y < rows; ++y)
        for (short x = 0; kCheckMark[y][x]; ++x)
            if (kCheckMark[y][x] == '#') FillPixels(s, static_cast<short>(left + x), static_cast<short>(top + y),
                                              static_cast<short>(left + x + 1), static_cast<short>(top + y + 1), pixel);
}

}  // namespace

// The items go down in columns; one marked MF_MENUBREAK starts a new column,
// one marked MF_MENUBARBREAK a new column after a dividing line. Each column
// is as wide as its own longest label and accelerator.
PopupLayout LayOutPopup(const Menu& menu) {
    PopupLayout layout;
    MeasuringDC dc;
    const short itemHeight = GetSystemMetrics(SM_CYMENU);
    short x = 1, bottom = 1;
    size_t first = 0;  // the current column's first item
    while (first < menu.items.size()) {
        size_t end = first + 1;
        while (end < menu.items.size() && !(menu.items[end].flags & (MF_MENUBREAK | MF_MENUBARBREAK))) ++end;
        short labels = 0, accelerators = 0;
        for (size_t i = first; i < end; ++i) {
            std::string label, accelerator;
            SplitAtTab(menu.items[i].text, &label, &accelerator);
            labels = std::max(labels, dc.Width(label));
            accelerators = std::max(accelerators, dc.Width(accelerator));
        }
        short inner = static_cast<short>(kCheckColumn + labels + kRightMargin);
        if (accelerators > 0) inner = static_cast<short>(inner + kAcceleratorGap + accelerators);
        short y = 1;
        for (size_t i = first; i < end; ++i) {
            short h = (menu.items[i].flags & MF_SEPARATOR) ? kSeparatorHeight : itemHeight;
            layout.items.push_back(RECT{x, y, static_cast<short>(x + inner), static_cast<short>(y + h)});
            // The accelerators line up in one column after the longest label.
            layout.accelerators.push_back(static_cast<short>(x + kCheckColumn + labels + kAcceleratorGap));
            y = static_cast<short>(y + h);
        }
        bottom = std::max(bottom, y);
        x = static_cast<short>(x + inner);
        first = end;
        if (first < menu.items.size() && (menu.items[first].flags & MF_MENUBARBREAK)) {
            layout.barLines.push_back(x);
            x = static_cast<short>(x + 1);
        }
    }
    // An empty popup keeps the margins of an empty column.
    if (menu.items.empty()) x = static_cast<short>(x + kCheckColumn + kRightMargin);
    layout.width = static_cast<short>(x + 1 + kPopupShadow);
    layout.height = static_cast<short>(bottom + 1 + kPopupShadow);
    return layout;
}

void DrawPopup(Surface& s, const Menu& menu, const PopupLayout& layout, short selected) {
    s.Resize(layout.width, layout.height, kWhite);
    short w = static_cast<short>(layout.width - kPopupShadow), h = static_cast<short>(layout.height - kPopupShadow);
    FillPixels(s, 0, 0, w, 1, kBlack);
    FillPixels(s, 0, static_cast<short>(h - 1), w, h, kBlack);
    FillPixels(s, 0, 0, 1, h, kBlack);
    FillPixels(s, static_cast<short>(w - 1), 0, w, h, kBlack);
    FillPixels(s, w, kPopupShadow, layout.width, layout.height, kGray);
    FillPixels(s, kPopupShadow, h, layout.width, layout.height, kGray);
    for (short line : layout.barLines) FillPixels(s, line, 0, static_cast<short>(line + 1), h, kBlack);

    for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const RECT& r = layout.items[i];
        if (item.flags & MF_SEPARATOR) {
            short mid = static_cast<short>((r.top + r.bottom) / 2);
            FillPixels(s, r.left, mid, r.right, static_cast<short>(mid + 1), kBlack);
            continue;
        }
        bool highlighted = static_cast<short>(i) == selected;
        uint32_t ink = (item.flags & MF_GRAYED) ? kGray : highlighted ? kWhite : kBlack;
        if (highlighted) FillPixels(s, r.left, r.top, r.right, r.bottom, kHighlight);
        if (item.flags & MF_CHECKED) DrawCheckMark(s, r, ink);
        std::string label, accelerator;
        SplitAtTab(item.text, &label, &accelerator);
        DrawLabel(s, RECT{static_cast<short>(r.left + kCheckColumn), r.top, r.right, r.bottom}, label, ink, DT_LEFT);
        DrawLabel(s, RECT{layout.accelerators[i], r.top, r.right, r.bottom}, accelerator, ink, DT_LEFT);
    }
}

}  // namespace win16
