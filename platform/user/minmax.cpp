// Minimising, maximising and restoring a top-level window.
#include "user/window.h"
#include "fltk/backend.h"

namespace win16 {

void Minimize(Window* window) {
    if (window->Iconic() || window->IsChild()) return;
    window->style |= WS_MINIMIZE;
    window->iconSurface.Resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    SendSizeAndMove(window);
    InvalidateWindow(window, nullptr, true);
    if (!window->Visible()) {
        ShowRecord(window, false);
    } else if (window->native) {
        backend::Iconify(window->native);
    }
}

void Restore(Window* window) {
    bool wasIconic = window->Iconic();
    bool wasMaximized = (window->style & WS_MAXIMIZE) != 0;
    if (!wasIconic && !wasMaximized) return;
    window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (wasMaximized && !wasIconic) {
        window->rect = window->normalRect;
        ResizeSurfaceFor(window);
        if (window->native) backend::SetGeometry(window->native, window->rect.left, window->rect.top,
                                                 window->surface.width, window->surface.height);
    }
    window->frameDirty = true;
    SendSizeAndMove(window);
    InvalidateWindow(window, nullptr, true);
    if (window->native && window->Visible()) {
        PublishIcon(window);
        window->presentPending = true;
        PresentWindows();
        backend::Map(window->native);
        window->mapped = true;
    }
}

void Maximize(Window* window) {
    if ((window->style & WS_MAXIMIZE) || window->IsChild()) return;
    if (!window->Iconic()) window->normalRect = window->rect;
    window->style &= ~WS_MINIMIZE;
    window->style |= WS_MAXIMIZE;
    short b = ComputeFrame(window).border;
    window->rect = RECT{static_cast<short>(-b), static_cast<short>(-b),
                        static_cast<short>(GetSystemMetrics(SM_CXSCREEN) + b),
                        static_cast<short>(GetSystemMetrics(SM_CYSCREEN) + b)};
    ResizeSurfaceFor(window);
    if (window->native) backend::SetGeometry(window->native, window->rect.left, window->rect.top,
                                             window->surface.width, window->surface.height);
    SendSizeAndMove(window);
    InvalidateWindow(window, nullptr, true);
    ShowRecord(window, true);
    if (window->native) {
        backend::Map(window->native);
        window->mapped = true;
    }
}

}  // namespace win16
