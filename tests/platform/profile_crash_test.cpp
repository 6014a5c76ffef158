// A process killed while it saves its settings leaves the file as it was
// before that save or as it is after it, never anything in between.
#include "win16.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Other programs' sections around ours, big enough that a save takes a
// while and a file written in place would be seen half done.
std::string SettingsWith(const char* threshold) {
    std::string text = "; other settings\n[Before]\n";
    for (int i = 0; i < 1500; ++i) text += "Key" + std::to_string(i) + "=value number " + std::to_string(i) + "\n";
    text += "[Heapdial]\nAlways On Top=0\nThreshold=";
    text += threshold;
    text += "\nBeep Enabled=1\n\n[After]\n";
    for (int i = 0; i < 1500; ++i) text += "Other" + std::to_string(i) + "=" + std::to_string(i * 7) + "\n";
    return text;
}

TEST(ProfileCrash, AKilledSaveLeavesTheOldFileOrTheNewOne) {
    std::string pattern = (fs::temp_directory_path() / "heapdial-crash-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
    const std::string root = pattern;
    const std::string file = root + "/heapdial.ini";
    const std::string low = SettingsWith("10"), high = SettingsWith("90");
    std::ofstream(file, std::ios::binary) << low;

    // Each child saves the two thresholds in turn, without end, until it is
    // killed; each kill comes a little later than the last, so the kills
    // land all through a save. Where saves are slow, the delays go on
    // doubling until a kill has found a save finished.
    int seenLow = 0, seenHigh = 0;
    for (useconds_t delay = 0; delay < 6000 || (!(seenLow && seenHigh) && delay < 2000000);
         delay += delay < 6000 ? 29 : delay) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (unsigned i = 0;; ++i)
                WritePrivateProfileString("Heapdial", "Threshold", i % 2 ? "10" : "90", file.c_str());
        }
        usleep(delay);
        ASSERT_EQ(0, kill(pid, SIGKILL));
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string text = ReadFile(file);
        seenLow += text == low;
        seenHigh += text == high;
        ASSERT_TRUE(text == low || text == high) << "killed after " << delay << " us: " << text.size() << " bytes";
        EXPECT_EQ(text == low ? 10u : 90u, GetPrivateProfileInt("Heapdial", "Threshold", 0, file.c_str()));
    }
    // The kills caught saves both ways, so they did land in saves.
    EXPECT_GT(seenLow, 0);
    EXPECT_GT(seenHigh, 0);
    // Whatever the killed saves left beside the file, the next save works.
    EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Threshold", "90", file.c_str()));
    EXPECT_EQ(high, ReadFile(file));
    fs::remove_all(root);
}

// Runs a program, its output thrown away; its wait status. Its memory is
// laid out the same way each time, so it makes the same system calls.
int RunProgram(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        personality(ADDR_NO_RANDOMIZE);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
}

// The system calls in strace's output, one line each.
std::vector<std::string> Calls(const std::string& trace) {
    std::vector<std::string> calls;
    std::istringstream lines(ReadFile(trace));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] >= 'a' && line[0] <= 'z') calls.push_back(line);
    return calls;
}

std::string NameOf(const std::string& call) { return call.substr(0, call.find('(')); }

std::set<std::string> Listing(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// strace kills the probe's save at each of its system calls in turn (its
// fault injection), from the opening of the folder to its closing. Every
// kill leaves the old file or the new one; what a killed save left behind
// goes with the next save, but not a temporary file of a live process.
TEST(ProfileCrash, AKillAtEachSystemCallOfASaveLeavesTheOldFileOrTheNew) {
    std::string pattern = (fs::temp_directory_path() / "heapdial-kill-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
    const std::string root = pattern, folder = root + "/settings", file = folder + "/heapdial.ini";
    const std::string trace = root + "/trace";
    const std::string before = "; mine\n[Other]\nKey=1\n\n[Heapdial]\nAlways On Top=0\nThreshold=10\n"
                               "Beep Enabled=1\nFlash Enabled=0\nSystem Color=0000FF\nGDI Color=00FF00\n"
                               "User Color=FF0000\n\n[After]\nx=y\n";
    const std::string after = "; mine\n[Other]\nKey=1\n\n[Heapdial]\nAlways On Top=1\nThreshold=55\n"
                              "Beep Enabled=0\nFlash Enabled=1\nSystem Color=123456\nGDI Color=ABCDEF\n"
                              "User Color=00FF00\n\n[After]\nx=y\n";
    auto startOver = [&] {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << before;
    };

    startOver();
    int status = RunProgram({"strace", "-s", "4096", "-o", trace, SAVE_PROBE, file});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "strace runs the probe";
    ASSERT_EQ(after, ReadFile(file));
    const std::vector<std::string> calls = Calls(trace);
    size_t begin = 0;
    while (begin < calls.size() && calls[begin].rfind("openat(AT_FDCWD, \"" + folder + "\", ", 0) != 0)
        ++begin;
    ASSERT_LT(begin, calls.size()) << "the save opens its folder";
    // It ends closing the folder: what comes after is the probe's exit.
    const std::string closeFolder = "close(" + calls[begin].substr(calls[begin].rfind("= ") + 2) + ")";
    size_t end = calls.size();
    while (end > begin && calls[end - 1].rfind(closeFolder, 0) != 0) --end;
    ASSERT_GT(end, begin) << "the save closes its folder";

    bool sawBefore = false, sawAfter = false, sawLeftover = false;
    std::string atWrite;  // the injection that kills the save as it writes its temporary file
    for (size_t i = begin; i < end; ++i) {
        const std::string name = NameOf(calls[i]);
        int nth = 0;
        for (size_t j = 0; j <= i; ++j) nth += NameOf(calls[j]) == name;
        const std::string injection = "inject=" + name + ":signal=KILL:when=" + std::to_string(nth);
        if (name == "write" && atWrite.empty()) atWrite = injection;
        SCOPED_TRACE(calls[i]);
        startOver();
        status = RunProgram({"strace", "-s", "4096", "-o", trace, "-e", injection, SAVE_PROBE, file});
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::vector<std::string> killed = Calls(trace);
        int killedNth = 0;
        for (const std::string& call : killed) killedNth += NameOf(call) == name;
        ASSERT_TRUE(!killed.empty() && NameOf(killed.back()) == name && killedNth == nth) << "killed at that call";
        const std::string text = ReadFile(file);
        ASSERT_TRUE(text == before || text == after) << text;
        sawBefore |= text == before;
        sawAfter |= text == after;
        sawLeftover |= Listing(folder).size() > 1;
    }
    EXPECT_TRUE(sawBefore && sawAfter && sawLeftover) << "kills before the rename, after it, and with a temporary file";

    // A killed save's temporary file, one of a live process (this one), and
    // a file that only looks like one.
    startOver();
    ASSERT_FALSE(atWrite.empty());
    status = RunProgram({"strace", "-s", "4096", "-o", trace, "-e", atWrite, SAVE_PROBE, file});
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(2u, Listing(folder).size()) << "the killed save left its temporary file";
    const std::string live = ".heapdial.ini." + std::to_string(getpid()) + ".tmp";
    std::ofstream(folder + "/" + live) << "busy";
    const std::string mine = ".heapdial.ini.notes.tmp";
    std::ofstream(folder + "/" + mine) << "the user's";
    status = RunProgram({SAVE_PROBE, file});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(after, ReadFile(file));
    EXPECT_EQ((std::set<std::string>{"heapdial.ini", live, mine}), Listing(folder));
    fs::remove_all(root);
}

}  // namespace
