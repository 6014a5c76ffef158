// A window procedure for tests: paints its client red, moves the window when
// the client area is pressed (as the gauge does), and keeps to 100 x 100 at least.
#ifndef HEAPDIAL_TESTS_SUPPORT_RED_WINDOW_H
#define HEAPDIAL_TESTS_SUPPORT_RED_WINDOW_H

#include "win16.h"
#include "support/test_class.h"

inline LRESULT CALLBACK RedWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(hdc, &r, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_LBUTTONDOWN) {
        SendMessage(hwnd, WM_SYSCOMMAND, 0xF012, lParam);
        return 0;
    }
    if (msg == WM_GETMINMAXINFO) {
        LPMINMAXINFO info = LPARAM_FARPTR(LPMINMAXINFO, lParam);
        info->ptMinTrackSize.x = 100;
        info->ptMinTrackSize.y = 100;
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The class "Red" on a light grey background.
inline bool RegisterRedClass() { return RegisterTestClass("Red", RedWindowProc); }

#endif
