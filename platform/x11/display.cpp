// The connection to the X server, the event loop, and what becomes of the
// program when the server goes away.
//
// The loop sleeps in poll() on the X connection and the session's wake-up
// pipe; the only timeout is the one the caller gives (the next timer), so
// between timers a program with nothing to do makes no system calls. XFlush
// always tries to read the socket too, so the backend flushes only when it
// has queued a request since the last flush, and a look (timeout 0) just
// after a wait that found the connection silent does not look again.
#include "x11/backend.h"
#include "x11/xlib.h"

#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace backend {

Display* display = nullptr;
int screen = 0;

namespace {

bool lost = false;
int wakeFd = -1;
unsigned long flushedBefore = 0;  // NextRequest at the last flush
bool quiet = false;  // the last wait found nothing from X, and nothing was sent since

// Xlib calls this when the connection breaks. Returning hands over to the
// exit handler below, which returns too: Xlib then marks the display dead
// and every later call on it fails at once instead of ending the process.
int OnConnectionError(Display*) {
    lost = true;
    return 0;
}

void OnConnectionExit(Display*, void*) { lost = true; }

// A request about a window that is already gone is no fault of the
// program's; Xlib's default would end the process.
int OnRequestError(Display*, XErrorEvent*) { return 0; }

void Drain(int fd) {
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
}

void Dispatch(XEvent* event) {
    if (DispatchPopupEvent(event)) return;
    DispatchWindowEvent(event);
}

// Handles what Xlib has already read; true when there was anything. Asks
// nothing of the socket, so an idle look costs no system call.
bool DispatchQueued() {
    bool any = false;
    while (!lost && XEventsQueued(display, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        any = true;
        Dispatch(&event);
    }
    return any;
}

}  // namespace

static void KeepErrorHandlers() {
    if (!display) return;
    XSetErrorHandler(OnRequestError);
    XSetIOErrorHandler(OnConnectionError);
    XSetIOErrorExitHandler(display, OnConnectionExit, nullptr);
}

bool Open(std::string* error) {
    if (lost) {
        if (error) *error = "the connection to the X display was lost";
        return false;
    }
    if (display) return true;
    const char* name = std::getenv("DISPLAY");
    Display* opened = XOpenDisplay(nullptr);
    if (!opened) {
        if (error) {
            *error = (name && *name) ? std::string("cannot open the X display \"") + name + "\" named by DISPLAY"
                                     : std::string("no X display: DISPLAY is not set");
        }
        return false;
    }
    display = opened;
    screen = DefaultScreen(display);
    KeepErrorHandlers();
    // A server that goes between Xlib's look at the socket and its write
    // would end the process by SIGPIPE before anyone heard of it; ignored, the
    // write fails and Xlib reports the lost connection.
    struct sigaction pipe = {};
    if (sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL) {
        pipe.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &pipe, nullptr);
    }
    return true;
}

bool IsOpen() { return display != nullptr && !lost; }

bool ConnectionLost() { return lost; }

void WakeOn(int fd) { wakeFd = fd; }

void ScreenSize(short* width, short* height) {
    if (!Open(nullptr)) {
        *width = 640;
        *height = 480;
        return;
    }
    *width = static_cast<short>(DisplayWidth(display, screen));
    *height = static_cast<short>(DisplayHeight(display, screen));
}

Atom AtomNamed(const char* name) {
    static std::map<std::string, Atom> known;
    auto it = known.find(name);
    if (it != known.end()) return it->second;
    Atom atom = XInternAtom(display, name, False);
    if (!lost) known.emplace(name, atom);
    return atom;
}

void Bell() {
    if (IsOpen()) XBell(display, 0);
}

void FlushSent() {
    if (!IsOpen() || NextRequest(display) == flushedBefore) return;
    XFlush(display);
    flushedBefore = NextRequest(display);
    quiet = false;
}

