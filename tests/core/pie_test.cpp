// Pie against a plain pixel-by-pixel rasterizer kept here: every pixel of
// every box is tested against the ellipse, the wedge and both radials, and
// the outline is stamped after the fill. Pie must give exactly its pixels.
#include "core/gauge.h"
#include "gdi/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The background differs from both paint colours, so a pixel left alone can be told from a painted
// one.
const uint32_t kGrey = 0xC0C0C0;
// A surface pixel keeps red in its high byte and blue in its low byte, the reverse of a COLORREF,
// so these are not the values given to the brush and pen.
const uint32_t kFill = 0x0000FF;     // RGB(0, 0, 255) as a surface pixel
const uint32_t kOutline = 0xFF0000;  // RGB(255, 0, 0)

struct Args {
    short left, top, right, bottom, xStart, yStart, xEnd, yEnd;
};

std::ostream& operator<<(std::ostream& os, const Args& a)
{
    return os << "Pie(" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << ", " << a.xStart
              << ", " << a.yStart << ", " << a.xEnd << ", " << a.yEnd << ")";
}

// How the DC is set up: its surface, origin and clip, and its pen and brush.
struct Scene {
    // The origin is where device point (0, 0) lies on the surface: device x is surface x minus
    // originX.
    short width, height, originX, originY;
    RECT clip;     // surface coordinates
    int penWidth;  // 0: the null pen
    bool filled;   // false: the null brush
};

std::ostream& operator<<(std::ostream& os, const Scene& s)
{
    return os << s.width << "x" << s.height << " origin (" << s.originX << ", " << s.originY << ") clip ("
              << s.clip.left << ", " << s.clip.top << ", " << s.clip.right << ", " << s.clip.bottom << ") pen "
              << s.penWidth << (s.filled ? " filled" : " hollow");
}

