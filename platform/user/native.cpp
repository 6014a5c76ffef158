// The X window behind a top-level window: made when the window is first shown,
// then kept in step with its title, owner, icon, band and state.
#include "user/window.h"
#include "fltk/backend.h"

namespace win16 {

void SyncNative(Window* window) {
    if (window->IsChild() || !window->Visible()) return;
    short w = static_cast<short>(window->rect.right - window->rect.left);
    short h = static_cast<short>(window->rect.bottom - window->rect.top);
    if (!window->native) {
        window->native = backend::CreateNativeWindow(window->hwnd, window->rect.left, window->rect.top, w, h);
        if (!window->native) return;
        backend::SetTitle(window->native, window->text.c_str());
        if (Window* owner = FindWindowRecord(window->owner))
            if (owner->native) backend::SetTransientFor(window->native, owner->native);
        PublishIcon(window);
    }
    backend::SetAbove(window->native, window->topmost);
    if (!window->mapped) {
        window->presentPending = true;
        PresentWindows();
        backend::Map(window->native);
        window->mapped = true;
        if (window->Iconic()) backend::Iconify(window->native);
    }
}

}  // namespace win16
