// Rectangles, lines, pixels and pies, drawn with the DC's brush and pen.
#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/record.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace win16;

namespace {

// The pixel a brush paints with; false for a hollow or unknown brush.
bool BrushInk(HBRUSH brush, uint32_t* pixel) {
    COLORREF color;
    if (!BrushColor(brush, &color)) return false;
    *pixel = PixelFromColor(color);
    return true;
}

struct PenInk {
    bool visible = false;
    uint32_t pixel = 0;
    int width = 1;
};

PenInk PenOf(const DeviceContext& dc) {
    PenInk ink;
    GdiObject* pen = FindGdiObject(dc.pen);
    if (!pen || pen->kind != GdiObject::Pen || pen->hollow) return ink;
    ink.visible = true;
    ink.pixel = PixelFromColor(pen->color);
    ink.width = pen->penWidth;
    return ink;
}

// One point of a pen: a square as wide as the pen, centred on the point.
void Stamp(DeviceContext& dc, const PenInk& pen, int x, int y) {
    int before = (pen.width - 1) / 2;
    Box square = {x - before, y - before, x - before + pen.width, y - before + pen.width};
    FillBox(dc, square, square, pen.pixel);
}

Box RectBox(const RECT& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }

// The rectangle of Rectangle, Ellipse and Pie, corners in either order.
Box OrderedBox(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return {left, top, right, bottom};
}

}  // namespace

namespace {

// FillRect and FrameRect: record the call, then paint the rectangle with
// the brush; 0 for a bad DC or brush.
template <class Paint>
short PaintWithBrush(const char* name, HDC hdc, const RECT* rc, HBRUSH hbr, Paint paint) {
    RecordGdiCall(name, {hdc, rc->left, rc->top, rc->right, rc->bottom, hbr});
    DeviceContext* dc = FindDrawingDC(hdc);
    uint32_t pixel;
    if (!dc || !BrushInk(hbr, &pixel)) return 0;
    Box box = RectBox(*rc);
    if (!box.Empty()) paint(*dc, box, pixel);
    return 1;
}

}  // namespace

short WINAPI FillRect(HDC hdc, const RECT FAR* lprc, HBRUSH hbr) {
    return PaintWithBrush("FillRect", hdc, lprc, hbr, [](DeviceContext& dc, const Box& box, uint32_t pixel) {
        FillBox(dc, box, box, pixel);
    });
}

short WINAPI FrameRect(HDC hdc, const RECT FAR* lprc, HBRUSH hbr) {
    // One pixel wide, inside the rectangle.
    return PaintWithBrush("FrameRect", hdc, lprc, hbr, [](DeviceContext& dc, const Box& box, uint32_t pixel) {
        FillBox(dc, {box.left, box.top, box.right, box.top + 1}, box, pixel);
        FillBox(dc, {box.left, box.bottom - 1, box.right, box.bottom}, box, pixel);
        FillBox(dc, {box.left, box.top, box.left + 1, box.bottom}, box, pixel);
        FillBox(dc, {box.right - 1, box.top, box.right, box.bottom}, box, pixel);
    });
}

void WINAPI InvertRect(HDC hdc, const RECT FAR* lprc) {
    RecordGdiCall("InvertRect", {hdc, lprc->left, lprc->top, lprc->right, lprc->bottom});
    DeviceContext* dc = FindDrawingDC(hdc);
    if (!dc) return;
    Box area = Intersect(RectBox(*lprc), DrawableBox(*dc));
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) PixelAt(*dc, x, y) ^= 0x00FFFFFF;
    }
}

BOOL WINAPI Rectangle(HDC hdc, short nLeftRect, short nTopRect, short nRightRect, short nBottomRect) {
    RecordGdiCall("Rectangle", {hdc, nLeftRect, nTopRect, nRightRect, nBottomRect});
    DeviceContext* dc = FindDrawingDC(hdc);
    if (!dc) return FALSE;
    Box box = OrderedBox(nLeftRect, nTopRect, nRightRect, nBottomRect);
    if (box.Empty()) return TRUE;
    uint32_t fill;
    Box inside = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    if (BrushInk(dc->brush, &fill)) FillBox(*dc, inside, inside, fill);
    PenInk pen = PenOf(*dc);
    if (!pen.visible) return TRUE;
    for (int x = box.left; x < box.right; ++x) {
        Stamp(*dc, pen, x, box.top);
        Stamp(*dc, pen, x, box.bottom - 1);
    }
    for (int y = box.top; y < box.bottom; ++y) {
        Stamp(*dc, pen, box.left, y);
        Stamp(*dc, pen, box.right - 1, y);
    }
    return TRUE;
}

