// Menu mode: the menu bar's popups and the system menu, opened and worked by
// the mouse or the keyboard as in Windows 3.1. A modal loop like moving and
// sizing: it takes the raw input itself, so the keys it uses never reach the
// window, and dispatches every other message, so timers go on meanwhile. The
// choice reaches the window as WM_COMMAND or WM_SYSCOMMAND once it is over.
#include "user/menu.h"
#include "user/menu_draw.h"
#include "user/window.h"
#include "x11/backend.h"

#include <cctype>
#include <functional>
#include <memory>

namespace win16 {
namespace {

// The system menu's place on the bar: left of the first item.
const short kSystem = -2;
const short kNone = -1;

// An open popup with the layout it was given on opening, which redrawing and hit testing both use.
// The native window is not freed with the struct: ClosePopup must destroy it first.
struct Popup {
    HMENU menu;
    RECT rect = {0, 0, 0, 0};  // screen coordinates
    PopupLayout layout;
    short selected = kNone;
    Surface surface;
    backend::NativePopup* native = nullptr;
};

// The state of one run of menu mode, kept on the stack of the function that starts it. It holds
// the window's handle and not a pointer, because a message handler may destroy the window during
// the loop. Setting `done` ends the loop; `chosen`, `systemChoice` and `id` are read only after
// that.
struct MenuMode {
    HWND hwnd;
    HMENU bar;            // null when the window has none
    bool hasSystem;
    short top = kNone;    // selected on the bar: an item, kSystem or kNone
    std::unique_ptr<Popup> popup;  // the open popup of `top`, if any
    bool byMouse = false;  // opened by a press, at this time
    DWORD pressedAt = 0;
    bool done = false;
    bool chosen = false;
    bool systemChoice = false;
    UINT id = 0;
};

// The running mode, or null. CanTrack refuses a second one while it is set, and the test views
// find the open popup through it.
MenuMode* current = nullptr;

// Looked up afresh at each use; null once the window is gone.
Window* WindowOf(const MenuMode& mode) { return FindWindowRecord(mode.hwnd); }

// The letter an item's '&' marks, lower case; 0 when there is none.
char Mnemonic(const std::string& text) {
    // The bound leaves out a '&' at the very end, which marks nothing. A doubled '&' is a literal
    // one and is skipped as a pair, so "A&&B &C" gives 'c'.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // tolower is undefined for negative values, which a plain char above 127 may have; hence
        // the cast.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Returns the first match, in either case of the letter. A key of 0 has to be refused, as it would
// equal the 0 that Mnemonic gives for an item without a mark.
short FindMnemonic(const Menu* menu, char key) {
    key = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    for (size_t i = 0; menu && key && i < menu->items.size(); ++i)
        if (!(menu->items[i].flags & MF_SEPARATOR) && Mnemonic(menu->items[i].text) == key) return static_cast<short>(i);
    return kNone;
}

// An item with a submenu counts as not choosable, since its id is a handle value and not a
// command.
bool Choosable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP)); }

short BarCount(const MenuMode& mode) {
    Menu* bar = FindMenu(mode.bar);
    return bar ? static_cast<short>(bar->items.size()) : 0;
}

// Null for kNone and for a bar item that is a plain command, which callers take as nothing to
// open. FALSE asks for the window's present system menu instead of resetting it.
HMENU MenuOfTop(const MenuMode& mode, short top) {
    if (top == kSystem) return GetSystemMenu(mode.hwnd, FALSE);
    return top >= 0 ? GetSubMenu(mode.bar, top) : HMENU();
}

// The highlight is a flag in the bar's own items, so it outlives the mode unless it is taken off
// again, which Run does at the end. kSystem and kNone fall out at the range test.
void SetBarHighlight(MenuMode& mode, short top, bool on) {
    Menu* bar = FindMenu(mode.bar);
    if (!bar || top < 0 || top >= static_cast<short>(bar->items.size())) return;
    UINT& flags = bar->items[top].flags;
    flags = on ? (flags | MF_HILITE) : (flags & ~MF_HILITE);
    DrawMenuBar(mode.hwnd);
}

