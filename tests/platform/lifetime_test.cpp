// A window's life: what creation sends and in which order, destroying owned
// windows, and device contexts that outlive their window.
#include "testing.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Every message any window of the class received, in the order received.
std::vector<std::pair<HWND, UINT>> received;

LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    received.emplace_back(hwnd, msg);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        received.clear();
        WNDCLASS wc = {};
        wc.lpfnWndProc = LoggingProc;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "Logging";
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    static HWND Make(DWORD style, HWND parent = HWND()) {
        HWND hwnd = CreateWindow("Logging", "", style, 30, 30, 200, 150, parent, HMENU(), HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }

    // The windows that got `msg`, in order.
    static std::vector<HWND> Receivers(UINT msg) {
        std::vector<HWND> out;
        for (auto& r : received)
            if (r.second == msg) out.push_back(r.first);
        return out;
    }
};

TEST_F(LifetimeTest, DestroyingAnOwnerDestroysItsChainOfOwnedWindowsFirst) {
    HWND main = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, main);
    HWND box = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, dialog);
    received.clear();

    EXPECT_TRUE(DestroyWindow(main));
    for (HWND hwnd : {main, dialog, box}) EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(Receivers(WM_DESTROY), (std::vector<HWND>{box, dialog, main}));
    EXPECT_EQ(Receivers(WM_NCDESTROY), (std::vector<HWND>{box, dialog, main}));
}

// A DC got from a window stays a handle after the window is gone; drawing
// through it fails.
TEST_F(LifetimeTest, DrawingThroughTheDcOfADestroyedWindowFails) {
    struct Case {
        const char* name;
        bool shown;
        bool child;
    } cases[] = {
        {"never shown", false, false},
        {"shown", true, false},
        {"child of a window never shown", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = Make(WS_OVERLAPPEDWINDOW);
        if (c.shown) ShowWindow(top, SW_SHOWNORMAL);
        HWND target = c.child ? Make(WS_CHILD | WS_VISIBLE, top) : top;
        HDC hdc = GetDC(target);
        ASSERT_NE((WORD)hdc, 0);
        DestroyWindow(top);

        RECT r = {0, 0, 50, 50};
        HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
        EXPECT_EQ(FillRect(hdc, &r, black), 0);
        EXPECT_EQ(FrameRect(hdc, &r, black), 0);
        EXPECT_FALSE(Rectangle(hdc, 0, 0, 50, 50));
        MoveTo(hdc, 0, 0);
        EXPECT_FALSE(LineTo(hdc, 40, 40));
        EXPECT_EQ(SetPixel(hdc, 1, 1, RGB(0, 0, 0)), 0xFFFFFFFFu);
        EXPECT_EQ(GetPixel(hdc, 1, 1), 0xFFFFFFFFu);
        EXPECT_FALSE(Pie(hdc, 0, 0, 50, 50, 50, 25, 25, 0));
        EXPECT_FALSE(TextOut(hdc, 0, 0, "gone", 4));
        EXPECT_EQ(DrawText(hdc, "gone", -1, &r, DT_SINGLELINE), 0);
        InvertRect(hdc, &r);
        ReleaseDC(target, hdc);
    }
}

}  // namespace
