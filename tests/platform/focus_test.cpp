// The focus moving between windows and their children, and the last active
// popup of an owner.
#include "testing.h"
#include "win16.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives the focus to a control of its own whenever it is activated, as a
// dialog does.
HWND focusOnActivate;

// Returns 0 without going on to DefWindowProc, whose own handling of WM_ACTIVATE would put the
// focus on the window itself and undo the choice. The SetFocus runs inside the activation, so when
// a SetFocus elsewhere causes that activation, this one is nested in it. `focusOnActivate` has to
// be set before the window is first activated.
LRESULT CALLBACK FocusControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        SetFocus(focusOnActivate);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Written from inside WM_DESTROY and read by the test once DestroyWindow has returned. Nothing
// resets it between tests.
HWND lastActiveSeenOnDestroy;
HWND askOnDestroy;

// Asks while the destruction is still under way, a moment the test body cannot reach from outside
// DestroyWindow. `askOnDestroy` must name the owner before a window of this class is destroyed.
LRESULT CALLBACK AskOnDestroyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) lastActiveSeenOnDestroy = GetLastActivePopup(askOnDestroy);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class FocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Plain"));
        ASSERT_TRUE(RegisterTestClass("FocusControl", FocusControlProc));
        ASSERT_TRUE(RegisterTestClass("AskOnDestroy", AskOnDestroyProc));
    }

    // Made without WS_VISIBLE, so nothing is shown or activated until the test calls ShowWindow;
    // the order of those calls decides which window ends up active. A failure is reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    static HWND Top(DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = HWND(), const char* cls = "Plain") {
        HWND hwnd = CreateWindow(cls, "Focus", style, 40, 40, 200, 150, owner, HMENU(), HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }

    // The id also places the child: id 1 is at y 35 and id 2 at y 65, each 20 high, so siblings do
    // not overlap.
    static HWND Child(HWND parent, WORD id) {
        HWND hwnd = CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 5, 5 + 30 * id, 40, 20, parent, (HMENU)id,
                                 HINSTANCE(), nullptr);
        EXPECT_NE((WORD)hwnd, 0);
        return hwnd;
    }
};

// Two top-level windows, A with children a1 and a2, B with child b1; B was
// shown last and is active.
enum Which { A, A1, A2, B, B1, kWindows };
// Indexed by Which, so the two must keep the same order. The names also become part of the test
// names.
const char* const kNames[] = {"A", "a1", "a2", "B", "b1"};

struct FocusMove {
    Which from, to;
};

void PrintTo(const FocusMove& m, std::ostream* os) { *os << kNames[m.from] << " to " << kNames[m.to]; }

class FocusMoveTest : public FocusTest, public ::testing::WithParamInterface<FocusMove> {};

