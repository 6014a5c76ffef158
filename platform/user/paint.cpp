// Painting: invalid areas, BeginPaint and EndPaint, window DCs, and showing
// the surfaces on X. An expose from X only copies a surface; it never makes
// the program paint again.
#include "user/window.h"
#include "user/icon.h"
#include "x11/backend.h"
#include "overlap.h"

#include <algorithm>

namespace win16 {
namespace {

// Zero or negative extents both count as empty, so {5, 0, 5, 10} is empty although it has a
// height.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT ClientBounds(Window* window) {
    RECT r;
    GetClientRect(window->hwnd, &r);
    return r;
}

// Where the window's client area lies on its top-level surface, clipped by
// every ancestor's client area.
RECT ClientOnSurface(Window* window, POINT* origin) {
    // Returns the visible part in surface coordinates and stores in origin the unclipped client
    // corner. With an offset of (100, 50) and a client area of {4, 22, 204, 122} in the window,
    // origin is (104, 72) and the unclipped rectangle {104, 72, 304, 172}. Ancestors can shrink
    // the rectangle but never move origin, so a partly hidden child still draws from its own
    // corner.
    POINT offset = OffsetInTopLevel(window);
    RECT client = ClientInWindow(window);
    origin->x = static_cast<short>(offset.x + client.left);
    origin->y = static_cast<short>(offset.y + client.top);
    RECT visible = {origin->x, origin->y, static_cast<short>(origin->x + client.right - client.left),
                    static_cast<short>(origin->y + client.bottom - client.top)};
    for (Window* up = FindWindowRecord(window->parent); up && window->IsChild(); up = FindWindowRecord(up->parent)) {
        POINT o;
        visible = Intersect(visible, ClientOnSurface(up, &o));
        if (!up->IsChild()) break;
    }
    return visible;
}

struct DcUse {
    HDC hdc;
    HWND hwnd;
};
// DCs handed out by GetDC and GetWindowDC, until ReleaseDC takes them out. Those from BeginPaint
// are not entered here, since EndPaint deletes them itself.
std::vector<DcUse> windowDcs;

Surface screenSurface;

// Child windows own no pixels here: they get a DC on their top-level window's surface, shifted and
// clipped to their place. clientClip is in client coordinates, and null means the whole client
// area; it has no effect when wholeWindow is set.
HDC MakeWindowDC(Window* window, const RECT* clientClip, bool wholeWindow) {
    Window* top = TopLevelOf(window);
    if (!top) return HDC();
    // A minimized top-level window paints its client area on a separate icon surface, sized on
    // first use, so the full-size surface keeps its contents.
    if (top->Iconic() && window == top && !wholeWindow) {
        if (top->iconSurface.width == 0) top->iconSurface.Resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        RECT clip = {0, 0, top->iconSurface.width, top->iconSurface.height};
        if (clientClip) clip = Intersect(clip, *clientClip);
        return CreateSurfaceDC(&top->iconSurface, 0, 0, clip);
    }
    if (wholeWindow) {
        POINT offset = OffsetInTopLevel(window);
        RECT clip = {offset.x, offset.y, static_cast<short>(offset.x + window->rect.right - window->rect.left),
                     static_cast<short>(offset.y + window->rect.bottom - window->rect.top)};
        return CreateSurfaceDC(&top->surface, offset.x, offset.y, clip);
    }
    POINT origin;
    RECT clip = ClientOnSurface(window, &origin);
    if (clientClip) {
        RECT wanted = *clientClip;
        // The wanted area moves from client to surface coordinates before the two are intersected:
        // with origin (4, 30), {10, 10, 20, 20} becomes {14, 40, 24, 50}.
        OffsetRect(&wanted, origin.x, origin.y);
        clip = Intersect(clip, wanted);
    }
    return CreateSurfaceDC(&top->surface, origin.x, origin.y, clip);
}

void ValidateAll(Window* window) {
    window->updatePending = false;
    window->erasePending = false;
    window->update = RECT{0, 0, 0, 0};
}

HWND FindPaintable(Window* window) {
    // A hidden or dying window also hides its whole subtree from the search. The window itself is
    // tested before its children, so a parent paints first and does not cover what they drew.
    if (!window->Visible() || window->destroying) return HWND();
    if (window->updatePending) return window->hwnd;
    Window* top = TopLevelOf(window);
    // Under a minimized top-level window only that window itself can be due to paint; updates of
    // its children stay pending until it is restored.
    if (top && top->Iconic()) return HWND();
    // From the top down, so a sibling made later paints over one made before.
    for (HWND h : window->children)
        if (Window* child = FindWindowRecord(h))
            if (HWND found = FindPaintable(child)) return found;
    return HWND();
}

}  // namespace

