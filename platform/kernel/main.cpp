// The loader: what Windows did before calling WinMain.
#include "win16.h"
#include "fltk/backend.h"
#include "kernel/command_line.h"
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
    // WinMain may write into its command line, as Win16 programs could.
    std::string commandLine = win16::JoinCommandLine(argc, argv);
    return WinMain(win16::ModuleInstance(), NULL, &commandLine[0], SW_SHOWNORMAL);
}
