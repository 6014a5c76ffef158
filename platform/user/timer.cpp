// Timers and the clock they run on.
#include "user/window.h"
#include "testing.h"

#include <chrono>
#include <vector>

namespace win16 {
namespace {

struct Timer {
    HWND hwnd;
    UINT id;
    UINT period;
    DWORD due;
    TIMERPROC proc;
};

std::vector<Timer> timers;
bool manualClock = false;
DWORD manualNow = 0;
bool failNextSetTimer = false;
UINT nextWindowlessId = 1;

// A procedure does not fit a 32-bit lParam: WM_TIMER carries its place in
// this table, offset so that it is never 0.
std::vector<TIMERPROC> procs;
const LPARAM kProcBase = 0x10000;

LPARAM ProcLParam(TIMERPROC proc) {
    if (!proc) return 0;
    for (size_t i = 0; i < procs.size(); ++i)
        if (procs[i] == proc) return kProcBase + static_cast<LPARAM>(i);
    procs.push_back(proc);
    return kProcBase + static_cast<LPARAM>(procs.size() - 1);
}

// Due when now has reached `due`, across the wrap of the 32-bit clock.
bool IsDue(DWORD due, DWORD now) { return static_cast<int32_t>(now - due) >= 0; }

// Within a look at the queue the clock is read once (see ClockLook).
int lookDepth = 0;
bool haveReading = false;
DWORD reading = 0;

DWORD ReadClock() {
    if (manualClock) return manualNow;
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

DWORD CurrentTime() {
    if (lookDepth == 0) return ReadClock();
    if (!haveReading) {
        reading = ReadClock();
        haveReading = true;
    }
    return reading;
}

ClockLook::ClockLook() {
    if (lookDepth++ == 0) haveReading = false;
}

// The next look takes a reading of its own.
ClockLook::~ClockLook() { --lookDepth; }

// While paused the clock is read afresh each time, and looks inside the
// pause take their own readings; the look resumed reads again too.
ClockPause::ClockPause() : outerDepth(lookDepth) { lookDepth = 0; }

ClockPause::~ClockPause() {
    lookDepth = outerDepth;
    haveReading = false;
}

void SetManualClock(bool manual) { manualClock = manual; }
void MoveManualClock(DWORD ms) { manualNow += ms; }

bool TakeDueTimer(MSG* msg, HWND filter, bool remove) {
    DWORD now = CurrentTime();
    for (Timer& timer : timers) {
        if (filter && timer.hwnd != filter) continue;
        if (!IsDue(timer.due, now)) continue;
        // One WM_TIMER however late we are: the next one counts from now.
        if (remove) timer.due = now + timer.period;
        *msg = MakeMessage(timer.hwnd, WM_TIMER, timer.id, ProcLParam(timer.proc));
        return true;
    }
    return false;
}

long MsUntilNextTimer() {
    if (timers.empty()) return -1;
    DWORD now = CurrentTime();
    long best = -1;
    for (const Timer& timer : timers) {
        long wait = IsDue(timer.due, now) ? 0 : static_cast<long>(timer.due - now);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

bool NextTimerDueBy(DWORD limit, DWORD* due) {
    bool found = false;
    DWORD now = CurrentTime();
    for (const Timer& timer : timers) {
        DWORD when = IsDue(timer.due, now) ? now : timer.due;
        if (static_cast<int32_t>(limit - when) < 0) continue;
        if (!found || static_cast<int32_t>(*due - when) > 0) *due = when;
        found = true;
    }
    return found;
}

TIMERPROC TimerProcAt(LPARAM lParam) {
    if (lParam < kProcBase || static_cast<DWORD>(lParam - kProcBase) >= procs.size()) return nullptr;
    return procs[static_cast<DWORD>(lParam - kProcBase)];
}

void KillTimersOf(HWND hwnd) {
    for (size_t i = timers.size(); i-- > 0;)
        if (timers[i].hwnd == hwnd) timers.erase(timers.begin() + i);
}

}  // namespace win16

using namespace win16;

UINT WINAPI SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc) {
    if (failNextSetTimer) {
        failNextSetTimer = false;
        return 0;
    }
    if (hwnd && !FindWindowRecord(hwnd)) return 0;
    if (!hwnd) {
        // Without a window every call makes a new timer with an id of its own.
        if (!nextWindowlessId) nextWindowlessId = 1;
        idTimer = nextWindowlessId++;
    }
    DWORD due = CurrentTime() + uTimeout;
    for (Timer& timer : timers) {
        if (timer.hwnd == hwnd && timer.id == idTimer) {
            // Setting an existing timer again restarts it.
            timer.period = uTimeout;
            timer.due = due;
            timer.proc = tmprc;
            return idTimer ? idTimer : 1;
        }
    }
    timers.push_back(Timer{hwnd, idTimer, uTimeout, due, tmprc});
    return idTimer ? idTimer : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT idTimer) {
    for (size_t i = 0; i < timers.size(); ++i) {
        if (timers[i].hwnd == hwnd && timers[i].id == idTimer) {
            timers.erase(timers.begin() + i);
            return TRUE;
        }
    }
    return FALSE;
}

namespace win16test {

void FailNextSetTimer() { failNextSetTimer = true; }

}  // namespace win16test
