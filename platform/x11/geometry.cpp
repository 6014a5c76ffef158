// The standard X option -geometry, read by Xlib's own parser so it means
// what it means to every X program.
#include "x11/backend.h"
#include "x11/xlib.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <climits>

namespace backend {
namespace {

// A place in X's pixels as the program's, held to 16 bits first so the
// division cannot wrap.
int ProgramPlace(int v) { return FromX(std::clamp(v, SHRT_MIN * scale, SHRT_MAX * scale)); }

int ProgramLength(int v) { return std::clamp(v, 0, SHRT_MAX * scale) / scale; }

}  // namespace

bool ParseGeometry(const char* text, Geometry* geometry) {
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    int mask = XParseGeometry(text, &x, &y, &width, &height);
    if (mask == NoValue) return false;
    Geometry g;
    g.hasX = (mask & XValue) != 0;
    g.hasY = (mask & YValue) != 0;
    g.hasWidth = (mask & WidthValue) != 0;
    g.hasHeight = (mask & HeightValue) != 0;
    g.fromRight = (mask & XNegative) != 0;
    g.fromBottom = (mask & YNegative) != 0;
    g.x = x;
    g.y = y;
    g.width = static_cast<int>(std::min<unsigned>(width, INT_MAX));
    g.height = static_cast<int>(std::min<unsigned>(height, INT_MAX));
    *geometry = g;
    return true;
}

Geometry ProgramGeometry(const Geometry& geometry) {
    Geometry g = geometry;
    g.x = ProgramPlace(geometry.x);
    g.y = ProgramPlace(geometry.y);
    g.width = ProgramLength(geometry.width);
    g.height = ProgramLength(geometry.height);
    return g;
}

}  // namespace backend
