// The message queue: posted and sent messages, WM_PAINT and WM_TIMER made
// when nothing else is waiting, and the loops that pull them.
#include "user/window.h"
#include "user/session.h"
#include "kernel/profile.h"
#include "x11/backend.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>

namespace win16 {
namespace {

std::deque<MSG> posted;
bool quitPending = false;
short quitCode = 0;
bool testMode = false;
std::deque<std::function<void(HWND)>> modalActions;
int modalActionDepth = 0;
int handlingDepth = 0;

// While the outermost message is handled, profile writes wait, and reach
// their files together once it has been: a procedure that saves several keys
// saves all of them or none.
struct Handling {
    Handling() {
        if (handlingDepth++ == 0) HoldProfileWrites();
    }
    ~Handling() {
        if (--handlingDepth == 0) ReleaseProfileWrites();
    }
    ClockPause ownTime;
};

// Characters that belong to a WM_KEYDOWN, for TranslateMessage.
struct PendingChar {
    DWORD time;
    WPARAM vk;
    char ch;
    bool sys;
};
std::deque<PendingChar> pendingChars;

// A filter of 0, 0 takes every message.
bool InRange(UINT message, UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

bool Matches(const MSG& msg, HWND filter, UINT first, UINT last) {
    if (filter && msg.hwnd != filter) return false;
    return InRange(msg.message, first, last);
}

// The next message for GetMessage and PeekMessage, in the order of Windows:
// posted messages, input, the quit message, WM_PAINT, WM_TIMER. `lazy` is for
// a caller that waits on the window system when nothing is here: it looks
// there only before handing out what comes after input.
bool FetchMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove, bool lazy = false) {
    ClockLook clock;
    bool look = !lazy;
    for (;;) {
        if (look && backend::IsOpen()) backend::Pump(0);
        DeliverSessionEnd();
        for (auto it = posted.begin(); it != posted.end(); ++it) {
            if (!Matches(*it, filter, first, last)) continue;
            *msg = *it;
            if (remove) posted.erase(it);
            return true;
        }
        RawInput input;
        if (TakeRawInput(&input)) {
            TranslateRawInput(input);
            continue;
        }
        bool quit = quitPending && !filter;
        HWND paint = InRange(WM_PAINT, first, last) ? NextWindowToPaint(filter) : HWND();
        if (!look) {
            MSG timer;
            if (!quit && !paint && !(InRange(WM_TIMER, first, last) && TakeDueTimer(&timer, filter, false)))
                return false;
            look = true;
            continue;
        }
        if (quit) {
            *msg = MakeMessage(HWND(), WM_QUIT, static_cast<WPARAM>(quitCode), 0);
            if (remove) quitPending = false;
            return true;
        }
        if (paint) {
            *msg = MakeMessage(paint, WM_PAINT, 0, 0);
            return true;
        }
        return InRange(WM_TIMER, first, last) && TakeDueTimer(msg, filter, remove);
    }
}

void WaitForSomething() {
    PresentWindows();
    // Lost on the way (even just now, showing what was drawn): the caller's
    // loop ends the session.
    if (backend::ConnectionLost()) return;
    if (!backend::IsOpen()) {
        std::string error;
        if (!backend::Open(&error)) {
            std::fprintf(stderr, "heapdial: %s\n", error.c_str());
            std::exit(1);
        }
    }
    long wait = MsUntilNextTimer();
    ClockPause waiting;
    backend::Pump(wait < 0 ? -1 : static_cast<int>(wait));
}

[[noreturn]] void FailIdle(const char* what) {
    std::fprintf(stderr, "win16test: %s with nothing left to do and no test action queued\n", what);
    std::fflush(stderr);
    std::_Exit(3);
}

}  // namespace

bool TestMode() { return testMode; }
void EnterTestMode() { testMode = true; }

LRESULT CallProcedure(Window* window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window || !window->proc) return 0;
    HWND hwnd = window->hwnd;
    if (testMode) RecordMessage(hwnd, message, wParam, lParam);
    Handling handling;
    return window->proc(hwnd, message, wParam, lParam);
}

