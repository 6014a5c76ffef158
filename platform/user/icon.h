// Icons and cursors as USER keeps them, for the code that draws them: the
// static icon control, the drag icon and the X window's icon.
#ifndef HEAPDIAL_PLATFORM_USER_ICON_H
#define HEAPDIAL_PLATFORM_USER_ICON_H

#include "win16.h"

#include <cstdint>
#include <vector>

namespace win16 {

struct IconImage {
    short width = 0;
    short height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row from the top
    std::vector<uint8_t> mask;     // 1 where the icon lets the background through
};

// The image behind an icon handle; null for anything else. A cursor's
// image is empty: the pointer itself is left as X shows it.
const IconImage* FindIcon(HICON hicon);

// The module's first icon, the program's icon wherever the shell shows one;
// null when the module has none. DestroyIcon frees it.
HICON LoadModuleIcon();

}  // namespace win16

#endif
