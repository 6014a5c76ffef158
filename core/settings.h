// The settings file: one section of seven keys in a private profile file.
#ifndef HEAPDIAL_CORE_SETTINGS_H
#define HEAPDIAL_CORE_SETTINGS_H

#include "platform/win16.h"

// Sets the defaults, then takes every valid value the file holds. The window
// must have its always-on-top system-menu item already: a stored choice is
// applied to it at once.
void LoadSettings(HWND hwnd);

// Writes all seven keys, whichever changed. The heap is not saved.
void SaveSettings(void);

// One to eight hexadecimal digits: 0 with the value stored, or 1 with value
// left alone.
short ParseHexColor(LPCSTR text, COLORREF FAR* value);

#endif
