// Open menus on X: override-redirect windows that show a platform surface and
// hand their input to the owner's window, and the grab that goes with them.
#include "fltk/backend.h"
#include "fltk/rgb.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace backend {
namespace {

// Copies a caller's pixels into an FLTK window, draws them on the next flush and passes input on
// to the owner. CreatePopup makes and shows the window, PresentPopup fills it, and GrabInput
// directs pointer and keyboard to it until ReleaseInput or DestroyPopup. The grab is shared state
// held by FLTK and the X server, not by the popup, so destroying a popup first checks whether it
// is the one holding it. ReadPopupPixel reads back what really reached the screen and relies on
// the draw counter to know when that is.
class PopupWindow : public Fl_Window {
public:
    PopupWindow(Fl_Window* owner, int x, int y, int w, int h) : Fl_Window(x, y, w, h), owner_(owner) {
        // Constructing an Fl_Window makes it the current group; end() keeps widgets created later
        // from becoming its children.
        end();
        set_override();
    }

    void SetPixels(const uint32_t* pixels, short w, short h) {
        width_ = w;
        height_ = h;
        // The pixels are converted into a buffer of our own, so the caller's may change or go once
        // this returns.
        RgbFromPixels(pixels, w, h, &rgb_);
        damage(FL_DAMAGE_ALL);
    }

    int handle(int event) override {
        switch (event) {
        case FL_PUSH:
        case FL_RELEASE:
        case FL_DRAG:
        case FL_MOVE:
        case FL_KEYDOWN:
        case FL_KEYUP:
        case FL_SHORTCUT:
            // Positions are the root's, so the owner reads them as its own.
            return owner_ ? owner_->handle(event) : 1;
        case FL_ENTER:
        // Accepting FL_ENTER is what makes FLTK track the pointer over this window and send it
        // moves.
        case FL_LEAVE: return 1;
        default: return Fl_Window::handle(event);
        }
    }

    void draw() override {
        ++draws;
        if (width_ > 0 && height_ > 0 && !rgb_.empty()) fl_draw_image(rgb_.data(), 0, 0, width_, height_, 3);
    }

    // Goes up even when there are no pixels to show, so above 0 means draw() has run, not that a
    // picture was there.
    int draws = 0;

private:
    Fl_Window* owner_;
    short width_ = 0, height_ = 0;
    std::vector<uchar> rgb_;
};

// The top-right and bottom-left corners beside the shadow are not ours.
void CutShadowCorners(::Window xid, short w, short h, short shadow) {
    if (shadow <= 0) return;
    // The body, the right strip and the bottom strip. For 100 x 60 with a shadow of 4 these are 96
    // x 56 at (0,0), 4 x 56 at (96,4) and 92 x 4 at (4,56), which leaves out the 4 x 4 squares at
    // (96,0) and (0,56).
    XRectangle parts[3] = {
        {0, 0, static_cast<unsigned short>(w - shadow), static_cast<unsigned short>(h - shadow)},
        {static_cast<short>(w - shadow), shadow, static_cast<unsigned short>(shadow), static_cast<unsigned short>(h - shadow)},
        {shadow, static_cast<short>(h - shadow), static_cast<unsigned short>(w - 2 * shadow), static_cast<unsigned short>(shadow)},
    };
    int event, error;
    // Without the Shape extension the popup simply stays a full rectangle.
    if (!XShapeQueryExtension(fl_display, &event, &error)) return;
    XShapeCombineRectangles(fl_display, xid, ShapeBounding, 0, 0, parts, 3, ShapeSet, Unsorted);
}

}  // namespace

struct NativePopup {
    PopupWindow* window;
};

NativePopup* CreatePopup(NativeWindow* owner, short x, short y, short width, short height, short shadow) {
    if (!Open(nullptr) || width <= 0 || height <= 0) return nullptr;
    unsigned long ownerId = NativeId(owner);
    Fl_Window* ownerWindow = ownerId ? fl_find(static_cast<::Window>(ownerId)) : nullptr;
    auto* popup = new NativePopup{new PopupWindow(ownerWindow, x, y, width, height)};
    popup->window->show();
    // Has to follow show(), which creates the X window that fl_xid returns.
    CutShadowCorners(fl_xid(popup->window), width, height, shadow);
    return popup;
}

void DestroyPopup(NativePopup* popup) {
    if (!popup) return;
    // Let go while the window still exists; otherwise FLTK would keep a grab pointer to a deleted
    // window.
    if (Fl::grab() == popup->window) ReleaseInput();
    popup->window->hide();
    delete popup->window;
    delete popup;
    XFlush(fl_display);
}

void PresentPopup(NativePopup* popup, const uint32_t* pixels, short width, short height) {
    if (!popup) return;
    popup->window->SetPixels(pixels, width, height);
    // Draws now rather than at the next turn of the event loop, as SetPixels only marks the window
    // damaged.
    Fl::flush();
}

bool GrabInput(NativePopup* popup) {
    if (!popup || !popup->window->shown()) return false;
    Fl::grab(popup->window);
    ::Window xid = fl_xid(popup->window);
    // FLTK grabs without saying whether it worked; asking again tells.
    int pointer = XGrabPointer(fl_display, xid, True,
                               ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | PointerMotionMask,
                               GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    int keyboard = XGrabKeyboard(fl_display, xid, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    // Both grabs must succeed. A false answer undoes nothing: FLTK still names this popup as its
    // grab, and ReleaseInput clears whatever was obtained.
    return pointer == GrabSuccess && keyboard == GrabSuccess;
}

void ReleaseInput() {
    if (!IsOpen()) return;
    if (Fl::grab()) Fl::grab(nullptr);
    XUngrabPointer(fl_display, CurrentTime);
    XUngrabKeyboard(fl_display, CurrentTime);
    XFlush(fl_display);
}

bool ReadPopupPixel(NativePopup* popup, short x, short y, uint32_t* pixel) {
    if (!popup || !popup->window->shown()) return false;
    PopupWindow* w = popup->window;
    ::Window xid = fl_xid(w);
    // Waits until the window is viewable, drawn and free of pending damage, for at most 250 rounds
    // of up to 0.02 s, about five seconds. Fl::wait also handles the events that bring this state
    // about.
    for (int i = 0; i < 250; ++i) {
        Fl::flush();
        XSync(fl_display, False);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(fl_display, xid, &attributes) && attributes.map_state == IsViewable && w->draws > 0 &&
            !w->damage())
            break;
        Fl::wait(0.02);
    }
    Fl::flush();
    XSync(fl_display, False);
    XImage* image = XGetImage(fl_display, xid, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    unsigned long value = XGetPixel(image, 0, 0);
    Visual* visual = DefaultVisual(fl_display, fl_screen);
    auto channel = [&](unsigned long mask) {
        // An empty mask would keep the shift loop below from ending.
        if (!mask) return 0u;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        // Scales the channel to 0-255 whatever its width: with mask 0xF800 the shift is 11, so 31
        // becomes 255 and 16 becomes 16 * 255 / 31 = 131.
        return static_cast<unsigned>(((value & mask) >> shift) * 255 / (mask >> shift));
    };
    *pixel = (channel(visual->red_mask) << 16) | (channel(visual->green_mask) << 8) | channel(visual->blue_mask);
    XDestroyImage(image);
    return true;
}

}  // namespace backend