bool DispatchOne() {
    MSG msg;
    if (!FetchMessage(&msg, HWND(), 0, 0, true)) {
        PresentWindows();
        return false;
    }
    if (msg.message == WM_QUIT) {
        // The quit message stays for the program's own loop, which ends on it.
        quitPending = true;
        quitCode = static_cast<short>(msg.wParam);
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

void ModalIdle(HWND modal) {
    if (!testMode) {
        WaitForSomething();
        return;
    }
    if (modalActions.empty()) FailIdle("a modal loop went idle");
    auto action = std::move(modalActions.front());
    modalActions.pop_front();
    ++modalActionDepth;
    action(modal);
    --modalActionDepth;
}

bool InModalAction() { return modalActionDepth > 0; }

bool QuitPending(short* code) {
    if (code) *code = quitCode;
    return quitPending;
}

void QueueModalAction(std::function<void(HWND)> action) { modalActions.push_back(std::move(action)); }

void NotePendingChar(DWORD time, WPARAM vk, char ch, bool sys) {
    pendingChars.push_back(PendingChar{time, vk, ch, sys});
    if (pendingChars.size() > 64) pendingChars.pop_front();
}

void PostInternal(const MSG& msg) { posted.push_back(msg); }

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = CurrentTime();
    msg.pt = CursorPosition();
    return msg;
}

}  // namespace win16

using namespace win16;

BOOL WINAPI PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !FindWindowRecord(hwnd)) return FALSE;
    posted.push_back(MakeMessage(hwnd, uMsg, wParam, lParam));
    return TRUE;
}

LRESULT WINAPI SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return CallProcedure(FindWindowRecord(hwnd), uMsg, wParam, lParam);
}

void WINAPI PostQuitMessage(short nExitCode) {
    quitPending = true;
    quitCode = nExitCode;
}

BOOL WINAPI GetMessage(MSG FAR* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax) {
    NoteMainLoop();
    for (;;) {
        // The look that finds nothing and the wait after it share a reading.
        ClockLook clock;
        // Outside the tests the wait below looks at the window system anyway.
        if (FetchMessage(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, true, !testMode))
            return lpmsg->message == WM_QUIT ? FALSE : TRUE;
        if (testMode) {
            PresentWindows();
            FailIdle("GetMessage waited");
        }
        WaitForSomething();
    }
}

BOOL WINAPI PeekMessage(MSG FAR* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove) {
    return FetchMessage(lpmsg, hwnd, uFilterFirst, uFilterLast, (fuRemove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG FAR* lpmsg) {
    if (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN) return FALSE;
    for (auto it = pendingChars.begin(); it != pendingChars.end(); ++it) {
        if (it->time != lpmsg->time || it->vk != lpmsg->wParam) continue;
        PendingChar pending = *it;
        pendingChars.erase(it);
        if (!pending.ch) return FALSE;
        PostMessage(lpmsg->hwnd, pending.sys ? WM_SYSCHAR : WM_CHAR, static_cast<BYTE>(pending.ch),
                    lpmsg->lParam);
        return TRUE;
    }
    return FALSE;
}

LONG WINAPI DispatchMessage(const MSG FAR* lpmsg) {
    // A WM_TIMER whose lParam names a TIMERPROC goes to that procedure, with
    // or without a window.
    if (lpmsg->message == WM_TIMER && lpmsg->lParam) {
        if (TIMERPROC proc = TimerProcAt(lpmsg->lParam)) {
            Handling handling;
            proc(lpmsg->hwnd, WM_TIMER, lpmsg->wParam, lpmsg->time);
            return 0;
        }
    }
    Window* window = FindWindowRecord(lpmsg->hwnd);
    if (!window) return 0;
    return CallProcedure(window, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

LRESULT WINAPI CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return wndprcPrev ? wndprcPrev(hwnd, uMsg, wParam, lParam) : 0;
}
