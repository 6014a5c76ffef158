// The loader: what Windows did before calling WinMain.
#include "win16.h"
#include "fltk/backend.h"
#include "kernel/module.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string error;
    if (!backend::Open(&error)) {
        std::fprintf(stderr, "heapdial: %s\n", error.c_str());
        return 1;
    }
    // The command line is the text after the program name, as one string.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(win16::ModuleInstance(), NULL, &commandLine[0], SW_SHOWNORMAL);
}
