// Whether the test's X server reads the program's pixels from shared memory:
// it offers MIT-SHM, and its screen takes the pixels as they are (24 bits);
// a screen of another depth needs them converted, and those go through the
// socket.
#ifndef HEAPDIAL_TESTS_SUPPORT_SHARED_MEMORY_H
#define HEAPDIAL_TESTS_SUPPORT_SHARED_MEMORY_H

#include <X11/Xlib.h>

inline bool ServerReadsOurMemory() {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return false;
    int opcode, event, error;
    bool shares = XQueryExtension(x, "MIT-SHM", &opcode, &event, &error) && DefaultDepth(x, DefaultScreen(x)) == 24;
    XCloseDisplay(x);
    return shares;
}

#endif
