// Open menus on the X server: a popup of its own above the window, and a
// click on it that reaches the menu through the pointer grab.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "kernel/module.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string At(short x, short y) { return std::to_string(x) + " " + std::to_string(y); }

// A window with the program's menu bar, on the screen.
HWND ShowMenuWindow() {
    win16test::UseManualClock();
    EXPECT_TRUE(RegisterTestClass("Plain"));
    HMENU bar = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    CheckMenuItem(bar, IDM_SYSTEMHEAP, MF_BYCOMMAND | MF_CHECKED);
    HWND hwnd = CreateWindow("Plain", "Menus", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, HWND(), bar, HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    EXPECT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
    return hwnd;
}

// The WM_COMMAND ids the window received.
std::vector<WPARAM> Commands(HWND hwnd) {
    std::vector<WPARAM> ids;
    for (const MSG& m : win16test::Messages(hwnd))
        if (m.message == WM_COMMAND) ids.push_back(m.wParam);
    return ids;
}

void PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
}

TEST(MenuScreen, APopupShowsAboveTheWindowAndTakesARealClick) {
    HWND hwnd = ShowMenuWindow();
    RECT r;
    GetWindowRect(hwnd, &r);

    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open;
        ASSERT_TRUE(win16test::OpenMenuNow(&open));
        short w = static_cast<short>(open.rect.right - open.rect.left);
        EXPECT_EQ(win16test::MenuScreenPixel(0, 4), RGB(0, 0, 0)) << "the border";
        EXPECT_EQ(win16test::MenuScreenPixel(static_cast<short>(w - 1), 6), RGB(128, 128, 128)) << "the shadow";
        EXPECT_EQ(win16test::MenuScreenPixel(static_cast<short>(w / 2), static_cast<short>(open.items[2].top + 1 - open.rect.top)),
                  RGB(255, 255, 255));
        // The click lands on the popup's own X window, which hands it to the menu.
        const RECT& gdi = open.items[1];
        std::system(("xdotool mousemove --sync " + At(static_cast<short>(gdi.left + 30), static_cast<short>(gdi.top + 5)) +
                     " click 1").c_str());
        // Reading the screen takes in what X has sent meanwhile.
        win16test::ScreenPixel(hwnd, 0, 0);
    });
    // Click "Settings" on the menu bar.
    std::string click = "xdotool mousemove --sync " + At(static_cast<short>(r.left + 20), static_cast<short>(r.top + 32)) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    PumpUntil([&] { return win16test::MessageCount(hwnd, WM_COMMAND) > 0; });
    EXPECT_EQ(Commands(hwnd), std::vector<WPARAM>{IDM_GDIHEAP});

    // Open again: a click on the bare desktop reaches the menu through the
    // grab, and closes it.
    bool closed = false;
    win16test::ClearMessages();
    win16test::MoveClock(1000);  // not a double click
    win16test::WhenModalIdle([&](HWND) {
        std::system("xdotool mousemove --sync 900 700 click 1");
        win16test::ScreenPixel(hwnd, 0, 0);
    });
    ASSERT_EQ(std::system(click.c_str()), 0);
    PumpUntil([&] {
        win16test::OpenMenu open;
        return closed = win16test::MessageCount(hwnd, WM_INITMENU) == 1 && !win16test::OpenMenuNow(&open);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_COMMAND), 0);
}

// At the program's smallest size the bar's two items take two rows, and a
// real click on the second row opens Help under that row.
TEST(MenuScreen, AtTheSmallestSizeTheBarWrapsAndItsSecondRowTakesAClick) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HMENU bar = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    HWND hwnd = CreateWindow("Plain", "Menus", WS_OVERLAPPEDWINDOW, 40, 40, 100, 100, HWND(), bar, HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    const short frame = GetSystemMetrics(SM_CXFRAME), row = GetSystemMetrics(SM_CYMENU);
    const short barTop = static_cast<short>(frame + GetSystemMetrics(SM_CYCAPTION) - 1);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.bottom, 100 - 2 * frame - (barTop - frame) - 2 * row) << "the client area gave the bar a second row";
    ASSERT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
    const short line = static_cast<short>(barTop + 2 * row - 1);
    EXPECT_EQ(win16test::ScreenPixel(hwnd, 90, line), RGB(0, 0, 0)) << "the bar's bottom line, under its last row";
    EXPECT_EQ(win16test::ScreenPixel(hwnd, 90, static_cast<short>(barTop + row - 1)), RGB(255, 255, 255));
    EXPECT_EQ(win16test::ScreenPixel(hwnd, 90, static_cast<short>(barTop + row + 2)), RGB(255, 255, 255));

    RECT r;
    GetWindowRect(hwnd, &r);
    HMENU opened = HMENU();
    short openedAt = 0;
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open;
        ASSERT_TRUE(win16test::OpenMenuNow(&open));
        opened = open.menu;
        openedAt = static_cast<short>(open.rect.top - r.top);
        const RECT& about = open.items[0];
        std::system(("xdotool mousemove --sync " + At(static_cast<short>(about.left + 20), static_cast<short>(about.top + 5)) +
                     " click 1").c_str());
        win16test::ScreenPixel(hwnd, 0, 0);
    });
    std::string click = "xdotool mousemove --sync " + At(static_cast<short>(r.left + frame + 12),
                                                        static_cast<short>(r.top + barTop + row + row / 2)) + " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    PumpUntil([&] { return win16test::MessageCount(hwnd, WM_COMMAND) > 0; });
    EXPECT_EQ(opened, GetSubMenu(bar, 1)) << "Help opened";
    EXPECT_EQ(openedAt, line) << "under the second row";
    EXPECT_EQ(Commands(hwnd), std::vector<WPARAM>{IDM_ABOUT});
}

// Under openbox's own keys the system menu opens from its box; Close closes.
TEST(MenuScreen, TheSystemMenuOpensFromItsBoxAndCloseCloses) {
    HWND hwnd = ShowMenuWindow();
    RECT r;
    GetWindowRect(hwnd, &r);
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open;
        ASSERT_TRUE(win16test::OpenMenuNow(&open));
        EXPECT_EQ(open.menu, GetSystemMenu(hwnd, FALSE));
        const RECT& close = open.items[6];
        std::system(("xdotool mousemove --sync " + At(static_cast<short>(close.left + 20), static_cast<short>(close.top + 5)) +
                     " click 1").c_str());
        win16test::ScreenPixel(hwnd, 0, 0);
    });
    ASSERT_EQ(std::system(("xdotool mousemove --sync " + At(static_cast<short>(r.left + 12), static_cast<short>(r.top + 12)) +
                           " click 1").c_str()),
              0);
    PumpUntil([&] { return !IsWindow(hwnd); });
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
