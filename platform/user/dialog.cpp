// Dialog windows: the platform's dialog class and its default procedure, the
// keys a dialog takes for itself, and the modal loop that runs one.
#include "user/dialog.h"
#include "user/window.h"
#include "gdi/record.h"
#include "kernel/module.h"

#include <algorithm>
#include <map>

namespace win16 {
namespace {

const char kDialogClass[] = "#32770";

struct DialogState {
    DLGPROC proc = nullptr;
    UINT colorType = CTLCOLOR_DLG;
    bool ended = false;
    short result = 0;
    HWND focus;        // the control that gets the focus when the dialog is activated
    WORD defaultId = IDOK;
};

std::map<WORD, DialogState> dialogs;

DialogState* FindDialog(HWND hwnd) {
    auto it = dialogs.find(hwnd);
    return it == dialogs.end() ? nullptr : &it->second;
}

bool IsInside(HWND dialog, HWND hwnd) {
    for (Window* w = FindWindowRecord(hwnd); w; w = w->IsChild() ? FindWindowRecord(w->parent) : nullptr)
        if (w->hwnd == dialog) return true;
    return false;
}

// The controls in tab order, which is the order they were made in: children
// are kept top first and each new one goes on top.
std::vector<HWND> Controls(HWND dialog) {
    Window* window = FindWindowRecord(dialog);
    if (!window) return {};
    return std::vector<HWND>(window->children.rbegin(), window->children.rend());
}

bool IsTabStop(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    return w && w->Visible() && !(w->style & WS_DISABLED) && (w->style & WS_TABSTOP);
}

// The tab stop after `from` (before it when backward), wrapping around; the
// first one when `from` is none of them.
HWND NextTabStop(HWND dialog, HWND from, bool backward) {
    std::vector<HWND> order = Controls(dialog);
    if (backward) std::reverse(order.begin(), order.end());
    auto at = std::find(order.begin(), order.end(), from);
    size_t start = at == order.end() ? order.size() - 1 : static_cast<size_t>(at - order.begin());
    for (size_t step = 1; step <= order.size(); ++step) {
        HWND candidate = order[(start + step) % order.size()];
        if (IsTabStop(candidate)) return candidate;
    }
    return HWND();
}

void Command(HWND dialog, WORD id) {
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(GetDlgItem(dialog, static_cast<short>(id)), BN_CLICKED));
}

WORD DefaultId(HWND dialog) {
    LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : static_cast<WORD>(IDOK);
}

// The keys a dialog takes before the focused control sees them, unless the
// control asks for them through WM_GETDLGCODE.
bool DialogKey(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !IsInside(dialog, msg.hwnd)) return false;
    HWND focus = msg.hwnd;
    UINT code = focus != dialog ? static_cast<UINT>(SendMessage(focus, WM_GETDLGCODE, 0, 0)) : 0;
    if (code & DLGC_WANTALLKEYS) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        if (HWND next = NextTabStop(dialog, focus, ShiftDown())) SetFocus(next);
        return true;
    case VK_RETURN:
        // A focused push button is the one Enter pushes; otherwise the default one.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) Command(dialog, static_cast<WORD>(GetDlgCtrlID(focus)));
        else Command(dialog, DefaultId(dialog));
        return true;
    case VK_ESCAPE:
        Command(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

void FocusControl(HWND dialog, DialogState* state) {
    if (!IsInside(dialog, state->focus) || state->focus == dialog) state->focus = NextTabStop(dialog, HWND(), false);
    if (state->focus) SetFocus(state->focus);
}

LRESULT OnEraseBackground(HWND hwnd, const DialogState* state, HDC hdc) {
    LRESULT brush = SendMessage(hwnd, WM_CTLCOLOR, hdc, MAKELONG(hwnd, state->colorType));
    GdiRecordPause pause;
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, HBRUSH(static_cast<WORD>(brush)));
    return TRUE;
}

// What a dialog does with what its procedure leaves.
LRESULT DefaultDialog(HWND hwnd, DialogState* state, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, state, HDC(wParam));
    case WM_CLOSE:
        // The Close item, Alt+F4 and the window manager's close all cancel.
        PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(hwnd, IDCANCEL), BN_CLICKED));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (IsInside(hwnd, focus) && focus != hwnd) state->focus = focus;
        } else {
            FocusControl(hwnd, state);
        }
        return 0;
    case WM_SETFOCUS: FocusControl(hwnd, state); return 0;
    case WM_CTLCOLOR: {
        GdiRecordPause pause;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case DM_GETDEFID: return MAKELONG(state->defaultId, DC_HASDEFID);
    case DM_SETDEFID: state->defaultId = wParam; return TRUE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* cs = LPARAM_FARPTR(LPCREATESTRUCT, lParam);
        if (cs->lpCreateParams) dialogs[hwnd] = *static_cast<const DialogState*>(cs->lpCreateParams);
    }
    DialogState* state = FindDialog(hwnd);
    if (!state) return DefWindowProc(hwnd, msg, wParam, lParam);
    LRESULT answer = 0;
    if (state->proc) {
        // The procedure answers TRUE for what it handled; for WM_CTLCOLOR its
        // answer is the brush.
        BOOL handled = state->proc(hwnd, msg, wParam, lParam);
        if (handled) answer = msg == WM_CTLCOLOR ? static_cast<LRESULT>(static_cast<WORD>(handled)) : handled;
        state = FindDialog(hwnd);
        if (!state) return answer;
        if (!handled) answer = DefaultDialog(hwnd, state, msg, wParam, lParam);
    } else {
        answer = DefaultDialog(hwnd, state, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY) dialogs.erase(hwnd);
    return answer;
}

}  // namespace

