// The main window: its class, its creation and its procedure.
#ifndef HEAPDIAL_SHELL_MAIN_WINDOW_H
#define HEAPDIAL_SHELL_MAIN_WINDOW_H

#include "platform/win16.h"

// The sampling timer: the main window's only one.
#define IDT_SAMPLE 1

// Registers the main window class; FALSE when RegisterClass refused it.
BOOL RegisterMainClass(HINSTANCE hInstance);

// The main window, hidden, sized for a client area of about 250 x 250; NULL
// when it could not be made.
HWND CreateMainWindow(HINSTANCE hInstance);

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// "Heapdial - <heap>" as the title, the heap's item checked, the gauge redrawn.
void UpdateTitleAndChecks(HWND hwnd);

#endif
