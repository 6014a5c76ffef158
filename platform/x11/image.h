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

// True where the surface's words are the screen's pixel values as they are.
bool WordsGoAsTheyAre();
// The graphics context every image is put with.
GC ImageGc();

// ---- Shared memory (MIT-SHM) ----------------------------------------------

struct SharedSegment;
// A segment for width x height pixels in place of `segment` (given back
// first, unless it has that size already); null where the display cannot
// share memory, or for 0 x 0.
SharedSegment* ResizeSegment(SharedSegment* segment, short width, short height);
uint32_t* SegmentPixels(SharedSegment* segment);
// Returns once the server has read the last put from the segment.
void AwaitRead(SharedSegment* segment);
// Has the server copy (x, y, w, h) of the segment to the same place of
// `target`; false when `pixels` are not the segment's.
bool PutShared(SharedSegment* segment, ::Window target, const uint32_t* pixels, int x, int y, int w, int h);
// Takes a completion event of a put; false for any other event.
bool TakeCompletion(const XEvent* event);

}  // namespace backend

#endif