TEST_P(FocusMoveTest, OldFocusIsToldOnceOfTheNewAndTheNewOnceOfTheOld) {
    const FocusMove& move = GetParam();
    HWND w[kWindows];
    w[A] = Top();
    w[A1] = Child(w[A], 1);
    w[A2] = Child(w[A], 2);
    w[B] = Top();
    w[B1] = Child(w[B], 1);
    ShowWindow(w[A], SW_SHOWNORMAL);
    ShowWindow(w[B], SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    // Activates A first when the move starts there, since B was shown last. The messages of this
    // preparation are cleared below, so only the move under test is counted.
    SetFocus(w[move.from]);
    ASSERT_EQ(GetFocus(), w[move.from]);
    win16test::ClearMessages();

    EXPECT_EQ(SetFocus(w[move.to]), w[move.from]) << "SetFocus returns the old focus";
    EXPECT_EQ(GetFocus(), w[move.to]);
    HWND top = (move.to == A || move.to == A1 || move.to == A2) ? w[A] : w[B];
    EXPECT_EQ(GetActiveWindow(), top);
    // Looks at all five windows, not just the two in the move. From b1 to a1 the activation passes
    // from B to A as well, yet neither B nor A may see a focus message: one kill at b1 and one set
    // at a1 is all.
    for (int i = 0; i < kWindows; ++i) {
        SCOPED_TRACE(kNames[i]);
        int kills = 0, sets = 0;
        for (const MSG& m : win16test::Messages(w[i])) {
            if (m.message == WM_KILLFOCUS) {
                ++kills;
                EXPECT_EQ((HWND)m.wParam, w[move.to]);
            }
            if (m.message == WM_SETFOCUS) {
                ++sets;
                EXPECT_EQ((HWND)m.wParam, w[move.from]);
            }
        }
        EXPECT_EQ(kills, i == move.from ? 1 : 0);
        EXPECT_EQ(sets, i == move.to ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, FocusMoveTest,
                         ::testing::Values(FocusMove{A1, A2}, FocusMove{B, A1}, FocusMove{B1, A1},
                                           FocusMove{B1, A}, FocusMove{A1, B1}, FocusMove{A2, B}),
                         [](const ::testing::TestParamInfo<FocusMove>& info) {
                             // Gives names such as a1_to_a2; googletest takes only letters, digits
                             // and underscores here.
                             return std::string(kNames[info.param.from]) + "_to_" + kNames[info.param.to];
                         });

TEST_F(FocusTest, NoFocusLeavesTheOldFocusToldOfNone) {
    HWND a = Top();
    ShowWindow(a, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    ASSERT_EQ(GetFocus(), a);
    win16test::ClearMessages();
    EXPECT_EQ(SetFocus(HWND()), a);
    EXPECT_EQ(GetFocus(), HWND());
    // Must be an ASSERT, as the next line indexes the list. That line also requires WM_KILLFOCUS
    // to be the first message recorded.
    ASSERT_EQ(win16test::MessageCount(a, WM_KILLFOCUS), 1);
    EXPECT_EQ((WORD)win16test::Messages(a)[0].wParam, 0);
}

// Disabling the focus, or a window it is inside, leaves no window with the
// focus; disabling another window leaves it where it is.
TEST_F(FocusTest, DisablingTheFocusOrAWindowAroundItTakesTheFocusAway) {
    struct Case {
        const char* name;
        // An index into `w` below.
        int disabled;  // 0: the top-level window, 1: its child with the focus, 2: the other child
        bool lost;
    } cases[] = {{"the focus", 1, true}, {"its parent", 0, true}, {"its sibling", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New windows for each case, because the one disabled stays disabled. Destroying the
        // top-level window at the end takes its children along.
        HWND a = Top();
        HWND w[] = {a, Child(a, 1), Child(a, 2)};
        ShowWindow(a, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        SetFocus(w[1]);
        ASSERT_EQ(GetFocus(), w[1]);
        win16test::ClearMessages();
        EnableWindow(w[c.disabled], FALSE);
        EXPECT_EQ(GetFocus(), c.lost ? HWND() : w[1]);
        EXPECT_EQ(win16test::MessageCount(w[1], WM_KILLFOCUS), c.lost ? 1 : 0);
        DestroyWindow(a);
    }
}

TEST_F(FocusTest, AFocusMovedByTheActivationIsTheOneSetFocusTakesOver) {
    HWND dialog = Top(WS_OVERLAPPEDWINDOW, HWND(), "FocusControl");
    HWND first = Child(dialog, 1);
    HWND second = Child(dialog, 2);
    // Set before the dialog is shown, as showing it already activates it and runs
    // FocusControlProc.
    focusOnActivate = first;
    HWND other = Top();
    ShowWindow(dialog, SW_SHOWNORMAL);
    ShowWindow(other, SW_SHOWNORMAL);
    win16test::PumpUntilIdle();
    ASSERT_EQ(GetFocus(), other);
    win16test::ClearMessages();

    // SetFocus has to activate the dialog before it can focus `second`, and that activation
    // focuses `first`. The answer is still `other`, the focus when the call was made, while
    // `second` hears that it took over from `first`.
    EXPECT_EQ(SetFocus(second), other);
    EXPECT_EQ(GetFocus(), second);
    // other -> first by the activation, then first -> second.
    auto focusMessages = [](HWND hwnd) {
        std::vector<std::pair<UINT, HWND>> seen;
        for (const MSG& m : win16test::Messages(hwnd))
            if (m.message == WM_SETFOCUS || m.message == WM_KILLFOCUS) seen.push_back({m.message, (HWND)m.wParam});
        return seen;
    };
    using Seen = std::vector<std::pair<UINT, HWND>>;
    EXPECT_EQ(focusMessages(other), (Seen{{WM_KILLFOCUS, first}}));
    EXPECT_EQ(focusMessages(first), (Seen{{WM_SETFOCUS, other}, {WM_KILLFOCUS, second}}));
    EXPECT_EQ(focusMessages(second), (Seen{{WM_SETFOCUS, first}}));
}

// ---- The last active popup --------------------------------------------------

// The owner O; its popups P and Q; R owned by P.
enum Popups { O, P, Q, R, kPopups };

enum Action { Show, Hide, Destroy, GiveToQ, ActivateHidden };
struct Step {
    Action action;
    Popups window;
};

// `name` is used as the test's name suffix, so it has to be unique and a valid identifier part.
struct PopupCase {
    const char* name;
    std::vector<Step> steps;
    Popups expected;
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

// With no popup that counts, the answer is the owner itself, O. With P and then R shown, the
// search goes from O to P to R; hiding R brings it back to P.
const PopupCase kPopupCases[] = {
    {"none_shown", {}, O},
    {"shown", {{Show, P}}, P},
    {"latest_of_two", {{Show, P}, {Show, Q}}, Q},
    {"hidden", {{Show, P}, {Hide, P}}, O},
    {"destroyed", {{Show, P}, {Destroy, P}}, O},
    {"owned_by_another", {{Show, P}, {GiveToQ, P}}, O},
    {"popup_of_the_popup", {{Show, P}, {Show, R}}, R},
    {"popup_of_the_popup_hidden", {{Show, P}, {Show, R}, {Hide, R}}, P},
    {"activated_while_hidden", {{ActivateHidden, P}}, O},
};

class LastActivePopupTest : public FocusTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(LastActivePopupTest, IsTheLatestShownPopupDownTheOwners) {
    HWND w[kPopups];
    w[O] = Top();
    w[P] = Top(WS_POPUP | WS_CAPTION, w[O]);
    w[Q] = Top(WS_POPUP | WS_CAPTION, w[O]);
    // Owned by P, so it is made after P and is only indirectly O's.
    w[R] = Top(WS_POPUP | WS_CAPTION, w[P]);
    ShowWindow(w[O], SW_SHOWNORMAL);
    for (const Step& step : GetParam().steps) {
        HWND hwnd = w[step.window];
        switch (step.action) {
        case Show: ShowWindow(hwnd, SW_SHOWNORMAL); break;
        case Hide: ShowWindow(hwnd, SW_HIDE); break;
        case Destroy: DestroyWindow(hwnd); break;
        // Changes the owner of a popup that stays visible. O then no longer owns P, and Q, its new
        // owner, was never shown, so O is expected.
        case GiveToQ: SetWindowWord(hwnd, GWW_HWNDPARENT, (WORD)w[Q]); break;
        // Activates without showing; a popup that is not visible must not count.
        case ActivateHidden: SetActiveWindow(hwnd); break;
        }
    }
    win16test::PumpUntilIdle();
    EXPECT_EQ(GetLastActivePopup(w[O]), w[GetParam().expected]);
}

INSTANTIATE_TEST_SUITE_P(Popups, LastActivePopupTest, ::testing::ValuesIn(kPopupCases),
                         [](const ::testing::TestParamInfo<PopupCase>& info) { return info.param.name; });

// A message box going away with its dialog: while the dialog is being
// destroyed it is no longer its owner's last active popup.
TEST_F(FocusTest, ADialogBeingDestroyedIsNoLongerTheLastActivePopup) {
    HWND main = Top();
    HWND dialog = Top(WS_POPUP | WS_CAPTION, main);
    HWND box = Top(WS_POPUP | WS_CAPTION, dialog, "AskOnDestroy");
    ShowWindow(main, SW_SHOWNORMAL);
    ShowWindow(dialog, SW_SHOWNORMAL);
    ShowWindow(box, SW_SHOWNORMAL);
    ASSERT_EQ(GetLastActivePopup(main), box);
    askOnDestroy = main;
    // Destroying the dialog destroys the box it owns within the same call, so AskOnDestroyProc has
    // run by the time it returns and no pumping is needed. An answer of `dialog` or `box` there
    // would mean a window on its way out still counted.
    DestroyWindow(dialog);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(lastActiveSeenOnDestroy, main);
}

}  // namespace