void SendMenuSelect(MenuMode& mode, WPARAM item, UINT flags, HMENU menu) {
    SendMessage(mode.hwnd, WM_MENUSELECT, item, MAKELONG(flags, static_cast<WORD>(menu)));
}

void Show(Popup& popup) {
    Menu* menu = FindMenu(popup.menu);
    if (!menu) return;
    DrawPopup(popup.surface, *menu, popup.layout, popup.selected);
    backend::PresentPopup(popup.native, popup.surface.pixels.data(), popup.surface.width, popup.surface.height);
}

// The native popup goes first, while the pointer to it still exists. Calling this with no popup
// open does nothing.
void ClosePopup(MenuMode& mode) {
    if (!mode.popup) return;
    backend::DestroyPopup(mode.popup->native);
    mode.popup.reset();
}

// Highlights an item of the open popup and tells the window.
void SelectItem(MenuMode& mode, short index, bool byMouse) {
    Popup* popup = mode.popup.get();
    Menu* menu = popup ? FindMenu(popup->menu) : nullptr;
    // This test comes before the index is checked and the one below after, because a separator or
    // an index past the end turns into kNone. Moving from no selection onto a separator thus
    // redraws nothing.
    if (!menu || index == popup->selected) return;
    if (index >= static_cast<short>(menu->items.size()) ||
        (index >= 0 && (menu->items[index].flags & MF_SEPARATOR)))
        index = kNone;
    if (index == popup->selected) return;
    popup->selected = index;
    Show(*popup);
    // Clearing the selection redraws the popup but sends no WM_MENUSELECT.
    if (index < 0) return;
    const MenuItem& item = menu->items[index];
    UINT flags = (item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP)) | MF_HILITE;
    if (byMouse) flags |= MF_MOUSESELECT;
    if (mode.top == kSystem) flags |= MF_SYSMENU;
    // An item with a submenu is reported by its submenu's handle, any other by its command id. The
    // message goes out last, when the new selection is already stored and shown.
    SendMenuSelect(mode, (item.flags & MF_POPUP) ? static_cast<WPARAM>(static_cast<WORD>(item.popup)) : item.id, flags,
                   popup->menu);
}

// Where the popup of `top` opens: under its bar item, or under the system-menu box.
POINT PopupPlace(const MenuMode& mode, short top) {
    // The window must still exist, as it is not tested here; OpenPopup checks just before the
    // call.
    Window* window = WindowOf(mode);
    RECT anchor = SystemMenuBoxRect(window);
    if (top != kSystem) {
        std::vector<RECT> items = MenuBarItemRects(window);
        // A bar item without a rectangle leaves the system-menu box as the anchor.
        if (top < static_cast<short>(items.size())) anchor = items[top];
    }
    // Anchors are relative to the window: with the window at (100, 50) and an anchor whose left is
    // 20 and bottom 38, the popup opens at (120, 88).
    return POINT{static_cast<short>(window->rect.left + anchor.left), static_cast<short>(window->rect.top + anchor.bottom)};
}

