// A window manager for the end-to-end tests that refuses every move and size
// a client asks for once it manages the window, as some do (weston's for X
// clients): it answers each request with a notice of the place the window
// still has, as ICCCM says a manager that refuses must. It maps windows where
// they ask to be, without a frame, and offers nothing else: no
// _NET_WM_MOVERESIZE, so a program must move its windows itself.
//
// It writes the time of each answer to a _NET_WM_PING it sees on the root
// into the root's _REFUSING_MANAGER_PONG: once that is there, it has answered
// every request the answering client made before (desktop_probe settle).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

Display* display;
Window root;
std::vector<Window> clients;

Atom Named(const char* name) { return XInternAtom(display, name, False); }

bool anotherManager = false;
int OnStartError(Display*, XErrorEvent*) {
    anotherManager = true;
    return 0;
}
// Requests about a window that is already gone.
int OnError(Display*, XErrorEvent*) { return 0; }

void PublishClients() {
    XChangeProperty(display, root, Named("_NET_CLIENT_LIST"), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(clients.data()), static_cast<int>(clients.size()));
}

void SetWmState(Window w, long state) {
    long value[2] = {state, 0};
    Atom wmState = Named("WM_STATE");
    XChangeProperty(display, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(value), 2);
}

void Manage(Window w) {
    if (std::find(clients.begin(), clients.end(), w) == clients.end()) clients.push_back(w);
    XSelectInput(display, w, StructureNotifyMask);
    SetWmState(w, NormalState);
    XMapRaised(display, w);
    XSetInputFocus(display, w, RevertToPointerRoot, CurrentTime);
    PublishClients();
}

void Forget(Window w) {
    clients.erase(std::remove(clients.begin(), clients.end(), w), clients.end());
    PublishClients();
}

// The window stays where it is; the client hears so, synthetically.
void Refuse(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, w, &a)) return;
    XEvent ev = {};
    ev.xconfigure.type = ConfigureNotify;
    ev.xconfigure.event = ev.xconfigure.window = w;
    ev.xconfigure.x = a.x;
    ev.xconfigure.y = a.y;
    ev.xconfigure.width = a.width;
    ev.xconfigure.height = a.height;
    ev.xconfigure.border_width = a.border_width;
    XSendEvent(display, w, False, StructureNotifyMask, &ev);
}

void Configure(const XConfigureRequestEvent& req) {
    if (std::find(clients.begin(), clients.end(), req.window) != clients.end()) {
        // Stacking is granted; place and size are not.
        if (req.value_mask & CWStackMode) {
            XWindowChanges stack = {};
            stack.stack_mode = req.detail;
            XConfigureWindow(display, req.window, CWStackMode, &stack);
        }
        Refuse(req.window);
        return;
    }
    // Not managed yet: as asked.
    XWindowChanges changes = {};
    changes.x = req.x;
    changes.y = req.y;
    changes.width = req.width;
    changes.height = req.height;
    changes.border_width = req.border_width;
    changes.sibling = req.above;
    changes.stack_mode = req.detail;
    XConfigureWindow(display, req.window, static_cast<unsigned>(req.value_mask), &changes);
}

}  // namespace

int main() {
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "refusing_manager: no X display\n");
        return 2;
    }
    root = DefaultRootWindow(display);
    XSetErrorHandler(OnStartError);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (anotherManager) {
        std::fprintf(stderr, "refusing_manager: another window manager runs\n");
        return 1;
    }
    XSetErrorHandler(OnError);
    // EWMH: who we are, and the little we support.
    Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    Atom supportingCheck = Named("_NET_SUPPORTING_WM_CHECK");
    XChangeProperty(display, check, supportingCheck, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check), 1);
    XChangeProperty(display, root, supportingCheck, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&check), 1);
    Atom supported[] = {Named("_NET_SUPPORTED"), Named("_NET_CLIENT_LIST"), supportingCheck};
    XChangeProperty(display, root, Named("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(supported), 3);
    PublishClients();
    XSync(display, False);
    for (;;) {
        XEvent ev;
        XNextEvent(display, &ev);
        switch (ev.type) {
        case MapRequest: Manage(ev.xmaprequest.window); break;
        case ConfigureRequest: Configure(ev.xconfigurerequest); break;
        case UnmapNotify:
            if (ev.xunmap.event == ev.xunmap.window) break;  // our own selection sees it twice
            SetWmState(ev.xunmap.window, WithdrawnState);
            Forget(ev.xunmap.window);
            break;
        case DestroyNotify: Forget(ev.xdestroywindow.window); break;
        case ClientMessage:
            if (ev.xclient.window == root && ev.xclient.message_type == Named("WM_PROTOCOLS") &&
                ev.xclient.data.l[0] == static_cast<long>(Named("_NET_WM_PING"))) {
                long stamp = ev.xclient.data.l[1];
                XChangeProperty(display, root, Named("_REFUSING_MANAGER_PONG"), XA_CARDINAL, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&stamp), 1);
            }
            break;
        default: break;
        }
        XFlush(display);
    }
}
