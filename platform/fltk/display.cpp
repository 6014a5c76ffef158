// The connection to the X server, and what becomes of the program when it
// goes away.
#include "fltk/backend.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <cstdlib>
#include <unistd.h>

namespace backend {
namespace {

bool lost = false;

// Xlib calls this when the connection breaks. Returning hands over to the
// exit handler below, which returns too: Xlib then marks the display dead
// and every later call on it fails at once instead of ending the process.
int OnConnectionError(Display*) {
    lost = true;
    return 0;
}

void OnConnectionExit(Display*, void*) { lost = true; }

void Drain(int fd, void*) {
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

bool Open(std::string* error) {
    if (lost) {
        if (error) *error = "the connection to the X display was lost";
        return false;
    }
    if (fl_display) return true;
    const char* name = std::getenv("DISPLAY");
    // FLTK ends the process when it cannot connect; ask X first so the
    // caller can say what went wrong.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        if (error) {
            *error = (name && *name) ? std::string("cannot open the X display \"") + name + "\" named by DISPLAY"
                                     : std::string("no X display: DISPLAY is not set");
        }
        return false;
    }
    fl_open_display(display);
    // After FLTK, which sets a handler of its own that ends the process.
    XSetIOErrorHandler(OnConnectionError);
    XSetIOErrorExitHandler(display, OnConnectionExit, nullptr);
    return true;
}

bool IsOpen() { return fl_display != nullptr && !lost; }

bool ConnectionLost() { return lost; }

void WakeOn(int fd) { Fl::add_fd(fd, FL_READ, Drain); }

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
