// What the loader does before WinMain: its own options, the command line,
// and no display.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

// Runs the probe (main() and a WinMain that prints its command line) with
// these arguments; DISPLAY as given, or unset when null.
Outcome RunLoader(const std::vector<std::string>& args, const char* display) {
    int out[2], err[2];
    Outcome outcome;
    if (pipe(out) != 0 || pipe(err) != 0) return outcome;
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        if (display) setenv("DISPLAY", display, 1);
        else unsetenv("DISPLAY");
        std::vector<char*> argv = {const_cast<char*>("heapdial")};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(LOADER_PROBE, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    outcome.out = ReadAll(out[0]);  // small enough for the other pipe to wait
    outcome.err = ReadAll(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(Loader, ArgumentsReachWinMainJoinedBySingleSpacesBytesUnchanged) {
    const char* display = getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "runs on the test desktop";
    const std::string longWord(6000, 'G');
    struct Row {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {{}, ""},
        {{"gdi"}, "gdi"},
        {{"GDI "}, "GDI "},
        {{"/GDI", "two"}, "/GDI two"},
        {{"", "x"}, " x"},
        {{"caf\xe9", "\xff\x80"}, "caf\xe9 \xff\x80"},
        {{longWord, "end"}, longWord + " end"},
    };
    for (const Row& row : rows) {
        Outcome outcome = RunLoader(row.args, display);
        EXPECT_EQ(outcome.exitCode, 7) << outcome.err;
        // Sizes first: a long line that differs would fill the screen.
        EXPECT_EQ(outcome.out.size(), row.line.size()) << row.line.substr(0, 40);
        EXPECT_TRUE(outcome.out == row.line) << row.line.substr(0, 40);
    }
}

// The standard options go wherever they stand, the display -display names
// wins over DISPLAY (a display that is not there), and the rest is WinMain's.
TEST(Loader, ItsOwnOptionsAreTakenOutWhereverTheyStandTheRestReachesWinMain) {
    const char* display = getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "runs on the test desktop";
    struct Row {
        std::vector<std::string> args;
        std::string line;
    } rows[] = {
        {{"-display", display}, ""},
        {{"gdi", "-display", display}, "gdi"},
        {{"-geometry", "400x300-0-0", "-display", display, "/GDI"}, "/GDI"},
        {{"a", "-display", display, "b", "-geometry", "+1+2", "c"}, "a b c"},
        {{"-display", display, "-geometry=+1+2", "-Geometry", "x", "--helpme", "-display=x"},
         "-geometry=+1+2 -Geometry x --helpme -display=x"},
    };
    for (const Row& row : rows) {
        Outcome outcome = RunLoader(row.args, ":4711");
        EXPECT_EQ(outcome.exitCode, 7) << row.line << ": " << outcome.err;
        EXPECT_EQ(outcome.out, row.line);
    }
}

TEST(Loader, WithoutADisplayItSaysSoNamingTheDisplayAndExits1) {
    struct Row {
        std::vector<std::string> args;
        const char* display;
        const char* named;
        const char* notNamed;
    } rows[] = {
        {{"gdi"}, nullptr, "DISPLAY is not set", ":4711"},
        {{"gdi"}, ":4711", "\":4711\" named by DISPLAY", ":4712"},
        {{"-display", ":4712"}, ":4711", "\":4712\"", "DISPLAY"},
    };
    for (const Row& row : rows) {
        Outcome outcome = RunLoader(row.args, row.display);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.out, "") << "WinMain never ran";
        EXPECT_NE(outcome.err.find(row.named), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find(row.notNamed), std::string::npos) << outcome.err;
    }
}

}  // namespace
