// What the loader does before WinMain: the command line, and no display.
#include "fltk/backend.h"
#include "kernel/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

TEST(CommandLine, ArgumentsAreJoinedBySingleSpacesBytesUnchanged) {
    const std::string longWord(6000, 'G');
    struct Row {
        std::vector<const char*> argv;
        std::string line;
    } rows[] = {
        {{"heapdial"}, ""},
        {{"heapdial", "gdi"}, "gdi"},
        {{"heapdial", "GDI "}, "GDI "},
        {{"heapdial", "/GDI", "two"}, "/GDI two"},
        {{"heapdial", "", "x"}, " x"},
        {{"heapdial", "caf\xe9", "\xff\x80"}, "caf\xe9 \xff\x80"},
        {{"heapdial", longWord.c_str(), "end"}, longWord + " end"},
    };
    for (const Row& row : rows) {
        std::string joined = win16::JoinCommandLine(static_cast<int>(row.argv.size()), row.argv.data());
        // Sizes first: a long line that differs would fill the screen.
        EXPECT_EQ(joined.size(), row.line.size()) << row.line.substr(0, 40);
        EXPECT_TRUE(joined == row.line) << row.line.substr(0, 40);
    }
}

// The reason backend::Open gives, from a child that has no connection yet.
std::string OpenErrorWith(const char* display) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (display) setenv("DISPLAY", display, 1);
        else unsetenv("DISPLAY");
        std::string error;
        bool opened = backend::Open(&error);
        if (write(fds[1], error.data(), error.size()) < 0) _exit(2);
        _exit(opened ? 1 : 0);
    }
    close(fds[1]);
    std::string error;
    char c;
    while (read(fds[0], &c, 1) == 1) error += c;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the display opened";
    return error;
}

TEST(NoDisplay, TheReasonNamesDisplay) {
    EXPECT_NE(OpenErrorWith(nullptr).find("DISPLAY is not set"), std::string::npos);
    std::string error = OpenErrorWith(":4711");
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
    EXPECT_NE(error.find(":4711"), std::string::npos) << error;
}

}  // namespace
