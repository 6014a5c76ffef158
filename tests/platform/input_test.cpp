// Mouse input: what a disabled window gets, double clicks in time and place,
// and the hit test the window procedure answers.
#include "testing.h"
#include "win16.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Its client area answers the hit test as caption, so it can be dragged by it.
LRESULT CALLBACK CaptionEverywhereProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_NCHITTEST && result == HTCLIENT) return HTCAPTION;
    return result;
}

// Holds the mouse from its button's press to its release.
LRESULT CALLBACK CapturingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) SetCapture(hwnd);
    if (msg == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Plain"));
        ASSERT_TRUE(RegisterTestClass("Double", PlainProc, CS_DBLCLKS));
        ASSERT_TRUE(RegisterTestClass("CaptionEverywhere", CaptionEverywhereProc));
        ASSERT_TRUE(RegisterTestClass("Capturing", CapturingProc));
    }

    static HWND Shown(const char* cls, DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = HWND()) {
        HWND hwnd = CreateWindow(cls, "Input", style, 40, 40, 200, 150, owner, HMENU(), HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        return hwnd;
    }
};

// The hit test, and the nine client and the nine non-client mouse messages.
bool IsMouseMessage(UINT m) {
    return m == WM_NCHITTEST || (m >= WM_MOUSEMOVE && m <= WM_MOUSEMOVE + 9) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCMOUSEMOVE + 9);
}

int MouseMessages(HWND hwnd) {
    int count = 0;
    for (const MSG& m : win16test::Messages(hwnd)) count += IsMouseMessage(m.message) ? 1 : 0;
    return count;
}

// Everything a person does with the mouse on a window: moving over the client
// and the caption, pressing and releasing in both.
void WorkTheMouse(HWND hwnd) {
    win16test::MoveMouse(hwnd, 30, 30);
    win16test::Press(hwnd, 30, 30);
    win16test::MoveMouse(hwnd, 31, 30);
    win16test::Release(hwnd, 31, 30);
    short caption = static_cast<short>(GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
    win16test::ClickWindow(hwnd, 100, caption);
}

TEST_F(InputTest, ADisabledWindowGetsNoMouseInputAndAClickBringsUpTheLastPopup) {
    // A main window, its dialog, and the dialog's message box: each disabled
    // by the one it owns.
    HWND main = Shown("Plain");
    HWND dialog = Shown("Plain", WS_POPUP | WS_CAPTION, main);
    HWND box = Shown("Plain", WS_POPUP | WS_CAPTION, dialog);
    EnableWindow(main, FALSE);
    EnableWindow(dialog, FALSE);
    HWND other = Shown("Plain");
    ASSERT_EQ(GetActiveWindow(), other);
    win16test::ClearMessages();

    WorkTheMouse(main);
    EXPECT_EQ(MouseMessages(main), 0);
    EXPECT_EQ(GetActiveWindow(), box);

    // The same mouse work reaches the window once it is enabled again.
    EnableWindow(main, TRUE);
    WorkTheMouse(main);
    EXPECT_EQ(win16test::MessageCount(main, WM_MOUSEMOVE), 2);
    EXPECT_EQ(win16test::MessageCount(main, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(win16test::MessageCount(main, WM_LBUTTONUP), 1);
    EXPECT_GE(win16test::MessageCount(main, WM_NCLBUTTONDOWN), 1);
}

// Disabling a window cancels its mode, the capture with it (DefWindowProc's
// WM_CANCELMODE); the button released over it is up for every window after.
TEST_F(InputTest, AButtonReleasedOverAWindowDisabledDuringThePressIsUp) {
    for (const char* cls : {"Plain", "Capturing"}) {
        SCOPED_TRACE(cls);
        HWND pressed = Shown(cls);
        HWND other = Shown("Plain");
        win16test::Press(pressed, 30, 30);
        ASSERT_EQ(win16test::MessageCount(pressed, WM_LBUTTONDOWN), 1);
        win16test::ClearMessages();
        EnableWindow(pressed, FALSE);
        EXPECT_EQ(win16test::MessageCount(pressed, WM_CANCELMODE), 1);
        EXPECT_EQ((WORD)GetCapture(), 0);
        win16test::Release(pressed, 30, 30);
        EXPECT_EQ(MouseMessages(pressed), 0);

        win16test::MoveMouse(other, 20, 20);
        std::vector<MSG> moves;
        for (const MSG& m : win16test::Messages(other))
            if (m.message == WM_MOUSEMOVE) moves.push_back(m);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].wParam & MK_LBUTTON, 0) << "the button is still down";
        DestroyWindow(pressed);
        DestroyWindow(other);
    }
}

// Two clicks: on a class with or without CS_DBLCLKS, some time apart, some
// pixels apart.
struct ClickPair {
    const char* name;
    bool classDouble;
    DWORD gapMs;
    short dx;
    bool isDouble;
};

void PrintTo(const ClickPair& c, std::ostream* os) { *os << c.name; }

const ClickPair kClickPairs[] = {
    {"at_once", true, 0, 0, true},
    {"quick", true, 200, 0, true},
    {"slow", true, 1000, 0, false},
    {"apart", true, 0, 20, false},
    {"class_without_double_clicks", false, 0, 0, false},
};

class DoubleClickTest : public InputTest, public ::testing::WithParamInterface<ClickPair> {};

TEST_P(DoubleClickTest, IsADoubleClickOnlyWhenQuickCloseAndWanted) {
    const ClickPair& c = GetParam();
    HWND hwnd = Shown(c.classDouble ? "Double" : "Plain");
    // An earlier click at the same place, long ago: it must not pair up.
    win16test::Click(hwnd, 30, 30);
    win16test::MoveClock(5000);
    win16test::ClearMessages();

    win16test::Click(hwnd, 30, 30);
    win16test::MoveClock(c.gapMs);
    win16test::Click(hwnd, static_cast<short>(30 + c.dx), 30);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_LBUTTONDBLCLK), c.isDouble ? 1 : 0);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_LBUTTONDOWN), c.isDouble ? 1 : 2);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_LBUTTONUP), 2);

    // A third quick click starts a new pair.
    win16test::ClearMessages();
    win16test::Click(hwnd, static_cast<short>(30 + c.dx), 30);
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_LBUTTONDBLCLK), c.isDouble ? 0 : (c.classDouble ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Pairs, DoubleClickTest, ::testing::ValuesIn(kClickPairs),
                         [](const ::testing::TestParamInfo<ClickPair>& info) { return info.param.name; });

