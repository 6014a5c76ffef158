// Device contexts on surfaces: their life, their selected objects and their
// text and background state.
#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/record.h"
#include "handle_table.h"

#include <algorithm>
#include <cstring>

namespace win16 {

namespace {

// The table is built on the first call, so code that runs during static initialisation can use it
// whatever the order of the source files.
HandleTable<HDC, DeviceContext>& Contexts() {
    static HandleTable<HDC, DeviceContext> table("device contexts");
    return table;
}

}  // namespace

DeviceContext* FindDC(HDC hdc) { return Contexts().Find(hdc); }

// Touch gets the whole clip, not the shape about to be drawn, and gets it before the caller writes
// a pixel. Pass writes as false only when the caller leaves the pixels alone.
DeviceContext* FindDrawingDC(HDC hdc, bool writes) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !dc->surface) return nullptr;
    if (writes) dc->surface->Touch(dc->clip.left, dc->clip.top, dc->clip.right, dc->clip.bottom);
    return dc;
}

bool IsSelectedAnywhere(HGDIOBJ handle) {
    bool selected = false;
    Contexts().ForEach([&](HDC, const DeviceContext& dc) {
        WORD value = handle;
        selected |= dc.brush == value || dc.pen == value || dc.font == value;
    });
    return selected;
}

// The context borrows the surface and does not own it, so DetachSurfaceDCs must run before the
// surface is freed. The stock objects fill all three slots, which gives the first SelectObject of
// each kind a previous handle to return.
HDC CreateSurfaceDC(Surface* surface, short originX, short originY, const RECT& clip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->surface = surface;
    dc->originX = originX;
    dc->originY = originY;
    dc->clip = clip;
    dc->brush = HBRUSH(StockObject(WHITE_BRUSH));
    dc->pen = HPEN(StockObject(BLACK_PEN));
    dc->font = HFONT(StockObject(SYSTEM_FONT));
    return Contexts().Add(std::move(dc));
}

void DeleteSurfaceDC(HDC hdc) { Contexts().Remove(hdc); }

void DetachSurfaceDCs(Surface* surface) {
    Contexts().ForEach([&](HDC hdc, const DeviceContext& dc) {
        // The walk hands out const contexts, so the write goes through a lookup by handle. The
        // entry stays in the table: selections and colours still work on it, while FindDrawingDC
        // returns null.
        if (dc.surface == surface) FindDC(hdc)->surface = nullptr;
    });
}

Box DrawableBox(const DeviceContext& dc) {
    if (!dc.surface) return {0, 0, 0, 0};
    Box onSurface = Intersect(Box{dc.clip.left, dc.clip.top, dc.clip.right, dc.clip.bottom},
                              {0, 0, dc.surface->width, dc.surface->height});
    // Back to device coordinates, the reverse of what PixelAt adds: with originX 10, a clip from
    // 10 to 110 on a wide enough surface becomes 0 to 100.
    return {onSurface.left - dc.originX, onSurface.top - dc.originY, onSurface.right - dc.originX,
            onSurface.bottom - dc.originY};
}

// Nothing is checked here, so the caller must clip to DrawableBox first. With origin (10, 20) and
// a surface 640 wide, point (5, 3) is index 23 * 640 + 15 = 14735.
uint32_t& PixelAt(DeviceContext& dc, int x, int y) {
    size_t row = static_cast<size_t>(y + dc.originY) * dc.surface->width;
    return dc.surface->pixels[row + static_cast<size_t>(x + dc.originX)];
}

void FillRun(uint32_t* first, int count, uint32_t pixel) {
    // Eight pixels a step: the copy becomes a few wide stores.
    const uint32_t eight[8] = {pixel, pixel, pixel, pixel, pixel, pixel, pixel, pixel};
    // A count of 19 takes two steps of eight and leaves three single pixels; zero or less writes
    // nothing.
    for (; count >= 8; count -= 8, first += 8) std::memcpy(first, eight, sizeof eight);
    for (; count > 0; --count) *first++ = pixel;
}

void FillBox(DeviceContext& dc, const Box& box, const Box& limit, uint32_t pixel) {
    Box area = Intersect(Intersect(box, limit), DrawableBox(dc));
    // This must come before PixelAt, which would dereference a null surface on a detached context.
    if (area.Empty()) return;
    for (int y = area.top; y < area.bottom; ++y) FillRun(&PixelAt(dc, area.left, y), area.right - area.left, pixel);
}

}  // namespace win16

using namespace win16;

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    // Recorded before the handles are looked up, so failed calls are in the record too.
    RecordGdiCall("SelectObject", {hdc, hgdiobj});
    DeviceContext* dc = FindDC(hdc);
    GdiObject* object = FindGdiObject(hgdiobj);
    if (!dc || !object) return HGDIOBJ();
    HGDIOBJ previous;
    switch (object->kind) {
    case GdiObject::Brush:
        previous = dc->brush;
        dc->brush = HBRUSH(hgdiobj);
        break;
    case GdiObject::Pen:
        previous = dc->pen;
        dc->pen = HPEN(hgdiobj);
        break;
    case GdiObject::Font:
        previous = dc->font;
        dc->font = HFONT(hgdiobj);
        break;
    }
    return previous;
}

short WINAPI SetBkMode(HDC hdc, short fnBkMode) {
    RecordGdiCall("SetBkMode", {hdc, fnBkMode});
    DeviceContext* dc = FindDC(hdc);
    if (!dc || (fnBkMode != TRANSPARENT && fnBkMode != OPAQUE)) return 0;
    // After the swap the parameter holds the old mode, which is the result.
    std::swap(dc->bkMode, fnBkMode);
    return fnBkMode;
}

short WINAPI GetBkMode(HDC hdc) {
    RecordGdiCall("GetBkMode", {hdc});
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->bkMode : 0;
}

namespace {

// Sets one of the DC's colours; the previous one, or CLR_INVALID for a bad DC.
COLORREF SwapColor(const char* name, HDC hdc, COLORREF DeviceContext::*member, COLORREF color) {
    RecordGdiCall(name, {hdc, static_cast<LONG>(color)});
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0xFFFFFFFF;
    COLORREF previous = dc->*member;
    // Clearing the top byte keeps a stored colour from ever equalling the 0xFFFFFFFF that reports
    // a bad handle.
    dc->*member = color & 0x00FFFFFF;
    return previous;
}

COLORREF ReadColor(const char* name, HDC hdc, COLORREF DeviceContext::*member) {
    RecordGdiCall(name, {hdc});
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->*member : 0xFFFFFFFF;
}

}  // namespace

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF clrref) {
    return SwapColor("SetBkColor", hdc, &DeviceContext::bkColor, clrref);
}

COLORREF WINAPI GetBkColor(HDC hdc) { return ReadColor("GetBkColor", hdc, &DeviceContext::bkColor); }

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref) {
    return SwapColor("SetTextColor", hdc, &DeviceContext::textColor, clrref);
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    return ReadColor("GetTextColor", hdc, &DeviceContext::textColor);
}
