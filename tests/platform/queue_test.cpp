// The queue: what GetMessage and PeekMessage take under a filter, the quit
// message, timers with procedures, and a message sent from inside a procedure.
#include "testing.h"
#include "win16.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Fixture for the tests that run on the manual clock: time stands still until a test moves it, so
// a timer falls due at an exact, repeatable moment.
class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any window or timer exists, so that periods set later are measured on the
        // manual clock.
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Plain"));
    }

    static HWND Make() {
        HWND hwnd = CreateWindow("Plain", "Queue", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        // EXPECT rather than ASSERT: a failed ASSERT returns without a value, which does not
        // compile in a function that returns a handle.
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }
};

// ---- Filters ----------------------------------------------------------------

// The queue holds, in this order: WM_USER + 1 posted to the first window,
// WM_USER + 5 posted to the second, a paint of the first and a due timer of
// the first.
struct FilterCase {
    // Becomes the last part of the test's name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P, so it must be unique in the table and hold just letters, digits
    // and underscores.
    const char* name;
    bool onlySecond;   // the window filter is the second window
    // Both ends are included. 0, 0 means no range at all, whereas 0 with a non-zero last is a real
    // range starting at 0.
    UINT first, last;
    UINT expected;     // 0: nothing matches
};

// WM_PAINT is 0x000F, WM_TIMER 0x0113 and WM_USER 0x0400. So "up_to_paint" covers 0 to 0x000F and
// passes over both posted messages to reach the paint, while "below_paint" stops at 0x000E and
// finds nothing. In "window" the first window's WM_USER + 1 is older but is skipped, giving
// WM_USER + 5.
const FilterCase kFilters[] = {
    {"everything", false, 0, 0, WM_USER + 1},
    {"range_of_posted", false, WM_USER + 2, WM_USER + 9, WM_USER + 5},
    {"window", true, 0, 0, WM_USER + 5},
    {"below_paint", false, 0, WM_PAINT - 1, 0},
    {"paint_only", false, WM_PAINT, WM_PAINT, WM_PAINT},
    {"up_to_paint", false, 0, WM_PAINT, WM_PAINT},
    {"timer_only", false, WM_TIMER, WM_TIMER, WM_TIMER},
    {"paint_to_timer_excluded", false, WM_PAINT + 1, WM_TIMER - 1, 0},
    {"timer_of_other_window", true, WM_TIMER, WM_TIMER, 0},
    {"paint_of_other_window", true, WM_PAINT, WM_PAINT, 0},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FilterCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class QueueFilterTest : public QueueTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(QueueFilterTest, PeekAndGetTakeOnlyWhatTheFilterLetsThrough) {
    const FilterCase& c = GetParam();
    HWND one = Make(), two = Make();
    ShowWindow(one, SW_SHOWNORMAL);
    ASSERT_NE(SetTimer(one, 9, 100, nullptr), 0);
    // Drains what creating and showing the windows left behind, including the first paint. The
    // posts, the invalidation and the clock move must follow it, or the pump would consume them
    // too.
    win16test::PumpUntilIdle();
    PostMessage(one, WM_USER + 1, 0, 0);
    PostMessage(two, WM_USER + 5, 0, 0);
    InvalidateRect(one, nullptr, TRUE);
    // MoveClock makes the timer due but dispatches nothing, so the tick is still there for the
    // calls below to find.
    win16test::MoveClock(100);

    HWND filter = c.onlySecond ? two : HWND();
    MSG msg = {};
    // The empty cases stay with PeekMessage. GetMessage would have nothing to return and would
    // wait, which under test ends the whole process.
    if (!c.expected) {
        EXPECT_FALSE(PeekMessage(&msg, filter, c.first, c.last, PM_NOREMOVE)) << "took " << msg.message;
        EXPECT_FALSE(PeekMessage(&msg, filter, c.first, c.last, PM_REMOVE)) << "took " << msg.message;
        return;
    }
    // Looking leaves the message where it is, timers included.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PeekMessage(&msg, filter, c.first, c.last, PM_NOREMOVE));
        EXPECT_EQ(msg.message, c.expected);
    }
    ASSERT_TRUE(GetMessage(&msg, filter, c.first, c.last));
    EXPECT_EQ(msg.message, c.expected);
    // WM_USER + 5 is the one message set up for the second window; the other expected values
    // belong to the first.
    EXPECT_EQ(msg.hwnd, c.expected == WM_USER + 5 ? two : one);
    if (c.expected == WM_TIMER) {
        EXPECT_EQ(msg.wParam, 9);
        // Taken, the timer is not due again until its next period.
        EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
        // The first tick came at 100 and was taken there, so the next is due at 200.
        win16test::MoveClock(100);
        EXPECT_TRUE(PeekMessage(&msg, HWND(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, QueueFilterTest, ::testing::ValuesIn(kFilters),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// Under a window filter, that window's paint comes even while another
// window, above it, waits for one too.
TEST_F(QueueTest, AWindowFilterTakesThatWindowsPaintWhateverWaitsAboveIt) {
    // The later window is created and shown last, which puts it above the earlier one.
    HWND lower = Make(), upper = Make();
    for (HWND hwnd : {lower, upper}) ShowWindow(hwnd, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    for (HWND hwnd : {lower, upper}) InvalidateRect(hwnd, nullptr, TRUE);
    MSG msg = {};
    for (HWND filter : {lower, upper}) {
        ASSERT_TRUE(PeekMessage(&msg, filter, WM_PAINT, WM_PAINT, PM_NOREMOVE));
        EXPECT_EQ(msg.hwnd, filter);
    }
    // Getting a WM_PAINT does not use it up. It goes once the window has painted, so the
    // DispatchMessage below has to come before the check that nothing is left.
    ASSERT_TRUE(GetMessage(&msg, lower, 0, 0));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, lower);
    DispatchMessage(&msg);
    EXPECT_FALSE(PeekMessage(&msg, lower, 0, 0, PM_NOREMOVE)) << "painted, it has nothing left";
    EXPECT_TRUE(PeekMessage(&msg, upper, 0, 0, PM_NOREMOVE));
}

// ---- The quit message -------------------------------------------------------

TEST_F(QueueTest, QuitComesAfterPostedMessagesBeforePaintsAndTimersAndEndsGetMessage) {
    HWND hwnd = Make();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetTimer(hwnd, 1, 100, nullptr);
    win16test::PumpUntilIdle();
    InvalidateRect(hwnd, nullptr, TRUE);
    win16test::MoveClock(100);
    PostMessage(hwnd, WM_USER, 0, 0);
    PostQuitMessage(7);

    MSG msg = {};
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    // PeekMessage returns TRUE for WM_QUIT like any other message; GetMessage is the one that
    // signals it with FALSE. PM_NOREMOVE keeps the quit for that call.
    ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0)) << "WM_QUIT ends the loop";
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_FALSE(win16test::QuitPosted());
    // The paint and the timer are both waiting by now, so this also shows that a paint goes ahead
    // of a due timer.
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_PAINT) << "taken once, the quit is gone";
}

TEST_F(QueueTest, PumpingUntilIdleLeavesTheQuitForTheProgramsLoop) {
    HWND hwnd = Make();
    // The quit is asked for before the message is posted, yet the message is still dispatched
    // first: the quit waits until no posted message is left, whatever the order of the calls.
    PostQuitMessage(3);
    PostMessage(hwnd, WM_USER, 0, 0);
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_USER), 1) << "messages before the quit are dispatched";
    short code = 0;
    EXPECT_TRUE(win16test::QuitPosted(&code));
    EXPECT_EQ(code, 3);
    MSG msg = {};
    EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.wParam, 3);
}

