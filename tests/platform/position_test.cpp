// Where ShowWindow and SetWindowPos put windows: minimised, maximised,
// restored, and in the topmost band with the windows they own.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "support/xprop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Shows, hides, sizes and raises windows and checks their place, activation, Z order and the state
// X reports for them. SizedProc is the procedure behind them: it counts WM_GETMINMAXINFO, replies
// from answer when answerSizes is set, and logs each WM_SIZE. A test steers it and reads it back
// through these globals; SetUp resets them except answer, which has no effect while answerSizes is
// false. Tests pump messages before they look at X, where the window manager acts in its own time.
MINMAXINFO answer;                  // what WM_GETMINMAXINFO sets, when asked
bool answerSizes = false;
std::vector<WPARAM> sizeTypes;      // wParam of each WM_SIZE, in order
int minMaxAsked = 0;

LRESULT CALLBACK SizedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETMINMAXINFO) {
        ++minMaxAsked;
        LPMINMAXINFO info = LPARAM_FARPTR(LPMINMAXINFO, lParam);
        // Only the maximised size and place are replaced, and the other fields keep what the
        // sender put there. With answerSizes false the structure goes back as it came.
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
        ASSERT_TRUE(RegisterTestClass("Sized", SizedProc));
    }

    // The styles passed here lack WS_VISIBLE, so a window starts hidden and the test shows it. The
    // place 40, 40 and the width 200 are what the maximising test expects to get back after a
    // restore.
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

TEST_F(PositionTest, MaximisingTakesTheSizeAndPlaceTheWindowAsksFor) {
    HWND hwnd = Make();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    answer.ptMaxSize = POINT{400, 300};
    answer.ptMaxPosition = POINT{10, 20};
    answerSizes = true;
    // Making and showing the window may already have asked for limits and sent WM_SIZE, so both
    // records start again just before the call under test.
    minMaxAsked = 0;
    sizeTypes.clear();

    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(minMaxAsked, 1);
    EXPECT_TRUE(IsZoomed(hwnd));
    RECT r = WindowRect(hwnd);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    // The edges are place plus size: 10 + 400 = 410 and 20 + 300 = 320.
    EXPECT_EQ(r.right, 410);
    EXPECT_EQ(r.bottom, 320);

    ShowWindow(hwnd, SW_MINIMIZE);
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(hwnd)) << "minimised from maximised, it comes back maximised";
    // The first restore only undid the minimising; this second one goes from maximised back to the
    // normal rectangle.
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(hwnd));
    r = WindowRect(hwnd);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.right - r.left, 200);
    // One entry for each of the four ShowWindow calls since the log was cleared, so a doubled or
    // lost WM_SIZE fails too.
    EXPECT_EQ(sizeTypes, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED}));

    // Maximised again from an icon, or from hidden.
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    ShowWindow(hwnd, SW_MINIMIZE);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_TRUE(IsZoomed(hwnd));
    ShowWindow(hwnd, SW_HIDE);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

