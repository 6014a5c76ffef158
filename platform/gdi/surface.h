// What USER asks of GDI: pixel surfaces and device contexts drawing on them.
#ifndef HEAPDIAL_PLATFORM_GDI_SURFACE_H
#define HEAPDIAL_PLATFORM_GDI_SURFACE_H

#include "win16.h"

#include <cstdint>
#include <vector>

namespace win16 {

// A window's backing store: width x height pixels, 0x00RRGGBB, row by row.
struct Surface {
    short width = 0;
    short height = 0;
    std::vector<uint32_t> pixels;

    void Resize(short w, short h, uint32_t fill = 0x00C0C0C0);
    uint32_t At(short x, short y) const;
};

// Fills left..right x top..bottom (right and bottom excluded), cut to the
// surface: the platform's own drawing of frames and menus.
void FillPixels(Surface& s, short left, short top, short right, short bottom, uint32_t color);

// COLORREF 0x00BBGGRR to a surface pixel 0x00RRGGBB and back; the high byte
// of a COLORREF is ignored.
uint32_t PixelFromColor(COLORREF color);
COLORREF ColorFromPixel(uint32_t pixel);

// A device context on a surface. Device point (0, 0) lands on surface point
// (originX, originY); nothing is drawn outside `clip` (surface coordinates),
// nor outside the surface. The DC starts with the defaults of Windows: white
// brush, black one-pixel pen, system font, opaque background mode, black text
// on a white background.
HDC CreateSurfaceDC(Surface* surface, short originX, short originY, const RECT& clip);
// Restores nothing: the caller is done with the DC. Objects the program
// selected stay alive, as on Windows.
void DeleteSurfaceDC(HDC hdc);
// The surface is going away or was resized: DCs on it must not draw there.
void DetachSurfaceDCs(Surface* surface);

// The brush's colour, for the platform's own drawing; false for a null brush.
bool BrushColor(HBRUSH brush, COLORREF* color);

}  // namespace win16

#endif