// Under test a loop with nothing to do ends the test, saying so, instead of
// waiting for ever.
TEST_F(QueueTest, ALoopWithNothingToDoEndsTheTestInsteadOfWaiting) {
    HWND hwnd = Make();
    // EXPECT_EXIT runs the block in a child process, so the exit does not take the other tests
    // with it. If the alarm fires instead, the child dies from a signal and not with code 3, and
    // the check fails.
    EXPECT_EXIT(
        {
            alarm(5);  // a wait fails at once rather than at the test's timeout
            MSG msg;
            GetMessage(&msg, HWND(), 0, 0);
        },
        ::testing::ExitedWithCode(3), "GetMessage waited");
    // The same for a loop the program does not write itself: with boxes shown, MessageBox runs its
    // own modal loop, and no one is there to answer it.
    EXPECT_EXIT(
        {
            alarm(5);
            win16test::ShowMessageBoxes(true);
            MessageBox(hwnd, "Nothing", "Queue", MB_OK);
        },
        ::testing::ExitedWithCode(3), "a modal loop went idle");
}

// ---- Timer procedures -------------------------------------------------------

struct TimerCall {
    // Null for a timer set without a window.
    HWND hwnd;
    UINT message, id;
    DWORD time;
};
// Global because a timer procedure gets no pointer to the test's own data. Tests that use it clear
// it first, since calls from an earlier test would remain.
std::vector<TimerCall> timerCalls;

