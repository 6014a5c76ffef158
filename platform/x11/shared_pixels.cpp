// Window pixels in memory shared with the X server (MIT-SHM): the server
// copies what changed straight from the program's surface, and nothing but
// a short request goes through the socket.
//
// A segment is marked for removal as soon as both sides have attached it,
// so the kernel frees it when the last of them lets go, however the program
// ends. The server reads a put after the request arrives; until its
// completion event comes back, the pixels are not written again.
#include "x11/image.h"
#include "x11/xlib.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>

namespace backend {

struct SharedSegment {
    XShmSegmentInfo info;
    XImage* image = nullptr;
    short width = 0, height = 0;
    bool busy = false;               // a put whose completion has not come
    unsigned long putSerial = 0;     // the request of the last put
};

namespace {

std::vector<SharedSegment*> segments;
// What the server offers, learnt once for the display.
Display* askedOf = nullptr;
bool usable = false;
int majorOpcode = 0;
int completionType = -1;
bool attachRefused = false;
constexpr int kShmAttach = 1;  // the extension's minor opcode of the attach

// An attach the server refuses is the sign to do without: no message.
int OnAttachError(Display*, XErrorEvent* error) {
    if (error->request_code == majorOpcode && error->minor_code == kShmAttach) attachRefused = true;
    return 0;
}

// Only a server on this machine can attach our memory; one elsewhere might
// even find a segment of the same number of its own.
bool LocalDisplay() {
    const char* name = DisplayString(display);
    if (!name) return false;
    return name[0] == ':' || name[0] == '/' || std::strncmp(name, "unix:", 5) == 0;
}

bool Usable() {
    if (askedOf != display) {
        askedOf = display;
        int event = 0, error = 0;
        usable = LocalDisplay() && WordsGoAsTheyAre() && scale == 1 &&
                 XQueryExtension(display, "MIT-SHM", &majorOpcode, &event, &error) && XShmQueryExtension(display);
        completionType = usable ? event + ShmCompletion : -1;
    }
    return usable && IsOpen();
}

Bool IsCompletion(Display*, XEvent* event, XPointer) { return event->type == completionType; }

void Release(SharedSegment* segment) {
    AwaitRead(segment);
    segments.erase(std::remove(segments.begin(), segments.end(), segment), segments.end());
    if (IsOpen()) {
        XShmDetach(display, &segment->info);
        FlushSent();
    }
    segment->image->data = nullptr;
    XDestroyImage(segment->image);
    shmdt(segment->info.shmaddr);
    delete segment;
}

SharedSegment* Make(short width, short height) {
    size_t bytes = static_cast<size_t>(width) * height * 4;
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return nullptr;
    }
    auto* segment = new SharedSegment;
    segment->info.shmid = id;
    segment->info.shmaddr = static_cast<char*>(address);
    segment->info.readOnly = False;
    segment->width = width;
    segment->height = height;
    attachRefused = false;
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(OnAttachError);
    Bool attached = XShmAttach(display, &segment->info);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Both sides hold it now (or the server never will).
    shmctl(id, IPC_RMID, nullptr);
    if (attached && !attachRefused && IsOpen()) {
        segment->image = XShmCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap,
                                         segment->info.shmaddr, &segment->info, width, height);
    }
    if (!segment->image) {
        if (attached && !attachRefused && IsOpen()) XShmDetach(display, &segment->info);
        // Refused once, refused for good: the display is not ours to share with.
        usable = false;
        shmdt(address);
        delete segment;
        return nullptr;
    }
    segments.push_back(segment);
    return segment;
}

}  // namespace

SharedSegment* ResizeSegment(SharedSegment* segment, short width, short height) {
    if (segment && segment->width == width && segment->height == height) {
        AwaitRead(segment);
        return segment;
    }
    if (segment) Release(segment);
    if (width <= 0 || height <= 0 || !Usable()) return nullptr;
    return Make(width, height);
}

uint32_t* SegmentPixels(SharedSegment* segment) {
    return segment ? reinterpret_cast<uint32_t*>(segment->info.shmaddr) : nullptr;
}

bool TakeCompletion(const XEvent* event) {
    if (event->type != completionType || completionType < 0) return false;
    const auto* done = reinterpret_cast<const XShmCompletionEvent*>(event);
    for (SharedSegment* segment : segments)
        if (segment->info.shmseg == done->shmseg && done->serial >= segment->putSerial) segment->busy = false;
    return true;
}

void AwaitRead(SharedSegment* segment) {
    if (!segment || !segment->busy) return;
    XEvent event;
    // Usually it came long ago and the event loop took it.
    while (segment->busy && IsOpen() && XCheckIfEvent(display, &event, IsCompletion, nullptr)) TakeCompletion(&event);
    // Once the server has handled the request (a round trip) it has read the
    // pixels, or refused the put (a window another client destroyed): either
    // way they are ours again, and so they are once the connection is gone.
    // Its completion, read meanwhile, is older than any later put.
    if (segment->busy && IsOpen()) XSync(display, False);
    segment->busy = false;
}

bool PutShared(SharedSegment* segment, ::Window target, const uint32_t* pixels, int x, int y, int w, int h) {
    if (!segment || pixels != SegmentPixels(segment) || !IsOpen()) return false;
    int right = std::min<int>(x + w, segment->width), bottom = std::min<int>(y + h, segment->height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (right <= x || bottom <= y) return true;
    segment->putSerial = NextRequest(display);
    XShmPutImage(display, target, ImageGc(), segment->image, x, y, x, y, static_cast<unsigned>(right - x),
                 static_cast<unsigned>(bottom - y), True);
    segment->busy = true;
    return true;
}

}  // namespace backend
