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
// Switch To... (Ctrl+Esc), each present or greyed as the style allows.
HMENU CreateSystemMenu(DWORD style);
// Greys that menu's items afresh for a window that now has this style, as
// when it is minimised, maximised or restored (WS_MINIMIZE, WS_MAXIMIZE).
void UpdateSystemMenu(HMENU hmenu, DWORD style);

}  // namespace win16

#endif