void InvalidateWindow(Window* window, const RECT* clientRect, bool erase) {
    RECT bounds = ClientBounds(window);
    RECT r = clientRect ? Intersect(*clientRect, bounds) : bounds;
    if (Empty(r)) return;
    // The update area is a single bounding rectangle, so it can grow past what was asked for: {0,
    // 0, 10, 10} joined with {50, 50, 60, 60} gives {0, 0, 60, 60}.
    if (window->updatePending) {
        window->update = RECT{std::min(window->update.left, r.left), std::min(window->update.top, r.top),
                              std::max(window->update.right, r.right), std::max(window->update.bottom, r.bottom)};
    } else {
        window->update = r;
    }
    window->updatePending = true;
    // The flag is only ever raised here. A later call without erase does not cancel an erase still
    // owed; ValidateAll clears it.
    if (erase) window->erasePending = true;
    // Without WS_CLIPCHILDREN the parent paints over its children, so they
    // are drawn again after it.
    if (!(window->style & WS_CLIPCHILDREN)) {
        for (HWND h : window->children) {
            Window* child = FindWindowRecord(h);
            if (!child || !child->Visible()) continue;
            RECT overlap = Intersect(r, child->rect);
            // A child touched at all is invalidated whole and with erasing, and the call recurses
            // to its own children by the same rule.
            if (!Empty(overlap)) InvalidateWindow(child, nullptr, true);
        }
    }
}

HWND NextWindowToPaint(HWND only) {
    if (only) {
        // That window alone, as the search below would find it.
        Window* window = FindWindowRecord(only);
        if (!window || !IsWindowVisible(only) || window->destroying || !window->updatePending) return HWND();
        Window* top = TopLevelOf(window);
        return window == top || !top->Iconic() ? only : HWND();
    }
    for (HWND h : TopLevelZOrder()) {
        Window* window = FindWindowRecord(h);
        if (!window) continue;
        if (HWND found = FindPaintable(window)) return found;
    }
    return HWND();
}

void ResizeSurfaceFor(Window* window) {
    if (window->IsChild()) return;
    short w = static_cast<short>(window->rect.right - window->rect.left);
    short h = static_cast<short>(window->rect.bottom - window->rect.top);
    if (w == window->surface.width && h == window->surface.height) return;
    // DCs are detached before the resize, while the surface still has the pixels they were made
    // for.
    DetachSurfaceDCs(&window->surface);
    window->surface.Resize(std::max<short>(w, 0), std::max<short>(h, 0));
    window->frameDirty = true;
    window->presentPending = true;
}

void PublishIcon(Window* window) {
    // Called when painting on a minimized window ends, so the icon shown follows what the program
    // has just drawn.
    if (!window->native) return;
    Surface& live = window->iconSurface;
    if (window->Iconic() && !window->cls->icon && live.width > 0) {
        // A class without an icon is its own icon: the live painting.
        std::vector<uint8_t> opaque(live.pixels.size(), 1);
        backend::SetIcon(window->native, live.pixels.data(), opaque.data(), live.width, live.height);
        return;
    }
    // Elsewhere the class's icon, or the program's own.
    static HICON moduleIcon = LoadModuleIcon();
    const IconImage* image = FindIcon(window->cls->icon ? window->cls->icon : moduleIcon);
    if (!image || image->width <= 0) return;
    std::vector<uint8_t> opaque(image->mask.size());
    // The mask marks transparent pixels while the backend gets opaque ones, so the values are
    // flipped: {0, 1} becomes {1, 0}.
    for (size_t i = 0; i < opaque.size(); ++i) opaque[i] = image->mask[i] ? 0 : 1;
    backend::SetIcon(window->native, image->pixels.data(), opaque.data(), image->width, image->height);
}

void PresentWindows() {
    for (HWND h : TopLevelZOrder()) {
        Window* window = FindWindowRecord(h);
        if (!window || !window->native) continue;
        // The frame is drawn before the copy below, so both reach the display together.
        if (window->frameDirty) DrawNonClient(window);
        // An unmapped or minimized window keeps presentPending set, and its surface is shown by
        // the first call after it is mapped and restored.
        if (window->presentPending && window->mapped && !window->Iconic()) {
            backend::Present(window->native, window->surface.pixels.data(), window->surface.width,
                             window->surface.height, window->surface.TakeTouched());
            window->presentPending = false;
        }
    }
    if (backend::IsOpen()) backend::Flush();
}

}  // namespace win16

using namespace win16;

