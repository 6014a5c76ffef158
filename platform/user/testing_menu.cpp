// The test seams of menus: what is open, and its pixels.
#include "user/menu.h"
#include "gdi/surface.h"
#include "testing.h"

using namespace win16;

namespace win16test {

// Answers tests about the open popup menu, from its view or from the screen, with 0xFFFFFFFF
// standing for a pixel that cannot be read.
bool OpenMenuNow(OpenMenu* menu) {
    OpenPopupView view;
    if (!OpenPopupNow(&view)) return false;
    *menu = OpenMenu{view.menu, view.rect, view.items, view.selected};
    return true;
}

// Coordinates count from the surface's top-left corner and are checked before At is called.
COLORREF MenuPixel(short x, short y) {
    OpenPopupView view;
    if (!OpenPopupNow(&view)) return 0xFFFFFFFFu;
    const Surface& s = *view.surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0xFFFFFFFFu;
    return ColorFromPixel(s.At(x, y));
}

COLORREF MenuScreenPixel(short x, short y) {
    COLORREF color;
    return ReadOpenPopupScreenPixel(x, y, &color) ? color : 0xFFFFFFFFu;
}

}  // namespace win16test
