// Open menus on X: override-redirect windows that show presented pixels and
// hand their input to the owner's window, and the grab that goes with them.
#include "x11/backend.h"
#include "x11/image.h"
#include "x11/xlib.h"

#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace backend {

// An open menu's window together with its own copy of the pixels last presented, so that an expose
// is answered without asking the owner. CreatePopup lists it in `popups`, DispatchPopupEvent finds
// it there by its xid, and DestroyPopup takes it off and frees it.
struct NativePopup {
    HWND owner;
    ::Window xid;
    std::vector<uint32_t> pixels;
    short width = 0, height = 0;
    // Counts finished runs of exposes, not presents; ReadPopupPixel waits for the first.
    int draws = 0;
};

namespace {

std::vector<NativePopup*> popups;
NativePopup* grabbing = nullptr;

// The top-right and bottom-left corners beside the shadow are not ours
// (sizes in X's pixels).
void CutShadowCorners(::Window xid, int w, int h, int shadow) {
    if (shadow <= 0) return;
    // For 100 x 60 with a shadow of 4: the body is 96 x 56 at (0, 0), the right strip 4 x 56 at
    // (96, 4), the bottom strip 92 x 4 at (4, 56). That leaves out 4 x 4 at the top right and at
    // the bottom left.
    XRectangle parts[3] = {
        {0, 0, static_cast<unsigned short>(w - shadow), static_cast<unsigned short>(h - shadow)},
        {static_cast<short>(w - shadow), static_cast<short>(shadow), static_cast<unsigned short>(shadow),
         static_cast<unsigned short>(h - shadow)},
        {static_cast<short>(shadow), static_cast<short>(h - shadow), static_cast<unsigned short>(w - 2 * shadow),
         static_cast<unsigned short>(shadow)},
    };
    int event, error;
    if (!XShapeQueryExtension(display, &event, &error)) return;
    XShapeCombineRectangles(display, xid, ShapeBounding, 0, 0, parts, 3, ShapeSet, Unsorted);
}

NativePopup* Find(::Window xid) {
    for (NativePopup* p : popups)
        if (p->xid == xid) return p;
    return nullptr;
}

}  // namespace

// Empty when no popup grabs, and also when the grabbing popup was created without an owner.
HWND GrabOwner() { return grabbing ? grabbing->owner : HWND(); }

bool DispatchPopupEvent(XEvent* event) {
    NativePopup* popup = Find(event->xany.window);
    if (!popup) return false;
    switch (event->type) {
    case Expose: {
        const XExposeEvent& ev = event->xexpose;
        PutExposed(ev, popup->pixels.data(), popup->width, popup->height);
        // `count` tells how many exposes of the same run still follow, so only the last one adds
        // to `draws`.
        if (ev.count == 0) ++popup->draws;
        break;
    }
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case KeyPress:
    case KeyRelease:
        // Positions are the root's, so the owner reads them as its own.
        if (popup->owner) TranslateInput(popup->owner, event);
        break;
    default: break;
    }
    return true;
}

NativePopup* CreatePopup(NativeWindow* owner, short x, short y, short width, short height, short shadow) {
    if (!Open(nullptr) || width <= 0 || height <= 0) return nullptr;
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.override_redirect = True;
    attributes.save_under = True;
    // With no background the server paints nothing before the pixels arrive, so the menu does not
    // flash.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.event_mask =
        ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    ::Window xid = XCreateWindow(display, RootWindow(display, screen), ToX(x), ToX(y),
                                 static_cast<unsigned>(ToX(width)), static_cast<unsigned>(ToX(height)), 0,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWSaveUnder | CWBackPixmap | CWBorderPixel | CWEventMask,
                                 &attributes);
    if (!xid) return nullptr;
    auto* popup = new NativePopup{HwndOf(owner), xid, {}, 0, 0, 0};
    popups.push_back(popup);
    // Shaped before it is mapped, so the cut corners never show.
    CutShadowCorners(xid, ToX(width), ToX(height), ToX(shadow));
    XMapRaised(display, xid);
    FlushSent();
    return popup;
}

void DestroyPopup(NativePopup* popup) {
    if (!popup) return;
    // Must come before the delete: GrabOwner reads through `grabbing`.
    if (grabbing == popup) ReleaseInput();
    popups.erase(std::remove(popups.begin(), popups.end(), popup), popups.end());
    if (IsOpen()) {
        XDestroyWindow(display, popup->xid);
        FlushSent();
    }
    delete popup;
}

void PresentPopup(NativePopup* popup, const uint32_t* pixels, short width, short height) {
    if (!popup || !IsOpen() || width <= 0 || height <= 0) return;
    popup->pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    popup->width = width;
    popup->height = height;
    PutPixels(popup->xid, popup->pixels.data(), width, height, 0, 0, width, height);
    FlushSent();
}

bool GrabInput(NativePopup* popup) {
    if (!popup || !IsOpen()) return false;
    // Set before the outcome is known and kept on failure; ReleaseInput clears it.
    grabbing = popup;
    // The server maps the window at once (no manager in between), but the
    // grab needs it viewable.
    XSync(display, False);
    // This start value makes the loop run at least once. Any answer other than "not viewable",
    // such as a grab held by another client, ends it at once.
    int pointer = GrabNotViewable;
    for (int i = 0; i < 50 && pointer == GrabNotViewable; ++i) {
        // With owner events on (True), input over the program's other windows still goes to them;
        // the rest, such as a click outside the program, is reported to the popup.
        pointer = XGrabPointer(display, popup->xid, True,
                               ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | PointerMotionMask,
                               GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (pointer == GrabNotViewable) XSync(display, False);
    }
    int keyboard = XGrabKeyboard(display, popup->xid, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    return pointer == GrabSuccess && keyboard == GrabSuccess;
}

void ReleaseInput() {
    // Cleared even when the connection is gone, so GrabOwner no longer names an owner.
    grabbing = nullptr;
    if (!IsOpen()) return;
    XUngrabPointer(display, CurrentTime);
    XUngrabKeyboard(display, CurrentTime);
    FlushSent();
}

bool ReadPopupPixel(NativePopup* popup, short x, short y, uint32_t* pixel) {
    if (!popup || !IsOpen()) return false;
    // Waits until the window is viewable, one run of exposes is drawn and no event is queued. When
    // the rounds run out, the read is tried all the same.
    for (int i = 0; i < 250 && IsOpen(); ++i) {
        XSync(display, False);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, popup->xid, &attributes) && attributes.map_state == IsViewable &&
            popup->draws > 0 && !XPending(display))
            break;
        Pump(20);
    }
    // Pump may have found the connection lost. On false, `*pixel` is left as it was.
    if (!IsOpen()) return false;
    XSync(display, False);
    XImage* image = XGetImage(display, popup->xid, ToX(x), ToX(y), 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    *pixel = RgbOfPixel(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return true;
}

}  // namespace backend
