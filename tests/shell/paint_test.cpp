// What a tick leaves on the window.
#include "program.h"

#include "core/monitor_state.h"
#include "platform/testing.h"

namespace {

// Pixels of the colour right of the half-disc's centre, where the wedge of
// 90 % reaches and that of 10 % does not.
int PixelsRightOfCentre(HWND hwnd, COLORREF color)
{
    RECT client;
    GetClientRect(hwnd, &client);
    int count = 0;
    for (short y = 0; y < client.bottom; y++)
        for (short x = (short)(client.right / 2 + 2); x < client.right; x++)
            if (win16test::ClientPixel(hwnd, x, y) == color)
                count++;
    return count;
}

TEST_F(Program, AFallingFigureLeavesNoPixelOfTheOldWedge)
{
    win16test::SetFreeResources(90, 90, 90);
    ASSERT_NE(HWND(), Start());
    const COLORREF red = 0x000000FF;
    ASSERT_GT(PixelsRightOfCentre(Main(), red), 1000);

    win16test::SetFreeResources(10, 90, 90);
    win16test::AdvanceClock(500);
    ASSERT_EQ(10u, MonitorState.freePercent);
    EXPECT_EQ(0, PixelsRightOfCentre(Main(), red));
    EXPECT_EQ(red, win16test::ClientPixel(Main(), 10, 150));
}

TEST_F(Program, ASteadyFigureCausesNoPaint)
{
    ASSERT_NE(HWND(), Start());
    win16test::ClearMessages();
    win16test::AdvanceClock(5000);
    EXPECT_EQ(10, win16test::MessageCount(Main(), WM_TIMER));
    EXPECT_EQ(0, win16test::MessageCount(Main(), WM_PAINT));
}

}  // namespace
