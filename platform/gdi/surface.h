// What USER asks of GDI: pixel surfaces and device contexts drawing on them.
#ifndef HEAPDIAL_PLATFORM_GDI_SURFACE_H
#define HEAPDIAL_PLATFORM_GDI_SURFACE_H

#include "win16.h"
#include "x11/backend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win16 {

// Where a surface's pixels live: memory of its own, or memory lent by the
// window that shows it (shared with the X server).
class Pixels {
public:
    uint32_t* data() { return lent_ ? lent_ : own_.data(); }
    const uint32_t* data() const { return lent_ ? lent_ : own_.data(); }
    size_t size() const { return lent_ ? lentCount_ : own_.size(); }
    bool empty() const { return size() == 0; }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + size(); }
    uint32_t& operator[](size_t i) { return data()[i]; }
    const uint32_t& operator[](size_t i) const { return data()[i]; }
    bool Lent() const { return lent_ != nullptr; }
    // count pixels of `fill` in `memory` (null: in memory of its own).
    void PlaceIn(uint32_t* memory, size_t count, uint32_t fill);

private:
    std::vector<uint32_t> own_;
    uint32_t* lent_ = nullptr;
    size_t lentCount_ = 0;
};

// A window's backing store: width x height pixels, 0x00RRGGBB, row by row.
struct Surface {
    short width = 0;
    short height = 0;
    Pixels pixels;
    // The window that shows the surface, whose shared memory holds the
    // pixels where X can read them from there; X may still be reading what
    // was last put, so every write first waits for it (Touch).
    backend::NativeWindow* shownBy = nullptr;
    // What was written since the last TakeTouched, surface coordinates.
    RECT touched = {0, 0, 0, 0};

    void Resize(short w, short h, uint32_t fill = 0x00C0C0C0);
    uint32_t At(short x, short y) const;
    // Moves the pixels into the memory of the window that shows them now
    // (null: back into memory of the surface's own).
    void ShowOn(backend::NativeWindow* native);
    // Anything about to write left..right x top..bottom says so first.
    void Touch(short left, short top, short right, short bottom);
    RECT TakeTouched();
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
