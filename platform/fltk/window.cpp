// Top-level windows on X through FLTK: each shows its platform surface, hands
// its events to the platform, and speaks EWMH and ICCCM with the window manager.
#include "fltk/backend.h"
#include "fltk/rgb.h"
#include "fltk/utf8.h"
#include "user/window.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace backend {
namespace {

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

std::vector<Atom> ReadAtoms(::Window xid, Atom property) {
    std::vector<Atom> atoms;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fl_display, xid, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const long* values = reinterpret_cast<const long*>(data);
            for (unsigned long i = 0; i < count; ++i) atoms.push_back(static_cast<Atom>(values[i]));
        }
        XFree(data);
    }
    return atoms;
}

// ICCCM: the window manager puts WM_STATE on a window it manages and takes it
// off when the window is withdrawn.
bool Managed(::Window xid) {
    Atom wmState = AtomNamed("WM_STATE");
    Atom type = None;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(fl_display, xid, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return type == wmState && count > 0;
}

void SendToRoot(::Window xid, Atom message, long l0, long l1, long l2, long l3) {
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xid;
    ev.xclient.message_type = message;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = l0;
    ev.xclient.data.l[1] = l1;
    ev.xclient.data.l[2] = l2;
    ev.xclient.data.l[3] = l3;
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

// _NET_WM_STATE: 1 adds, 0 removes; the last 1 says an application asks.
void SendState(::Window xid, bool add, Atom which) {
    SendToRoot(xid, AtomNamed("_NET_WM_STATE"), add ? 1 : 0, static_cast<long>(which), 0, 1);
}

UINT VirtualKey(int key) {
    if (key >= 'a' && key <= 'z') return static_cast<UINT>(key - 'a' + 'A');
    if (key >= '0' && key <= '9') return static_cast<UINT>(key);
    if (key >= FL_F + 1 && key <= FL_F + 12) return static_cast<UINT>(VK_F1 + (key - FL_F - 1));
    switch (key) {
    case FL_Escape: return VK_ESCAPE;
    case FL_Enter:
    case FL_KP_Enter: return VK_RETURN;
    case FL_Tab: return VK_TAB;
    case FL_BackSpace: return VK_BACK;
    case ' ': return VK_SPACE;
    case FL_Left: return VK_LEFT;
    case FL_Right: return VK_RIGHT;
    case FL_Up: return VK_UP;
    case FL_Down: return VK_DOWN;
    case FL_Home: return VK_HOME;
    case FL_End: return VK_END;
    case FL_Page_Up: return VK_PRIOR;
    case FL_Page_Down: return VK_NEXT;
    case FL_Shift_L:
    case FL_Shift_R: return VK_SHIFT;
    case FL_Control_L:
    case FL_Control_R: return VK_CONTROL;
    case FL_Alt_L:
    case FL_Alt_R: return VK_MENU;
    default: return key > 0 && key < 0x80 ? static_cast<UINT>(key) : 0;
    }
}

// Activations asked of the window manager and not yet answered, oldest
// first; the last is the one that counts. An X event carries the serial of
// the last request of ours the server had seen when it made the event, so a
// focus event older than the latest request is stale, however late it is
// read; and a focus change that answers an earlier request, overtaken by a
// later one, would only undo it. Anything else is news, whether or not the
// requests are ever answered, and makes them moot.
std::vector<::Window> unanswered;
unsigned long pendingSerial = 0;
// The verdict on the focus event FLTK is handling now.
bool staleFocus = false;
::Window lastFocusIn = 0;  // and the verdict on it
bool lastFocusInStale = false;

bool TakeStaleFocus() {
    bool stale = staleFocus;
    staleFocus = false;
    return stale;
}

}  // namespace

class SurfaceWindow : public Fl_Window {
public:
    SurfaceWindow(HWND hwnd, int x, int y, int w, int h) : Fl_Window(x, y, w, h), hwnd_(hwnd) {
        end();
        xclass("heapdial");
        // Any size the platform asks for: a window that is not resizable
        // gets its size pinned in its hints by FLTK at each resize.
        resizable(this);
        size_range(1, 1);
        callback(OnClose, this);
    }

    // Copies the surface, so later changes to it (or its reallocation) show
    // only when presented again.
    void SetPixels(const uint32_t* pixels, short w, short h) {
        width_ = w;
        height_ = h;
        RgbFromPixels(pixels, w, h, &rgb_);
        damage(FL_DAMAGE_ALL);
    }

    void ApplyGeometry(int x, int y, int w, int h) {
        applying_ = true;
        resize(x, y, w, h);
        applying_ = false;
    }

    bool expectUnmap = false;
    bool iconic = false;
    int pendingUnmaps = 0;  // iconify requests whose unmap has not come yet
    int pendingMaps = 0;    // restore requests whose map has not come yet
    std::string title;
    bool above = false;
    bool urgent = false;
    ::Window transientFor = 0;
    std::vector<unsigned long> icon;  // _NET_WM_ICON: width, height, ARGB...

    void ApplyProperties() {
        if (!shown()) return;
        ::Window xid = fl_xid(this);
        // WM_STATE tells when the window manager takes the window on.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(fl_display, xid, &attributes) && !(attributes.your_event_mask & PropertyChangeMask))
            XSelectInput(fl_display, xid, attributes.your_event_mask | PropertyChangeMask);
        // First: FLTK writes its own decoration hints along with the size range.
        ApplyHints();
        // No decoration from the window manager: the platform draws the frame.
        // (border(0) would also hide the window from task bars.)
        long motif[5] = {2, 0, 0, 0, 0};
        Atom mwm = AtomNamed("_MOTIF_WM_HINTS");
        XChangeProperty(fl_display, xid, mwm, mwm, 32, PropModeReplace, reinterpret_cast<unsigned char*>(motif), 5);
        std::string utf8 = Utf8FromAnsi(title.c_str());
        XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_NAME"), AtomNamed("UTF8_STRING"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.c_str()), static_cast<int>(utf8.size()));
        XStoreName(fl_display, xid, title.c_str());
        ApplyState();
        ApplyUrgency();
        if (transientFor) XSetTransientForHint(fl_display, xid, transientFor);
        if (!icon.empty()) {
            XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(icon.data()), static_cast<int>(icon.size()));
        }
    }

    void ApplyState() {
        if (!shown()) return;
        ::Window xid = fl_xid(this);
        Atom aboveAtom = AtomNamed("_NET_WM_STATE_ABOVE");
        // While the window is withdrawn the property is ours to write, and the
        // window manager reads it when it takes the window on. Once it manages
        // the window the property is the manager's: we only ask.
        if (Managed(xid)) {
            SendState(xid, above, aboveAtom);
            return;
        }
        Atom state = AtomNamed("_NET_WM_STATE");
        std::vector<Atom> atoms = ReadAtoms(xid, state);
        atoms.erase(std::remove(atoms.begin(), atoms.end(), aboveAtom), atoms.end());
        if (above) atoms.push_back(aboveAtom);
        XChangeProperty(fl_display, xid, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    }

    // The window manager took the window on. It may have read the property
    // before our last change to it: say once more, as a request, what we want.
    void Managing() {
        if (!shown() || fl_xid(this) == managed_) return;
        managed_ = fl_xid(this);
        SendState(managed_, above, AtomNamed("_NET_WM_STATE_ABOVE"));
    }

    // ICCCM size hints: the place is the program's (PPosition), or the
    // user's where the program chose it (USPosition), so the manager keeps
    // it; and the smallest size the window procedure allows.
    void ApplyHints() {
        ::Window xid = fl_xid(this);
        const win16::DesktopHints& wish = wish_;
        int minW = wish.minWidth > 0 ? wish.minWidth : 1, minH = wish.minHeight > 0 ? wish.minHeight : 1;
        // FLTK writes the hints again whenever its range changes: keep it ours.
        if (rangeW_ != minW || rangeH_ != minH) {
            rangeW_ = minW;
            rangeH_ = minH;
            size_range(minW, minH);
        }
        XSizeHints* hints = XAllocSizeHints();
        if (!hints) return;
        long supplied = 0;
        if (!XGetWMNormalHints(fl_display, xid, hints, &supplied)) hints->flags = 0;
        hints->flags &= ~(USPosition | PPosition);
        hints->flags |= PPosition | PMinSize | (wish.placeChosen ? USPosition : 0);
        hints->x = x();
        hints->y = y();
        hints->min_width = minW;
        hints->min_height = minH;
        XSetWMNormalHints(fl_display, xid, hints);
        XFree(hints);
    }

    // The limits the window procedure last gave: never asked while the server is held.
    void RefreshHints() { wish_ = win16::HintsForDesktop(hwnd_); }

    void ApplyUrgency() {
        if (!shown()) return;
        ::Window xid = fl_xid(this);
        XWMHints* hints = XGetWMHints(fl_display, xid);
        XWMHints fresh;
        std::memset(&fresh, 0, sizeof fresh);
        XWMHints* h = hints ? hints : &fresh;
        if (urgent) h->flags |= XUrgencyHint;
        else h->flags &= ~XUrgencyHint;
        XSetWMHints(fl_display, xid, h);
        if (hints) XFree(hints);
    }

    int handle(int event) override {
        win16::RawInput in;
        in.top = hwnd_;
        in.screen = POINT{static_cast<short>(Fl::event_x_root()), static_cast<short>(Fl::event_y_root())};
        in.alt = (Fl::event_state() & FL_ALT) != 0;
        in.shift = (Fl::event_state() & FL_SHIFT) != 0;
        in.ctrl = (Fl::event_state() & FL_CTRL) != 0;
        switch (event) {
        case FL_PUSH:
        case FL_RELEASE:
            if (Fl::event_button() == FL_MIDDLE_MOUSE) return 1;
            in.kind = event == FL_PUSH ? win16::RawInput::ButtonDown : win16::RawInput::ButtonUp;
            in.button = Fl::event_button() == FL_LEFT_MOUSE ? 1 : 2;
            win16::DesktopInput(in);
            return 1;
        case FL_DRAG:
        case FL_MOVE:
            in.kind = win16::RawInput::Motion;
            win16::DesktopInput(in);
            return 1;
        case FL_ENTER:
        case FL_LEAVE: return 1;
        case FL_KEYDOWN:
        case FL_SHORTCUT:
        case FL_KEYUP: {
            in.kind = event == FL_KEYUP ? win16::RawInput::KeyUp : win16::RawInput::KeyDown;
            in.vk = VirtualKey(Fl::event_key());
            if (!in.vk) return 0;
            const char* text = Fl::event_text();
            if (event != FL_KEYUP && Fl::event_length() == 1) in.ch = text[0];
            if (event != FL_KEYUP && !in.ch && in.vk == VK_ESCAPE) in.ch = 0x1B;
            if (event != FL_KEYUP && in.alt && !in.ch && in.vk < 0x80 && in.vk >= 0x20)
                in.ch = static_cast<char>(in.vk >= 'A' && in.vk <= 'Z' ? in.vk - 'A' + 'a' : in.vk);
            win16::DesktopInput(in);
            return 1;
        }
        case FL_FOCUS:
        case FL_UNFOCUS:
            if (!TakeStaleFocus()) win16::DesktopFocus(hwnd_, event == FL_FOCUS);
            return 1;
        case FL_SHOW:
            Fl_Window::handle(event);
            // Our own restore was already recorded; only the desktop's is news.
            if (pendingMaps > 0) {
                --pendingMaps;
            } else if (iconic) {
                iconic = false;
                win16::DesktopIconified(hwnd_, false);
            }
            iconic = false;
            return 1;
        case FL_HIDE:
            Fl_Window::handle(event);
            if (expectUnmap) {
                expectUnmap = false;
            } else if (pendingUnmaps > 0) {
                --pendingUnmaps;
            } else if (shown()) {
                iconic = true;
                win16::DesktopIconified(hwnd_, true);
            }
            return 1;
        default: return Fl_Window::handle(event);
        }
    }

    bool OnRoot() {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(fl_display, fl_xid(this), &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        return parent == root;
    }

    void resize(int x, int y, int w, int h) override {
        bool changed = x != this->x() || y != this->y() || w != this->w() || h != this->h();
        Fl_Window::resize(x, y, w, h);
        if (!changed || applying_ || !shown()) return;
        // Only the manager's own (synthetic) ConfigureNotify tells where it
        // put a window it has framed: a real one gives the place in the
        // frame, and the reparenting passes through places it never keeps.
        // A window of the root's own is where its real notices say.
        int rx = x, ry = y;
        if (fl_xevent && fl_xevent->type == ConfigureNotify && fl_xevent->xconfigure.send_event) {
            rx = fl_xevent->xconfigure.x;
            ry = fl_xevent->xconfigure.y;
        } else if (!OnRoot()) {
            RECT rect;
            GetWindowRect(hwnd_, &rect);
            rx = rect.left;
            ry = rect.top;
        }
        win16::DesktopConfigured(hwnd_, static_cast<short>(rx), static_cast<short>(ry), static_cast<short>(w),
                                 static_cast<short>(h));
    }

    int draws = 0;  // since the window was last mapped

    void draw() override {
        ++draws;
        if (width_ <= 0 || height_ <= 0 || rgb_.empty()) return;
        fl_draw_image(rgb_.data(), 0, 0, width_, height_, 3);
    }

private:
    static void OnClose(Fl_Widget*, void* self) {
        // FLTK also calls this for Escape; only the window manager's close counts.
        if (Fl::event() == FL_SHORTCUT || Fl::event() == FL_KEYDOWN) return;
        win16::DesktopClose(static_cast<SurfaceWindow*>(self)->hwnd_);
    }

    HWND hwnd_;
    short width_ = 0, height_ = 0;
    std::vector<uchar> rgb_;
    bool applying_ = false;
    int rangeW_ = 1, rangeH_ = 1;  // the size range FLTK was given
    win16::DesktopHints wish_ = {false, 1, 1};
    ::Window managed_ = 0;  // the X window the manager was last seen taking on
};

struct NativeWindow {
    SurfaceWindow* window;
};

namespace {
// Once the X connection is gone every call is a no-op.
bool Live(NativeWindow* native) { return native && IsOpen(); }

bool Stale(const XFocusChangeEvent& ev) {
    if (unanswered.empty()) return false;
    bool latest = ev.window == unanswered.back();
    // The focus on the window asked for last agrees with that request, even
    // when it answers an earlier request for the same window.
    if (ev.type == FocusIn && latest) {
        unanswered.clear();
        return false;
    }
    if (ev.serial < pendingSerial) return true;
    auto at = std::find(unanswered.begin(), unanswered.end(), ev.window);
    if (ev.type == FocusOut) {
        // The window asked for lost the focus since: nothing is coming. (One
        // that had it already gets no answer either, until it loses it.)
        if (latest) unanswered.clear();
        return false;
    }
    if (at != unanswered.end() && !latest) {
        unanswered.erase(at);
        return true;
    }
    unanswered.clear();
    return false;
}

// Sees every X event before FLTK does.
int WatchEvent(void* event, void*) {
    const XEvent* ev = static_cast<const XEvent*>(event);
    if (ev->type == FocusIn) {
        // X may tell of one change more than once (with other details).
        staleFocus = ev->xfocus.window == lastFocusIn ? lastFocusInStale : Stale(ev->xfocus);
        lastFocusIn = ev->xfocus.window;
        lastFocusInStale = staleFocus;
        return 0;
    }
    if (ev->type == FocusOut) {
        staleFocus = Stale(ev->xfocus);
        if (ev->xfocus.window == lastFocusIn && ev->xfocus.detail != NotifyInferior) lastFocusIn = 0;
        return 0;
    }
    staleFocus = false;
    if (ev->type == PropertyNotify && ev->xproperty.state == PropertyNewValue &&
        ev->xproperty.atom == AtomNamed("WM_STATE")) {
        if (auto* w = dynamic_cast<SurfaceWindow*>(fl_find(ev->xproperty.window))) w->Managing();
    }
    return 0;
}

void WatchEvents() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    Fl::add_system_handler(WatchEvent, nullptr);
}
}  // namespace

NativeWindow* CreateNativeWindow(HWND hwnd, short x, short y, short width, short height) {
    if (!Open(nullptr)) return nullptr;
    WatchEvents();
    auto* native = new NativeWindow{new SurfaceWindow(hwnd, x, y, width > 0 ? width : 1, height > 0 ? height : 1)};
    native->window->position(x, y);
    return native;
}

void DestroyNativeWindow(NativeWindow* native) {
    if (!native) return;
    if (!IsOpen()) {
        // Without a connection FLTK cannot take the window down; leave it.
        delete native;
        return;
    }
    native->window->expectUnmap = true;
    native->window->hide();
    delete native->window;
    delete native;
}

void SetGeometry(NativeWindow* native, short x, short y, short width, short height) {
    if (!Live(native)) return;
    native->window->ApplyGeometry(x, y, width > 0 ? width : 1, height > 0 ? height : 1);
}

namespace {
// FLTK creates and maps an X window in one go. Holding the server until the
// hints and states are written means the window manager, which takes the
// window on as soon as it may, reads ours and not FLTK's.
void ShowWithProperties(SurfaceWindow* w, bool iconic) {
    bool fresh = !w->shown();
    w->RefreshHints();
    if (fresh) XGrabServer(fl_display);
    if (iconic) w->iconize();
    else w->show();
    w->ApplyProperties();
    if (fresh) {
        XUngrabServer(fl_display);
        // A manager that placed the window anyway (openbox does at the
        // screen's corner) is asked once more for the program's place.
        if (!iconic) XMoveWindow(fl_display, fl_xid(w), w->x(), w->y());
        XFlush(fl_display);
    }
}
}  // namespace

void Map(NativeWindow* native) {
    if (!Live(native)) return;
    SurfaceWindow* w = native->window;
    if (w->shown() && w->visible() && !w->iconic) return;
    w->draws = 0;
    if (w->shown() && w->iconic) ++w->pendingMaps;
    ShowWithProperties(w, false);
}

void Unmap(NativeWindow* native) {
    if (!Live(native) || !native->window->shown()) return;
    native->window->expectUnmap = true;
    native->window->hide();
}

void Iconify(NativeWindow* native) {
    if (!Live(native)) return;
    SurfaceWindow* w = native->window;
    if (!w->shown()) {
        w->iconic = true;
        ShowWithProperties(w, true);
        return;
    }
    if (!w->iconic) ++w->pendingUnmaps;
    w->iconic = true;
    w->iconize();
}

void SetTitle(NativeWindow* native, const char* title) {
    if (!Live(native)) return;
    native->window->title = title ? title : "";
    native->window->copy_label(Utf8FromAnsi(native->window->title.c_str()).c_str());
    native->window->ApplyProperties();
}

void SetAbove(NativeWindow* native, bool above) {
    if (!Live(native) || native->window->above == above) return;
    native->window->above = above;
    native->window->ApplyState();
}

void SetTransientFor(NativeWindow* native, NativeWindow* owner) {
    if (!Live(native) || !owner) return;
    native->window->transientFor = owner->window->shown() ? fl_xid(owner->window) : 0;
}

void Raise(NativeWindow* native, bool activate) {
    if (!Live(native) || !native->window->shown()) return;
    ::Window xid = fl_xid(native->window);
    XRaiseWindow(fl_display, xid);
    // Managers restore an iconified window they are asked to activate; a
    // minimised window only goes up the stack.
    if (!activate || native->window->iconic) return;
    unanswered.erase(std::remove(unanswered.begin(), unanswered.end(), xid), unanswered.end());
    unanswered.push_back(xid);
    pendingSerial = NextRequest(fl_display);
    SendToRoot(xid, AtomNamed("_NET_ACTIVE_WINDOW"), 1 /* from an application */, CurrentTime, 0, 0);
}

void SetUrgent(NativeWindow* native, bool urgent) {
    if (!Live(native)) return;
    native->window->urgent = urgent;
    native->window->ApplyUrgency();
}

void SetIcon(NativeWindow* native, const uint32_t* pixels, const uint8_t* mask, short width, short height) {
    if (!Live(native) || width <= 0 || height <= 0) return;
    std::vector<unsigned long>& icon = native->window->icon;
    icon.assign(2 + static_cast<size_t>(width) * height, 0);
    icon[0] = static_cast<unsigned long>(width);
    icon[1] = static_cast<unsigned long>(height);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        icon[2 + i] = (mask[i] ? 0xFF000000ul : 0ul) | (pixels[i] & 0x00FFFFFFul);
    if (native->window->shown()) {
        XChangeProperty(fl_display, fl_xid(native->window), AtomNamed("_NET_WM_ICON"), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    }
}

void Present(NativeWindow* native, const uint32_t* pixels, short width, short height) {
    if (!Live(native)) return;
    native->window->SetPixels(pixels, width, height);
}

unsigned long NativeId(NativeWindow* native) {
    if (!Live(native) || !native->window->shown()) return 0;
    return static_cast<unsigned long>(fl_xid(native->window));
}

namespace {
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool ReadScreenPixel(NativeWindow* native, short x, short y, uint32_t* pixel) {
    if (!Live(native) || !native->window->shown()) return false;
    ::Window xid = fl_xid(native->window);
    // Wait (briefly) for the window manager to map it, then let the expose
    // that follows draw the surface.
    for (int i = 0; i < 250; ++i) {
        XSync(fl_display, False);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(fl_display, xid, &attributes) && attributes.map_state == IsViewable) break;
        Fl::wait(0.02);
    }
    // The first expose after mapping is what puts the surface on the screen;
    // the window manager may still be settling the frame, so read only once
    // the connection has been quiet for a moment.
    for (int i = 0; i < 100 && (native->window->draws == 0 || native->window->damage()); ++i) {
        Fl::flush();
        XSync(fl_display, False);
        Fl::wait(0.02);
    }
    for (int quiet = 0, i = 0; quiet < 3 && i < 100; ++i) {
        Fl::flush();
        XSync(fl_display, False);
        if (XPending(fl_display) || native->window->damage()) {
            quiet = 0;
            Fl::check();
        } else {
            ++quiet;
            Fl::wait(0.01);
        }
    }
    XImage* image = nullptr;
    for (int attempt = 0; attempt < 50 && !image; ++attempt) {
        if (attempt) Fl::wait(0.05);
        XSync(fl_display, False);
        // Not viewable yet: X refuses the read, which is no error of ours.
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
        image = XGetImage(fl_display, xid, x, y, 1, 1, AllPlanes, ZPixmap);
        XSync(fl_display, False);
        XSetErrorHandler(previous);
    }
    if (!image) {
        XWindowAttributes attributes;
        XGetWindowAttributes(fl_display, xid, &attributes);
        std::fprintf(stderr, "ReadScreenPixel: X refused the read (map state %d, %dx%d at %d,%d)\n",
                     attributes.map_state, attributes.width, attributes.height, attributes.x, attributes.y);
        return false;
    }
    unsigned long value = XGetPixel(image, 0, 0);
    Visual* visual = DefaultVisual(fl_display, fl_screen);
    auto channel = [&](unsigned long mask) {
        if (!mask) return 0u;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        unsigned long v = (value & mask) >> shift;
        unsigned long max = mask >> shift;
        return static_cast<unsigned>(v * 255 / max);
    };
    *pixel = (channel(visual->red_mask) << 16) | (channel(visual->green_mask) << 8) | channel(visual->blue_mask);
    XDestroyImage(image);
    return true;
}

void Bell() {
    if (IsOpen()) XBell(fl_display, 0);
}

void Pump(int timeoutMs) {
    if (!IsOpen()) return;
    if (timeoutMs < 0) Fl::wait(1e20);
    else Fl::wait(timeoutMs / 1000.0);
}

void Flush() {
    if (!IsOpen()) return;
    Fl::flush();
    XFlush(fl_display);
}

}  // namespace backend
