// What reaches the X server. These tests read the screen back, so each runs
// on a desktop of its own.
#include "testing.h"
#include "win16.h"
#include "support/red_window.h"

#include <gtest/gtest.h>

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        WNDCLASS wc = {};
        wc.lpfnWndProc = RedWindowProc;
        wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
        wc.lpszClassName = "Red";
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    HWND Make() {
        HWND hwnd = CreateWindow("Red", "Test window", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }
};

TEST_F(ScreenTest, TheSurfaceReachesTheScreen) {
    HWND hwnd = Make();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    EXPECT_EQ(win16test::ClientPixel(hwnd, 10, 10), RGB(255, 0, 0));
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    RECT outer;
    GetWindowRect(hwnd, &outer);
    EXPECT_EQ(win16test::ScreenPixel(hwnd, static_cast<short>(origin.x - outer.left + 10),
                                     static_cast<short>(origin.y - outer.top + 10)),
              RGB(255, 0, 0));
    // The frame's outer line is the platform's own black.
    EXPECT_EQ(win16test::ScreenPixel(hwnd, 0, 0), RGB(0, 0, 0));
}

TEST_F(ScreenTest, AnExposeCopiesTheSurfaceWithoutAPaint) {
    HWND hwnd = Make();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    ASSERT_EQ(win16test::ScreenPixel(hwnd, 30, 60), RGB(255, 0, 0));
    // Another window over it and away again: X asks for the covered part anew.
    HWND cover = CreateWindow("Red", "Cover", WS_POPUP | WS_BORDER, 40, 40, 200, 150, HWND(), HMENU(), HINSTANCE(),
                              nullptr);
    ShowWindow(cover, SW_SHOWNORMAL);
    UpdateWindow(cover);
    win16test::ScreenPixel(cover, 5, 5);
    win16test::ClearMessages();
    DestroyWindow(cover);
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::ScreenPixel(hwnd, 30, 60), RGB(255, 0, 0));
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_PAINT), 0);
}

}  // namespace
