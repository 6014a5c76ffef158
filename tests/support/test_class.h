// Window classes for tests: a procedure that leaves everything to
// DefWindowProc, and registering a class in one line.
#ifndef HEAPDIAL_TESTS_SUPPORT_TEST_CLASS_H
#define HEAPDIAL_TESTS_SUPPORT_TEST_CLASS_H

#include "win16.h"

inline LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

inline bool RegisterTestClass(const char* name, WNDPROC proc = PlainProc, UINT style = 0,
                              short brush = LTGRAY_BRUSH) {
    WNDCLASS wc = {};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hbrBackground = (HBRUSH)GetStockObject(brush);
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

#endif