// Windows 3.1's three ways to minimise, on a window shown or hidden, with
// another window active or not.
TEST_F(PositionTest, MinimisingShowsAnIconAndMovesActivationAsTheCommandSays) {
    enum Who { Other, Target };
    struct Case {
        const char* name;
        short command;
        bool hidden;
        bool targetActive;
        Who activeAfter;
    } cases[] = {
        {"SW_MINIMIZE activates the next window", SW_MINIMIZE, false, true, Other},
        {"SW_SHOWMINIMIZED keeps the window active", SW_SHOWMINIMIZED, false, true, Target},
        {"SW_SHOWMINNOACTIVE leaves the active window", SW_SHOWMINNOACTIVE, false, false, Other},
        {"SW_SHOWMINNOACTIVE shows a hidden window as an icon", SW_SHOWMINNOACTIVE, true, false, Other},
        {"SW_MINIMIZE shows a hidden window as an icon", SW_MINIMIZE, true, false, Other},
        {"SW_SHOWMINIMIZED activates a hidden window", SW_SHOWMINIMIZED, true, false, Target},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND other = Make();
        HWND target = Make();
        ShowWindow(other, SW_SHOWNORMAL);
        if (!c.hidden) ShowWindow(target, SW_SHOWNORMAL);
        // Showing a window can itself move activation, so the starting state is set outright,
        // whichever window was shown last.
        SetActiveWindow(c.targetActive ? target : other);
        win16test::PumpUntilIdle();

        // ShowWindow returns whether the window was visible before the call, not whether it
        // succeeded, so the rows with a hidden target expect 0.
        EXPECT_EQ(ShowWindow(target, c.command), !c.hidden);
        win16test::PumpUntilIdle();
        EXPECT_TRUE(IsIconic(target));
        EXPECT_TRUE(IsWindowVisible(target));
        EXPECT_EQ(GetActiveWindow(), c.activeAfter == Target ? target : other);
        EXPECT_NE(GetFocus(), target) << "a minimised window holds no focus";
        EXPECT_TRUE(XpropSoon(target, "WM_STATE", "Iconic", true)) << "the X window is an icon, not shown";
        DestroyWindow(target);
        DestroyWindow(other);
    }
}

