// What a window manager asks of a program and sees it ask, for the
// end-to-end tests, on the X server DISPLAY names:
//
//   desktop_probe ping WINDOW
//       sends WINDOW the _NET_WM_PING a manager sends and waits (up to ten
//       seconds) for the answer on the root; exit 0 when it came.
//   desktop_probe settle WINDOW
//       waits until WINDOW's program has handled every event sent it before,
//       and (under refusing_manager) the manager has answered every request
//       the program made and the program has read the answers: a ping, the
//       manager's word that it saw the answer, and a ping again.
//   desktop_probe supported ATOM...
//       says on the root that the manager supports the atoms named, as
//       _NET_SUPPORTED, in place of what it said.
//   desktop_probe requests FILE
//       until killed, writes a line "NAME WINDOW L0 L1 L2 L3 L4" to FILE for
//       each request a client sends the manager through the root (EWMH's
//       client messages: _NET_ACTIVE_WINDOW, _NET_WM_MOVERESIZE, ...); the
//       file exists once the probe listens.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>

namespace {

// The next event, or false once `deadline` has passed.
bool NextEvent(Display* display, XEvent* event, std::chrono::steady_clock::time_point deadline) {
    while (!XPending(display)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, event);
    return true;
}

int Ping(Display* display, Window target, long stamp = 4242) {
    Window root = DefaultRootWindow(display);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    // The answer comes to the root, where the manager listens.
    XSelectInput(display, root, SubstructureNotifyMask);
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = target;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(ping);
    ev.xclient.data.l[1] = stamp;
    ev.xclient.data.l[2] = static_cast<long>(target);
    auto sent = std::chrono::steady_clock::now();
    XSendEvent(display, target, False, NoEventMask, &ev);
    XFlush(display);
    XEvent answer;
    while (NextEvent(display, &answer, sent + std::chrono::seconds(10))) {
        const XClientMessageEvent& m = answer.xclient;
        if (answer.type != ClientMessage || m.window != root || m.message_type != protocols) continue;
        if (m.data.l[0] != static_cast<long>(ping) || m.data.l[1] != stamp || m.data.l[2] != static_cast<long>(target))
            continue;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        std::printf("answered in %ld ms\n", static_cast<long>(ms.count()));
        return 0;
    }
    std::fprintf(stderr, "desktop_probe: no answer to the ping of 0x%lx\n", target);
    return 1;
}

// The time refusing_manager last saw a ping answered, or 0.
long Pong(Display* display) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_REFUSING_MANAGER_PONG", False), 0,
                       1, False, AnyPropertyType, &type, &format, &count, &after, &data);
    long stamp = format == 32 && count == 1 && data ? reinterpret_cast<long*>(data)[0] : 0;
    if (data) XFree(data);
    return stamp;
}

int Settle(Display* display, Window target) {
    const long stamp = 4343;
    if (Ping(display, target, stamp)) return 1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Pong(display) != stamp) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "desktop_probe: the manager never saw the answer\n");
            return 1;
        }
        poll(nullptr, 0, 20);
    }
    return Ping(display, target);
}

int Requests(Display* display, const char* path) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    FILE* out = std::fopen(path, "w");
    if (!out) return 1;
    std::fflush(out);
    for (;;) {
        XEvent ev;
        XNextEvent(display, &ev);
        if (ev.type != ClientMessage || ev.xclient.format != 32) continue;
        char* name = XGetAtomName(display, ev.xclient.message_type);
        const long* l = ev.xclient.data.l;
        std::fprintf(out, "%s 0x%lx %ld %ld %ld %ld %ld\n", name ? name : "?", ev.xclient.window, l[0], l[1], l[2],
                     l[3], l[4]);
        std::fflush(out);
        if (name) XFree(name);
    }
}

int Supported(Display* display, int count, char** names) {
    std::vector<Atom> atoms;
    for (int i = 0; i < count; ++i) atoms.push_back(XInternAtom(display, names[i], False));
    XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()), count);
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "desktop_probe: no X display\n");
        return 2;
    }
    int status = 2;
    if (argc == 3 && std::strcmp(argv[1], "ping") == 0) status = Ping(display, std::strtoul(argv[2], nullptr, 0));
    else if (argc == 3 && std::strcmp(argv[1], "settle") == 0) status = Settle(display, std::strtoul(argv[2], nullptr, 0));
    else if (argc == 3 && std::strcmp(argv[1], "requests") == 0) status = Requests(display, argv[2]);
    else if (argc >= 2 && std::strcmp(argv[1], "supported") == 0) status = Supported(display, argc - 2, argv + 2);
    else std::fprintf(stderr, "usage: desktop_probe ping WINDOW | settle WINDOW | supported ATOM... | requests FILE\n");
    XCloseDisplay(display);
    return status;
}
