// Where SetWindowPos puts windows: in the topmost band with the windows they own.
#include "testing.h"
#include "win16.h"
#include "support/xprop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

MINMAXINFO answer;                  // what WM_GETMINMAXINFO sets, when asked
bool answerSizes = false;
std::vector<WPARAM> sizeTypes;      // wParam of each WM_SIZE, in order
int minMaxAsked = 0;

LRESULT CALLBACK SizedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO) {
        ++minMaxAsked;
        LPMINMAXINFO info = LPARAM_FARPTR(LPMINMAXINFO, lParam);
        if (answerSizes) {
            info->ptMaxSize = answer.ptMaxSize;
            info->ptMaxPosition = answer.ptMaxPosition;
        }
        return 0;
    }
    if (msg == WM_SIZE) sizeTypes.push_back(wParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class PositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        answerSizes = false;
        sizeTypes.clear();
        minMaxAsked = 0;
        WNDCLASS wc = {};
        wc.lpfnWndProc = SizedProc;
        wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
        wc.lpszClassName = "Sized";
        ASSERT_NE(RegisterClass(&wc), 0);
    }

    static HWND Make(DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = HWND()) {
        HWND hwnd = CreateWindow("Sized", "Test window", style, 40, 40, 200, 150, owner, HMENU(), HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }

    static RECT WindowRect(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
};

TEST_F(PositionTest, OwnedWindowsEnterAndLeaveTheTopmostBandWithTheirOwner) {
    HWND owner = Make();
    HWND dialog = Make(WS_POPUP | WS_CAPTION, owner);
    HWND box = Make(WS_POPUP | WS_CAPTION, dialog);
    HWND other = Make();
    for (HWND hwnd : {owner, dialog, box, other}) ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    using Z = std::vector<HWND>;

    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    BringWindowToTop(other);
    EXPECT_EQ(win16test::ZOrder(), (Z{box, dialog, owner, other}));
    for (HWND hwnd : {owner, dialog, box}) EXPECT_TRUE(win16test::IsTopmost(hwnd));
    EXPECT_TRUE(XpropSoon(dialog, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", true));

    SetWindowPos(owner, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    for (HWND hwnd : {owner, dialog, box}) EXPECT_FALSE(win16test::IsTopmost(hwnd));
    EXPECT_EQ(win16test::ZOrder(), (Z{box, dialog, owner, other})) << "the owner's group stays together";
    BringWindowToTop(other);
    EXPECT_EQ(win16test::ZOrder(), (Z{other, box, dialog, owner}));
    EXPECT_TRUE(XpropSoon(dialog, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", false));
}

}  // namespace
