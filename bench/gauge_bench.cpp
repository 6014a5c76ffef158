// What the gauge costs twice a second: the sample tick, and one paint of a
// gauge of the program's own size (250 x 250 client area).
#include "core/monitor_state.h"
#include "core/sampling.h"
#include "platform/testing.h"
#include "tests/core/gauge_window.h"

#include <benchmark/benchmark.h>

namespace {

HWND MakeGaugeWindow()
{
    MonitorState.heap = HEAP_SYSTEM;
    MonitorState.heapColors[HEAP_SYSTEM] = 0x000000FF;
    MonitorState.threshold = 0;  // no alarm: the bell is not what is measured
    MonitorState.freePercent = 57;
    return CreateGaugeWindow(250, 250);
}

HWND GaugeWindow()
{
    static HWND hwnd = MakeGaugeWindow();
    return hwnd;
}

bool HasGaugeSize(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return client.right == 250 && client.bottom == 250;
}

}  // namespace

// Kept out of line under a plain name, so callgrind can count it alone.
extern "C" __attribute__((noinline)) void BenchOnePaint(HWND hwnd)
{
    InvalidateRect(hwnd, NULL, TRUE);
    UpdateWindow(hwnd);
}

// Arg 0: the figures read from Linux, as the program runs; 1: a fixed figure,
// the monitor's own share of a tick.
static void BM_SampleTick(benchmark::State& state)
{
    HWND hwnd = GaugeWindow();
    if (state.range(0) == 0)
        win16test::UseHostFreeResources();
    else
        win16test::SetFreeResources(57, 57, 57);
    for (auto _ : state) OnSampleTick(hwnd);
    win16test::PumpUntilIdle();
}
BENCHMARK(BM_SampleTick)->ArgName("fixed")->Arg(0)->Arg(1);

// Ticks reading Linux's figures, as many as the argument in one iteration,
// for counts of system calls (bench/run).
static void BM_HostTicks(benchmark::State& state)
{
    HWND hwnd = GaugeWindow();
    win16test::UseHostFreeResources();
    for (auto _ : state) {
        for (int64_t tick = 0; tick < state.range(0); tick++) OnSampleTick(hwnd);
    }
}
BENCHMARK(BM_HostTicks)->Arg(1)->Arg(101)->Iterations(1);

static void BM_PaintGauge250(benchmark::State& state)
{
    HWND hwnd = GaugeWindow();
    if (!HasGaugeSize(hwnd)) {
        state.SkipWithError("the gauge window is not 250 x 250");
        return;
    }
    for (auto _ : state) BenchOnePaint(hwnd);
}
BENCHMARK(BM_PaintGauge250);

// Exactly one paint, for instruction counts under callgrind (bench/run).
static void BM_PaintGaugeOnce(benchmark::State& state)
{
    HWND hwnd = GaugeWindow();
    for (auto _ : state) BenchOnePaint(hwnd);
}
BENCHMARK(BM_PaintGaugeOnce)->Iterations(1);