// The chain is two deep, box owned by dialog and dialog by owner, so a change to owner has to pass
// through one owned window to reach the next. The window other stands outside the group for
// comparison.
TEST_F(PositionTest, OwnedWindowsEnterAndLeaveTheTopmostBandWithTheirOwner) {
    HWND owner = Make();
    HWND dialog = Make(WS_POPUP | WS_CAPTION, owner);
    HWND box = Make(WS_POPUP | WS_CAPTION, dialog);
    HWND other = Make();
    for (HWND hwnd : {owner, dialog, box, other}) ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    using Z = std::vector<HWND>;

    // SWP_NOSIZE and SWP_NOMOVE make the four zeros count for nothing: only the Z order changes.
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // This raises other only to the top of the ordinary windows, so it still ends below the three
    // topmost ones. The lists run from top to bottom.
    BringWindowToTop(other);
    EXPECT_EQ(win16test::ZOrder(), (Z{box, dialog, owner, other}));
    for (HWND hwnd : {owner, dialog, box}) EXPECT_TRUE(win16test::IsTopmost(hwnd));
    EXPECT_TRUE(XpropSoon(dialog, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", true));

    SetWindowPos(owner, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    for (HWND hwnd : {owner, dialog, box}) EXPECT_FALSE(win16test::IsTopmost(hwnd));
    EXPECT_EQ(win16test::ZOrder(), (Z{box, dialog, owner, other})) << "the owner's group stays together";
    // With the topmost band empty the same call now puts other above the whole group.
    BringWindowToTop(other);
    EXPECT_EQ(win16test::ZOrder(), (Z{other, box, dialog, owner}));
    EXPECT_TRUE(XpropSoon(dialog, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", false));
}

TEST_F(PositionTest, RestoringRepaintsTheWholeWindow) {
    for (short from : {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED}) {
        SCOPED_TRACE(from == SW_SHOWMINIMIZED ? "from minimised" : "from maximised");
        HWND hwnd = Make();
        ShowWindow(hwnd, from);
        win16test::PumpUntilIdle();
        // The pump before this has dealt with the painting of the earlier state, so what is found
        // below comes from the restore.
        win16test::ClearMessages();
        ShowWindow(hwnd, SW_RESTORE);
        RECT update;
        // Read before messages are pumped, because handling WM_PAINT validates the area and would
        // leave nothing to measure. FALSE asks for no erasing.
        EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
        RECT client;
        GetClientRect(hwnd, &client);
        EXPECT_EQ(update.left, 0);
        EXPECT_EQ(update.top, 0);
        EXPECT_EQ(update.right, client.right);
        EXPECT_EQ(update.bottom, client.bottom);
        win16test::PumpUntilIdle();
        // (The manager's late answer to the size may bring another.)
        EXPECT_GE(win16test::MessageCount(hwnd, WM_PAINT), 1);
        DestroyWindow(hwnd);
    }
}

// Children are searched from the top of their Z order: of two with one id,
// GetDlgItem finds the first made until SetWindowPos raises the other.
TEST_F(PositionTest, AChildRaisedToTheTopIsTheOneGetDlgItemFinds) {
    HWND parent = Make();
    HWND first = CreateWindow("Sized", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent, HMENU(7), HINSTANCE(), nullptr);
    HWND second = CreateWindow("Sized", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, HMENU(7), HINSTANCE(), nullptr);
    EXPECT_EQ(GetDlgItem(parent, 7), first);
    SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetDlgItem(parent, 7), second);
    // Destroying the parent destroys both children with it.
    DestroyWindow(parent);
}

TEST_F(PositionTest, SetWindowPosShowsHidesAndPlacesAtTheBottom) {
    HWND a = Make(), b = Make(), c = Make();
    for (HWND hwnd : {a, b, c}) ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    using Z = std::vector<HWND>;
    // The checks below build on this order, so the test stops if it is wrong: each window shown
    // goes on top, and c was shown last.
    ASSERT_EQ(win16test::ZOrder(), (Z{c, b, a}));
    const UINT keep = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, keep);
    EXPECT_EQ(win16test::ZOrder(), (Z{b, a, c}));

    // Taken while b is shown, so the check after hiding looks at the same X window. The wait
    // further down asks for the id afresh.
    unsigned long id = win16test::NativeWindowId(b);
    // HWND() has the value of HWND_TOP, but SWP_NOZORDER makes the call ignore it, so b is hidden
    // without moving in the Z order.
    SetWindowPos(b, HWND(), 0, 0, 0, 0, keep | SWP_NOZORDER | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(b));
    win16test::PumpUntilIdle();
    EXPECT_NE(MapState(id), "IsViewable") << "a hidden window leaves the screen";
    SetWindowPos(b, HWND(), 0, 0, 0, 0, keep | SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(b));
    std::string state;
    // Waits at most 100 rounds of 20 ms, about two seconds besides the pumping. The assignment
    // inside the condition leaves the last state seen for the check after the loop.
    for (int i = 0; i < 100 && (state = MapState(win16test::NativeWindowId(b))) != "IsViewable"; ++i) {
        win16test::PumpUntilIdle();  // the manager maps it in its own time
        usleep(20000);
    }
    EXPECT_EQ(state, "IsViewable");
}

// SetWindowWord can make two windows own each other: raising either, or
// taking it into the topmost band and out, still ends, each window once.
TEST_F(PositionTest, OwnersInALoopAreRaisedAndMadeTopmostOnce) {
    HWND first = Make();
    HWND second = Make(WS_POPUP | WS_CAPTION, first);
    // Closes the loop: second was made with first as its owner, and now first has second. A walk
    // from owner to owner that did not notice where it had been would go round without end.
    SetWindowWord(first, GWW_HWNDPARENT, (WORD)second);
    for (HWND hwnd : {first, second}) ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();

    BringWindowToTop(first);
    SetWindowPos(second, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    for (HWND hwnd : {first, second}) EXPECT_TRUE(win16test::IsTopmost(hwnd));
    SetWindowPos(first, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    std::vector<HWND> z = win16test::ZOrder();
    EXPECT_EQ(z.size(), 2u);
    for (HWND hwnd : {first, second}) EXPECT_EQ(std::count(z.begin(), z.end(), hwnd), 1);
    // Leaves first without an owner, so the loop does not outlast the test.
    SetWindowWord(first, GWW_HWNDPARENT, 0);
}

}  // namespace
