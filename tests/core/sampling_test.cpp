// The sample tick: repaint on change only, and the alarm in its order.
#include "core/monitor_state.h"
#include "gauge_window.h"
#include "platform/kernel/module.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win16test::Signal;

// Runs the gauge's sample tick on a hand-driven clock and checks the signals, the paint messages,
// the z-order and the figure kept in MonitorState. SetUp puts that global state to known values,
// opens a gauge window and starts its 500 ms timer. Tests then adjust MonitorState and call
// TickAt, which sets the resource figures, empties the records and moves the clock one period.
// What Signals and MessageCount return afterwards therefore belongs to the latest tick, and
// anything needed from an earlier one must be read before the next TickAt.
class Sampling : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before SetTimer, so that the period runs on the clock the tests advance.
        win16test::UseManualClock();
        win16test::SetFreeResources(50, 50, 50);
        MonitorState.heap = HEAP_GDI;
        MonitorState.threshold = 10;
        MonitorState.beepEnabled = 1;
        MonitorState.flashEnabled = 1;
        MonitorState.alwaysOnTop = 0;
        // MonitorState outlives a test, and some tests end on a low tick with flashing on. A flag
        // carried over would make the next test's first high tick restore a caption it never
        // flashed.
        MonitorState.captionFlashed = 0;
        hwnd = CreateGaugeWindow(200, 150);
        SetTimer(hwnd, 1, 500, NULL);
    }

    // Sets the GDI figure (the watched heap) and lets one tick run.
    void TickAt(UINT gdiFigure)
    {
        // The other two figures differ from those the tests pass, so sampling the wrong heap shows
        // up as 77 or 66 in freePercent.
        win16test::SetFreeResources(77, gdiFigure, 66);
        win16test::ClearSignals();
        win16test::ClearMessages();
        // Equal to the SetTimer period, so one call gives one WM_TIMER.
        win16test::AdvanceClock(500);
    }

    // Keeps the order and drops window and value, so that a whole tick compares with one expected
    // list.
    std::vector<Signal::Kind> SignalKinds()
    {
        std::vector<Signal::Kind> kinds;
        for (const Signal& s : win16test::Signals()) kinds.push_back(s.kind);
        return kinds;
    }

    HWND hwnd;
};

struct ThresholdCase {
    UINT figure;
    short threshold;
    bool fires;
};

// googletest finds this by argument type and uses it to name the case in a failure message.
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.figure << " at " << c.threshold; }

class SamplingThreshold : public Sampling, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(SamplingThreshold, AlarmFiresAtOrBelowTheThreshold)
{
    MonitorState.threshold = GetParam().threshold;
    TickAt(GetParam().figure);
    EXPECT_EQ(GetParam().figure, MonitorState.freePercent);
    // SetUp cleared captionFlashed, so a first tick above the threshold has no caption to restore
    // and any signal here comes from the alarm.
    EXPECT_EQ(GetParam().fires, !win16test::Signals().empty());
}

// Pairs sit on either side of the limit: 10 at 10 fires, 11 at 10 does not. The others repeat this
// near both ends of the range.
INSTANTIATE_TEST_SUITE_P(Figures, SamplingThreshold,
                         ::testing::Values(ThresholdCase{10, 10, true}, ThresholdCase{11, 10, false},
                                           ThresholdCase{0, 1, true}, ThresholdCase{2, 1, false},
                                           ThresholdCase{99, 99, true}, ThresholdCase{100, 99, false}));

TEST_F(Sampling, AlarmRaisesBeepsAndFlashesInThatOrder)
{
    TickAt(5);
    std::vector<Signal> signals = win16test::Signals();
    // Fatal on purpose: the indexing below would run past a shorter list.
    ASSERT_EQ(3u, signals.size());
    EXPECT_EQ(Signal::Raise, signals[0].kind);
    EXPECT_EQ(hwnd, signals[0].hwnd);
    EXPECT_EQ(Signal::Beep, signals[1].kind);
    EXPECT_EQ(MB_ICONASTERISK, signals[1].value);
    EXPECT_EQ(Signal::Flash, signals[2].kind);
    EXPECT_EQ(hwnd, signals[2].hwnd);
    EXPECT_EQ(TRUE, signals[2].value);

    // No memory: the next low tick does it all again.
    TickAt(5);
    EXPECT_EQ(3u, win16test::Signals().size());
}

struct EnabledCase {
    WORD alwaysOnTop, beep, flash;
    // In the order the signals happen; empty when the alarm has nothing to do.
    std::vector<Signal::Kind> expected;
};

void PrintTo(const EnabledCase& c, std::ostream* os)
{
    *os << "top " << c.alwaysOnTop << " beep " << c.beep << " flash " << c.flash;
}

class SamplingEnabled : public Sampling, public ::testing::WithParamInterface<EnabledCase> {};

TEST_P(SamplingEnabled, OnlyEnabledSignalsHappen)
{
    MonitorState.alwaysOnTop = GetParam().alwaysOnTop;
    MonitorState.beepEnabled = GetParam().beep;
    MonitorState.flashEnabled = GetParam().flash;
    TickAt(3);
    EXPECT_EQ(GetParam().expected, SignalKinds());
    // Whatever the alarm does, the gauge shows the new figure.
    EXPECT_EQ(3u, MonitorState.freePercent);
    EXPECT_EQ(1, win16test::MessageCount(hwnd, WM_PAINT));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SamplingEnabled,
    ::testing::Values(EnabledCase{0, 0, 0, {Signal::Raise}}, EnabledCase{0, 1, 0, {Signal::Raise, Signal::Beep}},
                      EnabledCase{0, 0, 1, {Signal::Raise, Signal::Flash}},
                      EnabledCase{1, 1, 1, {Signal::Beep, Signal::Flash}}, EnabledCase{1, 0, 1, {Signal::Flash}},
                      EnabledCase{1, 0, 0, {}}));