// The reference: doubled coordinates about the box's centre, so pixel
// centres are whole numbers; pixel x lies at 2x - (left + right - 1).
std::vector<uint32_t> ReferencePie(const Scene& s, const Args& a)
{
    std::vector<uint32_t> image(size_t(s.width) * s.height, kGrey);
    // The corners may come in either order: the box 30, 40, 2, 3 becomes 2 to 30 by 3 to 40. Right
    // and bottom are exclusive, so equal edges leave nothing to draw.
    int left = std::min(a.left, a.right), right = std::max(a.left, a.right);
    int top = std::min(a.top, a.bottom), bottom = std::max(a.top, a.bottom);
    if (left >= right || top >= bottom) return image;
    // Where drawing may land, in device coordinates.
    int dl = std::max<int>(s.clip.left, 0) - s.originX, dt = std::max<int>(s.clip.top, 0) - s.originY;
    // The clip is cut to the surface and then moved to device coordinates. A clip from 9 to 50
    // with originX 5 allows device x from 4 up to, but not including, 45.
    int dr = std::min<int>(s.clip.right, s.width) - s.originX, db = std::min<int>(s.clip.bottom, s.height) - s.originY;
    if (dl >= dr || dt >= db) return image;
    auto drawable = [&](int x, int y) { return x >= dl && x < dr && y >= dt && y < db; };
    // Fill and outline both paint through here, so a pen stamp that hangs over the clip loses just
    // the pixels outside it.
    auto put = [&](int x, int y, uint32_t pixel) {
        if (drawable(x, y)) image[size_t(y + s.originY) * s.width + size_t(x + s.originX)] = pixel;
    };

    // For a box from 0 to 41 the sum is 40 and pixel 20 lies at 0; for 0 to 40 it is 39 and pixels
    // 19 and 20 lie at -1 and 1. The widest box gives coordinates up to 65534, whose products do
    // not fit in 32 bits, hence long long.
    long long cx2 = (long long)left + right - 1, cy2 = (long long)top + bottom - 1;
    double width = right - left, height = bottom - top;
    // In doubled coordinates the half axes are the full width and height. In a box 41 wide the
    // outermost pixel lies at 40, and 40/41 is still inside on the middle row.
    auto inEllipse = [&](long long X, long long Y) {
        double u = X / width, v = Y / height;
        return u * u + v * v <= 1.0;
    };
    long long sx = 2LL * a.xStart - cx2, sy = 2LL * a.yStart - cy2;
    long long ex = 2LL * a.xEnd - cx2, ey = 2LL * a.yEnd - cy2;
    // A radial point exactly on the centre has no direction, so it is taken as pointing right.
    // This also keeps onRadial from dividing by zero.
    if (sx == 0 && sy == 0) sx = 1;
    if (ex == 0 && ey == 0) ex = 1;
    // Positive when b lies counterclockwise of a as seen on the screen, where y grows downwards: a
    // = (1, 0) and b = (0, -1) give 1.
    auto ccw = [](long long ax, long long ay, long long bx, long long by) { return ay * bx - ax * by; };
    auto inWedge = [&](long long X, long long Y) {
        // The wedge runs counterclockwise from the start radial to the end radial, and both edges
        // belong to it.
        long long sweep = ccw(sx, sy, ex, ey), fromStart = ccw(sx, sy, X, Y), toEnd = ccw(X, Y, ex, ey);
        // The wedge is less than a half turn, so a point must be past the start and also before
        // the end.
        if (sweep > 0) return fromStart >= 0 && toEnd >= 0;
        // The wedge is more than a half turn, so one condition is enough. With start (1, 0) and
        // end (0, 1), the point (1, -1) passes the first test and is in, while (1, 1) fails both
        // and is out.
        if (sweep < 0) return fromStart >= 0 || toEnd >= 0;
        // Both radials on one line: the same direction means the whole ellipse, opposite
        // directions the half counterclockwise of the start.
        if (sx * ex + sy * ey > 0) return true;
        return fromStart >= 0;
    };
    auto onRadial = [](long long X, long long Y, long long dx, long long dy) {
        // The radial is a ray from the centre; without this test its extension on the far side
        // would be drawn too.
        if (X * dx + Y * dy < 0) return false;
        // The distance is taken along the axis the ray advances on more slowly. Neighbouring
        // pixels are 2 apart, so the half-open range from -1 to 1 picks one pixel per column or
        // row, even when two are equally near.
        double offset = std::llabs(dx) >= std::llabs(dy) ? Y - static_cast<double>(X) * dy / dx
                                                         : X - static_cast<double>(Y) * dx / dy;
        return offset >= -1.0 && offset < 1.0;
    };

    int pen = s.penWidth > 0 ? s.penWidth : 1;
    // Outline pixels are collected and stamped after the loop, because the fill of a later pixel
    // would otherwise paint over part of a wide stamp.
    std::vector<std::pair<int, int>> outline;
    // The scan reaches one pen width beyond the drawable area, since a stamp centred outside can
    // reach in. Bounding it this way also spares the widest box a walk over some four billion
    // pixels.
    for (int y = std::max(top, dt - pen); y < std::min(bottom, db + pen); ++y) {
        for (int x = std::max(left, dl - pen); x < std::min(right, dr + pen); ++x) {
            long long X = 2LL * x - cx2, Y = 2LL * y - cy2;
            if (!inEllipse(X, Y)) continue;
            bool wedge = inWedge(X, Y);
            // An arc pixel is inside the ellipse with at least one of its four neighbours outside;
            // a step of 2 is one pixel here.
            bool arc = wedge && (!inEllipse(X - 2, Y) || !inEllipse(X + 2, Y) || !inEllipse(X, Y - 2) ||
                                 !inEllipse(X, Y + 2));
            // Radial pixels are outlined without asking for the wedge, because the half-open range
            // can pick one just beyond its edge. The fill does ask.
            if (arc || onRadial(X, Y, sx, sy) || onRadial(X, Y, ex, ey)) outline.emplace_back(x, y);
            if (s.filled && wedge) put(x, y, kFill);
        }
    }
    if (s.penWidth > 0) {
        // A width of 3 covers one pixel on either side of the centre; a width of 2 gives 0 here
        // and covers the pixel and the next one right and down.
        int before = (s.penWidth - 1) / 2;
        for (auto& p : outline) {
            for (int y = p.second - before; y < p.second - before + s.penWidth; ++y)
                for (int x = p.first - before; x < p.first - before + s.penWidth; ++x) put(x, y, kOutline);
        }
    }
    return image;
}

class PieSpans : public ::testing::Test {
protected:
    void TearDown() override
    {
        DeleteObject(brush);
        // The null pen is a stock object and does not enter the list, so only pens created here
        // are deleted. Matches has already deleted its DC, so none is still selected.
        for (HPEN pen : pens) DeleteObject(pen);
    }

    // Keeps one pen per width for the whole test; the sweep over boxes alone can call Matches
    // 10816 times.
    HPEN PenOfWidth(int width)
    {
        if (width == 0) return HPEN(GetStockObject(NULL_PEN));
        for (size_t i = 0; i < penWidths.size(); ++i)
            if (penWidths[i] == width) return pens[i];
        penWidths.push_back(width);
        pens.push_back(CreatePen(PS_SOLID, width, RGB(255, 0, 0)));
        return pens.back();
    }

    // Draws with the platform's Pie and compares every pixel of the surface;
    // false at the first difference, which it reports.
    bool Matches(const Scene& s, const Args& a)
    {
        win16::Surface surface;
        surface.Resize(s.width, s.height, kGrey);
        HDC hdc = win16::CreateSurfaceDC(&surface, s.originX, s.originY, s.clip);
        // The cast gives both branches of the conditional the same handle type.
        SelectObject(hdc, s.filled ? HGDIOBJ(brush) : GetStockObject(NULL_BRUSH));
        SelectObject(hdc, PenOfWidth(s.penWidth));
        EXPECT_TRUE(Pie(hdc, a.left, a.top, a.right, a.bottom, a.xStart, a.yStart, a.xEnd, a.yEnd)) << a;
        win16::DeleteSurfaceDC(hdc);
        std::vector<uint32_t> expected = ReferencePie(s, a);
        for (size_t i = 0; i < expected.size(); ++i) {
            if (surface.pixels[i] == expected[i]) continue;
            // Turns the index back into device coordinates, so the reported pixel can be set
            // against the printed Pie arguments.
            int device_x = int(i % s.width) - s.originX, device_y = int(i / s.width) - s.originY;
            ADD_FAILURE() << a << " on " << s << ": pixel (" << device_x << ", " << device_y << ") is " << std::hex
                          << surface.pixels[i] << ", not " << expected[i];
            return false;
        }
        // Counts from the expected image, which at this point equals the drawn one.
        drawn += std::count_if(expected.begin(), expected.end(), [](uint32_t p) { return p != kGrey; });
        return true;
    }

    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    std::vector<int> penWidths;
    std::vector<HPEN> pens;
    long drawn = 0;  // pixels the matching cases painted, so a sweep of blanks shows
};

