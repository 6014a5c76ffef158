// Menus on screen: the menu bar's popups and the system menu, worked by the
// mouse and the keyboard, the messages they send, and how they are drawn.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "kernel/module.h"
#include "res/resource.h"
#include "user/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Pixels of the selection are compared with this exact value, on the bar as well as in popups.
const COLORREF kHighlight = RGB(0, 0, 128);

// The menu messages and choices a window received, and whether a menu was
// still open when the choice arrived.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Recorded at the moment of arrival. It tells a choice that was posted and came after the menu
    // closed from one delivered while a popup was still up.
    bool menuOpen;
};
// MenuProc appends to it, whichever window received the message. Make empties it once the new
// window has settled, so what a test reads starts from its own input.
std::vector<Seen> seen;

// WM_SYSCOMMAND plays two parts here: it carries the requests that open a menu (SC_KEYMENU,
// SC_MOUSEMENU) as well as choices from the system menu. Readers of the record therefore have to
// filter it.
bool IsMenuMessage(UINT msg) {
    return msg == WM_INITMENU || msg == WM_INITMENUPOPUP || msg == WM_MENUSELECT || msg == WM_COMMAND ||
           msg == WM_SYSCOMMAND;
}

// How many times the window posts itself WM_USER when the menu goes idle.
int postsOnIdle = 0;
// What the window answers to WM_MENUCHAR, and the ones it received.
LRESULT menuCharAnswer = 0;
std::vector<MSG> menuChars;

// The test decides the answer to WM_MENUCHAR, so that message does not reach DefWindowProc.
// WM_ENTERIDLE and the recorded messages do go on to it, because the default handling is what runs
// the menus.
LRESULT CALLBACK MenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_MENUCHAR) {
        menuChars.push_back(MSG{hwnd, msg, wParam, lParam, 0, POINT{0, 0}});
        return menuCharAnswer;
    }
    if (msg == WM_ENTERIDLE && postsOnIdle > 0) {
        --postsOnIdle;
        PostMessage(hwnd, WM_USER, 0, 0);
    }
    if (IsMenuMessage(msg)) {
        win16test::OpenMenu open;
        seen.push_back(Seen{msg, wParam, lParam, win16test::OpenMenuNow(&open)});
    }
    // Commands from the system menu are only recorded; opening menus is DefWindowProc's.
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) != SC_KEYMENU && (wParam & 0xFFF0) != SC_MOUSEMENU) return 0;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// An open menu runs its own message loop, so the call that opens it does not return until the menu
// has ended. Whatever a test wants to do meanwhile is queued beforehand with WhenModalIdle. The
// queued actions run in order, one each time the loop has nothing left to do, and the last has to
// end the menu. Code after the opening call sees the finished result.
class MenuModeTest : public ::testing::Test {
protected:
    // These are globals, so an answer or a pending post left by one test would otherwise reach the
    // next.
    void SetUp() override {
        seen.clear();
        postsOnIdle = 0;
        menuCharAnswer = 0;
        menuChars.clear();
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Menus", MenuProc));
    }

    HWND Make(DWORD style = WS_OVERLAPPEDWINDOW, bool withBar = true) {
        // The menu is loaded anew for each window, so items that a test appends, checks or grays
        // do not show up in the next case. Without a bar the member becomes a null handle.
        bar = withBar ? LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU)) : HMENU();
        HWND hwnd = CreateWindow("Menus", "Menus", style, 40, 40, 300, 200, HWND(), bar, HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        // Let the window manager place it before the mouse aims at it.
        win16test::ScreenPixel(hwnd, 0, 0);
        win16test::PumpUntilIdle();
        // Creating and showing the window leaves messages behind. Dropping them last lets tests
        // compare counts with plain numbers such as 0 or 1.
        seen.clear();
        win16test::ClearMessages();
        return hwnd;
    }

    // The choices that reached the window: WM_COMMAND and WM_SYSCOMMAND, less
    // the ones that open menus.
    static std::vector<Seen> Choices() {
        // The same mask as in MenuProc separates choices from opening requests; the order of
        // arrival is kept.
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.message == WM_COMMAND ||
                (s.message == WM_SYSCOMMAND && (s.wParam & 0xFFF0) != SC_KEYMENU && (s.wParam & 0xFFF0) != SC_MOUSEMENU))
                out.push_back(s);
        return out;
    }

    static win16test::OpenMenu Open() {
        // Value-initialised, so the caller gets a defined, empty description when the expectation
        // fails.
        win16test::OpenMenu open{};
        EXPECT_TRUE(win16test::OpenMenuNow(&open)) << "a popup is open";
        return open;
    }

    // A point of the screen as a point of the window, for ClickWindow.
    static POINT InWindow(HWND hwnd, short x, short y) {
        // Measured from the outer corner, frame included. With the window at 40, 40 the screen
        // point 60, 72 becomes 20, 32.
        RECT r;
        GetWindowRect(hwnd, &r);
        return POINT{static_cast<short>(x - r.left), static_cast<short>(y - r.top)};
    }
    static POINT InClient(HWND hwnd, short x, short y) {
        // Press, Release and MoveMouse take client coordinates. The menu bar lies above the client
        // area, so a point on it comes out with a negative y.
        POINT pt = {x, y};
        ScreenToClient(hwnd, &pt);
        return pt;
    }
    static POINT Middle(const RECT& r) {
        // An item's centre keeps the mouse clear of its edges, where a pixel more or less would
        // hit the neighbour.
        return POINT{static_cast<short>((r.left + r.right) / 2), static_cast<short>((r.top + r.bottom) / 2)};
    }

    // The first menu bar item ("&Settings") and the system-menu box, in the window.
    static POINT SettingsOnBar() { return POINT{20, 4 + 19 + 9}; }
    static POINT SystemBox() { return POINT{12, 12}; }

    // Set by Make, so it belongs to the window made last. Tests that install a menu of their own
    // leave it null.
    HMENU bar;
};

// ---- Choosing --------------------------------------------------------------------

struct KeyStroke {
    UINT vk;
    // Whether the key is pressed with Alt held.
    bool alt;
};

struct KeyCase {
    const char* name;
    std::vector<KeyStroke> keys;  // the first opens the menu
    UINT message;
    WPARAM id;
};

