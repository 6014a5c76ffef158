// Device contexts as the platform keeps them, and the pixel access every
// drawing function goes through.
#ifndef HEAPDIAL_PLATFORM_GDI_DC_H
#define HEAPDIAL_PLATFORM_GDI_DC_H

#include "gdi/surface.h"
#include "overlap.h"
#include "win16.h"

#include <cstdint>

namespace win16 {

struct DeviceContext {
    Surface* surface = nullptr;   // null once the surface went away
    short originX = 0, originY = 0;
    RECT clip = {0, 0, 0, 0};     // surface coordinates
    HBRUSH brush;
    HPEN pen;
    HFONT font;
    short bkMode = OPAQUE;
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    POINT position = {0, 0};
};

DeviceContext* FindDC(HDC hdc);
// A DC that can be drawn on: null for a bad handle, or one whose window is gone.
// Unless the caller only reads, the surface is told its clip may be written.
DeviceContext* FindDrawingDC(HDC hdc, bool writes = true);

// A rectangle in device coordinates, in int so that no arithmetic of the
// rasterizer wraps; right and bottom are excluded.
struct Box {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Empty() const { return left >= right || top >= bottom; }
};

// Where drawing may land, in device coordinates: the clip within the
// surface. Empty when the DC has no surface.
Box DrawableBox(const DeviceContext& dc);

// The surface pixel under a device point inside DrawableBox.
uint32_t& PixelAt(DeviceContext& dc, int x, int y);

// Sets `count` pixels of a row from `first` on.
void FillRun(uint32_t* first, int count, uint32_t pixel);

// Fills the part of `box` inside `limit` (both device coordinates).
void FillBox(DeviceContext& dc, const Box& box, const Box& limit, uint32_t pixel);

}  // namespace win16

#endif