HWND CreateDialogWindow(HWND owner, LPCSTR caption, DWORD style, DLGPROC proc, UINT colorType) {
    RegisterPlatformClass(kDialogClass, DialogWindowProc, CS_SAVEBITS);
    RegisterControlClasses();
    DialogState init;
    init.proc = proc;
    init.colorType = colorType;
    HWND dialog = CreateWindow(kDialogClass, caption, style & ~WS_VISIBLE, 0, 0, 0, 0, owner, HMENU(),
                               ModuleInstance(), &init);
    if (dialog && (style & DS_MODALFRAME))
        SetWindowLong(dialog, GWL_EXSTYLE, GetWindowLong(dialog, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    return dialog;
}

RECT CentredDialogRect(HWND dialog, short width, short height, HWND over) {
    Window* window = FindWindowRecord(dialog);
    FrameInsets f = window ? ComputeFrame(window) : FrameInsets{};
    short w = static_cast<short>(width + f.left + f.right), h = static_cast<short>(height + f.top + f.bottom);
    short sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    RECT area = {0, 0, sw, sh};
    if (over && IsWindowVisible(over) && !IsIconic(over)) GetWindowRect(over, &area);
    short x = static_cast<short>(area.left + (area.right - area.left - w) / 2);
    short y = static_cast<short>(area.top + (area.bottom - area.top - h) / 2);
    x = std::max<short>(0, std::min<short>(x, static_cast<short>(sw - w)));
    y = std::max<short>(0, std::min<short>(y, static_cast<short>(sh - h)));
    return RECT{x, y, static_cast<short>(x + w), static_cast<short>(y + h)};
}

short RunModalDialog(HWND dialog, LPARAM initParam) {
    Window* window = FindWindowRecord(dialog);
    if (!window || !FindDialog(dialog)) return -1;
    HWND owner = window->owner;
    HWND first = NextTabStop(dialog, HWND(), false);
    if (SendMessage(dialog, WM_INITDIALOG, first, initParam)) {
        if (DialogState* state = FindDialog(dialog)) state->focus = first;
    }
    bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);
    if (DialogState* state = FindDialog(dialog))
        if (!state->ended) ShowWindow(dialog, SW_SHOW);

    // Every message goes on being dispatched, so the owner's timers run.
    for (;;) {
        DialogState* state = FindDialog(dialog);
        if (!state || state->ended) break;
        MSG msg;
        if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit message is the main loop's.
                PostQuitMessage(static_cast<short>(msg.wParam));
                break;
            }
            if (!DialogKey(dialog, msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            continue;
        }
        ModalIdle(dialog);
    }

    DialogState* state = FindDialog(dialog);
    short result = state && state->ended ? state->result : static_cast<short>(IDCANCEL);
    // The owner comes back before the dialog goes, so activation returns to it.
    if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

}  // namespace win16

using namespace win16;

void WINAPI EndDialog(HWND hwndDlg, short nResult) {
    DialogState* state = FindDialog(hwndDlg);
    if (!state) return;
    state->ended = true;
    state->result = nResult;
}

HWND WINAPI GetDlgItem(HWND hwndDlg, short idControl) {
    Window* window = FindWindowRecord(hwndDlg);
    if (!window) return HWND();
    for (HWND child : window->children)
        if (Window* control = FindWindowRecord(child))
            if (control->id == static_cast<WORD>(idControl)) return child;
    return HWND();
}

short WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* window = FindWindowRecord(hwnd);
    return window && window->IsChild() ? static_cast<short>(window->id) : 0;
}
