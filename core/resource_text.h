// Texts from the string table, each in a global block of its own, loaded
// right before a use and freed right after.
#ifndef HEAPDIAL_CORE_RESOURCE_TEXT_H
#define HEAPDIAL_CORE_RESOURCE_TEXT_H

#include "platform/win16.h"

// The string, locked in a block just big enough for it; NULL when the string
// is missing or empty, or memory is short.
LPSTR LoadResourceText(UINT id);

// Unlocks and frees what LoadResourceText returned; NULL is ignored.
void FreeResourceText(LPSTR text);

#endif
