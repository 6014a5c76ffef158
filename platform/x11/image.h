// The surface's pixels as the X screen takes them: colours and images.
#ifndef HEAPDIAL_PLATFORM_X11_IMAGE_H
#define HEAPDIAL_PLATFORM_X11_IMAGE_H

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace backend {

// Learns the screen's visual once the display is open; on a screen of a
// colour map, allocates the system colours. False (with a reason) when not
// one colour can be had.
bool PrepareColours(std::string* error);
// The screen's pixel value for a 0x00RRGGBB colour (the nearest it has).
unsigned long PixelValue(uint32_t rgb);
// The pixel value X read, as 0x00RRGGBB: the program's colour that became
// it, where the screen shows that colour to its precision.
uint32_t RgbOfPixel(unsigned long value);
// Puts the rectangle (x, y, w, h) of width x height 0x00RRGGBB pixels into
// the drawable at the same place (both scaled).
void PutPixels(::Window target, const uint32_t* pixels, short width, short height, int x, int y, int w, int h);
// Puts back the part of the pixels an expose (in X's pixels) uncovered.
void PutExposed(const XExposeEvent& ev, const uint32_t* pixels, short width, short height);

}  // namespace backend

#endif
