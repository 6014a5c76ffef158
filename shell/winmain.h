// Start-up: from the loader's call to a shown main window.
#ifndef HEAPDIAL_SHELL_WINMAIN_H
#define HEAPDIAL_SHELL_WINMAIN_H

#include "platform/win16.h"

// 0 when the main window is up and shown; 1 when a step failed (the failing
// step has said so where it says anything).
short InitApplication(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, short nCmdShow);

// "GDI" or "User", whole and in any case, chooses the heap; an empty line
// keeps System; anything else is reported and keeps System.
void ParseCommandLine(LPCSTR lpCmdLine);

#endif