// Opens the popup of the selected bar item (or the system menu).
void OpenPopup(MenuMode& mode, bool selectFirst) {
    // Closes the old popup before anything can fail, so an early return leaves none open. That is
    // also how a bar item without a submenu ends: it is selected, but nothing opens.
    ClosePopup(mode);
    HMENU hmenu = MenuOfTop(mode, mode.top);
    Window* window = WindowOf(mode);
    if (!hmenu || !FindMenu(hmenu) || !window) return;
    // The greying is renewed before WM_INITMENUPOPUP, so changes the window makes in answer to
    // that message are not overwritten.
    if (mode.top == kSystem) UpdateSystemMenu(hmenu, window->style);
    SendMessage(mode.hwnd, WM_INITMENUPOPUP, static_cast<WPARAM>(static_cast<WORD>(hmenu)),
                MAKELONG(mode.top == kSystem ? 0 : mode.top, mode.top == kSystem ? 1 : 0));
    // The window may have changed its menus, or gone, meanwhile.
    window = WindowOf(mode);
    // The handle is looked up again, since the handler may have destroyed the menu. Layout comes
    // after this, so items it added or renamed are measured.
    Menu* menu = FindMenu(hmenu);
    if (!window || !menu || mode.done) return;
    std::unique_ptr<Popup> popup(new Popup);
    popup->menu = hmenu;
    popup->layout = LayOutPopup(*menu);
    POINT at = PopupPlace(mode, mode.top);
    short sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // A popup running off the right or bottom is pushed back: 162 wide at x = 600 on a screen of
    // 640, it moves to 478. The tests against 0 come last, so one larger than the screen keeps its
    // top left corner visible.
    if (at.x + popup->layout.width > sw) at.x = static_cast<short>(sw - popup->layout.width);
    if (at.y + popup->layout.height > sh) at.y = static_cast<short>(sh - popup->layout.height);
    if (at.x < 0) at.x = 0;
    if (at.y < 0) at.y = 0;
    popup->rect = {at.x, at.y, static_cast<short>(at.x + popup->layout.width),
                   static_cast<short>(at.y + popup->layout.height)};
    DrawPopup(popup->surface, *menu, popup->layout, kNone);
    popup->native = backend::CreatePopup(window->native, at.x, at.y, popup->layout.width, popup->layout.height,
                                         kPopupShadow);
    backend::PresentPopup(popup->native, popup->surface.pixels.data(), popup->surface.width, popup->surface.height);
    backend::GrabInput(popup->native);
    // SelectItem works on mode.popup, so the popup has to be stored before the first item is
    // selected.
    mode.popup = std::move(popup);
    if (selectFirst) {
        // The first item that is not a separator is taken, even a greyed one. The loop ends right
        // after the selection, whose message may change the menu.
        for (size_t i = 0; i < menu->items.size(); ++i)
            if (!(menu->items[i].flags & MF_SEPARATOR)) {
                SelectItem(mode, static_cast<short>(i), false);
                break;
            }
    }
}

// Moves the bar's selection to `top`, opening its popup when asked.
void SelectTop(MenuMode& mode, short top, bool open, bool selectFirst, bool byMouse) {
    // With `top` unchanged no message is sent, and the call only opens the popup if it is closed.
    // Otherwise the old popup and highlight go while mode.top still names the old place.
    if (top != mode.top) {
        ClosePopup(mode);
        SetBarHighlight(mode, mode.top, false);
        mode.top = top;
        SetBarHighlight(mode, top, true);
        // The handle tells whether the new place has a submenu: the message then carries that
        // handle, otherwise the item's command id.
        HMENU sub = MenuOfTop(mode, top);
        UINT flags = MF_HILITE | (byMouse ? MF_MOUSESELECT : 0);
        if (top == kSystem) {
            SendMenuSelect(mode, static_cast<WPARAM>(static_cast<WORD>(sub)), flags | MF_POPUP | MF_SYSMENU, sub);
        } else if (Menu* bar = FindMenu(mode.bar)) {
            const MenuItem& item = bar->items[top];
            SendMenuSelect(mode, sub ? static_cast<WPARAM>(static_cast<WORD>(sub)) : item.id,
                           flags | (item.flags & (MF_POPUP | MF_GRAYED | MF_DISABLED)), mode.bar);
        }
    }
    // A popup already open for this place stays as it is, selection included.
    if (open && !mode.popup && !mode.done) OpenPopup(mode, selectFirst);
}

// Only records the choice and ends the loop; Run posts the message after it has cleaned up.
void Choose(MenuMode& mode, UINT id, bool system) {
    mode.chosen = true;
    mode.systemChoice = system;
    mode.id = id;
    mode.done = true;
}