TEST_F(Sampling, AlwaysOnTopLeavesTheZOrderAlone)
{
    HWND other = CreateGaugeWindow(100, 100);
    // Fixes the starting point: the newer window covers the gauge, so a raise would be visible.
    ASSERT_EQ(other, win16test::ZOrder().front());
    MonitorState.alwaysOnTop = 1;
    TickAt(3);
    EXPECT_EQ(other, win16test::ZOrder().front());

    MonitorState.alwaysOnTop = 0;
    TickAt(3);
    EXPECT_EQ(hwnd, win16test::ZOrder().front());
}

TEST_F(Sampling, AnUnchangedFigurePaintsNothing)
{
    TickAt(40);
    EXPECT_EQ(1, win16test::MessageCount(hwnd, WM_PAINT));

    win16test::ClearMessages();
    win16test::AdvanceClock(20 * 500);
    // Proves that the ticks ran, so the zero paints below do not come from a stopped clock.
    EXPECT_EQ(20, win16test::MessageCount(hwnd, WM_TIMER));
    EXPECT_EQ(0, win16test::MessageCount(hwnd, WM_PAINT));

    TickAt(41);
    EXPECT_EQ(1, win16test::MessageCount(hwnd, WM_PAINT));
}

TEST_F(Sampling, TheActivePopupIsRaisedInsteadOfTheWindow)
{
    // As a WS_POPUP window it is owned by hwnd, not a child of it.
    HWND popup = CreateWindow("GaugeTest", "Popup", WS_POPUP | WS_VISIBLE, 40, 40, 80, 60, hwnd, NULL,
                              win16::ModuleInstance(), NULL);
    SetActiveWindow(popup);
    HWND other = CreateGaugeWindow(100, 100);
    ASSERT_EQ(other, win16test::ZOrder().front());

    TickAt(1);
    std::vector<Signal> signals = win16test::Signals();
    ASSERT_FALSE(signals.empty());
    EXPECT_EQ(Signal::Raise, signals[0].kind);
    EXPECT_EQ(popup, signals[0].hwnd);
    EXPECT_EQ(popup, win16test::ZOrder().front());
}

struct RecoveryCase {
    int flashes;  // alarm ticks before the figure recovers
    bool active;  // whether the window has the focus throughout
};

void PrintTo(const RecoveryCase& c, std::ostream* os)
{
    *os << c.flashes << " flashes, " << (c.active ? "active" : "inactive");
}

class SamplingRecovery : public Sampling, public ::testing::WithParamInterface<RecoveryCase> {};

// However many flashes there were, the caption tells the truth about the
// focus again from the first tick above the threshold.
TEST_P(SamplingRecovery, TheFirstTickAboveTheThresholdRestoresTheCaption)
{
    HWND other = CreateGaugeWindow(100, 100);
    // An inactive window is not raised, which would activate it.
    MonitorState.alwaysOnTop = GetParam().active ? 0 : 1;
    SetActiveWindow(GetParam().active ? hwnd : other);
    for (int i = 0; i < GetParam().flashes; ++i) {
        TickAt(5);
        // For an active window the look goes false, true, false over three flashes; for an
        // inactive one it goes true, false.
        EXPECT_EQ(i % 2 == 0 ? !GetParam().active : GetParam().active, win16test::CaptionActiveLook(hwnd));
    }

    TickAt(80);
    std::vector<Signal> signals = win16test::Signals();
    ASSERT_EQ(1u, signals.size());
    EXPECT_EQ(Signal::Flash, signals[0].kind);
    EXPECT_EQ(hwnd, signals[0].hwnd);
    // FALSE asks for the normal look, where alarm flashes pass TRUE. It is expected after an even
    // number of flashes too, when the caption already looks right.
    EXPECT_EQ(FALSE, signals[0].value);
    EXPECT_EQ(GetParam().active, win16test::ActiveWindow() == hwnd);
    EXPECT_EQ(GetParam().active, win16test::CaptionActiveLook(hwnd));

    // Once is enough.
    TickAt(81);
    EXPECT_TRUE(win16test::Signals().empty());
}

INSTANTIATE_TEST_SUITE_P(Flashes, SamplingRecovery,
                         ::testing::Values(RecoveryCase{1, true}, RecoveryCase{2, true}, RecoveryCase{3, true},
                                           RecoveryCase{1, false}, RecoveryCase{2, false}));

TEST_F(Sampling, ARecoveryAfterFlashesWereTurnedOffStillRestoresTheCaption)
{
    TickAt(5);
    ASSERT_FALSE(win16test::CaptionActiveLook(hwnd));
    // One flash has happened by now, so the caption stays inverted through the next low tick.
    MonitorState.flashEnabled = 0;
    TickAt(5);
    TickAt(80);
    // Restoring depends on the earlier flash, not on flashEnabled.
    ASSERT_EQ(1u, win16test::Signals().size());
    EXPECT_EQ(Signal::Flash, win16test::Signals()[0].kind);
    EXPECT_TRUE(win16test::CaptionActiveLook(hwnd));

    // An alarm that never flashed leaves the caption alone when it ends.
    TickAt(5);
    TickAt(80);
    EXPECT_TRUE(win16test::Signals().empty());
}

}  // namespace