void CALLBACK RecordingTimerProc(HWND hwnd, UINT message, UINT id, DWORD time) {
    timerCalls.push_back(TimerCall{hwnd, message, id, time});
}

// The parameter tells whether the timer belongs to a window (true) or to none (false).
class TimerProcTest : public QueueTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TimerProcTest, TheProcedureGetsEveryTickInsteadOfTheWindow) {
    bool withWindow = GetParam();
    timerCalls.clear();
    HWND window = Make();
    HWND owner = withWindow ? window : HWND();
    // Without a window the id passed in is ignored and a new one is returned, so the returned id
    // is the one to compare and to kill. With a window, 5 is kept.
    UINT id = SetTimer(owner, withWindow ? 5 : 0, 100, RecordingTimerProc);
    ASSERT_NE(id, 0);
    if (withWindow) {
        EXPECT_EQ(id, 5);
    }

    // Unlike MoveClock, AdvanceClock also delivers the ticks that fall due on the way. 99 is one
    // short of the period, so the next step of 1 lands exactly on the first tick.
    win16test::AdvanceClock(99);
    EXPECT_TRUE(timerCalls.empty());
    win16test::AdvanceClock(1);
    ASSERT_EQ(timerCalls.size(), 1u);
    EXPECT_EQ(timerCalls[0].hwnd, owner);
    EXPECT_EQ(timerCalls[0].message, WM_TIMER);
    EXPECT_EQ(timerCalls[0].id, id);
    EXPECT_EQ(timerCalls[0].time, win16test::Now());
    // Passes 200 and 300 in a single step. Both ticks must arrive and not merge into one, which
    // makes three calls in all.
    win16test::AdvanceClock(200);
    EXPECT_EQ(timerCalls.size(), 3u);
    EXPECT_EQ(win16test::MessageCount(window, WM_TIMER), 0) << "the procedure, not the window, gets the tick";

    EXPECT_TRUE(KillTimer(owner, id));
    win16test::AdvanceClock(500);
    EXPECT_EQ(timerCalls.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Owners, TimerProcTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "window" : "no_window");
                         });

TEST_F(QueueTest, TheTimersOfADestroyedWindowStop) {
    timerCalls.clear();
    HWND window = Make();
    ASSERT_NE(SetTimer(window, 1, 100, nullptr), 0);
    ASSERT_NE(SetTimer(window, 2, 100, RecordingTimerProc), 0);
    DestroyWindow(window);
    // MoveClock dispatches nothing, so a surviving timer would show up in the peek below before
    // the pump could take it.
    win16test::MoveClock(500);
    MSG msg = {};
    EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "timer " << msg.wParam;
    win16test::PumpUntilIdle();
    EXPECT_TRUE(timerCalls.empty());
    // FALSE because destroying the window already removed both timers.
    EXPECT_FALSE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 2));
}

