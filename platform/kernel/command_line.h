// The command line as the Windows loader handed it to WinMain: the arguments
// after the program's name, joined by single spaces, bytes as they came.
#ifndef HEAPDIAL_PLATFORM_KERNEL_COMMAND_LINE_H
#define HEAPDIAL_PLATFORM_KERNEL_COMMAND_LINE_H

#include <string>

namespace win16 {

inline std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace win16

#endif