// A bar item's mnemonic opens its popup; an item without one is chosen at once.
void ChooseOnBar(MenuMode& mode, short index) {
    SelectTop(mode, index, true, true, false);
    Menu* bar = FindMenu(mode.bar);
    if (mode.done || !bar || index < 0 || index >= static_cast<short>(bar->items.size())) return;
    const MenuItem& item = bar->items[index];
    if (Choosable(item)) Choose(mode, item.id, false);
}

// The places on the bar in the order the arrows visit them.
std::vector<short> BarOrder(const MenuMode& mode) {
    std::vector<short> order;
    if (mode.hasSystem) order.push_back(kSystem);
    for (short i = 0; i < BarCount(mode); ++i) order.push_back(i);
    return order;
}

void MoveOnBar(MenuMode& mode, int step) {
    std::vector<short> order = BarOrder(mode);
    // With fewer than two places there is nowhere to move.
    if (order.size() < 2) return;
    size_t at = 0;
    while (at < order.size() && order[at] != mode.top) ++at;
    // Adding the size first lets a step of -1 wrap: with three places, from 0 it gives (0 + 3 - 1)
    // % 3 = 2, the last one.
    size_t next = (at + order.size() + step) % order.size();
    // Read before SelectTop closes the popup, so the neighbour's popup opens only if one was open
    // here.
    bool wasOpen = mode.popup != nullptr;
    SelectTop(mode, order[next], wasOpen, true, false);
}

// Needs an open popup. Separators are passed over, greyed items are not.
void MoveInPopup(MenuMode& mode, int step) {
    Menu* menu = FindMenu(mode.popup->menu);
    short count = menu ? static_cast<short>(menu->items.size()) : 0;
    short at = mode.popup->selected;
    // At most one round is made, so a menu of nothing but separators ends the loop with the
    // selection unchanged.
    for (short tries = 0; tries < count; ++tries) {
        // With nothing selected, down starts at the first item and up at the last. Otherwise it
        // wraps: in five items, up from 0 gives (0 - 1 + 5) % 5 = 4.
        at = static_cast<short>(at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count);
        if (!(menu->items[at].flags & MF_SEPARATOR)) {
            SelectItem(mode, at, false);
            return;
        }
    }
}

// A letter that marks no item of the menu: the window may name one
// (WM_MENUCHAR). The item's index, or kNone when the window closed the menu
// or had nothing to say (a beep).
short AskWindowForLetter(MenuMode& mode, char ch, HMENU menu, UINT flags) {
    LRESULT answer = SendMessage(mode.hwnd, WM_MENUCHAR, static_cast<BYTE>(ch), MAKELONG(flags, static_cast<WORD>(menu)));
    switch (HIWORD(answer)) {
    case 1: mode.done = true; return kNone;
    case 2: return static_cast<short>(LOWORD(answer));
    default: MessageBeep(0); return kNone;
    }
}

// A letter or digit in an open popup chooses the item it marks.
void PopupLetter(MenuMode& mode, char ch) {
    HMENU hmenu = mode.popup->menu;
    short index = FindMnemonic(FindMenu(hmenu), ch);
    if (index < 0) index = AskWindowForLetter(mode, ch, hmenu, MF_POPUP | (mode.top == kSystem ? MF_SYSMENU : 0));
    // The window may have changed the menu meanwhile.
    Menu* menu = mode.popup ? FindMenu(mode.popup->menu) : nullptr;
    if (!menu || index < 0 || index >= static_cast<short>(menu->items.size())) return;
    SelectItem(mode, index, false);
    const MenuItem& item = menu->items[index];
    if (Choosable(item)) Choose(mode, item.id, mode.top == kSystem);
}

