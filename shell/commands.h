// What the user asks of the window: menu commands, the system-menu item,
// and hiding the caption.
#ifndef HEAPDIAL_SHELL_COMMANDS_H
#define HEAPDIAL_SHELL_COMMANDS_H

#include "platform/win16.h"

// WM_COMMAND with the command id.
void OnCommand(HWND hwnd, UINT id);

// The system menu's "Always on Top": its check mark decides the new state.
void ToggleAlwaysOnTop(HWND hwnd);

// Hides caption and menu bar, or brings them back; the outer rectangle stays.
void ToggleNoTitle(HWND hwnd);

#endif
