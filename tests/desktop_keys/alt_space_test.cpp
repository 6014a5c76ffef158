// Alt+Space on a desktop whose window manager leaves it to the program: the
// key goes from X through the window to the system menu, and Escape, under
// the popup's keyboard grab, closes it again without reaching the window.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

TEST(AltSpace, OpensTheSystemMenuAndEscapeClosesIt) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    HWND hwnd = CreateWindow("Plain", "Alt+Space", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    ASSERT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
    std::string id = std::to_string(win16test::NativeWindowId(hwnd));

    bool opened = false;
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open;
        opened = win16test::OpenMenuNow(&open) && open.menu == GetSystemMenu(hwnd, FALSE);
        EXPECT_EQ(open.selected, 0);
        EXPECT_EQ(win16test::MenuScreenPixel(3, 3), RGB(0, 0, 128)) << "its first item highlighted, on the screen";
        // One Escape closes the popup, the next leaves the menu.
        std::system("xdotool key Escape");
        win16test::MenuScreenPixel(0, 0);
        std::system("xdotool key Escape");
        win16test::ScreenPixel(hwnd, 0, 0);
    });
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id + " key alt+space").c_str()), 0);
    for (int i = 0; i < 100 && !opened; ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SYSCHAR), 1) << "the key reached the program";
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_CHAR), 0);
    win16test::OpenMenu open;
    EXPECT_FALSE(win16test::OpenMenuNow(&open));
}

}  // namespace