// Enter has three outcomes: in an open popup it chooses the selected item, on a plain command of
// the bar it chooses that, and elsewhere it opens the popup.
void ChooseSelected(MenuMode& mode) {
    if (mode.popup) {
        Menu* menu = FindMenu(mode.popup->menu);
        short at = mode.popup->selected;
        if (menu && at >= 0 && at < static_cast<short>(menu->items.size()) && Choosable(menu->items[at])) Choose(mode, menu->items[at].id, mode.top == kSystem);
        // With a popup open, Enter on no item or on a greyed one does nothing and leaves the menu
        // up.
        return;
    }
    Menu* bar = FindMenu(mode.bar);
    if (mode.top >= 0 && bar && !(bar->items[mode.top].flags & MF_POPUP)) {
        if (Choosable(bar->items[mode.top])) Choose(mode, bar->items[mode.top].id, false);
        return;
    }
    SelectTop(mode, mode.top, true, true, false);
}

void OnKey(MenuMode& mode, const RawInput& in) {
    if (in.kind != RawInput::KeyDown) return;
    switch (in.vk) {
    case VK_ESCAPE:
        // One level at a time: the popup, then the bar.
        if (mode.popup) ClosePopup(mode);
        else mode.done = true;
        return;
    case VK_MENU:
    case VK_F10: mode.done = true; return;
    case VK_LEFT: MoveOnBar(mode, -1); return;
    case VK_RIGHT: MoveOnBar(mode, +1); return;
    case VK_UP:
    case VK_DOWN:
        if (mode.popup) MoveInPopup(mode, in.vk == VK_DOWN ? +1 : -1);
        else SelectTop(mode, mode.top, true, true, false);
        return;
    case VK_RETURN: ChooseSelected(mode); return;
    default: break;
    }
    char ch = in.ch;
    if (!ch && in.vk >= 'A' && in.vk <= 'Z') ch = static_cast<char>(in.vk - 'A' + 'a');
    if (!ch && in.vk >= '0' && in.vk <= '9') ch = static_cast<char>(in.vk);
    if (!ch || static_cast<unsigned char>(ch) < ' ') return;
    if (mode.popup) {
        PopupLetter(mode, ch);
    } else if (ch == ' ' && mode.hasSystem) {
        SelectTop(mode, kSystem, true, true, false);
    } else {
        short index = FindMnemonic(FindMenu(mode.bar), ch);
        if (index < 0) index = AskWindowForLetter(mode, ch, mode.bar, 0);
        if (index >= 0 && index < BarCount(mode)) ChooseOnBar(mode, index);
    }
}

