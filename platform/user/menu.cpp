// Menus: the objects behind HMENU, menu templates, and the menu functions
// of USER that build and query them.
#include "user/menu.h"

#include "handle_table.h"
#include "kernel/resources.h"

#include <memory>

namespace win16 {
namespace {

HandleTable<HMENU, Menu>& Menus() {
    static HandleTable<HMENU, Menu> table("menus");
    return table;
}

// The flags an item keeps; MF_END, MF_BYPOSITION and the like only travel
// with a call or a template.
const UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_MENUBREAK |
                        MF_MENUBARBREAK | MF_HELP;

HMENU NewMenu(bool popup) {
    std::unique_ptr<Menu> menu(new Menu);
    menu->isPopup = popup;
    return Menus().Add(std::move(menu));
}

MenuItem* FindByCommand(Menu* menu, UINT id) {
    for (MenuItem& item : menu->items) {
        if (item.id == id) return &item;
        if (item.flags & MF_POPUP) {
            Menu* sub = FindMenu(item.popup);
            if (MenuItem* found = sub ? FindByCommand(sub, id) : nullptr) return found;
        }
    }
    return nullptr;
}

// The item named by position or by command (searching every submenu, as
// Windows does), or null.
MenuItem* FindItem(HMENU hmenu, UINT idOrPos, UINT flags) {
    Menu* menu = FindMenu(hmenu);
    if (menu == nullptr) return nullptr;
    if (flags & MF_BYPOSITION) return idOrPos < menu->items.size() ? &menu->items[idOrPos] : nullptr;
    return FindByCommand(menu, idOrPos);
}

// Popups in a template nest no deeper than this; deeper is damage, and would
// otherwise recurse as deep as the data is long.
const int kDeepestPopup = 32;

// The items of one level of a menu template, up to the one marked MF_END.
// Each is flags, then for a popup its text and its own items, otherwise the
// command id and the text.
bool ReadTemplateItems(ResourceReader& r, HMENU into, int depth = 0) {
    if (depth > kDeepestPopup) return false;
    for (;;) {
        UINT flags = r.Word();
        MenuItem item;
        item.flags = flags & kItemFlags;
        if (flags & MF_POPUP) {
            item.text = r.Text();
            item.popup = NewMenu(true);
            item.id = static_cast<WORD>(item.popup);
            // Held before it is filled, so a failure destroys it with the rest.
            FindMenu(into)->items.push_back(item);
            if (!ReadTemplateItems(r, item.popup, depth + 1)) return false;
        } else {
            item.id = r.Word();
            item.text = r.Text();
            // A separator is written as an item with no flags, id or text.
            if ((flags & ~MF_END) == 0 && item.id == 0 && item.text.empty()) item.flags |= MF_SEPARATOR;
            FindMenu(into)->items.push_back(item);
        }
        if (!r.Ok()) return false;
        if (flags & MF_END) return true;
    }
}

}  // namespace

Menu* FindMenu(HMENU hmenu) { return Menus().Find(hmenu); }

HMENU CreateSystemMenu(DWORD style) {
    HMENU hmenu = NewMenu(true);
    AppendMenu(hmenu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(hmenu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(hmenu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(hmenu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(hmenu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(hmenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(hmenu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    AppendMenu(hmenu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(hmenu, MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
    UpdateSystemMenu(hmenu, style);
    return hmenu;
}

void UpdateSystemMenu(HMENU hmenu, DWORD style) {
    bool minimized = (style & WS_MINIMIZE) != 0, maximized = (style & WS_MAXIMIZE) != 0;
    struct Rule {
        UINT command;
        bool allowed;
    } const rules[] = {
        {SC_RESTORE, minimized || maximized},
        {SC_MOVE, !maximized},
        {SC_SIZE, (style & WS_THICKFRAME) && !minimized && !maximized},
        {SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized},
        {SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized},
        // There is no task list of the platform's to switch to.
        {SC_TASKLIST, false},
    };
    for (const Rule& rule : rules)
        EnableMenuItem(hmenu, rule.command, MF_BYCOMMAND | (rule.allowed ? MF_ENABLED : MF_GRAYED));
}

}  // namespace win16

using namespace win16;

HMENU WINAPI CreateMenu(void) { return NewMenu(false); }

HMENU WINAPI CreatePopupMenu(void) { return NewMenu(true); }

HMENU WINAPI LoadMenu(HINSTANCE, LPCSTR lpszMenuName) {
    const BYTE* data;
    DWORD size;
    if (!FindResourceBytes(MAKEINTRESOURCE(RT_MENU), lpszMenuName, &data, &size)) return HMENU();
    // A header of version and offset of the items, then the items.
    ResourceReader r(data, size);
    r.Word();
    r.Skip(r.Word());
    HMENU hmenu = NewMenu(false);
    if (!ReadTemplateItems(r, hmenu)) {
        DestroyMenu(hmenu);
        return HMENU();
    }
    return hmenu;
}

// Submenus go with the menu that holds them.
BOOL WINAPI DestroyMenu(HMENU hmenu) {
    Menu* menu = FindMenu(hmenu);
    if (menu == nullptr) return FALSE;
    std::vector<MenuItem> items = std::move(menu->items);
    Menus().Remove(hmenu);
    for (const MenuItem& item : items)
        if (item.flags & MF_POPUP) DestroyMenu(item.popup);
    return TRUE;
}

HMENU WINAPI GetSubMenu(HMENU hmenu, short nPos) {
    MenuItem* item = nPos < 0 ? nullptr : FindItem(hmenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    return item && (item->flags & MF_POPUP) ? item->popup : HMENU();
}

// Strings, separators and popups; bitmap and owner-drawn items are not kept.
BOOL WINAPI AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    Menu* menu = FindMenu(hmenu);
    if (menu == nullptr || (fuFlags & MF_BITMAP)) return FALSE;
    MenuItem item;
    item.flags = fuFlags & kItemFlags;
    item.id = idNewItem;
    if (fuFlags & MF_POPUP) {
        item.popup = HMENU(idNewItem);
        if (FindMenu(item.popup) == nullptr || item.popup == hmenu) return FALSE;
        FindMenu(item.popup)->isPopup = true;
    }
    if (!(fuFlags & MF_SEPARATOR) && lpszNewItem) item.text = lpszNewItem;
    menu->items.push_back(item);
    return TRUE;
}

// The previous check state, or -1 when there is no such item.
BOOL WINAPI CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck) {
    MenuItem* item = FindItem(hmenu, idCheckItem, uCheck);
    if (item == nullptr) return -1;
    BOOL previous = static_cast<BOOL>(item->flags & MF_CHECKED);
    item->flags = (item->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

// The previous MF_GRAYED and MF_DISABLED bits, or -1 when there is no such item.
BOOL WINAPI EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable) {
    MenuItem* item = FindItem(hmenu, idEnableItem, uEnable);
    if (item == nullptr) return -1;
    const UINT bits = MF_GRAYED | MF_DISABLED;
    BOOL previous = static_cast<BOOL>(item->flags & bits);
    item->flags = (item->flags & ~bits) | (uEnable & bits);
    return previous;
}

// The item's flags; for a popup, its flags in the low byte and its item count
// in the high byte. 0xFFFF when there is no such item.
UINT WINAPI GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags) {
    MenuItem* item = FindItem(hmenu, idItem, fuFlags);
    if (item == nullptr) return 0xFFFF;
    if (item->flags & MF_POPUP) {
        Menu* sub = FindMenu(item->popup);
        UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        return static_cast<UINT>((count << 8) | (item->flags & 0xFF));
    }
    return item->flags;
}

short WINAPI GetMenuItemCount(HMENU hmenu) {
    Menu* menu = FindMenu(hmenu);
    return menu ? static_cast<short>(menu->items.size()) : -1;
}

// 0xFFFF for a popup or a position with no item.
UINT WINAPI GetMenuItemID(HMENU hmenu, short pos) {
    MenuItem* item = pos < 0 ? nullptr : FindItem(hmenu, static_cast<UINT>(pos), MF_BYPOSITION);
    return item && !(item->flags & MF_POPUP) ? item->id : 0xFFFF;
}

// Copies at most cbMax - 1 characters and terminates; returns the number copied.
short WINAPI GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, short cbMax, UINT fuFlags) {
    if (lpsz == nullptr || cbMax <= 0) return 0;
    lpsz[0] = '\0';
    MenuItem* item = FindItem(hmenu, idItem, fuFlags);
    if (item == nullptr) return 0;
    short copied = 0;
    while (copied < cbMax - 1 && static_cast<size_t>(copied) < item->text.size()) {
        lpsz[copied] = item->text[copied];
        ++copied;
    }
    lpsz[copied] = '\0';
    return copied;
}
