// The connection to the X server.
#include "fltk/backend.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <cstdlib>

namespace backend {

bool Open(std::string* error) {
    if (fl_display) return true;
    const char* name = std::getenv("DISPLAY");
    // FLTK ends the process when it cannot connect; ask X first so the
    // caller can say what went wrong.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        if (error) {
            *error = (name && *name) ? std::string("cannot open the X display \"") + name + "\""
                                     : std::string("no X display (DISPLAY is not set)");
        }
        return false;
    }
    fl_open_display(display);
    return true;
}

bool IsOpen() { return fl_display != nullptr; }

void ScreenSize(short* width, short* height) {
    if (!Open(nullptr)) {
        *width = 640;
        *height = 480;
        return;
    }
    *width = static_cast<short>(DisplayWidth(fl_display, fl_screen));
    *height = static_cast<short>(DisplayHeight(fl_display, fl_screen));
}

}  // namespace backend
