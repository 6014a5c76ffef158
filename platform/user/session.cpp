// Logging out, a kill, or the X server going away: the program hears of it as
// Windows programs did, so it can save what it must.
#include "user/session.h"
#include "user/window.h"
#include "kernel/profile.h"
#include "x11/backend.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace win16 {
namespace {

volatile sig_atomic_t signalled = 0;
int wake[2] = {-1, -1};
bool mainLoopStarted = false;
bool ending = false;

void OnSignal(int) {
    int saved = errno;
    signalled = 1;
    if (wake[1] >= 0) {
        ssize_t written = write(wake[1], "!", 1);
        (void)written;  // a full pipe already wakes the wait
    }
    errno = saved;
}

}  // namespace

void CatchSessionEnd() {
    if (wake[0] < 0 && pipe(wake) == 0) {
        for (int fd : wake) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        backend::WakeOn(wake[0]);
    }
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a signal must end a wait for the settings lock.
    action.sa_flags = 0;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

void NoteMainLoop() { mainLoopStarted = true; }

void DeliverSessionEnd() {
    if (ending || !(signalled || backend::ConnectionLost())) return;
    ending = true;
    std::vector<HWND> tops;
    for (Window* window : AllWindows())
        if (!window->IsChild()) tops.push_back(window->hwnd);
    // The session ends whatever the answers are: there is no one left to
    // cancel it for.
    for (HWND hwnd : tops) SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0);
    for (HWND hwnd : tops) SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
    // Ending inside a message, what its handling wrote is saved here.
    ReleaseProfileWrites();
    std::fflush(nullptr);
    // Not exit(): destructors of the window system's libraries would talk to
    // a server that may be gone.
    std::_Exit(mainLoopStarted ? 0 : 1);
}

}  // namespace win16
