// The start-up information the loader hands USER, as Windows handed it to
// the program's first window.
#ifndef HEAPDIAL_PLATFORM_USER_STARTUP_H
#define HEAPDIAL_PLATFORM_USER_STARTUP_H

#include "x11/backend.h"

namespace win16 {

// -geometry, in the program's pixels. The first overlapped window created
// at CW_USEDEFAULT takes its place, and then its size, as if the user had
// sized the window at once, within the sizes the window allows.
void SetStartupGeometry(const backend::Geometry& geometry);

}  // namespace win16

#endif
