// The overlap of two rectangles, for USER's RECTs and GDI's device boxes
// alike: anything with left, top, right and bottom.
#ifndef HEAPDIAL_PLATFORM_OVERLAP_H
#define HEAPDIAL_PLATFORM_OVERLAP_H

#include <algorithm>

namespace win16 {

// Where the two do not meet, right and bottom are pulled back to left and
// top, so the result is empty, never inverted.
template <class Rect>
Rect Intersect(const Rect& a, const Rect& b) {
    Rect r = a;
    r.left = std::max(a.left, b.left);
    r.top = std::max(a.top, b.top);
    r.right = std::max(r.left, std::min(a.right, b.right));
    r.bottom = std::max(r.top, std::min(a.bottom, b.bottom));
    return r;
}

}  // namespace win16

#endif
