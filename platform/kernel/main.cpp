// The loader: what Windows did before calling WinMain.
#include "win16.h"
#include "x11/backend.h"
#include "kernel/module.h"
#include "user/session.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string error;
    if (!backend::Open(&error)) {
        std::fprintf(stderr, "heapdial: %s\n", error.c_str());
        return 1;
    }
    win16::CatchSessionEnd();
    // The command line is the text after the program name, as one string,
    // however long, its bytes as they came. WinMain may write into it, as
    // Win16 programs could.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(win16::ModuleInstance(), NULL, &commandLine[0], SW_SHOWNORMAL);
}