void WINAPI InvalidateRect(HWND hwnd, const RECT FAR* lprc, BOOL fErase) {
    if (!hwnd) {
        for (Window* window : AllWindows())
            if (!window->IsChild()) InvalidateWindow(window, nullptr, fErase != 0);
        return;
    }
    if (Window* window = FindWindowRecord(hwnd)) InvalidateWindow(window, lprc, fErase != 0);
}

void WINAPI ValidateRect(HWND hwnd, const RECT FAR* lprc) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return;
    // The update area is kept as one rectangle: validating part of it keeps the rest.
    if (!lprc || (lprc->left <= window->update.left && lprc->top <= window->update.top &&
                  lprc->right >= window->update.right && lprc->bottom >= window->update.bottom))
        ValidateAll(window);
}

BOOL WINAPI GetUpdateRect(HWND hwnd, RECT FAR* lprc, BOOL) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !window->updatePending) {
        if (lprc) SetRectEmpty(lprc);
        return FALSE;
    }
    if (lprc) *lprc = window->update;
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT FAR* lpps) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !lpps) return HDC();
    // Copied first because ValidateAll resets it. With nothing pending the area is empty, and so
    // is the clip of the DC.
    RECT area = window->updatePending ? window->update : RECT{0, 0, 0, 0};
    bool erase = window->erasePending;
    // Validated before WM_ERASEBKGND goes out, so anything the program invalidates from then on
    // stays pending for another paint instead of being lost.
    ValidateAll(window);
    HDC hdc = MakeWindowDC(window, &area, false);
    lpps->hdc = hdc;
    lpps->rcPaint = area;
    lpps->fErase = FALSE;
    lpps->fRestore = FALSE;
    lpps->fIncUpdate = FALSE;
    if (erase && hdc) {
        // A window that does not erase its background leaves it to the painter.
        if (!SendMessage(hwnd, WM_ERASEBKGND, static_cast<WPARAM>(hdc), 0)) lpps->fErase = TRUE;
    }
    return hdc;
}

void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT FAR* lpps) {
    if (lpps && lpps->hdc) DeleteSurfaceDC(lpps->hdc);
    Window* window = FindWindowRecord(hwnd);
    Window* top = TopLevelOf(window);
    if (!top) return;
    // An icon is published at once, while a normal window is only marked, so several paints can
    // share one copy in PresentWindows.
    if (top->Iconic()) PublishIcon(top);
    else top->presentPending = true;
}

HDC WINAPI GetDC(HWND hwnd) {
    HDC hdc;
    if (!hwnd) {
        // Without a window the DC lies on a private one-pixel surface, created on first use;
        // drawing outside that pixel is clipped away.
        if (screenSurface.width == 0) screenSurface.Resize(1, 1);
        RECT clip = {0, 0, 1, 1};
        hdc = CreateSurfaceDC(&screenSurface, 0, 0, clip);
    } else {
        Window* window = FindWindowRecord(hwnd);
        if (!window) return HDC();
        hdc = MakeWindowDC(window, nullptr, false);
    }
    if (hdc) windowDcs.push_back(DcUse{hdc, hwnd});
    return hdc;
}

HDC WINAPI GetWindowDC(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window) return HDC();
    HDC hdc = MakeWindowDC(window, nullptr, true);
    if (hdc) windowDcs.push_back(DcUse{hdc, hwnd});
    return hdc;
}

short WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
    for (size_t i = 0; i < windowDcs.size(); ++i) {
        // The entry is found by the DC alone; hwnd only tells which top-level window to show
        // again. An unknown DC is left untouched and gives 0.
        if (windowDcs[i].hdc != hdc) continue;
        windowDcs.erase(windowDcs.begin() + i);
        DeleteSurfaceDC(hdc);
        if (Window* top = TopLevelOf(FindWindowRecord(hwnd))) {
            if (top->Iconic()) PublishIcon(top);
            else top->presentPending = true;
        }
        return 1;
    }
    return 0;
}

void WINAPI UpdateWindow(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    if (!window || !window->Visible()) return;
    if (window->updatePending) SendMessage(hwnd, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed the window, so it is looked up again before its
    // record is used.
    if (!FindWindowRecord(hwnd)) return;
    // The loop runs over a copy because paint handlers can create or destroy children; a handle
    // that has died meanwhile is ignored by the recursive call.
    std::vector<HWND> children = window->children;
    for (HWND child : children) UpdateWindow(child);
    // Only a call on a top-level window presents, once its whole tree is painted. A call on a
    // child leaves its drawing marked for a later PresentWindows.
    if (!window->IsChild()) PresentWindows();
}
