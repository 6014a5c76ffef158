// The mouse capture: while a window holds it, every mouse event is that
// window's, in its client coordinates, wherever the pointer is.
#include "user/window.h"

namespace win16 {
namespace {

HWND captured;

Window* CaptureWindow() {
    Window* window = FindWindowRecord(captured);
    if (!window || window->destroying) captured = HWND();
    return FindWindowRecord(captured);
}

}  // namespace

bool RouteToCapture(const RawInput& in) {
    Window* window = CaptureWindow();
    if (!window) return false;
    NoteButtonState(in);
    POINT pt = in.screen;
    ScreenToClient(window->hwnd, &pt);
    WPARAM keys = (LeftButtonDown() ? MK_LBUTTON : 0) | (in.shift ? MK_SHIFT : 0) | (in.ctrl ? MK_CONTROL : 0);
    bool left = in.button == 1;
    UINT message = WM_MOUSEMOVE;
    if (in.kind == RawInput::ButtonDown) message = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    if (in.kind == RawInput::ButtonUp) message = left ? WM_LBUTTONUP : WM_RBUTTONUP;
    PostMessage(window->hwnd, message, keys, MAKELONG(pt.x, pt.y));
    return true;
}

}  // namespace win16

using namespace win16;

HWND WINAPI SetCapture(HWND hwnd) {
    HWND previous = GetCapture();
    captured = FindWindowRecord(hwnd) ? hwnd : HWND();
    return previous;
}

void WINAPI ReleaseCapture(void) { captured = HWND(); }

HWND WINAPI GetCapture(void) {
    Window* window = CaptureWindow();
    return window ? window->hwnd : HWND();
}
