// A program for the profile tests: saves the program's seven settings into
// the file named on its command line in one save, as the handling of one
// message does, and exits 0.
#include "win16.h"
#include "kernel/profile.h"

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const char* const settings[][2] = {
        {"Always On Top", "1"},     {"Threshold", "55"},     {"Beep Enabled", "0"}, {"Flash Enabled", "1"},
        {"System Color", "123456"}, {"GDI Color", "ABCDEF"}, {"User Color", "00FF00"},
    };
    win16::HoldProfileWrites();
    for (const auto& setting : settings) WritePrivateProfileString("Heapdial", setting[0], setting[1], argv[1]);
    win16::ReleaseProfileWrites();
    // No exit handlers: the leak check of the sanitizers cannot run under a tracer.
    _exit(0);
}