TEST_F(MenuModeTest, AChoiceByKeyboardIsPostedAfterTheMenuCloses) {
    // Every row starts from a closed menu. In the third, F10 selects Settings on the bar, Right
    // moves to Help, the first Enter opens its popup with the first item selected, and the second
    // Enter chooses that item.
    const KeyCase cases[] = {
        {"Alt+letter, then an item's letter", {{'S', true}, {'G', false}}, WM_COMMAND, IDM_GDIHEAP},
        {"Alt alone, Down opens, Down moves, Enter", {{VK_MENU, false}, {VK_DOWN, false}, {VK_DOWN, false}, {VK_RETURN, false}},
         WM_COMMAND, IDM_GDIHEAP},
        {"F10, Right to Help, Enter opens, Enter chooses", {{VK_F10, false}, {VK_RIGHT, false}, {VK_RETURN, false}, {VK_RETURN, false}},
         WM_COMMAND, IDM_ABOUT},
        {"an open popup's Right wraps to the system menu", {{'H', true}, {VK_RIGHT, false}, {'N', false}}, WM_SYSCOMMAND, SC_MINIMIZE},
        {"Left from the bar into the system menu, Up wraps to the greyed Switch To..., Up again",
         {{'S', true}, {VK_LEFT, false}, {VK_UP, false}, {VK_UP, false}, {VK_RETURN, false}}, WM_SYSCOMMAND, SC_CLOSE},
        {"Alt+Space, then C", {{VK_SPACE, true}, {'C', false}}, WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make();
        // The remaining keys go in as one action, at the first moment the loop is idle. The
        // captures by reference hold because the action runs during the Key call below, while c
        // and hwnd are still in scope.
        win16test::WhenModalIdle([&](HWND modal) {
            EXPECT_EQ(modal, hwnd);
            // Starts at 1 because key 0 is the one that opens the menu.
            for (size_t i = 1; i < c.keys.size(); ++i) win16test::Key(hwnd, c.keys[i].vk, c.keys[i].alt);
        });
        // Returns after the menu has ended, so the choice is already recorded on the next line.
        win16test::Key(hwnd, c.keys[0].vk, c.keys[0].alt);
        std::vector<Seen> choices = Choices();
        ASSERT_EQ(choices.size(), 1u);
        EXPECT_EQ(choices[0].message, c.message);
        EXPECT_EQ(choices[0].wParam, c.id);
        EXPECT_FALSE(choices[0].menuOpen) << "posted, so it arrives once the menu is closed";
        // The letters were used up by the menu. A WM_CHAR would mean that the window also took
        // them for typed text.
        EXPECT_EQ(win16test::MessageCount(hwnd, WM_CHAR), 0);
        DestroyWindow(hwnd);
    }
}

TEST_F(MenuModeTest, TheLetterOfABarItemWithoutAPopupChoosesItAtOnce) {
    const struct {
        const char* name;
        std::vector<KeyStroke> keys;  // the first starts the menu
        bool chosen;                  // otherwise the item stays selected
    } cases[] = {
        {"Alt+letter", {{'G', true}}, true},
        {"the letter on the selected bar", {{VK_F10, false}, {'G', false}}, true},
        {"a grayed item is only selected", {{'N', true}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make();
        // The items are added after Make, so the bar has to be redrawn and the queue emptied
        // before the test, and what that recorded is dropped.
        AppendMenu(bar, MF_STRING, 300, "&Go");
        AppendMenu(bar, MF_STRING | MF_GRAYED, 301, "&Never");
        DrawMenuBar(hwnd);
        win16test::PumpUntilIdle();
        seen.clear();
        // Should the menu stay open where it must not, its loop would go idle
        // with no action queued and end the test.
        if (c.keys.size() > 1) {
            win16test::WhenModalIdle([&](HWND) {
                for (size_t i = 1; i < c.keys.size(); ++i) win16test::Key(hwnd, c.keys[i].vk, c.keys[i].alt);
            });
        }
        // A grayed item is selected but not chosen, so the bar stays active and the loop goes
        // idle. The action checks that it is highlighted and ends the menu with Escape.
        if (!c.chosen) {
            win16test::WhenModalIdle([&](HWND) {
                EXPECT_NE(GetMenuState(bar, 301, MF_BYCOMMAND) & MF_HILITE, 0u);
                win16test::Key(hwnd, VK_ESCAPE);
            });
        }
        win16test::Key(hwnd, c.keys[0].vk, c.keys[0].alt);
        std::vector<Seen> choices = Choices();
        if (!c.chosen) {
            EXPECT_TRUE(choices.empty());
            DestroyWindow(hwnd);
            continue;
        }
        ASSERT_EQ(choices.size(), 1u);
        EXPECT_EQ(choices[0].message, static_cast<UINT>(WM_COMMAND));
        EXPECT_EQ(choices[0].wParam, 300u);
        // The item is selected, the menu ends, then the command arrives.
        std::vector<Seen> menu;
        // A menu started from the keyboard arrives as a WM_SYSCOMMAND first. It is left out, so
        // that WM_INITMENU comes first in the list.
        for (const Seen& m : seen)
            if (m.message != WM_SYSCOMMAND) menu.push_back(m);
        // The tail every chosen item must leave. A WM_MENUSELECT with 0 and MAKELONG(0xFFFF, 0)
        // announces that the menu has closed, and the command must not come before it. The
        // menuOpen values are fillers and are not compared.
        const Seen last[] = {
            {WM_MENUSELECT, 300, MAKELONG(MF_HILITE, (WORD)bar), false},
            {WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0), false},
            {WM_COMMAND, 300, 0, false},
        };
        const size_t n = sizeof last / sizeof last[0];
        // More than three entries are needed: the WM_INITMENU checked next comes on top of the
        // tail, and the subtraction in the loop must not go below zero.
        ASSERT_GT(menu.size(), n);
        EXPECT_EQ(menu[0].message, static_cast<UINT>(WM_INITMENU));
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            // Counts from the end. With five entries and n = 3, i = 0 looks at index 2.
            const Seen& got = menu[menu.size() - n + i];
            EXPECT_EQ(got.message, last[i].message);
            EXPECT_EQ(got.wParam, last[i].wParam);
            EXPECT_EQ(got.lParam, last[i].lParam);
        }
        DestroyWindow(hwnd);
    }
}

// An open popup's letters: "&&" is an ampersand, not a mnemonic.
TEST_F(MenuModeTest, ALetterChoosesTheItemItsAmpersandMarks) {
    const struct {
        char letter;
        UINT id;  // 0: nothing chosen, the window is asked
    } cases[] = {
        {'G', 1}, {'Q', 2}, {'R', 3}, {'A', 0}, {'T', 0},
    };
    // Labels are read from left to right. In "Save && &Quit" the pair is used up as one ampersand,
    // so the next single one marks Q; "&&&Real" is a pair and then a mark on R. "&&Amp" has no
    // mark, and the ampersand ending "Tail&" has no letter to mark. A first letter without a mark
    // does not count, so A and T choose nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        HWND hwnd = Make(WS_OVERLAPPEDWINDOW, false);
        HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 1, "&Go");
        AppendMenu(file, MF_STRING, 2, "Save && &Quit");
        AppendMenu(file, MF_STRING, 3, "&&&Real");
        AppendMenu(file, MF_STRING, 4, "&&Amp");
        AppendMenu(file, MF_STRING, 5, "Tail&");
        HMENU own = CreateMenu();
        AppendMenu(own, MF_POPUP, (WORD)file, "&File");
        SetMenu(hwnd, own);
        win16test::PumpUntilIdle();
        // This runs in the first idle moment, after Alt+F has opened the popup.
        win16test::WhenModalIdle([&](HWND) { win16test::Key(hwnd, static_cast<UINT>(c.letter)); });
        // When nothing is chosen the loop goes idle a second time and needs an action to end it.
        // The first Escape closes the popup, the second leaves the bar.
        if (!c.id) {
            win16test::WhenModalIdle([&](HWND) {
                EXPECT_EQ(Open().menu, file) << "still open";
                win16test::Key(hwnd, VK_ESCAPE);
                win16test::Key(hwnd, VK_ESCAPE);
            });
        }
        win16test::Key(hwnd, 'F', true);
        std::vector<Seen> choices = Choices();
        EXPECT_EQ(choices.size(), c.id ? 1u : 0u);
        if (!choices.empty()) {
            EXPECT_EQ(choices[0].wParam, c.id);
        }
        // The window is asked just when no item matched, so a choice and a WM_MENUCHAR exclude
        // each other.
        EXPECT_EQ(menuChars.size(), c.id ? 0u : 1u);
        menuChars.clear();
        DestroyWindow(hwnd);
    }
}

