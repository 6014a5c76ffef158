// A message box as the X server shows it.
#include "testing.h"
#include "win16.h"

#include <gtest/gtest.h>

namespace {

// MessageBox at the end does not return until the box is closed, so the checks are handed over
// beforehand and run while its modal loop is idle. Their last step presses Return, which ends the
// loop and yields IDOK.
TEST(MessageBoxScreen, TheBoxShowsOnXWithCaptionStopSignAndOk) {
    win16test::UseManualClock();
    win16test::ShowMessageBoxes(true);
    win16test::WhenModalIdle([](HWND box) {
        RECT outer, button;
        GetWindowRect(box, &outer);
        GetWindowRect(GetDlgItem(box, IDOK), &button);
        POINT client = {0, 0};
        ClientToScreen(box, &client);
        short width = static_cast<short>(outer.right - outer.left);
        // ScreenPixel counts from the window's outer corner, so client positions are shifted by
        // the width of the frame and the height of the caption.
        short left = static_cast<short>(client.x - outer.left), top = static_cast<short>(client.y - outer.top);
        ASSERT_NE(win16test::ScreenPixel(box, 0, 0), 0xFFFFFFFFu) << "the box is on the screen";
        EXPECT_EQ(win16test::ScreenPixel(box, static_cast<short>(width - 8), 8), RGB(0, 0, 128)) << "active caption";
        EXPECT_EQ(win16test::ScreenPixel(box, static_cast<short>(left + 2), static_cast<short>(top + 2)),
                  RGB(255, 255, 255));
        // The stop sign where the surface has it, and the face of the button.
        short signRow = static_cast<short>(top + (button.top - client.y) / 2);
        // The row lies halfway between the client's top and the button's: with top 25 and the
        // button 60 below the client's top, it is 55. The scan stops at the first red pixel from
        // the left, and -1 means none was found.
        short signX = -1;
        for (short x = 0; x < width && signX < 0; ++x)
            if (win16test::WindowPixel(box, x, signRow) == RGB(255, 0, 0)) signX = x;
        ASSERT_GE(signX, 0) << "the surface has the stop sign";
        EXPECT_EQ(win16test::ScreenPixel(box, static_cast<short>(signX + 1), signRow), RGB(255, 0, 0));
        EXPECT_EQ(win16test::ScreenPixel(box, static_cast<short>(button.left - outer.left + 6),
                                         static_cast<short>((button.top + button.bottom) / 2 - outer.top)),
                  RGB(192, 192, 192));
        win16test::Key(box, VK_RETURN);
    });
    EXPECT_EQ(MessageBox(HWND(), "Sorry, Heapdial requires Windows 3.1 or greater in order to run.", "Heapdial",
                         MB_ICONSTOP),
              IDOK);
}

}  // namespace
