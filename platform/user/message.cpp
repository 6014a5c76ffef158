// The message queue: posted and sent messages, WM_PAINT and WM_TIMER made
// when nothing else is waiting, and the loops that pull them.
#include "user/window.h"
#include "user/session.h"
#include "fltk/backend.h"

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

// Characters that belong to a WM_KEYDOWN, for TranslateMessage.
struct PendingChar {
    DWORD time;
    WPARAM vk;
    char ch;
    bool sys;
};
std::deque<PendingChar> pendingChars;

bool Matches(const MSG& msg, HWND filter, UINT first, UINT last) {
    if (filter && msg.hwnd != filter) return false;
    if (first == 0 && last == 0) return true;
    return msg.message >= first && msg.message <= last;
}

// The next message for GetMessage and PeekMessage, in the order of Windows:
// posted messages, input, the quit message, WM_PAINT, WM_TIMER.
bool FetchMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    for (;;) {
        if (backend::IsOpen()) backend::Pump(0);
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
        if (quitPending && !filter) {
            *msg = MakeMessage(HWND(), WM_QUIT, static_cast<WPARAM>(quitCode), 0);
            if (remove) quitPending = false;
            return true;
        }
        if (first == 0 || (first <= WM_PAINT && last >= WM_PAINT)) {
            HWND paint = NextWindowToPaint();
            if (paint && (!filter || paint == filter)) {
                *msg = MakeMessage(paint, WM_PAINT, 0, 0);
                return true;
            }
        }
        if ((first == 0 || (first <= WM_TIMER && last >= WM_TIMER)) && remove && TakeDueTimer(msg, filter))
            return true;
        return false;
    }
}

void WaitForSomething() {
    PresentWindows();
    if (!backend::IsOpen()) {
        std::string error;
        if (!backend::Open(&error)) {
            std::fprintf(stderr, "heapdial: %s\n", error.c_str());
            std::exit(1);
        }
    }
    long wait = MsUntilNextTimer();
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
    return window->proc(hwnd, message, wParam, lParam);
}

bool DispatchOne(bool modal) {
    MSG msg;
    if (!FetchMessage(&msg, HWND(), 0, 0, true)) {
        PresentWindows();
        return false;
    }
    if (msg.message == WM_QUIT) {
        // A modal loop leaves the quit message for the main loop.
        if (modal) {
            quitPending = true;
            quitCode = static_cast<short>(msg.wParam);
        }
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
        if (FetchMessage(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, true))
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
    Window* window = FindWindowRecord(lpmsg->hwnd);
    if (!window) return 0;
    if (lpmsg->message == WM_TIMER) {
        if (TIMERPROC proc = TimerProcedure(lpmsg->hwnd, lpmsg->wParam)) {
            proc(lpmsg->hwnd, WM_TIMER, lpmsg->wParam, lpmsg->time);
            return 0;
        }
    }
    return CallProcedure(window, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

LRESULT WINAPI CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return wndprcPrev ? wndprcPrev(hwnd, uMsg, wParam, lParam) : 0;
}
