// The X window behind a top-level window: made when the window is first shown,
// then kept in step with its title, owner, icon, band and state.
#include "user/window.h"
#include "x11/backend.h"

#include <cstdlib>

namespace win16 {
namespace {

// Windows still open when the process ends take their X windows with them,
// as a task's windows went when it ended. Runs before the window table
// itself is torn down, while the X connection is still there.
void ReleaseNativeWindows() {
    for (Window* window : AllWindows()) {
        if (!window->native) continue;
        window->surface.ShowOn(nullptr);
        backend::DestroyNativeWindow(window->native);
        window->native = nullptr;
    }
}

}  // namespace

void SyncNative(Window* window) {
    if (window->IsChild() || !window->Visible()) return;
    short w = static_cast<short>(window->rect.right - window->rect.left);
    short h = static_cast<short>(window->rect.bottom - window->rect.top);
    if (!window->native) {
        static bool releaseAtExit = std::atexit(ReleaseNativeWindows) == 0;
        (void)releaseAtExit;
        window->native = backend::CreateNativeWindow(window->hwnd, window->rect.left, window->rect.top, w, h);
        if (!window->native) return;
        // From now on the pixels live where the X window's server can read them.
        window->surface.ShowOn(window->native);
        backend::SetTitle(window->native, window->text.c_str());
        if (Window* owner = FindWindowRecord(window->owner)) backend::SetTransientFor(window->native, owner->native);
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
