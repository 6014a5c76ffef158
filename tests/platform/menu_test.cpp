// Menus: the menu bar loaded from its template, menus built by hand and
// queried, and the system menu USER makes for a window.
#include "win16.h"
#include "kernel/module.h"
#include "res/resource.h"
#include "user/menu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads an item's text and also checks that the length GetMenuString returns agrees with where the
// terminator stands, so each caller tests both. MF_BYPOSITION or MF_BYCOMMAND in flags decides how
// idOrPos is read. The buffer holds 63 characters and a terminator; a longer label in a table
// would come back cut.
std::string TextOf(HMENU menu, UINT idOrPos, UINT flags) {
    char buffer[64];
    short length = GetMenuString(menu, idOrPos, buffer, sizeof buffer, flags);
    EXPECT_EQ(length, static_cast<short>(std::string(buffer).size()));
    return buffer;
}

// ---- The menu bar ---------------------------------------------------------------

struct ItemCase {
    UINT id;  // 0 for a separator
    const char* text;
};

// A row's index is the menu position it is checked against, and separators take a position too:
// IDM_NOTITLE, after three items and a separator, is at position 4.
const ItemCase kSettings[] = {
    {IDM_SYSTEMHEAP, "Monitor &System heap"},
    {IDM_GDIHEAP, "Monitor &GDI heap"},
    {IDM_USERHEAP, "Monitor &User heap"},
    {0, ""},
    {IDM_NOTITLE, "&No Title"},
    {0, ""},
    {IDM_ALARM, "Set &alarm..."},
    {IDM_COLOR, "Set &color..."},
};
const ItemCase kHelp[] = {
    {IDM_ABOUT, "&About..."},
};

struct PopupCase {
    const char* text;
    const ItemCase* items;
    short count;
};

// Rows stand in bar order. The counts come from the arrays, 8 and 1, so a row added above also
// changes the item count and the state expected for that popup: for Settings the state is 8 << 8 |
// MF_POPUP.
const PopupCase kBar[] = {
    {"&Settings", kSettings, sizeof kSettings / sizeof kSettings[0]},
    {"&Help", kHelp, sizeof kHelp / sizeof kHelp[0]},
};