// The right and bottom edges are outside, so a point on the line between two adjoining items hits
// just one.
bool InRect(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

struct Hit {
    enum Kind { Nothing, Bar, Item } kind = Nothing;
    short index = kNone;  // the bar place (kSystem too), or the popup's item (kNone on its border)
};

Hit HitAt(const MenuMode& mode, POINT pt) {
    Hit hit;
    // The popup is tested first, since it may cover the bar when it was pushed back onto the
    // screen. A point on its border or shadow counts as Item with index kNone, so it never reaches
    // the bar underneath.
    if (mode.popup && InRect(mode.popup->rect, pt)) {
        hit.kind = Hit::Item;
        const std::vector<RECT>& items = mode.popup->layout.items;
        for (size_t i = 0; i < items.size(); ++i) {
            RECT r = items[i];
            // Layout rectangles count from the popup's corner, the point from the screen's.
            OffsetRect(&r, mode.popup->rect.left, mode.popup->rect.top);
            if (InRect(r, pt)) hit.index = static_cast<short>(i);
        }
        return hit;
    }
    Window* window = WindowOf(mode);
    if (!window) return hit;
    // The bar and the system-menu box are given relative to the window, so the point is moved
    // there: 130 on the screen is 30 in a window whose left is 100.
    POINT local = {static_cast<short>(pt.x - window->rect.left), static_cast<short>(pt.y - window->rect.top)};
    if (mode.hasSystem && InRect(SystemMenuBoxRect(window), local)) {
        hit.kind = Hit::Bar;
        hit.index = kSystem;
        return hit;
    }
    if (mode.bar) {
        std::vector<RECT> items = MenuBarItemRects(window);
        for (size_t i = 0; i < items.size(); ++i)
            if (InRect(items[i], local)) {
                hit.kind = Hit::Bar;
                hit.index = static_cast<short>(i);
            }
    }
    return hit;
}

void OnMouse(MenuMode& mode, const RawInput& in) {
    // Presses and releases of buttons other than the first are ignored; motion passes whatever the
    // button field holds.
    if (in.button != 1 && in.kind != RawInput::Motion) return;
    Hit hit = HitAt(mode, in.screen);
    switch (in.kind) {
    case RawInput::Motion:
        // Passing over the bar changes the selection only with a popup open or the button held, so
        // after Alt alone the pointer opens nothing. Leaving the menu clears the selection only
        // while dragging; otherwise the last item stays highlighted.
        if (hit.kind == Hit::Bar && hit.index != mode.top && (mode.popup || LeftButtonDown()))
            SelectTop(mode, hit.index, true, false, true);
        else if (hit.kind == Hit::Item)
            SelectItem(mode, hit.index, true);
        else if (hit.kind == Hit::Nothing && mode.popup && LeftButtonDown())
            SelectItem(mode, kNone, true);
        break;
    case RawInput::ButtonDown:
        if (hit.kind == Hit::Bar) {
            // A second press on the open item closes the menu; made quickly
            // on the system-menu box, it closes the window.
            if (hit.index == mode.top && mode.popup) {
                // pressedAt is the time of the press that started the mode. If that was 1000, a
                // second press at 1400 comes after 400 and closes the window; one at 1600 only
                // closes the menu. A mode begun from the keyboard has byMouse false and never
                // takes this path.
                if (hit.index == kSystem && mode.byMouse && in.time - mode.pressedAt <= kDoubleClickTime)
                    Choose(mode, SC_CLOSE, true);
                else
                    mode.done = true;
            } else {
                SelectTop(mode, hit.index, true, false, true);
            }
        } else if (hit.kind == Hit::Item) {
            // A press only highlights the item; the choice is made on release.
            SelectItem(mode, hit.index, true);
        } else {
            mode.done = true;
        }
        break;
    case RawInput::ButtonUp:
        // Releasing on a separator, a greyed item or the border chooses nothing and keeps the
        // popup open. So does releasing on a bar item whose popup is open, which lets a plain
        // click open a menu and leave it up.
        if (hit.kind == Hit::Item && hit.index >= 0) {
            Menu* menu = FindMenu(mode.popup->menu);
            if (menu && hit.index < static_cast<short>(menu->items.size()) && Choosable(menu->items[hit.index]))
                Choose(mode, menu->items[hit.index].id, mode.top == kSystem);
        } else if (hit.kind == Hit::Bar && hit.index >= 0 && !mode.popup) {
            // A bar item without a popup acts as a command, chosen when the button is let go over
            // it.
            Menu* bar = FindMenu(mode.bar);
            if (bar && Choosable(bar->items[hit.index])) Choose(mode, bar->items[hit.index].id, false);
        } else if (hit.kind == Hit::Nothing) {
            // Dragged off the menu and let go: nothing chosen.
            mode.done = true;
        }
        break;
    default: break;
    }
}

// The menu loop: `start` makes the first selection, on the system menu when
// `top` is kSystem, on the bar otherwise.
void Run(MenuMode& mode, short top, const std::function<void()>& start) {
    HWND hwnd = mode.hwnd;
    MenuMode* outer = current;
    current = &mode;
    SendMessage(hwnd, WM_INITMENU, static_cast<WPARAM>(static_cast<WORD>(top == kSystem ? GetSystemMenu(hwnd, FALSE) : mode.bar)), 0);
    if (FindWindowRecord(hwnd)) start();
    // Told once each time the loop runs out of work.
    bool idleTold = false;
    while (!mode.done) {
        if (!FindWindowRecord(hwnd)) break;
        if (backend::IsOpen()) backend::Pump(0);
        RawInput in;
        if (TakeRawInput(&in)) {
            NoteButtonState(in);
            if (in.kind == RawInput::KeyDown || in.kind == RawInput::KeyUp) OnKey(mode, in);
            else OnMouse(mode, in);
            idleTold = false;
            continue;
        }
        if (DispatchOne()) {
            idleTold = false;
            continue;
        }
        if (QuitPending(nullptr)) break;
        // Another window took the focus. (Under test the desktop's focus is
        // other tests' business.)
        if (!TestMode() && GetActiveWindow() != hwnd) break;
        if (!idleTold) {
            // The window may do work of its own meanwhile, and post more.
            idleTold = true;
            SendMessage(hwnd, WM_ENTERIDLE, MSGF_MENU, MAKELONG(static_cast<WORD>(hwnd), 0));
            continue;
        }
        ModalIdle(hwnd);
    }
    ClosePopup(mode);
    backend::ReleaseInput();
    current = outer;
    if (!FindWindowRecord(hwnd)) return;
    SetBarHighlight(mode, mode.top, false);
    SendMenuSelect(mode, 0, 0xFFFF, HMENU());
    if (mode.chosen) PostMessage(hwnd, mode.systemChoice ? WM_SYSCOMMAND : WM_COMMAND, mode.id, 0);
}

// Accepts null, so callers need no test of their own. Child, hidden, minimised and disabled
// windows get no menu mode.
bool CanTrack(Window* window) {
    return window && !window->IsChild() && window->Visible() && !window->Iconic() && !(window->style & WS_DISABLED) &&
           current == nullptr;
}

// A menu without items counts as no bar, so the callers can start at item 0.
HMENU BarOf(Window* window) {
    Menu* menu = FindMenu(window->menu);
    return menu && !menu->items.empty() ? window->menu : HMENU();
}

}  // namespace

