// The About dialog: the name panel and the lines below it on grey.
#ifndef HEAPDIAL_SHELL_ABOUT_DIALOG_H
#define HEAPDIAL_SHELL_ABOUT_DIALOG_H

#include "platform/win16.h"

BOOL CALLBACK AboutDlgProc(HWND hdlg, UINT message, WPARAM wParam, LPARAM lParam);

#endif
