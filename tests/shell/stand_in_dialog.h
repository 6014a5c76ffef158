// A window that plays a dialog for a dialog procedure called directly: a
// popup owned by the given window, and children with control ids, of a
// class that draws nothing of its own.
#ifndef HEAPDIAL_TESTS_SHELL_STAND_IN_DIALOG_H
#define HEAPDIAL_TESTS_SHELL_STAND_IN_DIALOG_H

#include "platform/win16.h"
#include "support/test_class.h"

inline HWND StandInDialog(HWND owner, short w = 170, short h = 130)
{
    RegisterTestClass("StandInDialog");
    return CreateWindow("StandInDialog", "", WS_POPUP | WS_CAPTION, 5, 5, w, h, owner, NULL, NULL, NULL);
}

inline HWND StandInControl(HWND dialog, WORD id)
{
    return CreateWindow("StandInDialog", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, dialog, (HMENU)id, NULL, NULL);
}

// The answer of a dialog procedure to WM_CTLCOLOR, and the background mode
// it left on the control's DC.
struct CtlColorAnswer {
    WORD brush;
    short bkMode;
};

inline CtlColorAnswer AskCtlColor(DLGPROC proc, HWND dialog, HWND control, UINT type)
{
    HDC hdc = GetDC(control);
    SetBkMode(hdc, OPAQUE);
    WORD brush = (WORD)proc(dialog, WM_CTLCOLOR, (WPARAM)hdc, MAKELPARAM((WORD)control, type));
    CtlColorAnswer answer = {brush, GetBkMode(hdc)};
    ReleaseDC(control, hdc);
    return answer;
}

#endif
