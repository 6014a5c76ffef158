// A window's life: what creation sends and in which order, destroying owned
// windows, and device contexts that outlive their window.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Every message any window of the class received, in the order received.
std::vector<std::pair<HWND, UINT>> received;
// While set, WM_NCCREATE answers FALSE, which ends creation before WM_CREATE is sent.
bool refuseNcCreate = false;
bool refuseCreate = false;  // WM_CREATE answers -1
// A zero x means that the default limits stand.
POINT maxTrack = {0, 0};  // answered to WM_GETMINMAXINFO when set
// Each WM_NCCALCSIZE from a window of this class overwrites it, so it has to be read before
// another window is made or resized.
RECT calculated;          // DefWindowProc's answer to WM_NCCALCSIZE

// Messages are logged before they are handled, so one sent from inside DefWindowProc comes after
// the message that caused it. Refusals return without the default handling. The two structure
// messages are treated after it: the size limit has to replace the default one, and the rectangle
// becomes the client area through that handling.
LRESULT CALLBACK LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    received.emplace_back(hwnd, msg);
    if (msg == WM_NCCREATE && refuseNcCreate) return FALSE;
    if (msg == WM_CREATE && refuseCreate) return -1;
    LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg == WM_GETMINMAXINFO && maxTrack.x) LPARAM_FARPTR(LPMINMAXINFO, lParam)->ptMaxTrackSize = maxTrack;
    if (msg == WM_NCCALCSIZE) calculated = *LPARAM_FARPTR(RECT*, lParam);
    return result;
}

class LifetimeTest : public ::testing::Test {
protected:
    // The log and the switches are globals that outlive a test, so what one test left set would
    // otherwise change how windows are made in the next.
    void SetUp() override {
        win16test::UseManualClock();
        received.clear();
        refuseNcCreate = false;
        refuseCreate = false;
        maxTrack = POINT{0, 0};
        ASSERT_TRUE(RegisterTestClass("Logging", LoggingProc, 0, WHITE_BRUSH));
    }

    static HWND Make(DWORD style, HWND parent = HWND()) {
        // CreateWindow sends its messages before it returns, so the log already holds them when
        // the caller gets the handle. Tests of limits rely on the 200 by 150 asked for here.
        HWND hwnd = CreateWindow("Logging", "", style, 30, 30, 200, 150, parent, HMENU(), HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }

    // The messages of the window's life that a program may rely on, in order.
    static std::vector<UINT> LifeMessages(HWND hwnd) {
        // Other messages are filtered out, so extra traffic does not break the order checks. The
        // result follows the log, not the order of this list.
        static const UINT kinds[] = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SHOWWINDOW,
                                     WM_NCACTIVATE, WM_ACTIVATE, WM_SIZE, WM_MOVE};
        std::vector<UINT> out;
        for (auto& r : received)
            if (r.first == hwnd && std::find(std::begin(kinds), std::end(kinds), r.second) != std::end(kinds))
                out.push_back(r.second);
        return out;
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
    // A parent given to a WS_POPUP window becomes its owner, so the chain is main, dialog, box.
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, main);
    HWND box = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, dialog);
    // Creation messages are dropped here, leaving the log to the destruction alone.
    received.clear();

    EXPECT_TRUE(DestroyWindow(main));
    for (HWND hwnd : {main, dialog, box}) EXPECT_FALSE(IsWindow(hwnd));
    // The innermost owned window goes first, so an owner still exists while the windows it owns
    // handle their WM_DESTROY.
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
        // The child has WS_VISIBLE but sits in a hidden parent, a different way of having nothing
        // on screen than not being shown itself.
        HWND target = c.child ? Make(WS_CHILD | WS_VISIBLE, top) : top;
        HDC hdc = GetDC(target);
        ASSERT_NE((WORD)hdc, 0);
        // Destroying the top window takes the child with it, so in all three cases the DC's window
        // is gone while the handle is still held.
        DestroyWindow(top);

        RECT r = {0, 0, 50, 50};
        HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
        // Each function reports failure in its own way: 0 for the fills and DrawText, FALSE for
        // the shapes, 0xFFFFFFFF for the pixel calls. The results of MoveTo and InvertRect are not
        // checked; they just have to return.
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
        EXPECT_FALSE(DrawIcon(hdc, 0, 0, LoadIcon(NULL, IDI_HAND)));
        InvertRect(hdc, &r);
        ReleaseDC(target, hdc);
    }
}

