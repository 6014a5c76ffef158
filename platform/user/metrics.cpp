// System metrics: those of Windows 3.1 on a VGA screen, with the size of the
// real screen.
#include "user/window.h"
#include "x11/backend.h"

#include "testing.h"

namespace {
// Answers GetSystemMetrics from fixed pixel values, apart from the entries that depend on the
// screen size kept here. That size comes from the backend on first use, or from a test that sets
// it.
short screenWidth = 0, screenHeight = 0;
}

namespace win16test {
// A width of 0 clears the kept size, and the next query asks the backend again.
void SetScreenSize(short width, short height) {
    screenWidth = width;
    screenHeight = height;
}
}  // namespace win16test

short WINAPI GetSystemMetrics(short nIndex) {
    // Runs before the switch, so even a fixed metric fetches the size. Once the width is set, the
    // backend is not asked again.
    if (!screenWidth) backend::ScreenSize(&screenWidth, &screenHeight);
    switch (nIndex) {
    case SM_CXSCREEN: return screenWidth;
    case SM_CYSCREEN: return screenHeight;
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: return 4;
    case SM_CYDLGFRAME: return 4;
    case SM_CYVTHUMB: return 17;
    case SM_CXHTHUMB: return 17;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    case SM_CXCURSOR: return 32;
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return screenWidth;
    // The screen less one caption of 20: 480 gives 460.
    case SM_CYFULLSCREEN: return static_cast<short>(screenHeight - 20);
    case SM_MOUSEPRESENT: return 1;
    case SM_CYVSCROLL: return 17;
    case SM_CXHSCROLL: return 17;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 24;
    case SM_CXSIZE: return 18;
    case SM_CYSIZE: return 18;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 24;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: return 64;
    case SM_CYICONSPACING: return 64;
    default: return 0;
    }
}