void TrackMenuByKey(Window* window, char key) {
    if (!CanTrack(window)) return;
    MenuMode mode;
    mode.hwnd = window->hwnd;
    mode.bar = BarOf(window);
    mode.hasSystem = (window->style & WS_SYSMENU) != 0;
    if (key == 0) {
        if (mode.bar) Run(mode, 0, [&] { SelectTop(mode, 0, false, false, false); });
    } else if (key == ' ') {
        if (mode.hasSystem) Run(mode, kSystem, [&] { SelectTop(mode, kSystem, true, true, false); });
    } else if (mode.bar) {
        short index = FindMnemonic(FindMenu(mode.bar), key);
        if (index >= 0) Run(mode, index, [&] { ChooseOnBar(mode, index); });
        else MessageBeep(0);
    }
}

void TrackMenuByMouse(Window* window, short hit, POINT screen) {
    if (!CanTrack(window)) return;
    MenuMode mode;
    mode.hwnd = window->hwnd;
    mode.bar = BarOf(window);
    mode.hasSystem = (window->style & WS_SYSMENU) != 0;
    Hit place = HitAt(mode, screen);
    if (place.kind != Hit::Bar) return;
    if ((hit == HTSYSMENU) != (place.index == kSystem)) return;
    mode.byMouse = true;
    mode.pressedAt = CurrentTime();
    Run(mode, place.index, [&] { SelectTop(mode, place.index, true, false, true); });
}

// Item rectangles are moved from the popup's corner to the screen. The view points at the popup's
// own surface, so that pointer is good only until the popup closes.
bool OpenPopupNow(OpenPopupView* view) {
    if (!current || !current->popup) return false;
    const Popup& p = *current->popup;
    *view = OpenPopupView{p.menu, p.rect, {}, p.selected, &p.surface};
    for (RECT r : p.layout.items) {
        OffsetRect(&r, p.rect.left, p.rect.top);
        view->items.push_back(r);
    }
    return true;
}

// On false, `color` is left untouched.
bool ReadOpenPopupScreenPixel(short x, short y, COLORREF* color) {
    uint32_t pixel;
    if (!current || !current->popup || !backend::ReadPopupPixel(current->popup->native, x, y, &pixel)) return false;
    *color = ColorFromPixel(pixel);
    return true;
}

}  // namespace win16
