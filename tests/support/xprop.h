// Reading a window's X properties back with xprop, as a person checking the
// desktop would.
#ifndef HEAPDIAL_TESTS_SUPPORT_XPROP_H
#define HEAPDIAL_TESTS_SUPPORT_XPROP_H

#include "testing.h"
#include "win16.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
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

// What xwininfo says of the window: "IsViewable", "IsUnMapped", ...
// (By the X window's id: a hidden window may have none to give.)
inline std::string MapState(unsigned long id) {
    if (!id) return "no window";  // xwininfo would wait for a click
    char command[128];
    std::snprintf(command, sizeof command, "xwininfo -id %lu 2>&1", id);
    std::string out;
    if (FILE* p = popen(command, "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    size_t at = out.find("Map State: ");
    return at == std::string::npos ? out : out.substr(at + 11, out.find('\n', at) - at - 11);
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

// The published _NET_WM_ICON: width, height, then ARGB pixels row by row.
inline std::vector<unsigned long> IconProperty(HWND hwnd) {
    std::string out = Xprop(hwnd, "-notype -f _NET_WM_ICON 32c _NET_WM_ICON");
    std::vector<unsigned long> values;
    size_t at = out.find('=');
    if (at == std::string::npos) return values;
    const char* p = out.c_str() + at + 1;
    char* end;
    for (unsigned long v = std::strtoul(p, &end, 10); end != p; v = std::strtoul(p, &end, 10)) {
        values.push_back(v);
        p = end;
        while (*p == ',' || *p == ' ') ++p;
    }
    return values;
}

// How many of the icon's pixels are opaque and of the colour.
inline size_t IconPixelsOf(const std::vector<unsigned long>& icon, COLORREF colour) {
    unsigned long argb = 0xFF000000ul | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    size_t count = 0;
    for (size_t i = 2; i < icon.size(); ++i) count += icon[i] == argb ? 1 : 0;
    return count;
}

#endif