TEST_F(PieSpans, SameAsPixelByPixelOverBoxesAndRadialPoints)
{
    // Corners in either order; empty, thin, odd, even, partly outside and the
    // widest there are.
    const RECT boxes[] = {{10, 10, 10, 30}, {10, 10, 30, 10}, {5, 5, 6, 6},   {5, 5, 6, 9},    {5, 5, 9, 6},
                          {3, 4, 5, 6},     {2, 3, 7, 12},    {0, 0, 41, 41}, {0, 0, 40, 41},  {30, 40, 2, 3},
                          {1, 2, 62, 19},   {20, 1, 37, 47},  {-25, -9, 30, 70}, {-60, -60, 100, 100},
                          {-32768, -32768, 32767, 32767}, {-32768, 20, 32767, 29}};
    const Scene scenes[] = {
        {64, 48, 0, 0, {0, 0, 64, 48}, 1, true},
        {64, 48, 0, 0, {0, 0, 64, 48}, 0, true},
        // A wide pen reaching in from outside a clip that is off the origin.
        {64, 48, 5, -3, {9, 4, 50, 40}, 3, true},
        {64, 48, -4, 2, {0, 0, 64, 48}, 2, false},
    };
    int failures = 0;
    for (const RECT& b : boxes) {
        // Radial points: the centre, corners, edge middles, beside the axes,
        // inside, and far outside the box.
        int l = b.left, t = b.top, r = b.right, bt = b.bottom, mx = (l + r) / 2, my = (t + bt) / 2;
        // Thirteen points, each used as start and as end. For the box from 0 to 41 the first is
        // (20, 20), exactly the centre, which brings in the radial without a direction.
        std::vector<POINT> points = {{short(mx), short(my)}, {short(l), short(t)},      {short(r), short(bt)},
                                     {short(r), short(t)},   {short(l), short(bt)},     {short(mx), short(t)},
                                     {short(l), short(my)},  {short(r), short(my + 1)}, {short(mx + 1), short(bt)},
                                     {short(r), short(my - 1)}, {short(mx + 2), short(my - 1)},
                                     {short(mx - 300), short(my + 7)}, {short(mx + 5), short(my - 900)}};
        for (const Scene& s : scenes) {
            for (const POINT& start : points) {
                for (const POINT& end : points) {
                    Args a = {short(b.left), short(b.top), short(b.right), short(b.bottom),
                              short(start.x),  short(start.y), short(end.x),   short(end.y)};
                    // The counter rises only on a mismatch, and the fifth one ends the sweep to
                    // keep the report short.
                    if (!Matches(s, a) && ++failures == 5) return;
                }
            }
        }
    }
    // If nearly all cases were blank, both rasterizers would agree without proving anything.
    EXPECT_GT(drawn, 100000) << "the sweep hardly drew anything";
}

TEST_F(PieSpans, SameAsPixelByPixelForEveryGaugePercentage)
{
    struct Size {
        short width, height, textHeight;
        BOOL iconic;
    } sizes[] = {{250, 250, 13, FALSE}, {251, 120, 13, FALSE}, {97, 163, 16, FALSE}, {36, 36, 13, TRUE}};
    int failures = 0;
    for (const Size& size : sizes) {
        RECT client = {0, 0, size.width, size.height};
        GAUGELAYOUT layout;
        ComputeGaugeLayout(&client, size.iconic, size.textHeight, &layout);
        Scene scene = {size.width, size.height, 0, 0, client, 1, true};
        // Both ends count, so SemicirclePoints must have 101 entries. Only the start radial moves
        // with the percentage; the end radial stays at the left edge of the box.
        for (int percent = 0; percent <= 100; ++percent) {
            // The arguments the gauge's paint gives Pie.
            Args a = {layout.box.left,
                      layout.box.top,
                      layout.box.right,
                      layout.box.bottom,
                      short(layout.box.left + MulDiv(layout.width, SemicirclePoints[percent].x, 200)),
                      short(layout.box.top + MulDiv(layout.radius, SemicirclePoints[percent].y, 200)),
                      layout.box.left,
                      short(layout.box.top + layout.radius - 1)};
            if (!Matches(scene, a) && ++failures == 5) return;
        }
    }
    EXPECT_GT(drawn, 1000000) << "the gauges hardly drew anything";
}

}  // namespace
