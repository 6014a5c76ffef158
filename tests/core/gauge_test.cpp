// The gauge: its table, its layout, and what one paint draws.
#include "core/gauge.h"
#include "core/monitor_state.h"
#include "gauge_window.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// RECT lives in the global namespace, so its comparisons must too.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lets a failed rectangle comparison print its four edges instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

using win16test::GdiCall;

// The colour of LTGRAY_BRUSH, the test window's class background: a pixel the wedge did not cover.
const COLORREF kLightGrey = 0x00C0C0C0;

// Recomputes the 101 table points on a circle of radius 100 centred at (100, 100), 1.8 degrees for
// each percent from the left end: 0 gives (0, 100), 50 gives (100, 0) and 100 gives (200, 100).
TEST(SemicircleTable, EqualsTheRoundedHalfCircleAtEveryPercent)
{
    const double pi = std::acos(-1.0);
    for (int p = 0; p <= 100; p++) {
        double angle = 1.8 * p * pi / 180.0;
        // Adding 0.5 before floor rounds to the nearest integer: at 25 percent 100 - 70.71 = 29.29
        // becomes 29.
        EXPECT_EQ((short)std::floor(100 - 100 * std::cos(angle) + 0.5), SemicirclePoints[p].x) << p;
        EXPECT_EQ((short)std::floor(100 - 100 * std::sin(angle) + 0.5), SemicirclePoints[p].y) << p;
    }
}

// Worked by hand for a 14-pixel text height (a 15-pixel band).
struct LayoutCase {
    const char* name;
    short width, height;
    BOOL iconic;
    // The client above the label band, inset by one pixel, or by two when minimised. For Square,
    // 250 - 15 - 1 gives the bottom edge 234.
    RECT area;
    // The radius is the smaller of half the area's width and its height. dx and dy centre the half
    // disc in what is left over: for Square dy = (233 - 124) / 2 = 54, rounded down.
    short radius, boxWidth, dx, dy;
    // The box encloses the whole circle, so its lower half may run past the client: Square's ends
    // at 303 in a height of 250. The label starts one pixel below the diameter, 55 + 124 + 1 =
    // 180, and takes all the rest.
    RECT box, label;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class GaugeLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GaugeLayout, FitsTheHalfDiscAboveTheBand)
{
    const LayoutCase& c = GetParam();
    RECT client = {0, 0, c.width, c.height};
    GAUGELAYOUT layout;
    ComputeGaugeLayout(&client, c.iconic, 14, &layout);
    EXPECT_EQ(client, layout.client);
    EXPECT_EQ(c.area, layout.area);
    EXPECT_EQ(c.radius, layout.radius);
    EXPECT_EQ(c.boxWidth, layout.width);
    EXPECT_EQ(c.dx, layout.dx);
    EXPECT_EQ(c.dy, layout.dy);
    EXPECT_EQ(c.box, layout.box);
    EXPECT_EQ(c.label, layout.label);
}