TEST_F(MenuModeTest, ALetterThatMarksNothingAsksTheWindow) {
    // StaysOpen needs a second idle action to end the menu. The other two end it by themselves, so
    // queueing one for them would leave an unused action behind.
    enum Outcome { StaysOpen, Chosen, Closed };
    const struct {
        const char* name;
        KeyStroke open;
        LRESULT answer;
        UINT flags;     // WM_MENUCHAR's
        int menu;       // which menu it names: 0 Settings, 1 the system menu, 2 the bar
        Outcome outcome;
        UINT message;   // the choice, when chosen
        WPARAM id;
    } cases[] = {
        {"a bar popup, no answer: a beep", {'S', true}, 0, MF_POPUP, 0, StaysOpen, 0, 0},
        {"a bar popup names its second item", {'S', true}, MAKELONG(1, 2), MF_POPUP, 0, Chosen, WM_COMMAND, IDM_GDIHEAP},
        {"an item past the end chooses nothing", {'S', true}, MAKELONG(50, 2), MF_POPUP, 0, StaysOpen, 0, 0},
        {"the system menu names Close", {VK_SPACE, true}, MAKELONG(6, 2), MF_POPUP | MF_SYSMENU, 1, Chosen, WM_SYSCOMMAND,
         SC_CLOSE},
        {"the system menu is closed by the answer", {VK_SPACE, true}, MAKELONG(0, 1), MF_POPUP | MF_SYSMENU, 1, Closed, 0, 0},
        {"the bar, with no popup open", {VK_F10, false}, MAKELONG(0, 1), 0, 2, Closed, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make();
        // The order matches the numbers in the menu column. The handles depend on the window, so
        // the table can hold just the indexes.
        const HMENU menus[] = {GetSubMenu(bar, 0), GetSystemMenu(hwnd, FALSE), bar};
        menuCharAnswer = c.answer;
        menuChars.clear();
        win16test::ClearSignals();
        // Z is the letter that no item in these menus marks, so the key always leads to a
        // question.
        win16test::WhenModalIdle([&](HWND) { win16test::Key(hwnd, 'Z'); });
        if (c.outcome == StaysOpen) {
            win16test::WhenModalIdle([&](HWND) {
                EXPECT_EQ(Open().menu, menus[c.menu]);
                win16test::Key(hwnd, VK_ESCAPE);
                win16test::Key(hwnd, VK_ESCAPE);
            });
        }
        win16test::Key(hwnd, c.open.vk, c.open.alt);
        ASSERT_EQ(menuChars.size(), 1u);
        // The key is pressed without Shift, so the message carries the lower-case character
        // although the key code is the capital.
        EXPECT_EQ(menuChars[0].wParam, static_cast<WPARAM>('z'));
        EXPECT_EQ(menuChars[0].lParam, MAKELONG(c.flags, (WORD)menus[c.menu]));
        std::vector<Seen> choices = Choices();
        ASSERT_EQ(choices.size(), c.outcome == Chosen ? 1u : 0u);
        if (c.outcome == Chosen) {
            EXPECT_EQ(choices[0].message, c.message);
            EXPECT_EQ(choices[0].wParam, c.id);
        }
        int beeps = 0;
        for (const win16test::Signal& signal : win16test::Signals()) beeps += signal.kind == win16test::Signal::Beep;
        // A beep belongs to the zero answer alone. An answer naming a position past the end also
        // leaves the menu open, but silently.
        EXPECT_EQ(beeps, c.answer == 0 ? 1 : 0);
        DestroyWindow(hwnd);
    }
}

// On a bar of two rows the arrows go from row to row, and each popup opens
// under its own item's row.
TEST_F(MenuModeTest, OnABarOfTwoRowsEachPopupOpensUnderItsRow) {
    HWND hwnd = Make();
    // At 100 pixels wide the two bar items no longer fit side by side, so Help drops to a second
    // row.
    MoveWindow(hwnd, 40, 40, 100, 100, TRUE);
    // Reading the screen waits until the window manager has answered the move.
    win16test::ScreenPixel(hwnd, 0, 0);
    win16test::PumpUntilIdle();
    RECT r;
    GetWindowRect(hwnd, &r);
    // The top of the bar as an offset from the window's own top edge, which is how the popup
    // positions are measured below.
    const short barTop = static_cast<short>(GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) - 1);
    const short row = GetSystemMetrics(SM_CYMENU);
    // The four actions are four stages: move to Help, open its popup, step back to Settings,
    // leave. Each ends with a key that gives the loop work, so the next stage sees that key's
    // effect.
    win16test::WhenModalIdle([&](HWND) { win16test::Key(hwnd, VK_RIGHT); });
    win16test::WhenModalIdle([&](HWND) {
        EXPECT_NE(GetMenuState(bar, 1, MF_BYPOSITION) & MF_HILITE, 0u) << "Help, in the second row";
        win16test::Key(hwnd, VK_RETURN);
    });
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        EXPECT_EQ(open.menu, GetSubMenu(bar, 1));
        // The expected place is one pixel above the end of the second row, whereas the first row's
        // popup starts exactly at the end of its row. With rows of 18 pixels that is barTop + 35
        // against barTop + 18.
        EXPECT_EQ(open.rect.top - r.top, barTop + 2 * row - 1);
        win16test::Key(hwnd, VK_LEFT);
    });
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        EXPECT_EQ(open.menu, GetSubMenu(bar, 0));
        // Left moved from one open popup to the other without closing the menu, so this one must
        // have been placed afresh for its own row.
        EXPECT_EQ(open.rect.top - r.top, barTop + row);
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, VK_F10);
    EXPECT_TRUE(Choices().empty());
}