// A key message's lParam: a repeat count of 1, bit 29 while Alt is down,
// bits 30 and 31 for a release.
TEST_F(InputTest, AKeysLParamSaysWhetherAltIsDownAndWhetherItWasReleased) {
    HWND hwnd = Shown("Plain");
    SetFocus(hwnd);
    struct Case {
        UINT vk;
        bool alt;
        UINT down, up;
        DWORD downParam, upParam;
    } cases[] = {
        {'A', false, WM_KEYDOWN, WM_KEYUP, 0x00000001, 0xC0000001},
        {'A', true, WM_SYSKEYDOWN, WM_SYSKEYUP, 0x20000001, 0xE0000001},
        {VK_F10, false, WM_SYSKEYDOWN, WM_SYSKEYUP, 0x00000001, 0xC0000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        win16test::ClearMessages();
        win16test::Key(hwnd, c.vk, c.alt);
        std::vector<MSG> keys;
        for (const MSG& m : win16test::Messages(hwnd))
            if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP && m.wParam == c.vk) keys.push_back(m);
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].message, c.down);
        EXPECT_EQ(static_cast<DWORD>(keys[0].lParam), c.downParam);
        EXPECT_EQ(keys[1].message, c.up);
        EXPECT_EQ(static_cast<DWORD>(keys[1].lParam), c.upParam);
    }
    DestroyWindow(hwnd);
}

TEST_F(InputTest, TheProceduresHitTestDecidesWhatAClientPointIs) {
    RECT before, after;
    for (const char* cls : {"Plain", "CaptionEverywhere"}) {
        SCOPED_TRACE(cls);
        HWND hwnd = Shown(cls);
        win16test::ClearMessages();
        GetWindowRect(hwnd, &before);
        win16test::Drag(hwnd, 50, 50, 90, 70);
        GetWindowRect(hwnd, &after);
        bool caption = cls[0] == 'C';
        EXPECT_EQ(after.left - before.left, caption ? 40 : 0);
        EXPECT_EQ(after.top - before.top, caption ? 20 : 0);
        EXPECT_EQ(win16test::MessageCount(hwnd, WM_LBUTTONDOWN), caption ? 0 : 1);
        int captionPresses = 0;
        for (const MSG& m : win16test::Messages(hwnd))
            captionPresses += m.message == WM_NCLBUTTONDOWN && m.wParam == HTCAPTION ? 1 : 0;
        EXPECT_EQ(captionPresses, caption ? 1 : 0);
        DestroyWindow(hwnd);
    }
}

// Points of an overlapped window, from its top-left corner, and what
// DefWindowProc makes of them.
struct HitCase {
    const char* name;
    short (*x)(short width);
    short (*y)(short height);
    short hit;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

short Frame() { return GetSystemMetrics(SM_CXFRAME); }
short Box() { return GetSystemMetrics(SM_CXSIZE); }
short CaptionRow(short) { return static_cast<short>(Frame() + GetSystemMetrics(SM_CYCAPTION) / 2); }
short Middle(short extent) { return static_cast<short>(extent / 2); }

const HitCase kHits[] = {
    {"system_menu_box", [](short) { return static_cast<short>(Frame() + Box() / 2); }, CaptionRow, HTSYSMENU},
    {"caption", Middle, CaptionRow, HTCAPTION},
    {"maximize_box", [](short w) { return static_cast<short>(w - Frame() - Box() / 2); }, CaptionRow, HTMAXBUTTON},
    {"minimize_box", [](short w) { return static_cast<short>(w - Frame() - Box() - Box() / 2); }, CaptionRow,
     HTMINBUTTON},
    {"client", Middle, Middle, HTCLIENT},
    {"left_edge", [](short) { return static_cast<short>(0); }, Middle, HTLEFT},
    {"right_edge", [](short w) { return static_cast<short>(w - 1); }, Middle, HTRIGHT},
    {"bottom_edge", Middle, [](short h) { return static_cast<short>(h - 1); }, HTBOTTOM},
    {"top_left_corner", [](short) { return static_cast<short>(0); }, [](short) { return static_cast<short>(0); },
     HTTOPLEFT},
    {"bottom_right_corner", [](short w) { return static_cast<short>(w - 1); },
     [](short h) { return static_cast<short>(h - 1); }, HTBOTTOMRIGHT},
    {"outside", [](short w) { return w; }, Middle, HTNOWHERE},
};

class HitTest : public InputTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, DefWindowProcNamesThePartUnderThePoint) {
    const HitCase& c = GetParam();
    HWND hwnd = Shown("Plain");
    RECT r;
    GetWindowRect(hwnd, &r);
    short x = static_cast<short>(r.left + c.x(static_cast<short>(r.right - r.left)));
    short y = static_cast<short>(r.top + c.y(static_cast<short>(r.bottom - r.top)));
    EXPECT_EQ(static_cast<short>(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(x, y))), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Parts, HitTest, ::testing::ValuesIn(kHits),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

}  // namespace
