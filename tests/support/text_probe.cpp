// A program for the font tests: draws the platform's fonts through GDI and
// writes the pixels to standard output, so a test can compare runs under
// different environments.
#include "x11/backend.h"
#include "gdi/font.h"
#include "gdi/surface.h"
#include "win16.h"

#include <cstdio>
#include <string>

int main() {
    std::string error;
    if (!backend::Open(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string all;
    for (int c = 0x20; c <= 0xFF; ++c) all += static_cast<char>(c);
    HFONT fonts[] = {HFONT(GetStockObject(ANSI_VAR_FONT)), HFONT(GetStockObject(SYSTEM_FONT)),
                     HFONT(GetStockObject(ANSI_FIXED_FONT)), win16::CreateFontForDialog("Arial", 8, false),
                     win16::CreateFontForDialog("Helv", 8, true)};
    win16::Surface surface;
    surface.Resize(2400, 100, 0xC0C0C0);
    HDC hdc = win16::CreateSurfaceDC(&surface, 0, 0, RECT{0, 0, 2400, 100});
    SetBkMode(hdc, TRANSPARENT);
    short y = 0;
    for (HFONT font : fonts) {
        SelectObject(hdc, font);
        TextOut(hdc, 0, y, all.data(), short(all.size()));
        y = short(y + 18);
    }
    win16::DeleteSurfaceDC(hdc);
    std::fwrite(surface.pixels.data(), sizeof(uint32_t), surface.pixels.size(), stdout);
    return 0;
}
