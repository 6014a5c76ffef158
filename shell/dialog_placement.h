// What both of the program's dialogs share: where they open and their grey
// background.
#ifndef HEAPDIAL_SHELL_DIALOG_PLACEMENT_H
#define HEAPDIAL_SHELL_DIALOG_PLACEMENT_H

#include "platform/win16.h"

// Centres the window over the visible part of its owner (over the screen
// when it has none), inside the screen as far as it fits, never beyond its
// left or top edge; puts it at the top without activating it.
void CenterOverOwner(HWND hwnd);

// Fills the whole client area light grey; 1, the background is done.
BOOL PaintDialogBackground(HWND hwnd, HDC hdc);

#endif
