// What the window system backend hands up, entering USER where X events enter.
#include "user/window.h"
#include "x11/backend.h"

namespace backend {

// Turns calls from the window system backend into calls on the win16 desktop layer, one for each
// kind of event. Two of the functions go the other way and answer the backend's questions about
// placement and pixels. No state is kept here, so a handle is looked up afresh on every call. The
// input kind is cast by number, so both enumerations must keep the same order.
void HandInput(HWND top, const Input& input) {
    win16::RawInput in;
    in.kind = static_cast<win16::RawInput::Kind>(input.kind);
    in.top = top;
    in.screen = POINT{input.x, input.y};
    in.button = input.button;
    in.vk = input.vk;
    in.ch = input.ch;
    in.alt = input.alt;
    in.shift = input.shift;
    in.ctrl = input.ctrl;
    win16::DesktopInput(in);
}

void HandClose(HWND hwnd) { win16::DesktopClose(hwnd); }
void HandFocus(HWND hwnd, bool focused) { win16::DesktopFocus(hwnd, focused); }
void HandIconified(HWND hwnd, bool iconic) { win16::DesktopIconified(hwnd, iconic); }

void HandConfigured(HWND hwnd, short x, short y, short width, short height) {
    win16::DesktopConfigured(hwnd, x, y, width, height);
}

Placement PlacementFor(HWND hwnd) {
    win16::DesktopHints hints = win16::HintsForDesktop(hwnd);
    // A place set by the user wins over one chosen by the program.
    Placement::Origin origin = hints.userPlaced    ? Placement::User
                               : hints.placeChosen ? Placement::Program
                                                   : Placement::Manager;
    return Placement{origin, hints.userSized, hints.minWidth, hints.minHeight};
}

const uint32_t* PixelsFor(HWND hwnd, short* width, short* height) {
    win16::Window* window = win16::FindWindowRecord(hwnd);
    // On null the two sizes are left unwritten, so the caller must test the pointer before reading
    // them.
    if (!window || window->surface.pixels.empty()) return nullptr;
    *width = window->surface.width;
    *height = window->surface.height;
    // The pointer goes into the surface's own storage and must not be kept past a resize.
    return window->surface.pixels.data();
}

}  // namespace backend
