// Minimising, maximising and restoring a top-level window, within the sizes
// WM_GETMINMAXINFO gives.
#include "user/window.h"
#include "kernel/far.h"
#include "x11/backend.h"

#include <algorithm>

namespace win16 {
namespace {

// Moves a top-level window between its normal, minimised and maximised states by changing style
// bits and rect, then brings the surface, the native window and the program's own idea of its size
// into line. Maximize saves the normal place in normalRect and Restore copies it back. Messages
// sent on the way run the window's procedure, which may destroy it, so Minimize and Maximize keep
// the handle and look the record up again before going on.
bool HoldsFocus(Window* window) {
    Window* focus = FindWindowRecord(GetFocus());
    return focus && TopLevelOf(focus) == window;
}

// A sum of screen sizes, held to the 16 bits a size has.
short Saturated(int value) { return static_cast<short>(std::max(-32768, std::min(value, 32767))); }

void ApplyGeometry(Window* window) {
    // The surface comes first, because the native window takes its size from it.
    ResizeSurfaceFor(window);
    if (window->native)
        backend::SetGeometry(window->native, window->rect.left, window->rect.top, window->surface.width,
                             window->surface.height);
}

}  // namespace

// The screen plus a sizing frame on both sides: 640 by 480 with frames of 4 gives 648 by 488.
POINT LargestWindowSize() {
    return POINT{Saturated(GetSystemMetrics(SM_CXSCREEN) + 2 * GetSystemMetrics(SM_CXFRAME)),
                 Saturated(GetSystemMetrics(SM_CYSCREEN) + 2 * GetSystemMetrics(SM_CYFRAME))};
}

void HoldToLargestSize(short* width, short* height) {
    POINT most = LargestWindowSize();
    *width = std::min(*width, most.x);
    *height = std::min(*height, most.y);
}

// Fills in the defaults, lets the window's procedure change them, and returns what it left.
MINMAXINFO AskMinMaxInfo(Window* window) {
    // Maximised, the frame lies just off the screen's edges.
    short b = ComputeFrame(window).border;
    short sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    // The message carries an address in its LPARAM, so the structure lives in a block that has
    // one.
    FarBlock<MINMAXINFO> info;
    info->ptMaxSize = POINT{Saturated(sw + 2 * b), Saturated(sh + 2 * b)};
    info->ptMaxPosition = POINT{static_cast<short>(-b), static_cast<short>(-b)};
    info->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info->ptMaxTrackSize = LargestWindowSize();
    HWND hwnd = window->hwnd;
    CallProcedure(window, WM_GETMINMAXINFO, 0, info.address());
    // The procedure may have destroyed the window, so the record is written only if it is still
    // found.
    if (Window* still = FindWindowRecord(hwnd)) still->minTrack = info->ptMinTrackSize;
    return *info.get();
}

// SW_SHOWMINIMIZED makes the icon the active window, while SW_MINIMIZE passes activation to
// another one. With fromDesktop the native window is not told to iconify, only noted as unmapped.
void Minimize(Window* window, short command, bool fromDesktop) {
    if (window->Iconic() || window->IsChild()) return;
    HWND hwnd = window->hwnd;
    // WS_MAXIMIZE is left as it was, which is how Restore can bring back a maximised window.
    window->style |= WS_MINIMIZE;
    window->iconSurface.Resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    InvalidateWindow(window, nullptr, true);
    if (fromDesktop) {
        window->mapped = false;
    } else if (!window->Visible()) {
        // Every minimising command shows a hidden window, as an icon.
        ShowRecord(window, command == SW_SHOWMINIMIZED);
    } else {
        if (window->native) backend::Iconify(window->native);
        if (command == SW_SHOWMINIMIZED) ActivateWindow(window, WA_ACTIVE);
    }
    if (!FindWindowRecord(hwnd)) return;
    SendSizeAndMove(window);
    if (command == SW_MINIMIZE && FindWindowRecord(hwnd)) ActivateOtherWindow(window);
    // Keys reach a minimised window as system keys, never through the focus.
    if (FindWindowRecord(hwnd) && HoldsFocus(window)) SetFocus(HWND());
}

// Undoes one state at a time. Leaving the icon needs no new rect, since minimising did not change
// it.
void Restore(Window* window) {
    bool wasIconic = window->Iconic();
    bool wasMaximized = (window->style & WS_MAXIMIZE) != 0;
    if (!wasIconic && !wasMaximized) return;
    // A window minimised from maximised comes back maximised.
    if (wasIconic) {
        window->style &= ~WS_MINIMIZE;
    } else {
        window->style &= ~WS_MAXIMIZE;
        window->rect = window->normalRect;
        ApplyGeometry(window);
    }
    window->frameDirty = true;
    SendSizeAndMove(window);
    InvalidateWindow(window, nullptr, true);
    if (window->native && window->Visible()) {
        // The contents are presented before the native window is mapped.
        PublishIcon(window);
        window->presentPending = true;
        PresentWindows();
        backend::Map(window->native);
        window->mapped = true;
    }
}

void Maximize(Window* window) {
    if (window->IsChild()) return;
    // Already maximised and not an icon: the geometry stands, and normalRect must not be
    // overwritten with the maximised place.
    if ((window->style & WS_MAXIMIZE) && !window->Iconic()) {
        ShowRecord(window, true);
        return;
    }
    HWND hwnd = window->hwnd;
    MINMAXINFO info = AskMinMaxInfo(window);
    if (!FindWindowRecord(hwnd)) return;
    // An icon may have been minimised from maximised, when rect is not the normal place, so the
    // saved one is kept.
    if (!window->Iconic()) window->normalRect = window->rect;
    window->style &= ~WS_MINIMIZE;
    window->style |= WS_MAXIMIZE;
    // The smaller of the two limits counts, whatever the program answered. With the defaults, a
    // 640 pixel screen and a border of 4, the window is 648 wide and runs from -4 to 644.
    short w = std::min(info.ptMaxSize.x, info.ptMaxTrackSize.x);
    short h = std::min(info.ptMaxSize.y, info.ptMaxTrackSize.y);
    HoldToLargestSize(&w, &h);
    window->rect = RECT{info.ptMaxPosition.x, info.ptMaxPosition.y, static_cast<short>(info.ptMaxPosition.x + w),
                        static_cast<short>(info.ptMaxPosition.y + h)};
    window->frameDirty = true;
    ApplyGeometry(window);
    InvalidateWindow(window, nullptr, true);
    ShowRecord(window, true);
    if (!FindWindowRecord(hwnd)) return;
    SendSizeAndMove(window);
    if (window->native) {
        backend::Map(window->native);
        window->mapped = true;
    }
}

}  // namespace win16
