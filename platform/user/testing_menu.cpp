// The test seams of menus: what is open, and its pixels.
#include "user/menu.h"
#include "gdi/surface.h"
#include "testing.h"

using namespace win16;

namespace win16test {

bool OpenMenuNow(OpenMenu* menu) {
    std::vector<OpenPopupView> open = OpenPopups();
    if (open.empty()) return false;
    const OpenPopupView& view = open.back();
    *menu = OpenMenu{view.menu, view.rect, view.items, view.selected};
    return true;
}

COLORREF MenuPixel(short x, short y) {
    std::vector<OpenPopupView> open = OpenPopups();
    if (open.empty()) return 0xFFFFFFFFu;
    const Surface& s = *open.back().surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0xFFFFFFFFu;
    return ColorFromPixel(s.At(x, y));
}

COLORREF MenuScreenPixel(short x, short y) {
    std::vector<OpenPopupView> open = OpenPopups();
    COLORREF color;
    if (open.empty() || !ReadOpenPopupScreenPixel(open.size() - 1, x, y, &color)) return 0xFFFFFFFFu;
    return color;
}

}  // namespace win16test
