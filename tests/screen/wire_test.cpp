// What a one-point change of the gauge costs on the wire: the bytes the
// program writes (to the X connection, the only thing it writes meanwhile).
// From shared memory, one short request; without it, the tiles around the
// wedge's moving edge and the figure, not whole rows.
#include "core/monitor_state.h"
#include "platform/testing.h"
#include "tests/core/gauge_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
// Last: Xlib's macros (None, Bool) would spoil what comes before.
#include "support/shared_memory.h"

namespace {

long BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long value = 0;
    while (io >> name >> value)
        if (name == "wchar:") return value;
    return -1;
}

TEST(OnTheWire, AOnePointChangeOfTheGaugeSendsAFewKilobytesAtMost) {
    win16test::UseManualClock();
    MonitorState.heap = HEAP_SYSTEM;
    MonitorState.heapColors[HEAP_SYSTEM] = 0x000000FF;
    MonitorState.freePercent = 57;
    HWND hwnd = CreateGaugeWindow(250, 250);
    ASSERT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu);
    const long most = ServerReadsOurMemory() ? 100 : 10 * 1024;
    const UINT changes[][2] = {{57, 58}, {58, 59}, {12, 13}, {99, 100}, {50, 49}, {1, 0}};
    for (const auto& change : changes) {
        MonitorState.freePercent = change[0];
        InvalidateRect(hwnd, NULL, TRUE);
        UpdateWindow(hwnd);
        MonitorState.freePercent = change[1];
        long before = BytesWritten();
        InvalidateRect(hwnd, NULL, TRUE);
        UpdateWindow(hwnd);
        long sent = BytesWritten() - before;
        EXPECT_GT(sent, 0) << change[0] << "% to " << change[1] << "%";
        EXPECT_LE(sent, most) << change[0] << "% to " << change[1] << "%";
        std::printf("%u%% to %u%%: %ld bytes\n", change[0], change[1], sent);
    }
    DestroyWindow(hwnd);
}

}  // namespace
