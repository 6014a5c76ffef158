// The platform's dialog machinery, shared by the message box and the dialogs
// built from templates: the dialog window, its controls and its modal loop.
#ifndef HEAPDIAL_PLATFORM_USER_DIALOG_H
#define HEAPDIAL_PLATFORM_USER_DIALOG_H

#include "win16.h"

namespace win16 {

// A hidden top-level window of the dialog class, owned by `owner`, that
// hands its messages to `proc` first. `colorType` is what it reports in
// WM_CTLCOLOR when it erases its background (CTLCOLOR_DLG, CTLCOLOR_MSGBOX).
HWND CreateDialogWindow(HWND owner, LPCSTR caption, DWORD style, DLGPROC proc, UINT colorType);

// Where a dialog whose client area is `width` x `height` goes: its outer
// rectangle, centred over `over` (the screen when NULL) and kept on the screen.
RECT CentredDialogRect(HWND dialog, short width, short height, HWND over);

// Sends WM_INITDIALOG, disables the owner, shows the dialog and runs its
// modal loop until EndDialog; then enables and activates the owner again,
// destroys the dialog and returns what EndDialog was given.
short RunModalDialog(HWND dialog, LPARAM initParam);

// The classes of the controls dialogs are made of: "Static" and "Button".
void RegisterControlClasses();
// Registers one of the platform's own classes, once.
void RegisterPlatformClass(const char* name, WNDPROC proc, UINT style);

}  // namespace win16

#endif