// The selection follows the held button; let go off the menu, nothing is chosen.
TEST_F(MenuModeTest, ADragOffTheOpenPopupLeavesNothingSelected) {
    HWND hwnd = Make();
    // A point in the client area, away from the popup and the bar.
    POINT off = {250, 150};
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        EXPECT_EQ(open.selected, 0);
        POINT at = InClient(hwnd, Middle(open.items[1]).x, Middle(open.items[1]).y);
        // The button goes down and stays down until the third action, so the move between them is
        // a drag.
        win16test::Press(hwnd, at.x, at.y);
    });
    win16test::WhenModalIdle([&](HWND) {
        EXPECT_EQ(Open().selected, 1) << "the item pressed";
        win16test::MoveMouse(hwnd, off.x, off.y);
    });
    win16test::WhenModalIdle([&](HWND) {
        // -1 stands for no selection. It has to differ from 0, which is the first item.
        EXPECT_EQ(Open().selected, -1) << "dragged off with the button held";
        win16test::Release(hwnd, off.x, off.y);
    });
    // Opens the popup by keyboard, so the first button press of the test is the one inside the
    // popup. The call returns after the release has closed the menu.
    win16test::Key(hwnd, 'S', true);
    win16test::OpenMenu open;
    EXPECT_FALSE(win16test::OpenMenuNow(&open));
    EXPECT_TRUE(Choices().empty());
}

// Enter on a selected bar item without a popup chooses it, the first too.
TEST_F(MenuModeTest, EnterOnTheBarChoosesAnItemWithoutAPopup) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, false);
    HMENU own = CreateMenu();
    // The item without a popup is put at position 0 on purpose, so that treating index 0 as
    // nothing selected would fail here.
    AppendMenu(own, MF_STRING, 300, "&Go");
    AppendMenu(own, MF_POPUP, (WORD)CreatePopupMenu(), "&File");
    SetMenu(hwnd, own);
    win16test::PumpUntilIdle();
    // F10 selects the first item and the loop goes idle; Enter then has to choose it instead of
    // looking for a popup to open.
    win16test::WhenModalIdle([&](HWND) { win16test::Key(hwnd, VK_RETURN); });
    win16test::Key(hwnd, VK_F10);
    std::vector<Seen> choices = Choices();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].wParam, 300u);
}

TEST_F(MenuModeTest, AChoiceByMouse) {
    HWND hwnd = Make();
    // Press on the bar item, drag down to the second item, let go there.
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        // Item rectangles are in screen coordinates, while the mouse helpers want client ones.
        POINT at = InClient(hwnd, Middle(open.items[1]).x, Middle(open.items[1]).y);
        win16test::MoveMouse(hwnd, at.x, at.y);
        win16test::Release(hwnd, at.x, at.y);
    });
    POINT press = SettingsOnBar();
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT client = InClient(hwnd, static_cast<short>(r.left + press.x), static_cast<short>(r.top + press.y));
    // The button is not released here: Press returns once the action above has let go over the
    // second item and the menu has ended.
    win16test::Press(hwnd, client.x, client.y);
    // Click the system-menu box, then click Close.
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        // Position 6 in the system menu is Close, the same position the WM_MENUCHAR test names.
        POINT close = InWindow(hwnd, Middle(open.items[6]).x, Middle(open.items[6]).y);
        win16test::ClickWindow(hwnd, close.x, close.y);
    });
    win16test::ClickWindow(hwnd, SystemBox().x, SystemBox().y);
    std::vector<Seen> choices = Choices();
    // Both menus are judged together at the end, which also shows that neither left an extra
    // choice behind.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(choices[0].wParam, IDM_GDIHEAP);
    EXPECT_EQ(choices[1].message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(choices[1].wParam, SC_CLOSE);
}

TEST_F(MenuModeTest, AClickOutsideOrOnAGrayedItemChoosesNothing) {
    HWND hwnd = Make();
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        // Restore is grayed on a normal window: the menu stays open.
        POINT restore = InWindow(hwnd, Middle(open.items[0]).x, Middle(open.items[0]).y);
        win16test::ClickWindow(hwnd, restore.x, restore.y);
    });
    // A press outside closes it at once; the release is the window's.
    win16test::WhenModalIdle([&](HWND) {
        // Opening the description again checks that the click on the grayed item did not close the
        // menu.
        Open();
        // Only the press is made inside the loop. It ends the menu, so the release has to follow
        // after ClickWindow has returned, and then counts as the window's own WM_LBUTTONUP.
        win16test::Press(hwnd, 250, 120);
    });
    win16test::ClickWindow(hwnd, SystemBox().x, SystemBox().y);
    win16test::Release(hwnd, 250, 120);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_LBUTTONUP), 1);
    win16test::OpenMenu open;
    EXPECT_FALSE(win16test::OpenMenuNow(&open));
    EXPECT_TRUE(Choices().empty());
}

TEST_F(MenuModeTest, ADoubleClickOnTheSystemBoxClosesButTwoSlowClicksDoNot) {
    HWND hwnd = Make();
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT box = InClient(hwnd, static_cast<short>(r.left + SystemBox().x), static_cast<short>(r.top + SystemBox().y));
    // Right at the clock's start, too.
    win16test::DoubleClick(hwnd, box.x, box.y);
    std::vector<Seen> choices = Choices();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(choices[0].wParam, SC_CLOSE);
    seen.clear();
    // Puts distance between the double click and the next click, which could otherwise pair with
    // it and close the window.
    win16test::MoveClock(600);
    win16test::WhenModalIdle([&](HWND) {
        // 600 ms is beyond the double-click time of 500, so this second click just closes the menu
        // that the first one opened.
        win16test::MoveClock(600);
        win16test::ClickWindow(hwnd, SystemBox().x, SystemBox().y);
    });
    win16test::ClickWindow(hwnd, SystemBox().x, SystemBox().y);
    EXPECT_TRUE(Choices().empty());
}

