// Text as GDI draws it, shared by TextOut and DrawText.
#ifndef HEAPDIAL_PLATFORM_GDI_TEXT_H
#define HEAPDIAL_PLATFORM_GDI_TEXT_H

#include "fonts/fonts.h"
#include "x11/backend.h"
#include "gdi/dc.h"

namespace win16 {

// The DC's selected font, or the system font when that is gone.
backend::FontSpec FontOf(const DeviceContext& dc);

// Draws a run with its cell's top-left corner at (x, y), nothing outside
// `limit`: an opaque DC first fills the cell with its background colour,
// then the glyphs are blended in the text colour.
void DrawRun(DeviceContext& dc, int x, int y, const char* text, int length, const Box& limit);

}  // namespace win16

#endif
