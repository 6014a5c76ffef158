// A million sampling ticks with everything the user can do mixed in: the
// program must end with exactly the handles, GDI objects and memory blocks
// it had once it was up. Run under the sanitizers by `make soak`.
#include "shell/program.h"

#include "core/monitor_state.h"
#include "platform/testing.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

// HEAPDIAL_SOAK_TICKS shortens the run, to try a change quickly.
long Ticks()
{
    const char* ticks = std::getenv("HEAPDIAL_SOAK_TICKS");
    return ticks ? std::atol(ticks) : 1000000;
}

const DWORD kTickMs = 500;
// Something the user does every this many ticks, in turn.
const long kActionEvery = 2500;

void Command(HWND hwnd, UINT id) { SendMessage(hwnd, WM_COMMAND, id, 0); }

// 0 to 100 and back, one step every few ticks, so the gauge repaints only
// when the figure moves, and every figure is seen many times over.
UINT FigureAt(long tick)
{
    long step = (tick / 25) % 200;
    return static_cast<UINT>(step <= 100 ? step : 200 - step);
}

class Soak : public Program {
protected:
    // Ticks under the open dialog too, the alarm raising it, then the key
    // that closes it.
    void TicksThenClose(HWND dialog, UINT key)
    {
        for (int i = 0; i < 20; ++i, ++tick) Tick(tick);
        win16test::Key(dialog, key);
        ++dialogsClosed;
    }

    void Tick(long at)
    {
        UINT figure = FigureAt(at);
        win16test::SetFreeResources(figure, 100 - figure, figure / 2);
        win16test::AdvanceClock(kTickMs);
        // Only the number of alarm signals is kept; the records would only grow.
        if (at % 1000 == 0) {
            signals += static_cast<long>(win16test::Signals().size());
            win16test::ClearSignals();
            win16test::ClearMessages();
        }
    }

    long tick = 0;
    long signals = 0;
    int dialogsOpened = 0;
    int dialogsClosed = 0;
};

TEST_F(Soak, AMillionTicksLeaveNothingBehind)
{
    ASSERT_NE(HWND(), Start());
    win16test::AdvanceClock(kTickMs);
    win16test::PumpUntilIdle();
    const int gdiAtStart = win16test::GdiObjectsAlive();
    const int blocksAtStart = win16test::GlobalBlocksAlive();
    const std::map<std::string, size_t> handlesAtStart = win16test::HandlesAlive();
    ASSERT_GT(handlesAtStart.count("windows"), 0u);

    const long ticks = Ticks();
    for (long action = 0; tick < ticks; ++action) {
        for (long end = tick + kActionEvery; tick < end && tick < ticks; ++tick)
            Tick(tick);
        if (action % 8 >= 4 && action % 8 <= 6) ++dialogsOpened;
        switch (action % 8) {
        case 0:
        case 1:
        case 2:
            Command(Main(), IDM_SYSTEMHEAP + action % 3);
            break;
        case 3:
            Command(Main(), IDM_NOTITLE);
            break;
        case 4:
            win16test::WhenModalIdle([&](HWND dialog) { TicksThenClose(dialog, VK_RETURN); });
            Command(Main(), IDM_ABOUT);
            break;
        case 5:
            // The alarm on and off: beep and flash in turn, the threshold
            // to the top and back to the bottom.
            win16test::WhenModalIdle([&](HWND dialog) {
                win16test::Key(dialog, action % 16 < 8 ? 'B' : 'F', true);
                win16test::Key(dialog, 'T', true);
                win16test::Key(dialog, action % 3 ? VK_END : VK_HOME);
                win16test::WhenModalIdle([&](HWND d) { TicksThenClose(d, action % 5 ? VK_RETURN : VK_ESCAPE); });
            });
            Command(Main(), IDM_ALARM);
            break;
        case 6:
            win16test::WhenModalIdle([&](HWND dialog) {
                win16test::Key(dialog, VK_RIGHT);
                TicksThenClose(dialog, action % 3 ? VK_RETURN : VK_ESCAPE);
            });
            Command(Main(), IDM_COLOR);
            break;
        case 7:
            Command(Main(), IDM_NOTITLE);
            break;
        }
    }
    // Back on the heap and caption it started with.
    Command(Main(), IDM_SYSTEMHEAP);
    if (!GetMenu(Main())) Command(Main(), IDM_NOTITLE);
    win16test::AdvanceClock(kTickMs);
    win16test::PumpUntilIdle();

    EXPECT_GT(dialogsOpened, ticks / kActionEvery / 4);
    EXPECT_EQ(dialogsOpened, dialogsClosed);
    EXPECT_GT(signals, 0);
    EXPECT_EQ(FigureAt(tick - 1), MonitorState.freePercent);
    EXPECT_EQ(gdiAtStart, win16test::GdiObjectsAlive());
    EXPECT_EQ(blocksAtStart, win16test::GlobalBlocksAlive());
    EXPECT_EQ(handlesAtStart, win16test::HandlesAlive());
}

}  // namespace