// The second press on the box within the double-click time, 500 ms, to the
// millisecond, closes the window.
TEST_F(MenuModeTest, TheSystemBoxsDoubleClickTimeEndsAt500Ms) {
    const struct {
        DWORD gap;
        bool closes;
    } cases[] = {{500, true}, {501, false}};
    // The two gaps lie on either side of the limit: 500 still counts as a double click, 501 no
    // longer does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        HWND hwnd = Make();
        // Keeps the first click of this case from pairing with a click of the case before.
        win16test::MoveClock(1000);
        win16test::WhenModalIdle([&](HWND) {
            // The clock is moved between the two clicks while the menu is open, so the gap is
            // exact and does not depend on how fast the test runs.
            win16test::MoveClock(c.gap);
            win16test::ClickWindow(hwnd, SystemBox().x, SystemBox().y);
        });
        win16test::ClickWindow(hwnd, SystemBox().x, SystemBox().y);
        std::vector<Seen> choices = Choices();
        ASSERT_EQ(choices.size(), c.closes ? 1u : 0u);
        if (c.closes) {
            EXPECT_EQ(choices[0].wParam, SC_CLOSE);
        }
        DestroyWindow(hwnd);
    }
}

// ---- The keys an open menu uses are its own ---------------------------------------

TEST_F(MenuModeTest, EscapeClosesOneLevelAndNeverReachesTheWindow) {
    HWND hwnd = Make();
    // Counts the actions that ran. Had the first Escape closed everything, the loop would have
    // ended after one and the checks in the second would have been skipped without notice.
    int stages = 0;
    win16test::WhenModalIdle([&](HWND) {
        ++stages;
        Open();
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::WhenModalIdle([&](HWND) {
        ++stages;
        win16test::OpenMenu open;
        EXPECT_FALSE(win16test::OpenMenuNow(&open)) << "the popup closed";
        // With the popup gone, the highlight is the sign that the menu loop is still running on
        // the bar.
        EXPECT_NE(GetMenuState(bar, 0, MF_BYPOSITION) & MF_HILITE, 0u) << "the bar stays selected";
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'S', true);
    EXPECT_EQ(stages, 2) << "the first Escape left the menu open";
    // The second Escape has to clear the highlight too, not just end the loop.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & MF_HILITE, 0u);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_CHAR), 0);
    EXPECT_TRUE(Choices().empty());
    // With the menu closed, Escape is the window's again.
    win16test::Key(hwnd, VK_ESCAPE);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_CHAR), 1);
}

// ---- What opens ---------------------------------------------------------------------

struct OpenCase {
    const char* name;
    DWORD style;
    bool withBar;
    LPARAM key;        // SC_KEYMENU's key
    bool opensPopup;   // a popup opens (otherwise nothing does)
};

TEST_F(MenuModeTest, KeyMenuOpensOnlyWhatTheWindowHas) {
    const DWORD noTitle = WS_OVERLAPPEDWINDOW & ~0x004B0000L;
    const OpenCase cases[] = {
        {"system menu", WS_OVERLAPPEDWINDOW, true, ' ', true},
        {"bar popup", WS_OVERLAPPEDWINDOW, true, 's', true},
        {"caption hidden, no system menu", noTitle, false, ' ', false},
        {"caption hidden, no bar popup", noTitle, false, 's', false},
        {"caption hidden, Alt alone", noTitle, false, 0, false},
        {"no bar: a letter opens nothing", WS_OVERLAPPEDWINDOW, false, 's', false},
        {"no such mnemonic", WS_OVERLAPPEDWINDOW, true, 'q', false},
    };
    // The request is sent straight to the window, so what is tested is the decision to open and
    // not the keyboard path that leads to it.
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make(c.style, c.withBar);
        // Set from inside the loop. It stays false if the action did not run, which covers the
        // rows where nothing may open.
        bool opened = false;
        // Should anything open that must not, the loop would go idle with no
        // action queued and end the test.
        if (c.opensPopup) {
            win16test::WhenModalIdle([&](HWND) {
                win16test::OpenMenu open;
                opened = win16test::OpenMenuNow(&open);
                win16test::Key(hwnd, VK_ESCAPE);
                win16test::Key(hwnd, VK_ESCAPE);
            });
        }
        // A mnemonic is passed as the character in lParam, a space stands for the system menu, and
        // 0 for Alt pressed alone.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, c.key);
        EXPECT_EQ(opened, c.opensPopup);
        // WM_INITMENU is sent when a menu starts, so a count of 0 shows that none was begun and
        // then given up.
        EXPECT_EQ(win16test::MessageCount(hwnd, WM_INITMENU), c.opensPopup ? 1 : 0);
        DestroyWindow(hwnd);
    }
}

