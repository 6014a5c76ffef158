// The frame's colours as the X server shows them, active and inactive.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"

#include <gtest/gtest.h>

namespace {

// Reads single pixels of a window's border back from the X server and checks their colour as
// activation comes and goes. A second window stays up throughout to take the activation away,
// while a framed window is made and destroyed for each style under test. Each round sets the
// activation, pumps until idle so the repaint can get through, confirms who is active, and only
// then reads pixels.
const COLORREF kBlack = RGB(0, 0, 0), kNavy = RGB(0, 0, 128), kWhite = RGB(255, 255, 255),
               kGrey = RGB(192, 192, 192);

TEST(FrameScreen, ADialogFrameTakesTheCaptionColourOfItsActivation) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Plain"));
    // Away from the framed window, so that it never covers what is read.
    HWND other = CreateWindow("Plain", "Other", WS_OVERLAPPEDWINDOW, 400, 300, 120, 80, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    // The framed windows reach from 40,40 to 240,160, well short of this one's corner at 400,300.
    ShowWindow(other, SW_SHOWNORMAL);
    struct Case {
        const char* name;
        DWORD style, exStyle;
        COLORREF active, inactive;
    } cases[] = {
        {"modal dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, kNavy, kWhite},
        {"dialog frame alone", WS_POPUP | WS_DLGFRAME, 0, kNavy, kWhite},
        {"sizing frame", WS_OVERLAPPEDWINDOW, 0, kGrey, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = CreateWindow("Plain", "Framed", c.style, 40, 40, 200, 120, HWND(), HMENU(), HINSTANCE(), nullptr);
        ASSERT_NE((WORD)hwnd, 0);
        // CreateWindow has no parameter for the extended style, so it is set here, before the
        // window first shows and paints.
        if (c.exStyle) SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(c.exStyle));
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        ASSERT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
        // Half way down the left edge: the outer line, the frame's own colour, the inner line.
        const short y = 60;
        for (bool active : {true, false}) {
            SCOPED_TRACE(active ? "active" : "inactive");
            SetActiveWindow(active ? hwnd : other);
            win16test::PumpUntilIdle();
            ASSERT_EQ(win16test::ActiveWindow(), active ? hwnd : other);
            EXPECT_EQ(win16test::ScreenPixel(hwnd, 0, y), kBlack);
            EXPECT_EQ(win16test::ScreenPixel(hwnd, 1, y), active ? c.active : c.inactive);
            // The coloured band is two pixels wide, columns 1 and 2, between black lines at 0 and
            // 3.
            EXPECT_EQ(win16test::ScreenPixel(hwnd, 2, y), active ? c.active : c.inactive);
            EXPECT_EQ(win16test::ScreenPixel(hwnd, 3, y), kBlack);
            EXPECT_EQ(win16test::ScreenPixel(hwnd, 100, 2), active ? c.active : c.inactive) << "the top edge";
        }
        DestroyWindow(hwnd);
    }
}

}  // namespace
