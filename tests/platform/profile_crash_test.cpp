// A process killed while it saves its settings leaves the file as it was
// before that save or as it is after it, never anything in between.
#include "win16.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <signal.h>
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

}  // namespace
