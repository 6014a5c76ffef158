// Fonts the platform makes for its own windows.
#ifndef HEAPDIAL_PLATFORM_GDI_FONT_H
#define HEAPDIAL_PLATFORM_GDI_FONT_H

#include "win16.h"

namespace win16 {

// The font of a dialog template, at 96 dpi (8 pt is 11 px of character
// height). "MS Sans Serif", "Helv" and "Arial" become Arial, drawn with its
// metric twin Liberation Sans, as is every other face. The caller deletes it
// with DeleteObject.
HFONT CreateFontForDialog(const char* face, short pointSize, bool bold);

}  // namespace win16

#endif
