// Popup menus laid out and drawn in the look of Windows 3.1.
#ifndef HEAPDIAL_PLATFORM_USER_MENU_DRAW_H
#define HEAPDIAL_PLATFORM_USER_MENU_DRAW_H

#include "gdi/surface.h"
#include "user/menu.h"

#include <vector>

namespace win16 {

// The drop shadow along the right and bottom edges.
const short kPopupShadow = 2;

struct PopupLayout {
    short width = 0, height = 0;  // the whole popup, shadow included
    std::vector<RECT> items;      // relative to the popup's top-left corner
    std::vector<short> accelerators;  // per item, where the text after a tab starts
    std::vector<short> barLines;      // where a column's dividing line runs (MF_MENUBARBREAK)
};

PopupLayout LayOutPopup(const Menu& menu);
// Draws the popup with item `selected` (-1: none) highlighted.
void DrawPopup(Surface& surface, const Menu& menu, const PopupLayout& layout, short selected);

}  // namespace win16

#endif
