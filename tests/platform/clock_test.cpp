// The clock as the message loop reads it: once for a look at the queue, and
// afresh after whatever takes time of its own inside that look.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "user/window.h"

#include <gtest/gtest.h>

namespace {

// Hit testing that looks at the queue and then takes a while: the procedure
// runs inside the look that turns a click into messages.
LRESULT CALLBACK SlowHitTestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCHITTEST) {
        MSG queued;
        PeekMessage(&queued, HWND(), 0, 0, PM_NOREMOVE);
        win16test::MoveClock(100);
        return HTCLIENT;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(Clock, AProcedureRunInsideALookIsFollowedByAFreshReading) {
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("SlowHitTest", SlowHitTestProc));
    HWND hwnd = CreateWindow("SlowHitTest", "Clock", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(),
                             HINSTANCE(), nullptr);
    ASSERT_NE((WORD)hwnd, 0);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    DWORD start = win16test::Now();
    ASSERT_EQ(SetTimer(hwnd, 1, 50, nullptr), 1);

    win16::RawInput press;
    press.kind = win16::RawInput::ButtonDown;
    press.top = hwnd;
    press.screen = {60, 60};
    ClientToScreen(hwnd, &press.screen);
    press.time = start;
    win16::PushRawInput(press);

    // One look translates the press (the hit test moves the clock), then
    // finds the timer due by the time it now is.
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(start + 100, msg.time);
    ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(start + 100, msg.time) << "posted after the hit test";
}

}  // namespace