TEST(MenuBar, LoadsBothPopupsWithEveryItemUnchecked) {
    HMENU bar = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    ASSERT_NE(bar, NULL);
    // Fatal on a mismatch, because the loop below takes each position of the bar as an index into
    // kBar.
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_FALSE(win16::FindMenu(bar)->isPopup);
    for (short p = 0; p < 2; ++p) {
        const PopupCase& popup = kBar[p];
        SCOPED_TRACE(popup.text);
        HMENU sub = GetSubMenu(bar, p);
        ASSERT_NE(sub, NULL);
        EXPECT_EQ(TextOf(bar, p, MF_BYPOSITION), popup.text);
        // An entry that opens a popup has no command id, and GetMenuItemID answers 0xFFFF for it.
        EXPECT_EQ(GetMenuItemID(bar, p), 0xFFFF);
        // A popup's state carries its item count in the high byte.
        EXPECT_EQ(GetMenuState(bar, p, MF_BYPOSITION), UINT(popup.count << 8 | MF_POPUP));
        ASSERT_EQ(GetMenuItemCount(sub), popup.count);
        for (short i = 0; i < popup.count; ++i) {
            const ItemCase& item = popup.items[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(GetMenuItemID(sub, i), item.id);
            EXPECT_EQ(TextOf(sub, i, MF_BYPOSITION), item.text);
            // MF_UNCHECKED is zero, so equality also demands that the item is neither greyed nor
            // disabled.
            EXPECT_EQ(GetMenuState(sub, i, MF_BYPOSITION), item.id ? UINT(MF_UNCHECKED) : UINT(MF_SEPARATOR));
            // Both separators have id 0, so a search by command could not tell them apart; they
            // are checked by position alone.
            if (item.id) {
                EXPECT_EQ(TextOf(bar, item.id, MF_BYCOMMAND), item.text);  // found from the bar
            }
        }
    }
    EXPECT_TRUE(DestroyMenu(bar));
}

TEST(MenuBar, EachLoadIsAMenuOfItsOwn) {
    HMENU first = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    HMENU second = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    ASSERT_NE(first, NULL);
    ASSERT_NE(second, NULL);
    EXPECT_NE(first, second);
    // The mark goes into the first menu only. If the two loads shared their items, the second
    // would show it in the next check.
    CheckMenuItem(first, IDM_GDIHEAP, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(GetMenuState(second, IDM_GDIHEAP, MF_BYCOMMAND), UINT(MF_UNCHECKED));
    EXPECT_EQ(LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(101)), NULL);
    DestroyMenu(first);
    DestroyMenu(second);
}

// ---- Menus built and queried --------------------------------------------------------

class BuiltMenu : public ::testing::Test {
protected:
    // Leaves the bar with the popup at position 0 and command 20 at position 1, and the popup with
    // command 10, a separator and the checked command 11. A failed ASSERT here makes gtest skip
    // the test body.
    void SetUp() override {
        bar = CreateMenu();
        sub = CreatePopupMenu();
        ASSERT_TRUE(AppendMenu(sub, MF_STRING, 10, "&Ten"));
        ASSERT_TRUE(AppendMenu(sub, MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(AppendMenu(sub, MF_STRING | MF_CHECKED, 11, "E&leven"));
        // With MF_POPUP the id argument carries the submenu's handle. From here on the popup
        // belongs to the bar and is destroyed with it.
        ASSERT_TRUE(AppendMenu(bar, MF_POPUP, static_cast<WORD>(sub), "&File"));
        ASSERT_TRUE(AppendMenu(bar, MF_STRING, 20, "&Twenty"));
    }
    // Destroying the bar is enough, as the popup goes with it. The result is ignored because one
    // test has already destroyed the bar by now.
    void TearDown() override { DestroyMenu(bar); }

    HMENU bar, sub;
};

TEST_F(BuiltMenu, ItemsReadBackAsAppended) {
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetSubMenu(bar, 0), sub);
    EXPECT_EQ(GetSubMenu(bar, 1), NULL);
    EXPECT_EQ(GetMenuItemID(bar, 1), 20);
    // The bar's positions are 0 and 1, so 2 is past the end and gives the same 0xFFFF as a popup
    // entry does.
    EXPECT_EQ(GetMenuItemID(bar, 2), 0xFFFF);
    EXPECT_EQ(TextOf(bar, 0, MF_BYPOSITION), "&File");
    EXPECT_EQ(GetMenuItemCount(sub), 3);
    EXPECT_EQ(GetMenuState(sub, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
    // Command 11 is an item of the submenu; a query by command on the bar searches the popups
    // below it as well.
    EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND), UINT(MF_CHECKED));
}

TEST_F(BuiltMenu, CheckReturnsThePreviousState) {
    // By command, found in the submenu.
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(bar, 10, MF_BYCOMMAND), UINT(MF_CHECKED));
    // Checking an item twice tells the old state from the new: the first call answered
    // MF_UNCHECKED, this one MF_CHECKED.
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(bar, 10, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION), UINT(MF_UNCHECKED));
    // By position, in that menu only.
    EXPECT_EQ(CheckMenuItem(sub, 2, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND), UINT(MF_UNCHECKED));
    // The submenu has an item at position 2 but the bar does not. A search by position stays in
    // the given menu, so the answer is -1.
    EXPECT_EQ(CheckMenuItem(bar, 2, MF_BYPOSITION | MF_CHECKED), -1);
    EXPECT_EQ(CheckMenuItem(bar, 99, MF_BYCOMMAND | MF_CHECKED), -1);
}

TEST_F(BuiltMenu, MissingItemsAnswerMinusOne) {
    EXPECT_EQ(GetMenuState(bar, 99, MF_BYCOMMAND), 0xFFFF);
    EXPECT_EQ(GetMenuState(bar, 5, MF_BYPOSITION), 0xFFFF);
    EXPECT_EQ(EnableMenuItem(bar, 99, MF_BYCOMMAND | MF_GRAYED), -1);
    // The old contents show that a missing item still gets an empty string written, not just a
    // zero length returned.
    char buffer[8] = "old";
    EXPECT_EQ(GetMenuString(bar, 99, buffer, sizeof buffer, MF_BYCOMMAND), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetMenuItemCount(HMENU(0x7777)), -1);
}

