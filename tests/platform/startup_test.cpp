// The start-up information (-geometry): the first overlapped window made at
// CW_USEDEFAULT takes its place, then its size as if the user had sized it.
#include "testing.h"
#include "support/test_class.h"
#include "support/xprop.h"
#include "user/startup.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Turns geometry strings into start-up information through ParseGeometry, ProgramGeometry and
// SetStartupGeometry, then creates windows and checks which of them took the stored place and
// size. The window procedure sets a 100 by 100 minimum and logs creation and sizing into a shared
// list, which the creating helper empties before each window. So a geometry has to be given before
// the window it is meant for, and the list describes just the window made last.
const short kMade = 200, kMadeHigh = 150;  // the size each window asks for
std::vector<UINT> order;                   // WM_CREATE and WM_SIZE as they came

LRESULT CALLBACK LeastProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO) {
        // Only the minimum is overwritten. The maximum stays as it was filled in before the
        // message, which the 70000x70000 case relies on.
        LPARAM_FARPTR(LPMINMAXINFO, lParam)->ptMinTrackSize = POINT{100, 100};
        return 0;
    }
    if (msg == WM_CREATE || msg == WM_SIZE) order.push_back(msg);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Least", LeastProc));
    }

    // If the text does not parse, the ASSERT leaves this helper alone: nothing is stored and the
    // calling test runs on.
    static void Give(const char* text) {
        backend::Geometry geometry;
        ASSERT_TRUE(backend::ParseGeometry(text, &geometry)) << text;
        win16::SetStartupGeometry(backend::ProgramGeometry(geometry));
    }

    static HWND Make(DWORD style = WS_OVERLAPPEDWINDOW, short x = CW_USEDEFAULT) {
        // WM_CREATE is sent inside CreateWindow, so the list must be emptied before the call.
        order.clear();
        HWND hwnd = CreateWindow("Least", "Test", style, x, 0, kMade, kMadeHigh, HWND(), HMENU(), HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }

    static RECT Rect(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
};

TEST_F(StartupTest, TheFirstDefaultWindowTakesThePlaceAndThenTheSizeWithinItsLimits) {
    const short sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const short mostW = static_cast<short>(sw + 2 * GetSystemMetrics(SM_CXFRAME));
    const short mostH = static_cast<short>(sh + 2 * GetSystemMetrics(SM_CYFRAME));
    // No case expects a real coordinate of -1, so it can mark the ones left unchecked.
    const short any = -1;  // where the window would go without the information
    struct Case {
        const char* geometry;
        short x, y, width, height;
    } cases[] = {
        {"+300+200", 300, 200, kMade, kMadeHigh},
        {"400x300-0-0", static_cast<short>(sw - 400), static_cast<short>(sh - 300), 400, 300},
        {"-10-20", static_cast<short>(sw - 10 - kMade), static_cast<short>(sh - 20 - kMadeHigh), kMade, kMadeHigh},
        {"+-5+-7", -5, -7, kMade, kMadeHigh},
        {"10x10+5+5", 5, 5, 100, 100},
        {"400", any, any, 400, kMadeHigh},
        {"+300", 300, any, kMade, kMadeHigh},
        {"70000x70000+0+0", 0, 0, mostW, mostH},
        {"+70000-70000", static_cast<short>(32767 - kMade), static_cast<short>(sh - 32768 - kMadeHigh), kMade,
         kMadeHigh},
    };
    // A minus offset counts from the far edge: for -10-20 the left side is sw - 10 - 200. 10x10 is
    // raised to the 100 by 100 minimum. For +70000 the left side is 32767 - 200 = 32567, which
    // puts the right edge on the largest 16-bit value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.geometry);
        Give(c.geometry);
        HWND hwnd = Make();
        RECT r = Rect(hwnd);
        if (c.x != any) {
            EXPECT_EQ(r.left, c.x);
        }
        if (c.y != any) {
            EXPECT_EQ(r.top, c.y);
        }
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        if (c.width != kMade || c.height != kMadeHigh) {
            // Sized after it was made: WM_SIZE follows WM_CREATE with the new client size.
            ASSERT_FALSE(order.empty());
            EXPECT_EQ(order.front(), UINT(WM_CREATE));
            EXPECT_EQ(order.back(), UINT(WM_SIZE));
            RECT client;
            GetClientRect(hwnd, &client);
            std::vector<MSG> got = win16test::Messages(hwnd);
            // Searching from the end finds the final WM_SIZE, the one that must agree with the
            // client area as it is now.
            auto last = std::find_if(got.rbegin(), got.rend(), [](const MSG& m) { return m.message == WM_SIZE; });
            ASSERT_NE(last, got.rend());
            EXPECT_EQ(LOWORD(last->lParam), client.right);
            EXPECT_EQ(HIWORD(last->lParam), client.bottom);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(StartupTest, OnlyTheFirstOverlappedDefaultWindowTakesIt) {
    Give("400x300+300+200");
    // An explicit x and a popup style each leave the information unused, so it is still there for
    // the third window. The order of these four calls is the test.
    HWND placed = Make(WS_OVERLAPPEDWINDOW, 10);
    HWND popup = Make(WS_POPUP | WS_CAPTION);
    HWND first = Make();
    HWND second = Make();
    EXPECT_EQ(Rect(placed).left, 10);
    EXPECT_EQ(Rect(popup).right - Rect(popup).left, kMade);
    EXPECT_EQ(Rect(first).left, 300);
    EXPECT_EQ(Rect(first).right - Rect(first).left, 400);
    EXPECT_NE(Rect(second).left, 300);
    EXPECT_EQ(Rect(second).right - Rect(second).left, kMade);
}

// The window manager is told the place and size are the user's, so it keeps them.
TEST_F(StartupTest, TheManagerHearsThePlaceAndSizeAreTheUsers) {
    struct Case {
        const char* geometry;
        bool place, size;
    } cases[] = {{"+300+200", true, false}, {"400x300", false, true}, {"400x300+30+20", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.geometry);
        Give(c.geometry);
        HWND hwnd = Make();
        ShowWindow(hwnd, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        std::string hints = Xprop(hwnd, "WM_NORMAL_HINTS");
        // Comparing with the flag checks absence as well as presence. Each case expects at least
        // one of the two hints, so empty output cannot pass.
        EXPECT_EQ(hints.find("user specified location") != std::string::npos, c.place) << hints;
        EXPECT_EQ(hints.find("user specified size") != std::string::npos, c.size) << hints;
        DestroyWindow(hwnd);
    }
}

}  // namespace
