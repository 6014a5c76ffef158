// Menus as USER keeps them, for the window code that attaches and draws them.
#ifndef HEAPDIAL_PLATFORM_USER_MENU_H
#define HEAPDIAL_PLATFORM_USER_MENU_H

#include "win16.h"

#include <string>
#include <vector>

namespace win16 {

struct MenuItem {
    UINT flags = 0;         // MF_ bits: MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, ...
    UINT id = 0;            // command id; for a popup, the popup's handle value
    std::string text;       // with its '&' mnemonic marker, as in the template
    HMENU popup;            // the submenu when MF_POPUP
};

struct Menu {
    bool isPopup = false;
    std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU hmenu);

// The system menu Windows 3.1 gives a window of this style: Restore, Move,
// Size, Minimize, Maximize, a separator, Close (Alt+F4), a separator and
// Switch To... (Ctrl+Esc), each present or greyed as the style allows;
// Switch To... is always greyed, as there is no task list to open.
HMENU CreateSystemMenu(DWORD style);
// Greys that menu's items afresh for a window that now has this style, as
// when it is minimised, maximised or restored (WS_MINIMIZE, WS_MAXIMIZE).
void UpdateSystemMenu(HMENU hmenu, DWORD style);

struct Window;

// Where the menu bar's items and the system-menu box lie, relative to the
// window's top-left corner (nonclient.cpp). The box is empty without one.
std::vector<RECT> MenuBarItemRects(const Window* window);
RECT SystemMenuBoxRect(const Window* window);

// Menu mode (menu_track.cpp), a modal loop like moving and sizing. From the
// keyboard: key 0 selects the menu bar (Alt alone, F10), ' ' opens the system
// menu, a letter the bar's popup with that mnemonic. From the mouse: the left
// button went down on the bar (HTMENU) or the system-menu box (HTSYSMENU).
void TrackMenuByKey(Window* window, char key);
void TrackMenuByMouse(Window* window, short hit, POINT screen);

// The open popup, for the test seams, with its place on the screen; false
// when none is open.
struct Surface;
struct OpenPopupView {
    HMENU menu;
    RECT rect;                // screen coordinates, drop shadow included
    std::vector<RECT> items;  // screen coordinates
    short selected;           // -1: none
    const Surface* surface;
};
bool OpenPopupNow(OpenPopupView* view);
// What the X server shows at (x, y) of the open popup.
bool ReadOpenPopupScreenPixel(short x, short y, COLORREF* color);

}  // namespace win16

#endif