TEST_F(BuiltMenu, EnableReturnsThePreviousState) {
    EXPECT_EQ(EnableMenuItem(bar, 20, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(bar, 20, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(bar, 20, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(bar, 20, MF_BYCOMMAND), UINT(MF_ENABLED));
}

TEST_F(BuiltMenu, StringIsCutToBufferLessOne) {
    // Four bytes hold three characters and the terminator. The ampersand counts as a character, so
    // "E&leven" is cut to "E&l".
    char buffer[4];
    EXPECT_EQ(GetMenuString(bar, 11, buffer, sizeof buffer, MF_BYCOMMAND), 3);
    EXPECT_STREQ(buffer, "E&l");
}

// Nothing is written past cbMax bytes, not even the terminator.
TEST_F(BuiltMenu, StringWritesNoMoreThanCbMaxBytes) {
    // "E&leven" has seven characters, so 8 is the smallest cbMax that takes it whole; 7 copies six
    // and a terminator. At 1 there is room for the terminator alone, and at 0 or below the buffer
    // stays untouched.
    const struct {
        short cbMax;
        short copied;
        const char* buffer;  // afterwards: the text, then what was there before
    } cases[] = {
        {0, 0, "xxxxxxxxx"},
        {-1, 0, "xxxxxxxxx"},
        {1, 0, "\0xxxxxxxx"},
        {3, 2, "E&\0xxxxxx"},
        {7, 6, "E&leve\0xx"},
        {8, 7, "E&leven\0x"},
        {9, 7, "E&leven\0x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cbMax);
        char buffer[10] = "xxxxxxxxx";
        EXPECT_EQ(GetMenuString(bar, 11, buffer, c.cbMax, MF_BYCOMMAND), c.copied);
        // Both strings are built with an explicit length of nine, since a plain C string
        // comparison would stop at the first terminator and miss the bytes after it.
        EXPECT_EQ(std::string(buffer, 9), std::string(c.buffer, 9));
    }
}

// A destroyed menu's handle is no longer known: counting answers -1, and destroying or appending
// fails.
TEST_F(BuiltMenu, DestroyTakesTheSubmenusWithIt) {
    ASSERT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_EQ(GetMenuItemCount(sub), -1);
    EXPECT_FALSE(DestroyMenu(sub));
    EXPECT_FALSE(AppendMenu(bar, MF_STRING, 1, "gone"));
}

// ---- The system menu ---------------------------------------------------------------

TEST(SystemMenu, HoldsTheWindowsItemsInOrder) {
    const ItemCase items[] = {
        {SC_RESTORE, "&Restore"},
        {SC_MOVE, "&Move"},
        {SC_SIZE, "&Size"},
        {SC_MINIMIZE, "Mi&nimize"},
        {SC_MAXIMIZE, "Ma&ximize"},
        {0, ""},
        {SC_CLOSE, "&Close\tAlt+F4"},
        {0, ""},
        {SC_TASKLIST, "S&witch To...\tCtrl+Esc"},
    };
    HMENU menu = win16::CreateSystemMenu(WS_OVERLAPPEDWINDOW);
    ASSERT_EQ(GetMenuItemCount(menu), 9);
    EXPECT_TRUE(win16::FindMenu(menu)->isPopup);
    for (short i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetMenuItemID(menu, i), items[i].id);
        EXPECT_EQ(TextOf(menu, i, MF_BYPOSITION), items[i].text);
        if (!items[i].id) {
            EXPECT_EQ(GetMenuState(menu, i, MF_BYPOSITION), UINT(MF_SEPARATOR));
        }
    }
    DestroyMenu(menu);
}

TEST(SystemMenu, GreysWhatTheStyleDoesNotAllow) {
    // The order must match the letters in the greyed strings below: "G--GG-G" greys Restore,
    // Minimize, Maximize and Switch To.
    const UINT commands[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE, SC_TASKLIST};
    const struct {
        const char* what;
        DWORD style;
        const char* greyed;  // one letter per command above: G greyed, - enabled
    } cases[] = {
        {"normal", WS_OVERLAPPEDWINDOW, "G-----G"},
        {"minimised", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, "--GG--G"},
        {"maximised", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, "-GG-G-G"},
        {"no thick frame", WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME, "G-G---G"},
        {"no boxes", WS_OVERLAPPEDWINDOW & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX), "G--GG-G"},
        {"dialog frame", WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "G-GGG-G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HMENU menu = win16::CreateSystemMenu(c.style);
        for (int i = 0; i < 7; ++i) {
            UINT want = c.greyed[i] == 'G' ? MF_GRAYED : MF_ENABLED;
            EXPECT_EQ(GetMenuState(menu, commands[i], MF_BYCOMMAND), want) << "command " << std::hex << commands[i];
        }
        DestroyMenu(menu);
    }
}

TEST(SystemMenu, FollowsTheWindowBackToNormal) {
    HMENU menu = win16::CreateSystemMenu(WS_OVERLAPPEDWINDOW | WS_MINIMIZE);
    // Added before the update, so that the update runs with a foreign item in the menu.
    ASSERT_TRUE(AppendMenu(menu, MF_STRING | MF_CHECKED, IDM_ALWAYSONTOP, "Always on &Top"));
    // The minimised window had Restore enabled, and Size and Minimize greyed. All three must
    // change over here.
    win16::UpdateSystemMenu(menu, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), UINT(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND), UINT(MF_ENABLED));
    // An item the program added keeps its own state.
    EXPECT_EQ(GetMenuState(menu, IDM_ALWAYSONTOP, MF_BYCOMMAND), UINT(MF_CHECKED));
    DestroyMenu(menu);
}

}  // namespace
