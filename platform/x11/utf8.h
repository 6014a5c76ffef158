// Program text (Windows-1252) as the X side wants it (UTF-8).
#ifndef HEAPDIAL_PLATFORM_X11_UTF8_H
#define HEAPDIAL_PLATFORM_X11_UTF8_H

#include <string>

namespace backend {

// `length` -1 runs to the terminator.
std::string Utf8FromAnsi(const char* text, int length = -1);

}  // namespace backend

#endif
