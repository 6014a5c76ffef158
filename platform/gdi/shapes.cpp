// Rectangles, lines, pixels and pies, drawn with the DC's brush and pen.
#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/record.h"

#include <algorithm>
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
    DeviceContext* dc = FindDrawingDC(hdc);
    if (!dc || !DrawableBox(*dc).Contains(x, y)) return 0xFFFFFFFF;
    return ColorFromPixel(PixelAt(*dc, x, y));
}

namespace {

// The geometry of a pie in doubled coordinates relative to the centre of its
// box, so that pixel centres and the centre itself are whole numbers: pixel
// x lies at 2x - (left + right - 1). The ellipse is the one inscribed in the
// box, touching its outer pixel edges.
struct PieShape {
    long long centreX2, centreY2;  // left + right - 1, top + bottom - 1
    double width, height;          // of the box
    long long startX, startY;      // radial directions, y pointing down
    long long endX, endY;

    long long X(int x) const { return 2LL * x - centreX2; }
    long long Y(int y) const { return 2LL * y - centreY2; }

    bool InEllipse(long long X, long long Y) const {
        double u = X / width, v = Y / height;
        return u * u + v * v <= 1.0;
    }

    // Counter-clockwise on screen from the start radial to the end radial.
    // With y pointing down, screen counter-clockwise is a negative cross
    // product.
    bool InWedge(long long X, long long Y) const {
        auto ccw = [](long long ax, long long ay, long long bx, long long by) {
            return ay * bx - ax * by;
        };
        long long sweep = ccw(startX, startY, endX, endY);
        long long fromStart = ccw(startX, startY, X, Y);
        long long toEnd = ccw(X, Y, endX, endY);
        if (sweep > 0) return fromStart >= 0 && toEnd >= 0;
        if (sweep < 0) return fromStart >= 0 || toEnd >= 0;
        if (startX * endX + startY * endY > 0) return true;  // one direction: the whole ellipse
        return fromStart >= 0;                                 // opposite: a half
    }

    // On the radial towards (dirX, dirY): one pixel per step along its
    // major axis, from the centre outwards.
    static bool OnRadial(long long X, long long Y, long long dirX, long long dirY) {
        if (X * dirX + Y * dirY < 0) return false;
        if (std::llabs(dirX) >= std::llabs(dirY)) {
            double offset = Y - static_cast<double>(X) * dirY / dirX;
            return offset >= -1.0 && offset < 1.0;
        }
        double offset = X - static_cast<double>(Y) * dirX / dirY;
        return offset >= -1.0 && offset < 1.0;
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
    std::vector<std::pair<int, int>> outline;
    for (int y = area.top; y < area.bottom; ++y) {
        long long Y = pie.Y(y);
        for (int x = area.left; x < area.right; ++x) {
            long long X = pie.X(x);
            if (!pie.InEllipse(X, Y)) continue;
            bool inWedge = pie.InWedge(X, Y);
            bool onArc = inWedge && (!pie.InEllipse(X - 2, Y) || !pie.InEllipse(X + 2, Y) ||
                                     !pie.InEllipse(X, Y - 2) || !pie.InEllipse(X, Y + 2));
            if (onArc || PieShape::OnRadial(X, Y, pie.startX, pie.startY) ||
                PieShape::OnRadial(X, Y, pie.endX, pie.endY)) {
                outline.emplace_back(x, y);
            }
            if (filled && inWedge && drawable.Contains(x, y)) PixelAt(*dc, x, y) = fill;
        }
    }
    // The outline goes over the fill, as the pen draws after the brush.
    if (pen.visible) {
        for (auto& point : outline) Stamp(*dc, pen, point.first, point.second);
    }
    return TRUE;
}
