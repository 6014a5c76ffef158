// Top-level windows on X: each shows the pixels PixelsFor gives, hands its
// input up, and speaks EWMH and ICCCM with the window manager. The X window
// exists while the window is shown (or minimised): hiding destroys it, so a
// window shown again is a fresh one the manager takes on as new.
//
// Places and sizes are kept in the program's pixels; they are scaled on the
// way to X and back (see xlib.h).
#include "x11/backend.h"
#include "x11/utf8.h"
#include "x11/image.h"
#include "x11/xlib.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace backend {

struct NativeWindow {
    HWND hwnd;
    ::Window xid = 0;
    short x, y, width, height;  // where the program last put it, or X last said
    // The pixels' home where the server reads them itself; else a hash of
    // each tile last presented: enough to send X only the tiles that
    // changed, without a second copy of the window's pixels.
    SharedSegment* shared = nullptr;
    std::vector<uint64_t> tileHashes;
    short pixelWidth = 0, pixelHeight = 0;
    bool visible = false;   // mapped by us, and not unmapped since
    bool iconic = false;    // as we asked, or as WM_STATE last said
    bool framed = false;    // the manager reparented it into a frame
    int draws = 0;          // since the window was last mapped
    std::string title;
    bool above = false;
    bool urgent = false;
    bool owned = false;     // a dialog or another owned window
    ::Window transientFor = 0;
    std::vector<unsigned long> icon;  // _NET_WM_ICON: width, height, ARGB...
    ::Window managed = 0;  // the X window the manager was last seen taking on
    // Places asked of the manager whose answers may still be on their way,
    // oldest first, and the last one answered.
    std::deque<XRectangle> asked;
    XRectangle answered = {0, 0, 0, 0};
};