// WM_TIMER names its procedure in lParam; another message whose lParam has
// the same value is the window's, as a mouse move to the point that spells it.
TEST_F(QueueTest, OnlyWmTimerGoesToATimerProcedure) {
    timerCalls.clear();
    HWND window = Make();
    ShowWindow(window, SW_SHOWNORMAL);
    UINT id = SetTimer(window, 3, 100, RecordingTimerProc);
    ASSERT_NE(id, 0);
    win16test::PumpUntilIdle();
    win16test::MoveClock(100);
    MSG tick = {};
    // Takes the tick out of the queue but keeps a copy, which supplies the lParam for the
    // imitations below and is dispatched at the end.
    ASSERT_TRUE(PeekMessage(&tick, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    ASSERT_NE(tick.lParam, 0);
    KillTimer(window, id);
    // A mouse message packs x in the low word of lParam and y in the high word, both signed. An
    // lParam of 0x00020003 would be the point 3, 2, and moving the mouse there yields the same
    // lParam again.
    short x = (short)LOWORD(tick.lParam), y = (short)HIWORD(tick.lParam);
    RECT client;
    GetClientRect(window, &client);
    ASSERT_TRUE(x < client.right && y < client.bottom) << "the procedure's number is no point of the window";

    // Forgets the messages counted so far, so that the counts of 1 below are those of the move and
    // the post alone.
    win16test::ClearMessages();
    win16test::MoveMouse(window, x, y);
    PostMessage(window, WM_USER, 0, tick.lParam);
    win16test::PumpUntilIdle();
    EXPECT_TRUE(timerCalls.empty());
    EXPECT_EQ(win16test::MessageCount(window, WM_MOUSEMOVE), 1);
    EXPECT_EQ(win16test::MessageCount(window, WM_USER), 1);

    // The tick itself still reaches the procedure.
    DispatchMessage(&tick);
    // The timer was killed before this dispatch; the copied message still names the procedure in
    // its lParam, and that is enough.
    ASSERT_EQ(timerCalls.size(), 1u);
    EXPECT_EQ(timerCalls[0].id, id);
}

TEST_F(QueueTest, EachTimerWithoutAWindowHasAnIdOfItsOwn) {
    timerCalls.clear();
    UINT first = SetTimer(HWND(), 0, 100, RecordingTimerProc);
    // Passes the first timer's id on purpose: without a window it must not replace that timer but
    // get a new id.
    UINT second = SetTimer(HWND(), first, 250, RecordingTimerProc);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    win16test::AdvanceClock(250);
    std::vector<UINT> ids;
    for (const TimerCall& call : timerCalls) ids.push_back(call.id);
    // Within 250 the first timer ticks at 100 and 200 and the second at 250, hence two of the
    // first and then one of the second.
    EXPECT_EQ(ids, (std::vector<UINT>{first, first, second}));
}

// Outside the tests' manual clock, GetMessage waits on the window system and
// the real clock: every tick still comes, each once.
int realTicks = 0;

LRESULT CALLBACK TickingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The test on the message comes first, so other messages do not raise the count. Equality with
    // 5 posts the quit once, and as a quit goes ahead of timers, the loop ends before a sixth
    // tick.
    if (msg == WM_TIMER && ++realTicks == 5) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A plain TEST, because the QueueTest fixture would switch to the manual clock.
TEST(QueueOnTheRealClock, TimersTickInTheProgramsOwnLoop) {
    alarm(10);  // ticks lost would leave GetMessage waiting for ever
    ASSERT_TRUE(RegisterTestClass("Ticking", TickingProc));
    HWND hwnd = CreateWindow("Ticking", "", WS_OVERLAPPED, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(), nullptr);
    ASSERT_NE((WORD)hwnd, 0);
    ASSERT_NE(SetTimer(hwnd, 1, 20, nullptr), 0);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
    // Cancels the alarm, which would otherwise kill the process during a later test.
    alarm(0);
    EXPECT_EQ(realTicks, 5);
}

// ---- Sending from inside a procedure ----------------------------------------

std::vector<std::string> sendLog;

// On WM_USER, asks the window in wParam and answers one more than it did.
LRESULT CALLBACK AskingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) {
        sendLog.push_back("ask");
        // SendMessage runs the other window's procedure to its end before returning, so the log
        // entry below has the answer. This window's handle for the question travels in wParam.
        LRESULT answer = SendMessage((HWND)wParam, WM_USER + 1, 0, lParam + 1);
        sendLog.push_back("answered " + std::to_string(answer));
        return answer + 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK AnsweringProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 1) {
        sendLog.push_back("answer " + std::to_string(lParam));
        return lParam * 10;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(QueueTest, AMessageSentFromInsideAProcedureIsAnsweredBeforeItReturns) {
    ASSERT_TRUE(RegisterTestClass("Asking", AskingProc));
    ASSERT_TRUE(RegisterTestClass("Answering", AnsweringProc));
    HWND asking = CreateWindow("Asking", "", WS_OVERLAPPED, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(), nullptr);
    HWND answering = CreateWindow("Answering", "", WS_OVERLAPPED, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(), nullptr);
    ASSERT_NE((WORD)asking, 0);
    ASSERT_NE((WORD)answering, 0);
    sendLog.clear();

    // 4 goes in, 5 is passed on, 5 * 10 = 50 comes back, and one more makes 51.
    EXPECT_EQ(SendMessage(asking, WM_USER, (WPARAM)answering, 4), 51);
    EXPECT_EQ(sendLog, (std::vector<std::string>{"ask", "answer 5", "answered 50"}));
    EXPECT_EQ(win16test::MessageCount(answering, WM_USER + 1), 1);
    EXPECT_EQ(win16test::MessageCount(asking, WM_USER + 1), 0);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_USER, WM_USER + 1, PM_NOREMOVE)) << "sent, not posted";
}

}  // namespace