TEST_F(LifetimeTest, CreatingAndShowingSendWhatWindowsSendsInItsOrder) {
    using V = std::vector<UINT>;
    // The two lists are kept apart because a visible window gets both in one call, while a hidden
    // one gets the second at its first ShowWindow.
    const V made = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE};
    const V shown = {WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SIZE, WM_MOVE};
    V both = made;
    both.insert(both.end(), shown.begin(), shown.end());

    HWND visible = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(LifeMessages(visible), both);

    HWND hidden = Make(WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(LifeMessages(hidden), made);
    received.clear();
    ShowWindow(hidden, SW_SHOWNORMAL);
    EXPECT_EQ(LifeMessages(hidden), shown);

    // Shown again at the same size and place: nothing new to tell.
    ShowWindow(hidden, SW_HIDE);
    received.clear();
    ShowWindow(hidden, SW_SHOWNORMAL);
    // WM_SIZE and WM_MOVE are missing since the window was told both at its first showing and
    // neither has changed.
    EXPECT_EQ(LifeMessages(hidden), (V{WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE}));

    // A fixed-size popup has no sizes to ask for.
    HWND popup = Make(WS_POPUP | WS_CAPTION);
    EXPECT_EQ(LifeMessages(popup), (V{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
}

TEST_F(LifetimeTest, CreationKeepsToTheSizesTheWindowAllowsAndCanBeRefused) {
    // Both limits are below the 200 by 150 that Make asks for, so the window has to come out at
    // 150 by 120.
    maxTrack = POINT{150, 120};
    HWND small = Make(WS_OVERLAPPEDWINDOW);
    RECT r;
    GetWindowRect(small, &r);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 120);
    POINT origin = {0, 0};
    // The client origin is turned into screen coordinates because the rectangle from WM_NCCALCSIZE
    // is in those too. The client rectangle starts at zero, so its right and bottom are the width
    // and height.
    ClientToScreen(small, &origin);
    RECT client;
    GetClientRect(small, &client);
    EXPECT_EQ(calculated.left, origin.x) << "WM_NCCALCSIZE answers the client area";
    EXPECT_EQ(calculated.top, origin.y);
    EXPECT_EQ(calculated.right - calculated.left, client.right);
    EXPECT_EQ(calculated.bottom - calculated.top, client.bottom);

    refuseNcCreate = true;
    received.clear();
    HWND refused = CreateWindow("Logging", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    EXPECT_EQ((WORD)refused, 0);
    EXPECT_TRUE(Receivers(WM_CREATE).empty());
}

// A window refused by its WM_CREATE is destroyed as Windows destroys any
// window, and nothing of it is left.
TEST_F(LifetimeTest, AWindowWhoseCreateAnswersMinusOneIsDestroyedAndGone) {
    struct Case {
        const char* name;
        bool child;
    } cases[] = {{"top-level", false}, {"child", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND parent = c.child ? Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE) : HWND();
        // Work left over from showing the parent is finished before the snapshots, so that it is
        // not taken for an effect of the refused window.
        win16test::PumpUntilIdle();
        const std::map<std::string, size_t> before = win16test::HandlesAlive();
        const std::vector<HWND> order = win16test::ZOrder();
        received.clear();
        // The switch is on for this one call. Set any earlier, it would refuse the parent as well.
        refuseCreate = true;
        HWND refused = CreateWindow("Logging", "", (c.child ? WS_CHILD : WS_OVERLAPPEDWINDOW) | WS_VISIBLE, 0, 0, 100,
                                    100, parent, HMENU(), HINSTANCE(), nullptr);
        refuseCreate = false;
        EXPECT_EQ((WORD)refused, 0);
        // CreateWindow returned null, so the log is the one place where the destroyed window's
        // handle can still be found.
        std::vector<HWND> made = Receivers(WM_CREATE);
        ASSERT_EQ(made.size(), 1u);
        HWND gone = made[0];
        // Collects what that window received after its WM_CREATE. Anything besides the two
        // destruction messages, such as WM_SHOWWINDOW, would mean that creation went on after the
        // refusal.
        std::vector<UINT> after;
        for (size_t i = 0; i < received.size(); ++i)
            if (received[i].first == gone && received[i].second == WM_CREATE)
                for (size_t j = i + 1; j < received.size(); ++j)
                    if (received[j].first == gone) after.push_back(received[j].second);
        EXPECT_EQ(after, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY})) << "shown or kept after its refusal";
        EXPECT_FALSE(IsWindow(gone));
        // The parent, if there is one, is alive in both snapshots, so any difference comes from
        // the refused window.
        EXPECT_EQ(win16test::HandlesAlive(), before);
        EXPECT_EQ(win16test::ZOrder(), order);
        if (parent) DestroyWindow(parent);
    }
}

}  // namespace