// Should a menu open where it must not, its loop would go idle with no action
// queued and end the test.
TEST_F(MenuModeTest, NoMenuOpensOnADisabledOrHiddenWindowNorInsideAnotherMenu) {
    const struct {
        const char* name;
        void (*before)(HWND);
    } cases[] = {
        {"disabled", [](HWND hwnd) { EnableWindow(hwnd, FALSE); }},
        {"hidden", [](HWND hwnd) { ShowWindow(hwnd, SW_HIDE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make();
        c.before(hwnd);
        win16test::PumpUntilIdle();
        // Both ways in are tried, a bar popup and the system menu. Neither call may enter a loop,
        // so both return straight away.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 's');
        SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        EXPECT_EQ(win16test::MessageCount(hwnd, WM_INITMENU), 0);
        DestroyWindow(hwnd);
    }
    HWND hwnd = Make();
    win16test::WhenModalIdle([&](HWND) {
        // Sent from inside the first menu's loop. The request for Help has to be ignored: a nested
        // loop would not return here, and a replaced menu would show in the next line.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 'h');
        EXPECT_EQ(Open().menu, GetSubMenu(bar, 0)) << "the first menu stays";
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'S', true);
    // One WM_INITMENU for the Settings popup; the request made inside it added none.
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_INITMENU), 1);
}

TEST_F(MenuModeTest, AltIsAloneOnlyWithNothingBetweenItsPressAndRelease) {
    struct Between {
        const char* name;
        // Runs after Alt goes down and before it comes up, which is why the two key messages are
        // sent by hand instead of through Key.
        std::function<void(HWND)> act;
        bool opens;
    } const cases[] = {
        {"nothing", [](HWND) {}, true},
        {"a click", [](HWND hwnd) { SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(10, 10)); }, false},
        {"the window manager moving the window", [](HWND hwnd) { MoveWindow(hwnd, 60, 60, 300, 200, TRUE); }, false},
        {"the focus going elsewhere", [](HWND hwnd) { SendMessage(hwnd, WM_KILLFOCUS, 0, 0); }, false},
    };
    for (const Between& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make();
        bool selected = false;
        // Should the bar be selected when it must not, the loop would go idle
        // with no action queued and end the test.
        if (c.opens) {
            win16test::WhenModalIdle([&](HWND) {
                selected = (GetMenuState(bar, 0, MF_BYPOSITION) & MF_HILITE) != 0;
                // A single Escape is enough, as Alt alone selects the bar without opening a popup.
                win16test::Key(hwnd, VK_ESCAPE);
            });
        }
        SendMessage(hwnd, WM_SYSKEYDOWN, VK_MENU, 0x20000001L);
        c.act(hwnd);
        SendMessage(hwnd, WM_SYSKEYUP, VK_MENU, 0xE0000001L);
        // The flag starts false and is set just from the idle action, so in the rows where the bar
        // must stay unselected it shows that no menu ran.
        EXPECT_EQ(selected, c.opens);
        DestroyWindow(hwnd);
    }
}

// ---- Messages -------------------------------------------------------------------------

TEST_F(MenuModeTest, InitAndSelectMessagesComeAsWindowsSendsThem) {
    HWND hwnd = Make();
    HMENU settings = GetSubMenu(bar, 0);
    // Down moves from the first item to the second; the two Escapes then leave the popup and the
    // bar.
    win16test::WhenModalIdle([&](HWND) {
        win16test::Key(hwnd, VK_DOWN);
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'S', true);
    std::vector<Seen> menu;
    for (const Seen& s : seen)
        if (s.message != WM_SYSCOMMAND) menu.push_back(s);
    // For an item that opens a popup, WM_MENUSELECT carries the popup's handle in wParam instead
    // of a command id, and the high word of lParam is the menu that holds the item. The bar item
    // is selected before its popup is initialised, so a program can still change the popup's items
    // before they are shown. The two Escapes end in one closing message. The last field is not
    // compared.
    const Seen expected[] = {
        {WM_INITMENU, (WPARAM)(WORD)bar, 0, false},
        {WM_MENUSELECT, (WPARAM)(WORD)settings, MAKELONG(MF_POPUP | MF_HILITE, (WORD)bar), false},
        {WM_INITMENUPOPUP, (WPARAM)(WORD)settings, MAKELONG(0, 0), false},
        {WM_MENUSELECT, IDM_SYSTEMHEAP, MAKELONG(MF_HILITE, (WORD)settings), true},
        {WM_MENUSELECT, IDM_GDIHEAP, MAKELONG(MF_HILITE, (WORD)settings), true},
        {WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0), false},
    };
    // Stops the test on a different count, because the loop indexes both lists with the same i.
    ASSERT_EQ(menu.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < menu.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu[i].message, expected[i].message);
        EXPECT_EQ(menu[i].wParam, expected[i].wParam);
        EXPECT_EQ(menu[i].lParam, expected[i].lParam);
    }
}

// A bar item reached with the mouse says so in its WM_MENUSELECT; one
// reached with the keys does not.
TEST_F(MenuModeTest, ABarItemSelectedWithTheMouseSaysSo) {
    HWND hwnd = Make();
    // 80 pixels to the right of the Settings point lies on Help, in the same row.
    POINT onHelp = {static_cast<short>(SettingsOnBar().x + 80), SettingsOnBar().y};
    win16test::WhenModalIdle([&](HWND) { win16test::ClickWindow(hwnd, onHelp.x, onHelp.y); });
    // Left goes back from Help to Settings, which gives the same item a second selection, this
    // time by key.
    win16test::WhenModalIdle([&](HWND) { win16test::Key(hwnd, VK_LEFT); });
    win16test::WhenModalIdle([&](HWND) { win16test::Key(hwnd, VK_ESCAPE); win16test::Key(hwnd, VK_ESCAPE); });
    win16test::ClickWindow(hwnd, SettingsOnBar().x, SettingsOnBar().y);
    std::vector<LPARAM> flags;  // of each bar item's selection, in order
    // The high word names the menu that holds the selected item, so comparing it with the bar
    // leaves out selections inside the popups and the closing message.
    for (const Seen& s : seen)
        if (s.message == WM_MENUSELECT && HMENU(HIWORD(s.lParam)) == bar) flags.push_back(LOWORD(s.lParam));
    const std::vector<LPARAM> expected = {MF_POPUP | MF_HILITE | MF_MOUSESELECT, MF_POPUP | MF_HILITE | MF_MOUSESELECT,
                                          MF_POPUP | MF_HILITE};
    EXPECT_EQ(flags, expected) << "Settings and Help pressed, then Settings by the arrow";
}

