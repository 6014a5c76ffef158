// The alarm's signals: the bell and the flashing caption.
#include "user/window.h"
#include "x11/backend.h"
#include "testing.h"

using namespace win16;

void WINAPI MessageBeep(UINT uAlert) {
    RecordSignal(win16test::Signal::Beep, HWND(), uAlert);
    if (backend::IsOpen()) backend::Bell();
}

// TRUE inverts the look, active or inactive; FALSE gives the window back the
// look of its activation. Either way the answer is the look before the call:
// nonzero where it was drawn active.
BOOL WINAPI FlashWindow(HWND hwnd, BOOL fInvert) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return FALSE;
    RecordSignal(win16test::Signal::Flash, hwnd, static_cast<UINT>(fInvert));
    if (window->Iconic()) {
        // A minimised window flashes its task bar entry through the urgency hint.
        bool wasActiveLook = (GetActiveWindow() == hwnd) != window->urgent;
        window->urgent = fInvert ? !window->urgent : false;
        if (window->native) backend::SetUrgent(window->native, window->urgent);
        return wasActiveLook ? TRUE : FALSE;
    }
    bool wasActiveLook = DrawnActive(window);
    window->captionInverted = fInvert ? !window->captionInverted : false;
    window->frameDirty = true;
    return wasActiveLook ? TRUE : FALSE;
}
