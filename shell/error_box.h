// The one way the program reports anything: a stop box at start-up.
#ifndef HEAPDIAL_SHELL_ERROR_BOX_H
#define HEAPDIAL_SHELL_ERROR_BOX_H

#include "platform/win16.h"

// A stop box with no owner, texts from the string table.
void ShowErrorBox(UINT captionId, UINT textId);

#endif
