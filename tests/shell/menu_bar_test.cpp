// The main window's menu bar at the smallest size the user can give it.
#include "program.h"

#include "platform/testing.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Dragged down to 100 x 100, the bar's "Settings" and "Help" take a row
// each, and a real click on "Help" in the second row opens Help.
TEST_F(Program, AtItsSmallestSizeTheMenuBarTakesTwoRowsAndHelpOpensFromTheSecond)
{
    ASSERT_NE(HWND(), Start());
    RECT client;
    GetClientRect(Main(), &client);
    short cornerX = (short)(client.right + 1), cornerY = (short)(client.bottom + 1);
    win16test::Drag(Main(), cornerX, cornerY, (short)(cornerX - 400), (short)(cornerY - 400));
    RECT r;
    GetWindowRect(Main(), &r);
    ASSERT_EQ(100, r.right - r.left);
    ASSERT_EQ(100, r.bottom - r.top);

    const short frame = GetSystemMetrics(SM_CXFRAME), row = GetSystemMetrics(SM_CYMENU);
    const short barTop = (short)(frame + GetSystemMetrics(SM_CYCAPTION) - 1);
    // Each row's ink, and where it starts: a label from the bar's left in
    // each, none over another; the X server shows the same.
    for (short n = 0; n < 2; n++) {
        SCOPED_TRACE(n);
        int ink = 0;
        POINT first = {100, 0};
        for (short y = (short)(barTop + n * row); y < barTop + (n + 1) * row - 1; y++)
            for (short x = frame; x < 100 - frame; x++)
                if (win16test::WindowPixel(Main(), x, y) == RGB(0, 0, 0)) {
                    ink++;
                    if (x < first.x) first = POINT{x, y};
                }
        EXPECT_GT(ink, 20);
        EXPECT_LT(first.x, frame + 16);
        EXPECT_EQ(RGB(0, 0, 0), win16test::ScreenPixel(Main(), first.x, first.y));
    }

    HMENU opened = NULL;
    win16test::WhenModalIdle([&](HWND) {
        win16test::OpenMenu open;
        ASSERT_TRUE(win16test::OpenMenuNow(&open));
        opened = open.menu;
        win16test::Key(Main(), VK_ESCAPE);
        win16test::Key(Main(), VK_ESCAPE);
    });
    std::string click = "xdotool mousemove --sync " + std::to_string(r.left + frame + 12) + " " +
                        std::to_string(r.top + barTop + row + row / 2) + " click 1";
    ASSERT_EQ(0, std::system(click.c_str()));
    for (int i = 0; i < 100 && !opened; i++) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
    EXPECT_EQ(GetSubMenu(GetMenu(Main()), 1), opened) << "Help opened";
}

}  // namespace