TEST_F(MenuModeTest, InitMenuPopupNamesThePopupsPlaceAndTheSystemMenu) {
    const struct {
        const char* name;
        KeyStroke open;
        int menu;  // 0 Settings, 1 Help, 2 the system menu
        LPARAM lParam;
    } cases[] = {
        {"Settings", {'S', true}, 0, MAKELONG(0, 0)},
        {"Help", {'H', true}, 1, MAKELONG(1, 0)},
        {"the system menu", {VK_SPACE, true}, 2, MAKELONG(0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make();
        const HMENU menus[] = {GetSubMenu(bar, 0), GetSubMenu(bar, 1), GetSystemMenu(hwnd, FALSE)};
        win16test::WhenModalIdle([&](HWND) {
            win16test::Key(hwnd, VK_ESCAPE);
            win16test::Key(hwnd, VK_ESCAPE);
        });
        win16test::Key(hwnd, c.open.vk, c.open.alt);
        std::vector<Seen> inits;
        // Exactly one is expected: a popup is announced when it opens, and the two Escapes that
        // close it must not announce it again.
        for (const Seen& m : seen)
            if (m.message == WM_INITMENUPOPUP) inits.push_back(m);
        ASSERT_EQ(inits.size(), 1u);
        EXPECT_EQ(inits[0].wParam, (WPARAM)(WORD)menus[c.menu]);
        EXPECT_EQ(inits[0].lParam, c.lParam);
        DestroyWindow(hwnd);
    }
}

struct SystemCase {
    const char* name;
    DWORD style;
    // Passed to ShowWindow after Make has already shown the window normally, so the maximised row
    // goes through a change of state.
    short show;
    std::vector<UINT> grayed;
    std::vector<UINT> enabled;
};

TEST_F(MenuModeTest, TheSystemMenuFollowsTheWindowsState) {
    const SystemCase cases[] = {
        {"normal", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, {SC_RESTORE}, {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}},
        {"maximised", WS_OVERLAPPEDWINDOW, SW_SHOWMAXIMIZED, {SC_MOVE, SC_SIZE, SC_MAXIMIZE}, {SC_RESTORE, SC_MINIMIZE, SC_CLOSE}},
        {"fixed frame, no boxes", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, SW_SHOWNORMAL,
         {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}, {SC_MOVE, SC_CLOSE}},
    };
    for (const SystemCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Make(c.style, false);
        // Made before the state changes, as a program adding its items makes it.
        GetSystemMenu(hwnd, FALSE);
        ShowWindow(hwnd, c.show);
        win16test::PumpUntilIdle();
        win16test::WhenModalIdle([&](HWND) {
            HMENU sys = Open().menu;
            // The popup on screen has to be the very menu the program was given, or items added to
            // it would not appear.
            EXPECT_EQ(sys, GetSystemMenu(hwnd, FALSE));
            for (UINT id : c.grayed) EXPECT_NE(GetMenuState(sys, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << std::hex << id;
            for (UINT id : c.enabled) EXPECT_EQ(GetMenuState(sys, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << std::hex << id;
            win16test::Key(hwnd, VK_ESCAPE);
            win16test::Key(hwnd, VK_ESCAPE);
        });
        SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        DestroyWindow(hwnd);
    }
}

TEST_F(MenuModeTest, AnIdleMenuTellsItsWindowOnceEachTimeItRunsOutOfWork) {
    HWND hwnd = Make();
    // Counts the WM_ENTERIDLE messages so far and checks on the way that each says it comes from a
    // menu and names its window.
    auto idles = [&] {
        int count = 0;
        for (const MSG& m : win16test::Messages(hwnd))
            if (m.message == WM_ENTERIDLE) {
                ++count;
                EXPECT_EQ(m.wParam, static_cast<WPARAM>(MSGF_MENU));
                EXPECT_EQ(m.lParam, MAKELONG((WORD)hwnd, 0)) << "the window whose menu it is";
            }
        return count;
    };
    // What the window posts when told is handled before the menu waits.
    postsOnIdle = 1;
    win16test::WhenModalIdle([&](HWND) {
        EXPECT_EQ(win16test::MessageCount(hwnd, WM_USER), 1);
        EXPECT_EQ(idles(), 2) << "told, worked, told again";
        win16test::Key(hwnd, VK_DOWN);
    });
    win16test::WhenModalIdle([&](HWND) {
        // Down gave the loop new work, so one more notice follows when that is done. The Escapes
        // end the menu without a further one.
        EXPECT_EQ(idles(), 3);
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'S', true);
    EXPECT_EQ(idles(), 3);
}

TEST_F(MenuModeTest, TimersRunWhileAMenuIsOpen) {
    HWND hwnd = Make();
    SetTimer(hwnd, 1, 500, nullptr);
    // 1000 ms cover two periods of the 500 ms timer, yet one message is expected, because timer
    // messages do not pile up while earlier ones wait.
    win16test::WhenModalIdle([&](HWND) { win16test::AdvanceClock(1000); });
    win16test::WhenModalIdle([&](HWND) {
        EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 1) << "one per timer, as for a busy program";
        // One more period makes a second message, which shows that the timer goes on after the
        // skipped one.
        win16test::AdvanceClock(500);
    });
    win16test::WhenModalIdle([&](HWND) {
        EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 2);
        Open();
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'S', true);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_TIMER), 2);
}

// ---- Drawing -----------------------------------------------------------------------------

// Pixels of `color` in an item, from `from` to `to` pixels from its left.
int Ink(const win16test::OpenMenu& open, size_t item, short from, short to, COLORREF color) {
    // Item rectangles are screen coordinates and MenuPixel counts from the popup's corner, hence
    // the subtraction below. The right edge of the item also ends the scan, so a large upper bound
    // means the rest of the item.
    const RECT& r = open.items[item];
    int count = 0;
    for (short y = r.top; y < r.bottom; ++y)
        for (short x = static_cast<short>(r.left + from); x < r.left + to && x < r.right; ++x)
            if (win16test::MenuPixel(static_cast<short>(x - open.rect.left), static_cast<short>(y - open.rect.top)) == color)
                ++count;
    return count;
}
// The first 14 pixels of an item hold its check mark and the text comes after them, so the two
// helpers split an item at 14 without overlapping.
int InkInCheckColumn(const win16test::OpenMenu& open, size_t item, COLORREF color) { return Ink(open, item, 0, 14, color); }
int InkInText(const win16test::OpenMenu& open, size_t item, COLORREF color) { return Ink(open, item, 14, 400, color); }

TEST_F(MenuModeTest, APopupShowsCheckMarksGrayedItemsTheSelectionAndTheBarItemHighlighted) {
    HWND hwnd = Make();
    // Both changes are made through the bar's handle by command id, which also finds items inside
    // its popups.
    CheckMenuItem(bar, IDM_GDIHEAP, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(bar, IDM_USERHEAP, MF_BYCOMMAND | MF_GRAYED);
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        ASSERT_EQ(open.selected, 0);
        // Ink is counted against loose thresholds because the exact shapes depend on the font;
        // where nothing may be drawn, the count has to be exactly 0.
        EXPECT_GT(InkInCheckColumn(open, 1, RGB(0, 0, 0)), 8) << "the checked item has its mark";
        EXPECT_EQ(InkInCheckColumn(open, 2, RGB(0, 0, 0)), 0);
        EXPECT_GT(InkInText(open, 1, RGB(0, 0, 0)), 50);
        EXPECT_EQ(InkInText(open, 1, RGB(128, 128, 128)), 0);
        EXPECT_GT(InkInText(open, 2, RGB(128, 128, 128)), 50) << "the grayed item";
        EXPECT_EQ(InkInText(open, 2, RGB(0, 0, 0)), 0);
        // Frame: black border, white inside, the shadow at the bottom right
        // and not beside it.
        short w = static_cast<short>(open.rect.right - open.rect.left), h = static_cast<short>(open.rect.bottom - open.rect.top);
        EXPECT_EQ(win16test::MenuPixel(0, 5), RGB(0, 0, 0));
        EXPECT_EQ(win16test::MenuPixel(static_cast<short>(w - 3), 5), RGB(0, 0, 0));
        EXPECT_EQ(win16test::MenuPixel(static_cast<short>(w / 2), 0), RGB(0, 0, 0));
        EXPECT_EQ(win16test::MenuPixel(static_cast<short>(w / 2), static_cast<short>(h - 3)), RGB(0, 0, 0));
        EXPECT_EQ(win16test::MenuPixel(static_cast<short>(w - 1), 5), RGB(128, 128, 128));
        EXPECT_EQ(win16test::MenuPixel(static_cast<short>(w / 2), static_cast<short>(h - 1)), RGB(128, 128, 128));
        EXPECT_EQ(win16test::MenuPixel(static_cast<short>(w / 2), static_cast<short>(open.items[2].top + 1 - open.rect.top)),
                  RGB(255, 255, 255));
        // Three pixels in and two down is left of the text, so the background of the selected item
        // is read and not a letter.
        EXPECT_EQ(win16test::MenuPixel(3, static_cast<short>(open.items[0].top + 2 - open.rect.top)), kHighlight);
        // The separator is a line across.
        short mid = static_cast<short>((open.items[3].top + open.items[3].bottom) / 2 - open.rect.top);
        // Item 3 is the separator. It is read near both ends, so a line that stops short would be
        // noticed.
        EXPECT_EQ(win16test::MenuPixel(3, mid), RGB(0, 0, 0));
        EXPECT_EQ(win16test::MenuPixel(static_cast<short>(w - 5), mid), RGB(0, 0, 0));
        // The bar item whose popup is open.
        EXPECT_EQ(win16test::WindowPixel(hwnd, 8, SettingsOnBar().y), kHighlight);
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'S', true);
    // After the menu has ended the bar item has to be painted back in its normal background.
    EXPECT_EQ(win16test::WindowPixel(hwnd, 8, SettingsOnBar().y), RGB(255, 255, 255));
}

// MF_MENUBREAK starts a column, MF_MENUBARBREAK a column after a line; each
// column lines up its own accelerators.
TEST_F(MenuModeTest, APopupBreaksIntoColumns) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, false);
    HMENU file = CreatePopupMenu();
    // The long label makes the first column wide. The narrow second column then shows that widths
    // are worked out per column.
    AppendMenu(file, MF_STRING, 1, "A much longer label");
    AppendMenu(file, MF_STRING, 2, "B");
    AppendMenu(file, MF_STRING | MF_MENUBREAK, 3, "C\tF2");
    AppendMenu(file, MF_STRING, 4, "D");
    AppendMenu(file, MF_STRING | MF_MENUBARBREAK, 5, "E");
    HMENU own = CreateMenu();
    AppendMenu(own, MF_POPUP, (WORD)file, "&File");
    SetMenu(hwnd, own);
    win16test::PumpUntilIdle();
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        ASSERT_EQ(open.items.size(), 5u);
        const std::vector<RECT>& r = open.items;
        EXPECT_EQ(r[1].left, r[0].left);
        EXPECT_EQ(r[1].top, r[0].bottom);
        EXPECT_EQ(r[2].top, r[0].top) << "C heads a column";
        EXPECT_EQ(r[2].left, r[0].right);
        EXPECT_EQ(r[3].left, r[2].left);
        EXPECT_EQ(r[4].top, r[0].top);
        // The line before E needs a pixel of its own, so this column starts one further right. The
        // plain break before C adds no gap.
        EXPECT_EQ(r[4].left, r[3].right + 1) << "room for the line";
        // One pixel of border and two of shadow follow the last item, below as well as at the
        // right. The first two columns have two items and the third has one, so the height comes
        // from two rows.
        EXPECT_EQ(open.rect.bottom - open.rect.top, r[1].bottom - open.rect.top + 1 + 2) << "as high as the tallest column";
        EXPECT_EQ(open.rect.right, r[4].right + 1 + 2);
        // The first pixel past the second column is the gap, so its x is where the line has to be.
        short lineX = static_cast<short>(r[3].right - open.rect.left);
        EXPECT_EQ(win16test::MenuPixel(lineX, static_cast<short>(r[4].top + 3 - open.rect.top)), RGB(0, 0, 0));
        EXPECT_EQ(win16test::MenuPixel(static_cast<short>(r[2].left - 1 - open.rect.left), static_cast<short>(r[3].top + 3 - open.rect.top)),
                  RGB(255, 255, 255))
            << "no line before a plain break";
        // C's column is narrow: its accelerator lies within it, after its label.
        EXPECT_LT(r[2].right - r[2].left, r[0].right - r[0].left);
        // The scan starts 30 pixels in, beyond the label C, so the ink it finds belongs to the
        // accelerator.
        EXPECT_GT(Ink(open, 2, 16 + 14, static_cast<short>(r[2].right - r[2].left), RGB(0, 0, 0)), 10) << "F2";
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'F', true);
}

// The program may change a menu while its popup is open: the popup draws
// the items there are, in the places it laid out.
TEST_F(MenuModeTest, APopupWhoseMenuShrankDrawsOnlyTheItemsLeft) {
    HWND hwnd = Make();
    HMENU settings = GetSubMenu(bar, 0);
    win16test::WhenModalIdle([&](HWND) {
        // The open popup has already laid out its items from this list. Replacing the list under
        // it leaves more rectangles than items, which the drawing code has to allow for.
        std::vector<win16::MenuItem>& items = win16::FindMenu(settings)->items;
        // No room past the end: a read there is caught.
        items = std::vector<win16::MenuItem>(items.begin(), items.begin() + 3);
        // The key makes the popup draw again, now with the shorter list, and moves the selection
        // to an item that still exists.
        win16test::Key(hwnd, VK_DOWN);
    });
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open = Open();
        EXPECT_EQ(open.selected, 1);
        // Text on the highlight is white, so the selected item is searched for white and the
        // unselected one below for black.
        EXPECT_GT(InkInText(open, 1, RGB(255, 255, 255)), 50) << "the selected item's text";
        EXPECT_GT(InkInText(open, 2, RGB(0, 0, 0)), 50);
        // open.items still lists the places from the first layout, so this visits the places whose
        // items are gone and expects no text in them.
        for (size_t i = 3; i < open.items.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(InkInText(open, i, RGB(0, 0, 0)), 0) << "an item no longer there";
        }
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'S', true);
}

}  // namespace
