// A program for the loader's tests: the real main() in front of a WinMain
// that writes its command line to standard output and exits 7.
#include "win16.h"

#include <cstdio>
#include <cstring>

short PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR lpCmdLine, short) {
    std::fwrite(lpCmdLine, 1, std::strlen(lpCmdLine), stdout);
    return 7;
}