namespace {

std::map<::Window, NativeWindow*> windows;
// The X time of the last press of a key or button in any of our windows: a
// manager that keeps windows from stealing the focus tells by it whether a
// person asked for what the program does. 0 before any.
Time lastInputTime = 0;
// The left button went down in one of our windows and has not come up: a
// manager can take over a move only while a real button holds it.
bool leftHeld = false;
// The window whose move or size was handed to the manager, until the left
// button is pressed again.
::Window handedTo = 0;

std::vector<Atom> ReadAtoms(::Window xid, Atom property) {
    std::vector<Atom> atoms;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, xid, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &after,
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

// ICCCM: the window manager puts WM_STATE on a window it manages, saying
// whether it is shown (NormalState) or minimised (IconicState), and takes it
// off when the window is withdrawn; -1 when there is none.
long WmState(::Window xid) {
    Atom wmState = AtomNamed("WM_STATE");
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, xid, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data);
    long state = type == wmState && format == 32 && count > 0 && data ? reinterpret_cast<long*>(data)[0] : -1;
    if (data) XFree(data);
    return state;
}

bool Managed(::Window xid) { return WmState(xid) >= 0; }

// The window a property names, or 0.
::Window WindowIn(::Window xid, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, xid, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
    ::Window named = type == XA_WINDOW && format == 32 && count == 1 && data ? reinterpret_cast<long*>(data)[0] : 0;
    if (data) XFree(data);
    return named;
}

// EWMH: a running window manager names its check window on the root and on
// the window itself, and lists what it supports; what a manager that has
// gone left behind counts for nothing.
bool ManagerSupports(const char* what) {
    ::Window root = RootWindow(display, screen);
    Atom check = AtomNamed("_NET_SUPPORTING_WM_CHECK");
    ::Window manager = WindowIn(root, check);
    if (!manager || WindowIn(manager, check) != manager) return false;
    std::vector<Atom> supported = ReadAtoms(root, AtomNamed("_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), AtomNamed(what)) != supported.end();
}

void SendToRoot(::Window xid, Atom message, long l0, long l1, long l2, long l3, long l4 = 0) {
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
    ev.xclient.data.l[4] = l4;
    XSendEvent(display, RootWindow(display, screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

// _NET_WM_STATE: 1 adds, 0 removes; the last 1 says an application asks.
void SendState(::Window xid, bool add, Atom which) {
    SendToRoot(xid, AtomNamed("_NET_WM_STATE"), add ? 1 : 0, static_cast<long>(which), 0, 1);
}

// Once the X connection is gone every call is a no-op.
bool Live(NativeWindow* native) { return native && IsOpen(); }

// Notes a place asked of the window manager.
void Ask(NativeWindow* w) {
    if (w->asked.size() >= 32) w->asked.pop_front();
    w->asked.push_back(XRectangle{w->x, w->y, static_cast<unsigned short>(w->width),
                                  static_cast<unsigned short>(w->height)});
}

bool Same(const XRectangle& r, short x, short y, short width, short height) {
    return r.x == x && r.y == y && r.width == width && r.height == height;
}

// True when a manager's notice answers a request of the program's that a
// later one has overtaken: taken, it would undo the later one. The manager
// answers in order, so the earlier ones are done; a place nobody asked for
// is the manager's own (or its refusal) and leaves nothing to wait for.
bool Overtaken(NativeWindow* w, short x, short y, short width, short height) {
    auto answer = std::find_if(w->asked.begin(), w->asked.end(),
                               [&](const XRectangle& r) { return Same(r, x, y, width, height); });
    if (answer == w->asked.end()) {
        // The same answer told twice (a real notice and the manager's own).
        if (!w->asked.empty() && Same(w->answered, x, y, width, height)) return true;
        w->asked.clear();
        return false;
    }
    w->answered = *answer;
    w->asked.erase(w->asked.begin(), answer + 1);
    return !w->asked.empty();
}

// A size asked of the manager and not answered yet, with the place that
// went with it; null when there is none.
const XRectangle* AskedOfSize(NativeWindow* w, short width, short height) {
    for (const XRectangle& r : w->asked)
        if (r.width == width && r.height == height) return &r;
    return nullptr;
}


void ApplyState(NativeWindow* w) {
    if (!w->xid) return;
    Atom aboveAtom = AtomNamed("_NET_WM_STATE_ABOVE");
    // While the window is withdrawn the property is ours to write, and the
    // window manager reads it when it takes the window on. Once it manages
    // the window the property is the manager's: we only ask.
    if (Managed(w->xid)) {
        SendState(w->xid, w->above, aboveAtom);
        return;
    }
    Atom state = AtomNamed("_NET_WM_STATE");
    // An owned window is its owner's business: task bars list the program once.
    Atom skipTaskbar = AtomNamed("_NET_WM_STATE_SKIP_TASKBAR");
    std::vector<Atom> atoms = ReadAtoms(w->xid, state);
    atoms.erase(std::remove_if(atoms.begin(), atoms.end(),
                               [&](Atom a) { return a == aboveAtom || a == skipTaskbar; }),
                atoms.end());
    if (w->above) atoms.push_back(aboveAtom);
    if (w->owned) atoms.push_back(skipTaskbar);
    XChangeProperty(display, w->xid, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

void ApplyUrgency(NativeWindow* w, bool iconicStart) {
    if (!w->xid) return;
    XWMHints* hints = XGetWMHints(display, w->xid);
    XWMHints fresh;
    std::memset(&fresh, 0, sizeof fresh);
    XWMHints* h = hints ? hints : &fresh;
    h->flags |= InputHint;
    h->input = True;
    if (iconicStart) {
        h->flags |= StateHint;
        h->initial_state = IconicState;
    }
    if (w->urgent) h->flags |= XUrgencyHint;
    else h->flags &= ~XUrgencyHint;
    XSetWMHints(display, w->xid, h);
    if (hints) XFree(hints);
}

// ICCCM size hints: who chose the place (nobody, as X programs leave it
// when the manager is to place the window; the program, PPosition; the
// user, with -geometry, USPosition), whether the size is the user's (USSize),
// and the smallest size the window procedure allows. The limits are asked
// for before anything is sent, never in the middle of it.
void ApplyHints(NativeWindow* w, const Placement& wish) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long place = wish.origin == Placement::User ? USPosition : wish.origin == Placement::Program ? PPosition : 0;
    hints->flags = place | (wish.userSize ? USSize : PSize) | PMinSize | PWinGravity;
    hints->x = ToX(w->x);
    hints->y = ToX(w->y);
    hints->width = ToX(w->width);
    hints->height = ToX(w->height);
    hints->min_width = ToX(wish.minWidth > 0 ? wish.minWidth : 1);
    hints->min_height = ToX(wish.minHeight > 0 ? wish.minHeight : 1);
    // The place is the client's own, not its frame's.
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(display, w->xid, hints);
    XFree(hints);
}

// What a manager and a task bar read of who the window is: the process and
// machine behind it (so a manager can offer to end it when it hangs), its
// type, and the time of the last input it answers.
void ApplyIdentity(NativeWindow* w) {
    long pid = static_cast<long>(getpid());
    XChangeProperty(display, w->xid, AtomNamed("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    char host[256] = "";
    if (gethostname(host, sizeof host - 1) == 0 && host[0])
        XChangeProperty(display, w->xid, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<unsigned char*>(host), static_cast<int>(std::strlen(host)));
    Atom type = AtomNamed(w->owned ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
    XChangeProperty(display, w->xid, AtomNamed("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
    // A window opened by a click or a key carries its time; one that no
    // input opened says nothing, which is not the same as 0 (never focus).
    if (lastInputTime) {
        long time = static_cast<long>(lastInputTime);
        XChangeProperty(display, w->xid, AtomNamed("_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&time), 1);
    }
}

void ApplyProperties(NativeWindow* w) {
    if (!w->xid) return;
    // No decoration from the window manager: the platform draws the frame.
    // (Override-redirect would also hide the window from task bars.)
    long motif[5] = {2, 0, 0, 0, 0};
    Atom mwm = AtomNamed("_MOTIF_WM_HINTS");
    XChangeProperty(display, w->xid, mwm, mwm, 32, PropModeReplace, reinterpret_cast<unsigned char*>(motif), 5);
    std::string utf8 = Utf8FromAnsi(w->title.c_str());
    XChangeProperty(display, w->xid, AtomNamed("_NET_WM_NAME"), AtomNamed("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.c_str()), static_cast<int>(utf8.size()));
    XStoreName(display, w->xid, w->title.c_str());
    ApplyState(w);
    if (w->transientFor) XSetTransientForHint(display, w->xid, w->transientFor);
    if (!w->icon.empty()) {
        XChangeProperty(display, w->xid, AtomNamed("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(w->icon.data()), static_cast<int>(w->icon.size()));
    }
}

// Handles the window's own structure events until X says it is mapped, or
// for a bounded time: the manager places a window before it maps it, so its
// place is known before anything (a dialog placed over it) needs it. Other
// events wait their turn.
void AwaitMapped(NativeWindow* w) {
    auto ofWindow = [](Display*, XEvent* ev, XPointer arg) -> Bool {
        ::Window xid = *reinterpret_cast<::Window*>(arg);
        int type = ev->type;
        return ev->xany.window == xid && (type == ConfigureNotify || type == ReparentNotify || type == MapNotify ||
                                          type == UnmapNotify || type == DestroyNotify || type == PropertyNotify);
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    ::Window xid = w->xid;
    while (IsOpen() && w->xid == xid) {
        XEvent ev;
        if (XCheckIfEvent(display, &ev, ofWindow, reinterpret_cast<XPointer>(&xid))) {
            DispatchWindowEvent(&ev);
            if (ev.type == MapNotify) return;
            continue;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) > 0) XEventsQueued(display, QueuedAfterReading);
    }
}

// Creates the X window with everything the manager reads when it takes the
// window on, and maps it (as an icon, when asked).
void Realize(NativeWindow* w, bool iconic) {
    Placement wish = PlacementFor(w->hwnd);
    ::Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask |
                            ButtonPressMask | ButtonReleaseMask | PointerMotionMask | PropertyChangeMask;
    w->xid = XCreateWindow(display, root, ToX(w->x), ToX(w->y), static_cast<unsigned>(ToX(w->width)),
                           static_cast<unsigned>(ToX(w->height)), 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWBackPixmap | CWBorderPixel | CWBitGravity | CWEventMask, &attributes);
    if (!w->xid) return;
    windows[w->xid] = w;
    w->framed = false;
    w->managed = 0;
    char name[] = "heapdial", klass[] = "Heapdial";
    XClassHint classHint = {name, klass};
    XSetClassHint(display, w->xid, &classHint);
    // Closing from the desktop, and the manager asking whether we still answer.
    Atom protocols[] = {AtomNamed("WM_DELETE_WINDOW"), AtomNamed("_NET_WM_PING")};
    XSetWMProtocols(display, w->xid, protocols, 2);
    ApplyHints(w, wish);
    ApplyUrgency(w, iconic);
    ApplyIdentity(w);
    ApplyProperties(w);
    w->visible = true;
    XMapWindow(display, w->xid);
    if (iconic) {
        FlushSent();
    } else if (wish.origin == Placement::Manager) {
        FlushSent();
        AwaitMapped(w);
    } else {
        // A manager that placed the window anyway (openbox does at the
        // screen's corner) is asked once more for the place that was chosen.
        XMoveWindow(display, w->xid, ToX(w->x), ToX(w->y));
        Ask(w);
        FlushSent();
    }
}

void Withdraw(NativeWindow* w) {
    if (!w->xid) return;
    windows.erase(w->xid);
    if (handedTo == w->xid) handedTo = 0;
    XDestroyWindow(display, w->xid);
    FlushSent();
    w->xid = 0;
    w->visible = false;
    w->iconic = false;
    w->framed = false;
    w->asked.clear();
    w->managed = 0;
}

UINT VirtualKey(KeySym key) {
    if (key >= 'a' && key <= 'z') return static_cast<UINT>(key - 'a' + 'A');
    if (key >= '0' && key <= '9') return static_cast<UINT>(key);
    if (key >= XK_F1 && key <= XK_F12) return static_cast<UINT>(VK_F1 + (key - XK_F1));
    switch (key) {
    case XK_Escape: return VK_ESCAPE;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_space: return VK_SPACE;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Page_Up: return VK_PRIOR;
    case XK_Page_Down: return VK_NEXT;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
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
::Window lastFocusIn = 0;  // and the verdict on it
bool lastFocusInStale = false;
NativeWindow* focused = nullptr;  // the window last told it has the focus

// Asks the manager to activate the window, with the time of the input that
// led to it and the window of ours that is active now, so the manager can
// tell a person's wish from the program's.
void AskActivation(::Window xid) {
    unanswered.erase(std::remove(unanswered.begin(), unanswered.end(), xid), unanswered.end());
    unanswered.push_back(xid);
    pendingSerial = NextRequest(display);
    SendToRoot(xid, AtomNamed("_NET_ACTIVE_WINDOW"), 1 /* from an application */, static_cast<long>(lastInputTime),
               focused && focused->xid ? static_cast<long>(focused->xid) : 0, 0);
}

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

void OnFocus(const XFocusChangeEvent& ev, NativeWindow* w) {
    bool stale;
    if (ev.type == FocusIn) {
        // X may tell of one change more than once (with other details).
        stale = ev.window == lastFocusIn ? lastFocusInStale : Stale(ev);
        lastFocusIn = ev.window;
        lastFocusInStale = stale;
    } else {
        stale = Stale(ev);
        if (ev.window == lastFocusIn && ev.detail != NotifyInferior) lastFocusIn = 0;
    }
    // The focus a grab takes for an open menu comes back when it ends.
    if (stale || ev.mode == NotifyGrab || ev.mode == NotifyUngrab) return;
    if (ev.detail == NotifyPointer || ev.detail == NotifyInferior) return;
    if (ev.type == FocusIn) {
        if (focused == w) return;
        if (NativeWindow* before = focused) {
            focused = nullptr;
            HandFocus(before->hwnd, false);
        }
        focused = w;
        HandFocus(w->hwnd, true);
    } else if (focused == w) {
        focused = nullptr;
        HandFocus(w->hwnd, false);
    }
}

void OnExpose(NativeWindow* w, const XExposeEvent& ev) {
    short width = 0, height = 0;
    if (const uint32_t* pixels = PixelsFor(w->hwnd, &width, &height)) {
        if (!PutShared(w->shared, ev.window, pixels, ev.x, ev.y, ev.width, ev.height))
            PutExposed(ev, pixels, width, height);
    }
    if (ev.count == 0) ++w->draws;
}

// Where the window is on the screen now: one round trip.
bool PlaceOnScreen(NativeWindow* w, short* x, short* y) {
    ::Window child;
    int rootX = 0, rootY = 0;
    if (!XTranslateCoordinates(display, w->xid, RootWindow(display, screen), 0, 0, &rootX, &rootY, &child))
        return false;
    *x = FromX(rootX);
    *y = FromX(rootY);
    return true;
}

// The place and size are what the manager reports, never what was asked: a
// manager may refuse a move, or make one of its own.
void OnConfigure(NativeWindow* w, const XConfigureEvent& ev) {
    short width = FromX(ev.width), height = FromX(ev.height);
    short x = FromX(ev.x), y = FromX(ev.y);
    // The manager's own (synthetic) notice gives the place on the screen, and
    // so does the server's for a window of the root's. The server's notice
    // from inside a frame gives only a size: a resize we asked for went with
    // the place we asked, any other needs a look at where the window is.
    if (!ev.send_event && w->framed) {
        if (const XRectangle* asked = AskedOfSize(w, width, height)) {
            x = asked->x;
            y = asked->y;
        } else if (width == w->width && height == w->height) {
            return;
        } else if (!PlaceOnScreen(w, &x, &y)) {
            return;
        }
    }
    if (Overtaken(w, x, y, width, height)) return;
    // Handed up even where it is what we last knew: the program may have
    // asked for a place the manager refused.
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
    HandConfigured(w->hwnd, x, y, width, height);
}

// Minimised and restored, by the program, the desktop or a task bar, as the
// manager says in WM_STATE: some managers (GNOME's) never unmap a minimised
// window, so mapping is no sign. The manager's answer to a request of ours
// agrees with what we already know; a late one to a request overtaken by
// another (a minimise and a restore at once) is undone by the next answer,
// and a manager that does both at once may give no answer at all, so
// nothing is kept waiting for one.
void OnWmState(NativeWindow* w, const XPropertyEvent& ev) {
    if (ev.state == PropertyNewValue && w->managed != w->xid) {
        // The window manager took the window on. It may have read the
        // property before our last change to it: say once more, as a
        // request, what we want.
        w->managed = w->xid;
        SendState(w->xid, w->above, AtomNamed("_NET_WM_STATE_ABOVE"));
    }
    long state = ev.state == PropertyNewValue ? WmState(w->xid) : -1;
    if (state != NormalState && state != IconicState) return;
    bool iconic = state == IconicState;
    if (iconic == w->iconic) return;
    w->iconic = iconic;
    HandIconified(w->hwnd, iconic);
}

void OnClientMessage(NativeWindow* w, const XClientMessageEvent& ev) {
    if (ev.message_type != AtomNamed("WM_PROTOCOLS")) return;
    Atom protocol = static_cast<Atom>(ev.data.l[0]);
    if (protocol == AtomNamed("WM_DELETE_WINDOW")) {
        HandClose(w->hwnd);
    } else if (protocol == AtomNamed("_NET_WM_PING")) {
        // EWMH: the answer is the same message, sent back to the root.
        XEvent reply;
        std::memset(&reply, 0, sizeof reply);
        reply.xclient = ev;
        ::Window root = RootWindow(display, screen);
        reply.xclient.window = root;
        XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
        FlushSent();
    }
}

// Another client destroyed the window: the desktop has taken the program
// away, and the session ends as when the connection goes.
void OnDestroyed(NativeWindow* w) {
    windows.erase(w->xid);
    if (focused == w) focused = nullptr;
    if (handedTo == w->xid) handedTo = 0;
    w->xid = 0;
    w->visible = false;
    LoseConnection();
}

// A press of a key or a button: the window's _NET_WM_USER_TIME.
void NoteUserTime(HWND top, Time time) {
    if (!time) return;
    lastInputTime = time;
    long value = static_cast<long>(time);
    for (const auto& entry : windows) {
        if (entry.second->hwnd != top) continue;
        XChangeProperty(display, entry.first, AtomNamed("_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&value), 1);
    }
}

}  // namespace

void TranslateInput(HWND top, XEvent* event) {
    Input in;
    unsigned state = 0;
    if (event->type == ButtonPress) NoteUserTime(top, event->xbutton.time);
    if (event->type == KeyPress) NoteUserTime(top, event->xkey.time);
    switch (event->type) {
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& ev = event->xbutton;
        if (ev.button == Button1) leftHeld = event->type == ButtonPress;
        if (handedTo && ev.button == Button1) {
            // The button of a move handed to the manager went up before the
            // manager took the pointer: the move is off, and the release is
            // the manager's business.
            if (event->type == ButtonRelease)
                SendToRoot(handedTo, AtomNamed("_NET_WM_MOVERESIZE"), 0, 0, 11 /* cancel */, 0, 1);
            handedTo = 0;
            if (event->type == ButtonRelease) return;
        }
        // The middle button and the wheel mean nothing to the program.
        if (ev.button != Button1 && ev.button != Button3) return;
        in.kind = event->type == ButtonPress ? Input::ButtonDown : Input::ButtonUp;
        in.button = ev.button == Button1 ? 1 : 2;
        in.x = FromX(ev.x_root);
        in.y = FromX(ev.y_root);
        state = ev.state;
        break;
    }
    case MotionNotify:
        in.kind = Input::Motion;
        in.x = FromX(event->xmotion.x_root);
        in.y = FromX(event->xmotion.y_root);
        state = event->xmotion.state;
        break;
    case KeyPress:
    case KeyRelease: {
        XKeyEvent& ev = event->xkey;
        in.kind = event->type == KeyPress ? Input::KeyDown : Input::KeyUp;
        in.x = FromX(ev.x_root);
        in.y = FromX(ev.y_root);
        state = ev.state;
        in.vk = VirtualKey(XLookupKeysym(&ev, 0));
        if (!in.vk) return;
        if (event->type == KeyPress) {
            char text[8];
            KeySym keysym;
            // Latin-1 text, which is also what Windows-1252 has there.
            int length = XLookupString(&ev, text, sizeof text, &keysym, nullptr);
            if (length == 1) in.ch = text[0];
            if (!in.ch && in.vk == VK_ESCAPE) in.ch = 0x1B;
            if ((state & Mod1Mask) && !in.ch && in.vk < 0x80 && in.vk >= 0x20)
                in.ch = static_cast<char>(in.vk >= 'A' && in.vk <= 'Z' ? in.vk - 'A' + 'a' : in.vk);
        }
        break;
    }
    default: return;
    }
    in.alt = (state & Mod1Mask) != 0;
    in.shift = (state & ShiftMask) != 0;
    in.ctrl = (state & ControlMask) != 0;
    HandInput(top, in);
}

bool DispatchWindowEvent(XEvent* event) {
    auto it = windows.find(event->xany.window);
    if (it == windows.end()) return false;
    NativeWindow* w = it->second;
    switch (event->type) {
    case Expose: OnExpose(w, event->xexpose); break;
    case ConfigureNotify: OnConfigure(w, event->xconfigure); break;
    case ReparentNotify: w->framed = event->xreparent.parent != RootWindow(display, screen); break;
    case MapNotify: w->visible = true; break;
    case UnmapNotify: w->visible = false; break;
    case DestroyNotify: OnDestroyed(w); break;
    case FocusIn:
    case FocusOut: OnFocus(event->xfocus, w); break;
    case PropertyNotify:
        if (event->xproperty.atom == AtomNamed("WM_STATE")) OnWmState(w, event->xproperty);
        break;
    case ClientMessage: OnClientMessage(w, event->xclient); break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case KeyPress:
    case KeyRelease: TranslateInput(w->hwnd, event); break;
    default: break;
    }
    return true;
}

NativeWindow* CreateNativeWindow(HWND hwnd, short x, short y, short width, short height) {
    if (!Open(nullptr)) return nullptr;
    auto* native = new NativeWindow;
    native->hwnd = hwnd;
    native->x = x;
    native->y = y;
    native->width = width > 0 ? width : 1;
    native->height = height > 0 ? height : 1;
    return native;
}

void DestroyNativeWindow(NativeWindow* native) {
    if (!native) return;
    if (focused == native) focused = nullptr;
    if (native->xid) windows.erase(native->xid);
    if (IsOpen()) Withdraw(native);
    ResizeSegment(native->shared, 0, 0);
    delete native;
}

void SetGeometry(NativeWindow* native, short x, short y, short width, short height) {
    if (!Live(native)) return;
    native->x = x;
    native->y = y;
    native->width = width > 0 ? width : 1;
    native->height = height > 0 ? height : 1;
    if (native->xid) {
        XMoveResizeWindow(display, native->xid, ToX(x), ToX(y), static_cast<unsigned>(ToX(native->width)),
                          static_cast<unsigned>(ToX(native->height)));
        Ask(native);
    }
}

void Map(NativeWindow* native) {
    if (!Live(native)) return;
    NativeWindow* w = native;
    if (w->xid && w->visible && !w->iconic) return;
    w->draws = 0;
    if (!w->xid) {
        Realize(w, false);
        return;
    }
    ApplyProperties(w);
    XMapRaised(display, w->xid);
    if (w->iconic) {
        // A manager that keeps a minimised window mapped (GNOME's) sees no
        // map in that: it restores a window it is asked to activate.
        if (w->visible) AskActivation(w->xid);
        w->iconic = false;
    }
    FlushSent();
}

void Unmap(NativeWindow* native) {
    if (!Live(native) || !native->xid) return;
    if (focused == native) focused = nullptr;
    Withdraw(native);
}

void Iconify(NativeWindow* native) {
    if (!Live(native)) return;
    NativeWindow* w = native;
    if (!w->xid) {
        w->iconic = true;
        Realize(w, true);
        return;
    }
    w->iconic = true;
    XIconifyWindow(display, w->xid, screen);
    FlushSent();
}

void SetTitle(NativeWindow* native, const char* title) {
    if (!Live(native)) return;
    native->title = title ? title : "";
    ApplyProperties(native);
}

void SetAbove(NativeWindow* native, bool above) {
    if (!Live(native) || native->above == above) return;
    native->above = above;
    ApplyState(native);
}

void SetTransientFor(NativeWindow* native, NativeWindow* owner) {
    if (!Live(native)) return;
    native->owned = true;
    native->transientFor = owner ? owner->xid : 0;
}

void Raise(NativeWindow* native, bool activate) {
    if (!Live(native) || !native->xid) return;
    ::Window xid = native->xid;
    XRaiseWindow(display, xid);
    // Managers restore an iconified window they are asked to activate; a
    // minimised window only goes up the stack.
    if (!activate || native->iconic) return;
    AskActivation(xid);
}

bool MoveOrSizeByManager(NativeWindow* native, int edge, short x, short y) {
    if (!Live(native) || !native->xid || !leftHeld || edge < 0 || edge > 8) return false;
    if (!ManagerSupports("_NET_WM_MOVERESIZE")) return false;
    // EWMH's directions for a move and for the edges 1..8 (left, right, top,
    // top-left, top-right, bottom, bottom-left, bottom-right).
    static const long kDirection[9] = {8, 7, 3, 1, 0, 2, 5, 6, 4};
    // The press gave us the pointer; the manager needs it to move the
    // window, and the release is the manager's.
    XUngrabPointer(display, CurrentTime);
    leftHeld = false;
    handedTo = native->xid;
    SendToRoot(native->xid, AtomNamed("_NET_WM_MOVERESIZE"), ToX(x), ToX(y), kDirection[edge], Button1,
               1 /* from an application */);
    FlushSent();
    return true;
}

void SetUrgent(NativeWindow* native, bool urgent) {
    if (!Live(native)) return;
    native->urgent = urgent;
    ApplyUrgency(native, false);
}

void SetIcon(NativeWindow* native, const uint32_t* pixels, const uint8_t* mask, short width, short height) {
    if (!Live(native) || width <= 0 || height <= 0) return;
    // At the program's size, and on a scaled screen also at the scaled size,
    // each pixel a square, so a task bar there shows it crisp.
    std::vector<unsigned long>& icon = native->icon;
    icon.clear();
    auto add = [&](int factor) {
        icon.push_back(static_cast<unsigned long>(width * factor));
        icon.push_back(static_cast<unsigned long>(height * factor));
        for (int row = 0; row < height * factor; ++row) {
            for (int col = 0; col < width * factor; ++col) {
                size_t i = static_cast<size_t>(row / factor) * width + col / factor;
                icon.push_back((mask[i] ? 0xFF000000ul : 0ul) | (pixels[i] & 0x00FFFFFFul));
            }
        }
    };
    add(1);
    if (scale > 1) add(scale);
    if (native->xid) {
        XChangeProperty(display, native->xid, AtomNamed("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    }
}

namespace {

constexpr int kTile = 8;

// A tile's pixels, 8 x 8 at most, in two lanes of 64-bit words, each mixed
// with a multiply and a turn, so that no change of a few bits cancels out.
uint64_t HashTileAnywhere(const uint32_t* first, short stride, int w, int h) {
    const uint64_t k = 0xFF51AFD7ED558CCDull;
    uint64_t a = 0x9E3779B97F4A7C15ull, b = 0xC2B2AE3D27D4EB4Full ^ static_cast<uint64_t>(w * 16 + h);
    for (int row = 0; row < h; ++row, first += stride) {
        int col = 0;
        for (; col + 2 <= w; col += 2) {
            uint64_t two;
            std::memcpy(&two, first + col, sizeof two);
            uint64_t& lane = (col & 2) ? b : a;
            uint64_t mixed = (lane ^ two) * k;
            lane = (mixed << 31) | (mixed >> 33);
        }
        if (col < w) a = ((a ^ first[col]) * k) ^ (a >> 29);
    }
    return a ^ ((b << 32) | (b >> 32));
}

#if defined(__x86_64__)
// The same work for a tile of full rows at under one instruction a pixel,
// where the processor has the CRC32C instruction: two lanes of 32 bits,
// each word in one of them. (A whole tile's eight rows unrolled.)
__attribute__((target("sse4.2"), always_inline)) inline uint64_t CrcRows(const uint32_t* first, short stride, int h) {
    uint64_t a = 0x9E3779B9u, b = 0x7F4A7C15u ^ static_cast<uint64_t>(h);
#pragma GCC unroll 8
    for (int row = 0; row < h; ++row) {
        const uint32_t* p = first + row * stride;
        uint64_t w0, w1, w2, w3;
        std::memcpy(&w0, p, 8);
        std::memcpy(&w1, p + 2, 8);
        std::memcpy(&w2, p + 4, 8);
        std::memcpy(&w3, p + 6, 8);
        a = __builtin_ia32_crc32di(__builtin_ia32_crc32di(a, w0), w2);
        b = __builtin_ia32_crc32di(__builtin_ia32_crc32di(b, w1), w3);
    }
    return (a << 32) | b;
}
__attribute__((target("sse4.2"))) uint64_t HashFullRows(const uint32_t* first, short stride, int h) {
    return h == kTile ? CrcRows(first, stride, kTile) : CrcRows(first, stride, h);
}
const bool kHasCrc = __builtin_cpu_supports("sse4.2");
#endif

uint64_t HashTile(const uint32_t* first, short stride, int w, int h) {
#if defined(__x86_64__)
    if (kHasCrc && w == kTile) return HashFullRows(first, stride, h);
#endif
    return HashTileAnywhere(first, stride, w, h);
}

}  // namespace

uint32_t* SharedPixels(NativeWindow* native, short width, short height) {
    if (!native) return nullptr;
    native->shared = ResizeSegment(native->shared, width, height);
    return SegmentPixels(native->shared);
}

void AwaitPixelsRead(NativeWindow* native) {
    if (native) AwaitRead(native->shared);
}

void Present(NativeWindow* native, const uint32_t* pixels, short width, short height, const RECT& drawn) {
    if (!Live(native) || width <= 0 || height <= 0) return;
    NativeWindow* w = native;
    int left = std::max<int>(drawn.left, 0), top = std::max<int>(drawn.top, 0);
    int right = std::min<int>(drawn.right, width), bottom = std::min<int>(drawn.bottom, height);
    bool resized = w->pixelWidth != width || w->pixelHeight != height;
    w->pixelWidth = width;
    w->pixelHeight = height;
    if (resized) {
        left = top = 0;
        right = width;
        bottom = height;
    }
    bool shown = w->xid && w->visible;
    if (SegmentPixels(w->shared) == pixels) {
        if (shown && right > left && bottom > top) PutShared(w->shared, w->xid, pixels, left, top, right - left, bottom - top);
        return;
    }
    // The tiles the drawing reached, each sent where its hash changed, in
    // runs along each row of tiles.
    int across = (width + kTile - 1) / kTile, down = (height + kTile - 1) / kTile;
    if (resized) w->tileHashes.assign(static_cast<size_t>(across) * down, 0);
    if (right <= left || bottom <= top) return;
    for (int ty = top / kTile; ty * kTile < bottom; ++ty) {
        int y = ty * kTile, h = std::min(kTile, height - y);
        int run = -1;
        for (int tx = left / kTile; tx <= (right - 1) / kTile + 1; ++tx) {
            bool changed = false;
            if (tx * kTile < right) {
                int x = tx * kTile;
                uint64_t hash = HashTile(pixels + static_cast<size_t>(y) * width + x, width, std::min(kTile, width - x), h);
                uint64_t& kept = w->tileHashes[static_cast<size_t>(ty) * across + tx];
                changed = resized || kept != hash;
                kept = hash;
            }
            if (changed && run < 0) run = tx;
            if (!changed && run >= 0) {
                if (shown) PutPixels(w->xid, pixels, width, height, run * kTile, y, (tx - run) * kTile, h);
                run = -1;
            }
        }
    }
}

HWND HwndOf(NativeWindow* native) { return native ? native->hwnd : HWND(); }

unsigned long NativeId(NativeWindow* native) {
    if (!Live(native)) return 0;
    return static_cast<unsigned long>(native->xid);
}

namespace {
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool ReadScreenPixel(NativeWindow* native, short x, short y, uint32_t* pixel) {
    if (!Live(native) || !native->xid) return false;
    ::Window xid = native->xid;
    // Wait (briefly) for the window manager to map it, then let the expose
    // that follows draw the surface.
    for (int i = 0; i < 250 && IsOpen(); ++i) {
        XSync(display, False);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, xid, &attributes) && attributes.map_state == IsViewable) break;
        Pump(20);
    }
    for (int i = 0; i < 100 && native->draws == 0 && IsOpen(); ++i) {
        XSync(display, False);
        Pump(20);
    }
    // The window manager may still be settling the frame: read only once the
    // connection has been quiet for a moment.
    for (int quiet = 0, i = 0; quiet < 3 && i < 100 && IsOpen(); ++i) {
        XSync(display, False);
        if (XPending(display)) {
            quiet = 0;
            Pump(0);
        } else {
            ++quiet;
            Pump(10);
        }
    }
    if (!IsOpen() || !native->xid) return false;
    xid = native->xid;
    XImage* image = nullptr;
    for (int attempt = 0; attempt < 50 && !image && IsOpen(); ++attempt) {
        if (attempt) Pump(50);
        XSync(display, False);
        // Not viewable yet: X refuses the read, which is no error of ours.
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
        image = XGetImage(display, xid, ToX(x), ToX(y), 1, 1, AllPlanes, ZPixmap);
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    if (!image) {
        XWindowAttributes attributes;
        std::memset(&attributes, 0, sizeof attributes);
        if (IsOpen()) XGetWindowAttributes(display, xid, &attributes);
        std::fprintf(stderr, "ReadScreenPixel: X refused the read (map state %d, %dx%d at %d,%d)\n",
                     attributes.map_state, attributes.width, attributes.height, attributes.x, attributes.y);
        return false;
    }
    *pixel = RgbOfPixel(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return true;
}

}  // namespace backend
