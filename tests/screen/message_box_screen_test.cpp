// A message box as the X server shows it.
#include "testing.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

// Windows 3.1's stop sign as the X server shows it: a red octagon in a black
// line, "STOP" across it in white capitals, on the box's white.
TEST(MessageBoxScreen, TheStopSignIsARedOctagonWithStopInWhite) {
    win16test::UseManualClock();
    win16test::ShowMessageBoxes(true);
    win16test::WhenModalIdle([](HWND box) {
        ASSERT_NE(win16test::ScreenPixel(box, 0, 0), 0xFFFFFFFFu) << "the box is on the screen";
        const COLORREF kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255);
        // The sign's first red pixel is on its second row, past a cut corner of ten.
        short left = -1, top = -1;
        for (short y = 0; y < 200 && top < 0; ++y)
            for (short x = 0; x < 200 && top < 0; ++x)
                if (win16test::WindowPixel(box, x, y) == kRed) {
                    left = static_cast<short>(x - 10);
                    top = static_cast<short>(y - 1);
                }
        ASSERT_GE(top, 0) << "the box shows a red sign";
        // The sign's square, as the X server has it (ImageMagick reads the window).
        std::vector<COLORREF> shown;
        std::string grab = "import -window " + std::to_string(win16test::NativeWindowId(box)) + " -crop 32x32+" +
                           std::to_string(left) + "+" + std::to_string(top) + " +repage -depth 8 rgb:-";
        if (FILE* p = popen(grab.c_str(), "r")) {
            int r, g, b;
            while ((r = fgetc(p)) != EOF && (g = fgetc(p)) != EOF && (b = fgetc(p)) != EOF)
                shown.push_back(RGB(r, g, b));
            pclose(p);
        }
        ASSERT_EQ(shown.size(), 32u * 32u);
        auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * 32 + x]; };
        std::vector<int> letterColumns(32, 0);
        for (int y = 0; y < 32; ++y) {
            SCOPED_TRACE(y);
            int first = 0, last = 31;
            while (first < 32 && at(first, y) == kWhite) ++first;
            while (last >= 0 && at(last, y) == kWhite) --last;
            // Eight straight sides: the slanted ones at 45 degrees, a pixel a row.
            int cut = y < 10 ? 10 - y : y > 21 ? y - 21 : 0;
            ASSERT_EQ(first, cut);
            ASSERT_EQ(last, 31 - cut);
            for (int x = first; x <= last; ++x) {
                COLORREF p = at(x, y);
                if (x == first || x == last || y == 0 || y == 31) {
                    EXPECT_EQ(p, kBlack) << x << ": the outline";
                } else if (cut > 0 && (x == first + 1 || x == last - 1)) {
                    EXPECT_TRUE(p == kBlack || p == kRed) << x << ": a slanted side's staircase";
                } else {
                    EXPECT_TRUE(p == kRed || p == kWhite) << x << ": red inside, or a letter";
                }
                if (p == kWhite) {
                    EXPECT_TRUE(y >= 10 && y <= 21) << "the letters keep to a band across the middle";
                    ++letterColumns[x];
                }
            }
        }
        // Four letters side by side, a gap between each and the next.
        int letters = 0;
        for (int x = 0; x < 32; ++x)
            if (letterColumns[x] && (x == 0 || !letterColumns[x - 1])) ++letters;
        EXPECT_EQ(letters, 4);
        win16test::Key(box, VK_RETURN);
    });
    EXPECT_EQ(MessageBox(HWND(), "Heapdial cannot start.", "Heapdial", MB_ICONSTOP), IDOK);
}

}  // namespace