// The cases cover both limits on the radius, width and height, the point where the two are equal,
// an odd width (99 across but radius 49), and the larger inset of the minimised form.
INSTANTIATE_TEST_SUITE_P(
    Clients, GaugeLayout,
    ::testing::Values(
        LayoutCase{"Square", 250, 250, FALSE, {1, 1, 249, 234}, 124, 248, 0, 54, {1, 55, 249, 303}, {0, 180, 250, 250}},
        LayoutCase{"TallNarrowOdd", 101, 300, FALSE, {1, 1, 100, 284}, 49, 99, 0, 117, {1, 118, 100, 216},
                   {0, 168, 101, 300}},
        LayoutCase{"WideShort", 400, 100, FALSE, {1, 1, 399, 84}, 83, 166, 116, 0, {117, 1, 283, 167},
                   {0, 85, 400, 100}},
        LayoutCase{"ExactlyTwiceAsWide", 202, 117, FALSE, {1, 1, 201, 101}, 100, 200, 0, 0, {1, 1, 201, 201},
                   {0, 102, 202, 117}},
        LayoutCase{"Minimised", 32, 32, TRUE, {2, 2, 30, 15}, 13, 26, 1, 0, {3, 2, 29, 28}, {0, 16, 32, 32}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Shared set-up for the painting tests. MonitorState is global and outlives a test, so the heap
// and its colours are set anew each time; the three colours differ, so that painting with the
// wrong heap's colour shows.
class Gauge : public ::testing::Test {
protected:
    void SetUp() override
    {
        win16test::UseManualClock();
        band = LabelBand();
        MonitorState.heap = HEAP_USER;
        MonitorState.heapColors[HEAP_SYSTEM] = 0x000000FF;
        MonitorState.heapColors[HEAP_GDI] = 0x0000FF00;
        MonitorState.heapColors[HEAP_USER] = 0x00336699;
    }

    // A window whose area above the label band, inset by one, is known
    // whatever the font's height.
    HWND WindowAboveBand(short width, short heightAboveBand)
    {
        // With 202 by 102 the area is always 200 by 100, since the band added here is the one the
        // layout takes off again.
        return CreateGaugeWindow(width, (short)(heightAboveBand + band));
    }

    // One paint of the whole client area, recorded.
    std::vector<GdiCall> Paint(HWND hwnd, UINT percent)
    {
        MonitorState.freePercent = percent;
        win16test::ClearGdiCalls();
        win16test::RecordGdiCalls(true);
        InvalidateRect(hwnd, NULL, TRUE);
        // UpdateWindow sends WM_PAINT at once, so the paint falls wholly between switching the
        // recording on and off.
        UpdateWindow(hwnd);
        win16test::RecordGdiCalls(false);
        return win16test::GdiCalls();
    }

    // Keeps the calls in the order they were made, which lets callers index them as first, second
    // and so on.
    static std::vector<GdiCall> Named(const std::vector<GdiCall>& calls, const std::string& name)
    {
        std::vector<GdiCall> named;
        for (const GdiCall& call : calls)
            if (call.name == name) named.push_back(call);
        return named;
    }

    static std::vector<LONG> PieArgs(const std::vector<GdiCall>& calls)
    {
        std::vector<GdiCall> pies = Named(calls, "Pie");
        // EXPECT, because ASSERT cannot be used in a function that returns a value. With no Pie
        // call the result is empty, so callers that index it check for 8 values first.
        EXPECT_EQ(1u, pies.size());
        return pies.empty() ? std::vector<LONG>() : pies[0].args;
    }

    short band = 0;
};

struct PieCase {
    const char* name;
    short width, heightAboveBand;
    UINT percent;
    std::vector<LONG> pie;  // box, start point, end point
};

void PrintTo(const PieCase& c, std::ostream* os) { *os << c.name; }

// Gauge is already a test class, so only the parameter interface is added; TestWithParam would
// bring in a second test base.
class GaugePie : public Gauge, public ::testing::WithParamInterface<PieCase> {};

TEST_P(GaugePie, WedgeOfTheFittedBox)
{
    HWND hwnd = WindowAboveBand(GetParam().width, GetParam().heightAboveBand);
    // Scaled points are rounded to the nearest pixel. In TallNarrow, 75 percent is table point
    // (171, 29): 171 * 99 / 200 = 84.6 gives 1 + 85 = 86 across, and 29 * 49 / 200 = 7.1 gives 118
    // + 7 = 125 down.
    EXPECT_EQ(GetParam().pie, PieArgs(Paint(hwnd, GetParam().percent)));
}

// Start point: the table's point scaled by width/200 across and radius/200
// down; end point one unit above the left end of the diameter.
INSTANTIATE_TEST_SUITE_P(
    Windows, GaugePie,
    ::testing::Values(PieCase{"ExactlyTwiceAsWide", 202, 102, 25, {1, 1, 201, 201, 30, 16, 1, 100}},
                      PieCase{"TallNarrow", 101, 285, 75, {1, 118, 100, 216, 86, 125, 1, 166}},
                      PieCase{"WideShort", 400, 85, 0, {117, 1, 283, 167, 117, 43, 117, 83}}),
    [](const ::testing::TestParamInfo<PieCase>& info) { return std::string(info.param.name); });

TEST_F(Gauge, SquareClientPaintsItsLayout)
{
    HWND hwnd = CreateGaugeWindow(250, 250);
    RECT client = {0, 0, 250, 250};
    GAUGELAYOUT layout;
    // LabelBand includes one pixel beyond the text height, and ComputeGaugeLayout wants the text
    // height alone.
    ComputeGaugeLayout(&client, FALSE, (short)(band - 1), &layout);
    // Too tall: the full width, centred vertically; 50 % starts at the top.
    std::vector<LONG> expected = {1, layout.box.top, 249, layout.box.top + 248, 125, layout.box.top,
                                  1, layout.box.top + 123};
    EXPECT_EQ(expected, PieArgs(Paint(hwnd, 50)));
    EXPECT_GT(layout.dy, 0);
}

TEST_F(Gauge, MinimisedFormIsFramedAndInsetByTwo)
{
    HWND hwnd = CreateGaugeWindow(250, 250);
    MonitorState.freePercent = 50;
    win16test::ClearGdiCalls();
    win16test::RecordGdiCalls(true);
    // Recording is already on, so the paint that follows minimising is caught whether it comes
    // here or from the queue below.
    ShowWindow(hwnd, SW_MINIMIZE);
    win16test::PumpUntilIdle();
    win16test::RecordGdiCalls(false);
    std::vector<GdiCall> calls = win16test::GdiCalls();
    ASSERT_TRUE(IsIconic(hwnd));

    short cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    std::vector<GdiCall> frames = Named(calls, "FrameRect");
    ASSERT_EQ(1u, frames.size());
    // The first recorded argument is the device context, which varies, so the comparison starts at
    // the second.
    EXPECT_EQ((std::vector<LONG>{0, 0, cx, cy, (LONG)(WORD)GetStockObject(BLACK_BRUSH)}),
              std::vector<LONG>(frames[0].args.begin() + 1, frames[0].args.end()));

    RECT icon = {0, 0, cx, cy};
    GAUGELAYOUT layout;
    ComputeGaugeLayout(&icon, TRUE, (short)(band - 1), &layout);
    std::vector<LONG> pie = PieArgs(calls);
    ASSERT_EQ(8u, pie.size());
    EXPECT_EQ((std::vector<LONG>{layout.box.left, layout.box.top, layout.box.right, layout.box.bottom}),
              std::vector<LONG>(pie.begin(), pie.begin() + 4));
    EXPECT_EQ(layout.area.left, 2);
    EXPECT_EQ(layout.area.top, 2);

    EXPECT_EQ(0u, win16test::IconPixel(hwnd, 0, 0));
    // The frame's right and bottom edges are exclusive, so its last black pixel is at (cx - 1, cy
    // - 1).
    EXPECT_EQ(0u, win16test::IconPixel(hwnd, (short)(cx - 1), (short)(cy - 1)));
}

TEST_F(Gauge, OnePaintMakesOneBrushAndPutsEveryObjectBack)
{
    HWND hwnd = WindowAboveBand(202, 102);
    // Counted once the window exists, so a difference afterwards can only come from the paint.
    int alive = win16test::GdiObjectsAlive();
    std::vector<GdiCall> calls = Paint(hwnd, 40);
    EXPECT_EQ(alive, win16test::GdiObjectsAlive());

    std::vector<GdiCall> brushes = Named(calls, "CreateSolidBrush");
    ASSERT_EQ(1u, brushes.size());
    EXPECT_EQ((LONG)0x00336699, brushes[0].args[0]);

    // Font in, brush in, brush back, font back: the DC's own stock objects.
    std::vector<GdiCall> selects = Named(calls, "SelectObject");
    ASSERT_EQ(4u, selects.size());
    // The handle selected second, after the font; the single DeleteObject below must name this one
    // and not a stock object.
    LONG brush = selects[1].args[1];
    EXPECT_EQ((LONG)(WORD)GetStockObject(ANSI_VAR_FONT), selects[0].args[1]);
    EXPECT_EQ((LONG)(WORD)GetStockObject(WHITE_BRUSH), selects[2].args[1]);
    EXPECT_EQ((LONG)(WORD)GetStockObject(SYSTEM_FONT), selects[3].args[1]);

    std::vector<GdiCall> deletes = Named(calls, "DeleteObject");
    ASSERT_EQ(1u, deletes.size());
    EXPECT_EQ(brush, deletes[0].args[0]);
}

struct LabelCase {
    UINT percent;
    const char* text;
    LONG xStart, yStart;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.percent; }

class GaugeLabel : public Gauge, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(GaugeLabel, PercentCentredInTheBandWithTheWedgeToMatch)
{
    HWND hwnd = WindowAboveBand(202, 102);
    std::vector<GdiCall> calls = Paint(hwnd, GetParam().percent);

    std::vector<GdiCall> texts = Named(calls, "DrawText");
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(GetParam().text, texts[0].text);
    // The label spans the full client width and starts one pixel below the diameter at y = 101.
    // The -1 tells DrawText that the text is zero-terminated.
    EXPECT_EQ((std::vector<LONG>{-1, 0, 102, 202, 102 + band, DT_SINGLELINE | DT_VCENTER | DT_CENTER}),
              std::vector<LONG>(texts[0].args.begin() + 1, texts[0].args.end()));

    std::vector<GdiCall> modes = Named(calls, "SetBkMode");
    ASSERT_EQ(2u, modes.size());
    EXPECT_EQ(TRANSPARENT, modes[0].args[1]);
    // The background mode must be put back to OPAQUE, its default, after the text.
    EXPECT_EQ(OPAQUE, modes[1].args[1]);

    std::vector<LONG> pie = PieArgs(calls);
    ASSERT_EQ(8u, pie.size());
    // For 57 percent the table point is (122, 2), so the start is 1 + 122 * 200 / 200 = 123 across
    // and 1 + 2 * 100 / 200 = 2 down.
    EXPECT_EQ(GetParam().xStart, pie[4]);
    EXPECT_EQ(GetParam().yStart, pie[5]);
}

// Above 100 is shown as 100.
INSTANTIATE_TEST_SUITE_P(Percents, GaugeLabel,
                         ::testing::Values(LabelCase{100, "100%", 201, 51}, LabelCase{0, "0%", 1, 51},
                                           LabelCase{57, "57%", 123, 2}, LabelCase{250, "100%", 201, 51}));

// The start point is scaled down by half the radius only, so at 100 percent it is (201, 51), above
// the right end of the diameter, and (196, 97) stays grey. At 0 percent it is (1, 51), which still
// leaves a thin wedge over (6, 97).
TEST_F(Gauge, WedgeFillsFromTheLeftAndNeverReachesTheRightEnd)
{
    HWND hwnd = WindowAboveBand(202, 102);
    // The diameter runs along y = 101 from x = 1 to x = 201.
    for (UINT percent : {0u, 50u, 100u}) {
        for (HeapKind heap : {HEAP_SYSTEM, HEAP_USER}) {
            MonitorState.heap = heap;
            // The paint erases the client first, so no wedge from the previous round can be
            // mistaken for this one.
            Paint(hwnd, percent);
            EXPECT_EQ(MonitorState.heapColors[heap], win16test::ClientPixel(hwnd, 6, 97)) << percent;
            EXPECT_EQ(kLightGrey, win16test::ClientPixel(hwnd, 196, 97)) << percent;
        }
    }
}

}  // namespace
