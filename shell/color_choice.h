// The gauge colour of the watched heap, chosen with the common colour dialog.
#ifndef HEAPDIAL_SHELL_COLOR_CHOICE_H
#define HEAPDIAL_SHELL_COLOR_CHOICE_H

#include "platform/win16.h"

// Offers the colour dialog on `colour`; on OK stores the choice there,
// repaints the gauge and marks the settings changed.
void ChooseHeapColor(HWND hwnd, COLORREF& colour);

#endif
