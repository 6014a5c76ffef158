// The connection to the X server, the event loop, and what becomes of the
// program when the server goes away.
//
// The loop sleeps in poll() on the X connection and the session's wake-up
// pipe; the only timeout is the one the caller gives (the next timer), so
// between timers a program with nothing to do makes no system calls. XFlush
// always tries to read the socket too, so the backend flushes only when it
// has queued a request since the last flush, and a look (timeout 0) just
// after a wait that found the connection silent does not look again.
//
// The scale and the colours are chosen once, when the display opens.
#include "x11/backend.h"
#include "x11/image.h"
#include "x11/xlib.h"

#include <X11/Xresource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace backend {

Display* display = nullptr;
int screen = 0;
int scale = 1;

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
    if (TakeCompletion(event) || DispatchPopupEvent(event)) return;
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

constexpr int kMostScale = 8;

// The factor Xft.dpi asks for: 96 dpi is the program's own.
int ScaleForDpi(const char* resources) {
    if (!resources || !*resources) return 1;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return 1;
    char* type = nullptr;
    XrmValue value = {0, nullptr};
    int factor = 1;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        const char* text = value.addr;
        char* end = nullptr;
        double dpi = std::strtod(text, &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        if (end != text && end && !*end && std::isfinite(dpi) && dpi >= 2 * 96.0)
            factor = dpi >= (kMostScale + 1) * 96.0 ? kMostScale : static_cast<int>(dpi / 96.0);
    }
    XrmDestroyDatabase(database);
    return factor;
}

}  // namespace

int ChooseScale(const char* variable, const char* resources, int screenWidth, int screenHeight,
                std::string* complaint) {
    if (variable && *variable) {
        char* end = nullptr;
        errno = 0;
        long wanted = std::strtol(variable, &end, 10);
        bool digits = *variable >= '0' && *variable <= '9';
        if (digits && !*end && errno == 0 && wanted >= 1 && wanted <= kMostScale) return static_cast<int>(wanted);
        if (complaint)
            *complaint = std::string("HEAPDIAL_SCALE=") + variable + " is not a whole number from 1 to " +
                         std::to_string(kMostScale) + "; ignored";
    }
    // Never a screen smaller than Windows 3.1's smallest.
    int factor = ScaleForDpi(resources);
    while (factor > 1 && (screenWidth / factor < 640 || screenHeight / factor < 480)) --factor;
    return factor;
}

static void KeepErrorHandlers() {
    if (!display) return;
    XSetErrorHandler(OnRequestError);
    XSetIOErrorHandler(OnConnectionError);
    XSetIOErrorExitHandler(display, OnConnectionExit, nullptr);
}

bool Open(std::string* error, const char* name) {
    if (lost) {
        if (error) *error = "the connection to the X display was lost";
        return false;
    }
    if (display) return true;
    bool named = name && *name;
    const char* variable = std::getenv("DISPLAY");
    Display* opened = XOpenDisplay(named ? name : nullptr);
    if (!opened) {
        if (error) {
            *error = named ? std::string("cannot open the X display \"") + name + "\""
                     : (variable && *variable)
                         ? std::string("cannot open the X display \"") + variable + "\" named by DISPLAY"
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
    std::string complaint;
    scale = ChooseScale(std::getenv("HEAPDIAL_SCALE"), XResourceManagerString(display), DisplayWidth(display, screen),
                        DisplayHeight(display, screen), &complaint);
    if (!complaint.empty()) std::fprintf(stderr, "heapdial: %s\n", complaint.c_str());
    if (!PrepareColours(error)) {
        XCloseDisplay(display);
        display = nullptr;
        return false;
    }
    return true;
}

bool IsOpen() { return display != nullptr && !lost; }

bool ConnectionLost() { return lost; }

void LoseConnection() { lost = true; }

void WakeOn(int fd) { wakeFd = fd; }

void ScreenSize(short* width, short* height) {
    if (!Open(nullptr)) {
        *width = 640;
        *height = 480;
        return;
    }
    // Held to the range of a 16-bit coordinate, with room left for the frame
    // of a window the size of the screen.
    const int most = 32767 - 64;
    *width = static_cast<short>(std::min(DisplayWidth(display, screen) / scale, most));
    *height = static_cast<short>(std::min(DisplayHeight(display, screen) / scale, most));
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

}  // namespace backend
