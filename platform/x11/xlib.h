// What the backend's files share: the display and the event dispatch.
#ifndef HEAPDIAL_PLATFORM_X11_XLIB_H
#define HEAPDIAL_PLATFORM_X11_XLIB_H

#include "win16.h"
#include "x11/backend.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace backend {

extern Display* display;  // null until Open, and once the connection is lost
extern int screen;
// Each surface pixel is a scale x scale square on X; set once, when the display opens.
extern int scale;

// A length or place of the surface's, as X sees it.
inline int ToX(int v) { return v * scale; }
// A place X reports, as the surface's pixel it falls in.
inline short FromX(int v) { return static_cast<short>(v >= 0 ? v / scale : -((-v + scale - 1) / scale)); }

Atom AtomNamed(const char* name);
// The desktop took the program away (another client destroyed one of its
// windows): from now on it is as if the connection had been lost.
void LoseConnection();
// Sends what was queued since the last flush; nothing when nothing was.
void FlushSent();
// Hands one event to the window or popup it is for; false when neither claims it.
bool DispatchWindowEvent(XEvent* event);
bool DispatchPopupEvent(XEvent* event);
// Hands a button, motion or key event up as input of the window `top`.
void TranslateInput(HWND top, XEvent* event);
HWND HwndOf(struct NativeWindow* native);

}  // namespace backend

#endif
