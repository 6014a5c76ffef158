// Reading a window's X properties back with xprop, as a person checking the
// desktop would.
#ifndef HEAPDIAL_TESTS_SUPPORT_XPROP_H
#define HEAPDIAL_TESTS_SUPPORT_XPROP_H

#include "testing.h"
#include "win16.h"

#include <cstdio>
#include <string>
#include <unistd.h>

inline std::string Xprop(HWND hwnd, const char* property) {
    char command[128];
    std::snprintf(command, sizeof command, "xprop -id %lu %s 2>&1", win16test::NativeWindowId(hwnd), property);
    std::string out;
    if (FILE* p = popen(command, "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// The window manager answers requests in its own time.
inline bool XpropSoon(HWND hwnd, const char* property, const char* text, bool present) {
    for (int i = 0; i < 100; ++i) {
        if ((Xprop(hwnd, property).find(text) != std::string::npos) == present) return true;
        win16test::PumpUntilIdle();
        usleep(20000);
    }
    return false;
}

#endif