void Pump(int timeoutMs) {
    if (!IsOpen()) return;
    FlushSent();
    if (DispatchQueued() || lost) return;
    if (timeoutMs == 0 && quiet) {
        quiet = false;
        return;
    }
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    int count = wakeFd >= 0 ? 2 : 1;
    // A signal ends the wait too (EINTR): the caller looks at the session.
    int ready = poll(fds, count, timeoutMs);
    if (ready < 0) return;
    quiet = timeoutMs != 0 && !fds[0].revents;
    if (ready == 0) return;
    if (count == 2 && (fds[1].revents & POLLIN)) Drain(wakeFd);
    if (fds[0].revents) {
        // Reads what arrived (and notices a closed connection).
        XEventsQueued(display, QueuedAfterReading);
        DispatchQueued();
    }
}

void Flush() { FlushSent(); }

uint32_t RgbOfPixel(unsigned long value) {
    Visual* visual = DefaultVisual(display, screen);
    auto channel = [&](unsigned long mask) {
        if (!mask) return 0u;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        return static_cast<unsigned>(((value & mask) >> shift) * 255 / (mask >> shift));
    };
    return (channel(visual->red_mask) << 16) | (channel(visual->green_mask) << 8) | channel(visual->blue_mask);
}

void PutPixels(::Window target, const uint32_t* pixels, short width, short height, int x, int y, int w, int h) {
    if (!IsOpen() || width <= 0 || height <= 0 || w <= 0 || h <= 0) return;
    static GC gc = nullptr;
    if (!gc) gc = XCreateGC(display, RootWindow(display, screen), 0, nullptr);
    Visual* visual = DefaultVisual(display, screen);
    int depth = DefaultDepth(display, screen);
    // A 24-bit TrueColor visual takes the surface's words as they are.
    bool direct = depth == 24 && visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
                  visual->blue_mask == 0xFF;
    if (direct) {
        XImage* image = XCreateImage(display, visual, 24, ZPixmap, 0,
                                     reinterpret_cast<char*>(const_cast<uint32_t*>(pixels)), width, height, 32,
                                     width * 4);
        if (!image) return;
        // The words are in this machine's order; Xlib swaps for a server of the other.
        const uint32_t one = 1;
        image->byte_order = *reinterpret_cast<const unsigned char*>(&one) ? LSBFirst : MSBFirst;
        XPutImage(display, target, gc, image, x, y, x, y, w, h);
        image->data = nullptr;
        XDestroyImage(image);
        return;
    }
    // Any other visual: convert the rectangle alone.
    XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, w, h, 32, 0);
    if (!image) return;
    image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * h));
    if (!image->data) {
        XDestroyImage(image);
        return;
    }
    auto shiftOf = [](unsigned long mask) {
        int s = 0;
        while (mask && !((mask >> s) & 1)) ++s;
        return s;
    };
    int rs = shiftOf(visual->red_mask), gs = shiftOf(visual->green_mask), bs = shiftOf(visual->blue_mask);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            uint32_t p = pixels[static_cast<size_t>(y + row) * width + x + col];
            unsigned long r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            unsigned long value = (((r * (visual->red_mask >> rs)) / 255) << rs) |
                                  (((g * (visual->green_mask >> gs)) / 255) << gs) |
                                  (((b * (visual->blue_mask >> bs)) / 255) << bs);
            XPutPixel(image, col, row, value);
        }
    }
    XPutImage(display, target, gc, image, 0, 0, x, y, w, h);
    XDestroyImage(image);
}

void PutExposed(const XExposeEvent& ev, const uint32_t* pixels, short width, short height) {
    int right = ev.x + ev.width < width ? ev.x + ev.width : width;
    int bottom = ev.y + ev.height < height ? ev.y + ev.height : height;
    if (right > ev.x && bottom > ev.y) PutPixels(ev.window, pixels, width, height, ev.x, ev.y, right - ev.x, bottom - ev.y);
}

}  // namespace backend