DWORD WINAPI MoveTo(HDC hdc, short x, short y) {
    RecordGdiCall("MoveTo", {hdc, x, y});
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    POINT old = dc->position;
    dc->position = {x, y};
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL WINAPI LineTo(HDC hdc, short x, short y) {
    RecordGdiCall("LineTo", {hdc, x, y});
    DeviceContext* dc = FindDrawingDC(hdc);
    if (!dc) return FALSE;
    int x0 = dc->position.x, y0 = dc->position.y;
    dc->position = {x, y};
    PenInk pen = PenOf(*dc);
    if (!pen.visible) return TRUE;
    // Bresenham, stopping short of the end point as Windows does.
    int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int error = dx + dy;
    while (x0 != x || y0 != y) {
        Stamp(*dc, pen, x0, y0);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, short x, short y, COLORREF clrref) {
    RecordGdiCall("SetPixel", {hdc, x, y, static_cast<LONG>(clrref)});
    DeviceContext* dc = FindDrawingDC(hdc);
    if (!dc || !DrawableBox(*dc).Contains(x, y)) return 0xFFFFFFFF;
    PixelAt(*dc, x, y) = PixelFromColor(clrref);
    return clrref & 0x00FFFFFF;
}

COLORREF WINAPI GetPixel(HDC hdc, short x, short y) {
    RecordGdiCall("GetPixel", {hdc, x, y});
    DeviceContext* dc = FindDrawingDC(hdc, false);
    if (!dc || !DrawableBox(*dc).Contains(x, y)) return 0xFFFFFFFF;
    return ColorFromPixel(PixelAt(*dc, x, y));
}

namespace {

// A run of pixels in one row: x from left up to right, right excluded.
struct Span {
    int left, right;
    bool Empty() const { return left >= right; }
};

Span Cut(const Span& a, const Span& b) { return {std::max(a.left, b.left), std::min(a.right, b.right)}; }

// v moved into [s.left, s.right].
int ClampTo(long long v, const Span& s) {
    return static_cast<int>(std::min<long long>(std::max<long long>(v, s.left), s.right));
}

long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The first x of [lo, hi] where `holds` does, for a test that fails up to
// some x and holds from there on; hi + 1 when it never holds. It starts from
// a guess, so a good guess costs a test or two.
template <class Test>
int FirstHolding(int lo, int hi, double guess, Test holds) {
    int x = !(guess > lo) ? lo : guess >= hi ? hi : static_cast<int>(std::floor(guess));
    if (holds(x)) {
        while (x > lo && holds(x - 1)) --x;
        return x;
    }
    while (x < hi) {
        if (holds(++x)) return x;
    }
    return hi + 1;
}

// The geometry of a pie in doubled coordinates relative to the centre of its
// box, so that pixel centres and the centre itself are whole numbers: pixel
// x lies at 2x - (left + right - 1). The ellipse is the one inscribed in the
// box, touching its outer pixel edges.
//
// Each test of a pixel is monotonic along a row, so a row's pixels inside
// the ellipse, the wedge or a radial are one or two runs; the runs are found
// with the pixel tests themselves at their ends, which keeps every pixel
// exactly where testing each one would put it.
struct PieShape {
    long long centreX2, centreY2;  // left + right - 1, top + bottom - 1
    double width, height;          // of the box
    int right;                     // of the box
    long long startX, startY;      // radial directions, y pointing down
    long long endX, endY;

    long long X(int x) const { return 2LL * x - centreX2; }
    long long Y(int y) const { return 2LL * y - centreY2; }

    bool InEllipse(long long X, long long Y) const {
        double u = X / width, v = Y / height;
        return u * u + v * v <= 1.0;
    }

    // Row y's pixels inside the ellipse. The test depends on |X| alone and
    // fails further out, so the run is symmetric about the centre and its
    // right end tells it all. An empty row gives the empty run at the middle.
    Span EllipseRow(int y) const {
        long long Y = this->Y(y);
        int middle = static_cast<int>(FloorDiv(centreX2 + 1, 2));  // the first column with X >= 0
        double v = Y / height;
        double reach = width * std::sqrt(std::max(0.0, 1.0 - v * v));
        int outside = FirstHolding(middle, right - 1, (centreX2 + reach) / 2 + 1,
                                   [&](int x) { return !InEllipse(X(x), Y); });
        return {static_cast<int>(centreX2 - (outside - 1)), outside};
    }

    // The x of `within` whose X satisfies k * X >= c.
    Span HalfLine(long long k, long long c, const Span& within) const {
        long long a = 2 * k, b = c + k * centreX2;  // a * x >= b
        if (a > 0) return {ClampTo(-FloorDiv(-b, a), within), within.right};
        if (a < 0) return {within.left, ClampTo(FloorDiv(b, a) + 1, within)};
        return b <= 0 ? within : Span{within.left, within.left};
    }

    // Counter-clockwise on screen from the start radial to the end radial.
    // With y pointing down, screen counter-clockwise is a negative cross
    // product: ccw(a, b) = ay * bx - ax * by >= 0. Each side of a radial is
    // a half of the row, so the wedge is one run of `within` or two; returns
    // how many.
    int WedgeRow(long long Y, const Span& within, Span* runs) const {
        Span fromStart = HalfLine(startY, startX * Y, within);  // ccw(start, P)
        Span toEnd = HalfLine(-endY, -endX * Y, within);        // ccw(P, end)
        long long sweep = startY * endX - startX * endY;
        runs[0] = within;                                         // one direction: the whole ellipse
        if (sweep > 0) {
            runs[0] = Cut(fromStart, toEnd);
        } else if (sweep < 0) {
            runs[0] = fromStart;
            runs[1] = toEnd;
            return 2;
        } else if (startX * endX + startY * endY <= 0) {
            runs[0] = fromStart;  // opposite: a half
        }
        return 1;
    }

    // The pixels of `within` on the radial towards (dirX, dirY): one pixel
    // per step along its major axis, from the centre outwards.
    Span RadialRow(long long Y, long long dirX, long long dirY, Span within) const {
        within = HalfLine(dirX, -Y * dirY, within);  // X * dirX + Y * dirY >= 0
        if (within.Empty()) return within;
        bool alongX = std::llabs(dirX) >= std::llabs(dirY);
        auto offset = [&](int x) {
            long long X = this->X(x);
            return alongX ? Y - static_cast<double>(X) * dirY / dirX : X - static_cast<double>(Y) * dirX / dirY;
        };
        auto atLeast = [&](int x) { return offset(x) >= -1.0; };
        auto below = [&](int x) { return offset(x) < 1.0; };
        if (alongX && dirY == 0) return atLeast(within.left) && below(within.left) ? within : Span{0, 0};
        // Roughly where the offset is o, to start the searches from.
        auto near = [&](double o) {
            double X = alongX ? (Y - o) * dirX / dirY : o + static_cast<double>(Y) * dirX / dirY;
            return (X + centreX2) / 2;
        };
        int lo = within.left, hi = within.right - 1;
        if (!alongX || (dirX < 0) != (dirY < 0)) {  // the offset grows to the right
            return {FirstHolding(lo, hi, near(-1.0), atLeast),
                    FirstHolding(lo, hi, near(1.0), [&](int x) { return !below(x); })};
        }
        return {FirstHolding(lo, hi, near(1.0), below),
                FirstHolding(lo, hi, near(-1.0), [&](int x) { return !atLeast(x); })};
    }
};

// A radial point at the centre has no direction; take the one to the right.
void Direction(long long* x, long long* y) {
    if (*x == 0 && *y == 0) *x = 1;
}

}  // namespace

BOOL WINAPI Pie(HDC hdc, short nLeftRect, short nTopRect, short nRightRect, short nBottomRect,
                short nxStartArc, short nyStartArc, short nxEndArc, short nyEndArc) {
    RecordGdiCall("Pie", {nLeftRect, nTopRect, nRightRect, nBottomRect, nxStartArc, nyStartArc,
                          nxEndArc, nyEndArc});
    DeviceContext* dc = FindDrawingDC(hdc);
    if (!dc) return FALSE;
    Box box = OrderedBox(nLeftRect, nTopRect, nRightRect, nBottomRect);
    if (box.Empty()) return TRUE;

    PieShape pie;
    pie.centreX2 = static_cast<long long>(box.left) + box.right - 1;
    pie.centreY2 = static_cast<long long>(box.top) + box.bottom - 1;
    pie.width = box.right - box.left;
    pie.height = box.bottom - box.top;
    pie.right = box.right;
    pie.startX = pie.X(nxStartArc);
    pie.startY = pie.Y(nyStartArc);
    pie.endX = pie.X(nxEndArc);
    pie.endY = pie.Y(nyEndArc);
    Direction(&pie.startX, &pie.startY);
    Direction(&pie.endX, &pie.endY);

    uint32_t fill = 0;
    bool filled = BrushInk(dc->brush, &fill);
    PenInk pen = PenOf(*dc);
    Box drawable = DrawableBox(*dc);
    if (drawable.Empty()) return TRUE;
    // Grow the area by the pen so outline stamps just outside the drawable
    // part still reach into it.
    Box area = Intersect(box, {drawable.left - pen.width, drawable.top - pen.width,
                               drawable.right + pen.width, drawable.bottom + pen.width});
    if (area.Empty()) return TRUE;
    // The arc is the wedge's pixels with a neighbour outside the ellipse, so
    // each row needs the ellipse in the rows above and below it as well.
    std::vector<Span> ellipse(static_cast<size_t>(area.bottom - area.top) + 2);
    for (size_t i = 0; i < ellipse.size(); ++i) ellipse[i] = pie.EllipseRow(area.top - 1 + static_cast<int>(i));
    Span areaColumns = {area.left, area.right};
    Span fillColumns = Cut(areaColumns, {drawable.left, drawable.right});
    std::vector<Box> outline;  // runs of outline points, each one row high
    auto addOutline = [&](const Span& run, int y) {
        if (!run.Empty()) outline.push_back({run.left, y, run.right, y + 1});
    };
    for (int y = area.top; y < area.bottom; ++y) {
        const Span* rows = &ellipse[static_cast<size_t>(y - area.top)];  // above, this row, below
        const Span& row = rows[1];
        if (row.Empty()) continue;
        long long Y = pie.Y(y);
        Span wedge[2];
        int wedges = pie.WedgeRow(Y, row, wedge);
        if (filled && y >= drawable.top && y < drawable.bottom) {
            for (int i = 0; i < wedges; ++i) {
                Span run = Cut(wedge[i], fillColumns);
                if (run.Empty()) continue;
                FillRun(&PixelAt(*dc, run.left, y), run.right - run.left, fill);
            }
        }
        if (!pen.visible) continue;
        // Off the arc: pixels whose four neighbours are all inside; a run
        // symmetric about the centre, as the rows are.
        int innerRight = std::min({row.right - 1, rows[0].right, rows[2].right});
        Span inner = {static_cast<int>(pie.centreX2 + 1 - innerRight), innerRight};
        Span ring[2] = {row, {0, 0}};
        if (!inner.Empty()) ring[0] = {row.left, inner.left}, ring[1] = {inner.right, row.right};
        for (int i = 0; i < wedges; ++i) {
            for (const Span& part : ring) addOutline(Cut(Cut(wedge[i], part), areaColumns), y);
        }
        Span reach = Cut(row, areaColumns);
        addOutline(pie.RadialRow(Y, pie.startX, pie.startY, reach), y);
        addOutline(pie.RadialRow(Y, pie.endX, pie.endY, reach), y);
    }
    // The outline goes over the fill, as the pen draws after the brush. A run
    // of points stamps the rectangle its squares make together.
    int before = (pen.width - 1) / 2;
    for (const Box& run : outline) {
        Box stamp = Intersect(Box{run.left - before, run.top - before, run.right - 1 - before + pen.width,
                                  run.top - before + pen.width},
                              drawable);
        for (int y = stamp.top; y < stamp.bottom; ++y)
            FillRun(&PixelAt(*dc, stamp.left, y), stamp.right - stamp.left, pen.pixel);
    }
    return TRUE;
}
