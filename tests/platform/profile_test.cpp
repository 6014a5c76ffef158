// Private profile files: where they live, how they read, how writes change
// them, and that no failure or second writer damages them.
#include "win16.h"
#include "testing.h"
#include "kernel/profile.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes, reads and obstructs private profile files through the Win16 profile calls and compares
// the outcome with the bytes on disk. The Profile fixture gives each test a fresh temporary
// directory and points XDG_CONFIG_HOME into it, which is where the bare name kIni then leads.
// SetIniText and IniText go to the disk directly while String goes through the calls, so either
// side can check the other. Work that needs its own limits, exit or rival process runs in forked
// children, and window and timer procedures report to their test through globals.
const char kIni[] = "heapdial.ini";

// Binary mode brings carriage returns and NUL bytes through unchanged. A file that cannot be
// opened gives an empty string, so callers that must tell missing from empty ask the file system
// as well.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes missing parent folders first and replaces old contents. The stream is a temporary, so the
// text is flushed and the file closed before the function returns.
void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The set sorts the names, so the order the directory gives them in does not matter. Names that
// start with a dot are included, which lets a test notice a hidden temporary file. The iterator
// throws if the directory does not exist.
std::set<std::string> Listing(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// Runs body in a child process and gives its exit code (-1 if it did not
// exit normally).
int InChild(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit skips exit handlers and static destructors, so the child does not run the test
    // program's own ending. Only the low eight bits of the result reach the parent, so bodies
    // return small numbers.
    if (pid == 0) _exit(body());
    int status = 0;
    // A failed fork, a failed wait and death by a signal give the same -1, which no caller here
    // expects.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Each test gets a directory of its own, and XDG_CONFIG_HOME points to a
// directory in it that does not exist yet.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "heapdial-profile-XXXXXX").string();
        // mkdtemp replaces the Xs in the string itself, so it needs a writable buffer, and root_
        // takes the path only after that.
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        root_ = pattern;
        config_ = root_ + "/config";
        // Set again for each test, so one that points the variable elsewhere or unsets it does not
        // mislead the next.
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string IniPath() const { return config_ + "/" + kIni; }
    std::string IniText() const { return ReadFile(IniPath()); }
    void SetIniText(const std::string& text) const { WriteFile(IniPath(), text); }

    // The default fallback of ? tells a key that is absent from one whose value is empty. Longer
    // values are cut to 255 characters by the buffer.
    std::string String(LPCSTR section, LPCSTR key, LPCSTR fallback = "?") const {
        char buffer[256];
        GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, kIni);
        return buffer;
    }

    std::string root_;
    std::string config_;
};

// ---- Where the file lives ----------------------------------------------------

TEST_F(Profile, AFreshWriteMakesExactlyTheSettingsText) {
    // One call for each setting, so the text compared below also shows that a new key goes after
    // the ones already in its section.
    const char* const settings[][2] = {
        {"Always On Top", "0"}, {"Threshold", "10"},        {"Beep Enabled", "1"}, {"Flash Enabled", "0"},
        {"System Color", "0000FF"}, {"GDI Color", "00FF00"}, {"User Color", "FF0000"},
    };
    for (const auto& setting : settings) {
        EXPECT_TRUE(WritePrivateProfileString("Heapdial", setting[0], setting[1], kIni));
    }
    EXPECT_EQ("[Heapdial]\n"
              "Always On Top=0\n"
              "Threshold=10\n"
              "Beep Enabled=1\n"
              "Flash Enabled=0\n"
              "System Color=0000FF\n"
              "GDI Color=00FF00\n"
              "User Color=FF0000\n",
              IniText());

    struct stat info;
    ASSERT_EQ(0, stat(config_.c_str(), &info));
    // st_mode holds the file type as well, so the mask leaves just the nine permission bits.
    EXPECT_EQ(0700u, info.st_mode & 0777) << "the directory is made private";
    EXPECT_EQ((std::set<std::string>{kIni}), Listing(config_)) << "no temporary or lock file is left";
}

TEST_F(Profile, BareNamesLiveInTheConfigDirectoryAndPathsWhereTheySay) {
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string expected;
    };
    const std::string home = root_ + "/home";
    setenv("HOME", home.c_str(), 1);
    const Case cases[] = {
        {"/xdg", root_ + "/xdg/heapdial.ini"},
        {nullptr, home + "/.config/heapdial.ini"},
        {"", home + "/.config/heapdial.ini"},
        {"relative/dir", home + "/.config/heapdial.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // An absolute row is moved under root_, so /xdg becomes a folder of that name inside it.
        // The empty and relative rows are passed on as they stand and have to fall back to .config
        // under HOME.
        std::string xdg = c.xdg && c.xdg[0] == '/' ? root_ + c.xdg : (c.xdg ? c.xdg : "");
        if (c.xdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Threshold", "20", kIni));
        EXPECT_EQ("[Heapdial]\nThreshold=20\n", ReadFile(c.expected));
        EXPECT_EQ(20u, GetPrivateProfileInt("Heapdial", "Threshold", -1, kIni));
        // Three rows share home/.config. Without this a later row would find the file of an
        // earlier one and pass without having written anything.
        fs::remove_all(fs::path(c.expected).parent_path());
    }

    // A name that carries a path is used as it is and not looked for in the config directory.
    const std::string path = root_ + "/elsewhere.ini";
    EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Threshold", "30", path.c_str()));
    EXPECT_EQ("[Heapdial]\nThreshold=30\n", ReadFile(path));
    EXPECT_EQ(30u, GetPrivateProfileInt("Heapdial", "Threshold", -1, path.c_str()));
}

// Relative XDG_CONFIG_HOME and HOME are ignored, as the XDG rules ask: read
// from the working directory they would name a different file wherever the
// program starts. Without an absolute one the user's home comes from the
// password file, which has no such section.
TEST_F(Profile, OnlyAnAbsoluteDirectoryNamesTheConfigDirectory) {
    // The number read tells which place was used: 66 for XDG_CONFIG_HOME, 55 for .config under
    // HOME, and the default 7 when neither is absolute.
    WriteFile(root_ + "/home/.config/" + kIni, "[Probe]\nValue=55\n");
    WriteFile(root_ + "/xdg/" + kIni, "[Probe]\nValue=66\n");
    const std::string home = root_ + "/home";
    const std::string xdg = root_ + "/xdg";
    const struct {
        const char* xdg;  // nullptr: unset
        const char* home;
        UINT expected;    // 7 is the default
    } cases[] = {
        {xdg.c_str(), home.c_str(), 66},
        {"xdg", home.c_str(), 55},
        {"./xdg", home.c_str(), 55},
        {nullptr, home.c_str(), 55},
        {nullptr, "home", 7},
        {"xdg", "./home", 7},
        {nullptr, "", 7},
    };
    const char* oldHome = std::getenv("HOME");
    // The value is copied because setenv may change or free what getenv returned. Afterwards the
    // pointer only tells whether HOME was set at all.
    const std::string savedHome = oldHome ? oldHome : "";
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    // From here the relative names do lead to the files just written. A lookup that accepted them
    // would find 66 where 55 is expected, or 55 or 66 where 7 is, so the wrong behaviour shows
    // instead of passing unseen.
    ASSERT_EQ(0, chdir(root_.c_str()));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + c.home);
        if (c.xdg) setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(c.expected, GetPrivateProfileInt("Probe", "Value", 7, kIni));
    }
    // The working directory and HOME belong to the whole process and would reach later tests, and
    // TearDown is about to remove root_.
    EXPECT_EQ(0, chdir(cwd));
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
}

// A rename onto the link's own path would put a plain file where the link was. The save has to
// work on the target, and both folders are listed because a temporary file could be left in
// either.
TEST_F(Profile, AWriteThroughASymbolicLinkKeepsTheLink) {
    const std::string target = root_ + "/dotfiles/heapdial.ini";
    WriteFile(target, "[Heapdial]\nThreshold=10\n");
    fs::create_directories(config_);
    fs::create_symlink(target, IniPath());

    EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Threshold", "20", kIni));
    EXPECT_TRUE(fs::is_symlink(IniPath()));
    EXPECT_EQ("[Heapdial]\nThreshold=20\n", ReadFile(target));
    EXPECT_EQ((std::set<std::string>{kIni}), Listing(root_ + "/dotfiles")) << "nothing made beside the target";
    EXPECT_EQ((std::set<std::string>{kIni}), Listing(config_)) << "nor left beside the link";
}

// A link to nowhere names no file to rewrite: the write fails and the link
// is left for its owner to mend, not replaced by a file.
TEST_F(Profile, AWriteThroughADanglingLinkFailsAndKeepsTheLink) {
    const std::string target = root_ + "/dotfiles/heapdial.ini";
    fs::create_directories(config_);
    fs::create_symlink(target, IniPath());

    EXPECT_FALSE(WritePrivateProfileString("Heapdial", "Threshold", "20", kIni));
    EXPECT_TRUE(fs::is_symlink(IniPath()));
    EXPECT_EQ(fs::read_symlink(IniPath()), target);
    EXPECT_EQ((std::set<std::string>{kIni}), Listing(config_)) << "nothing left beside the link";
    EXPECT_FALSE(fs::exists(target));
}

// Both refusals must come before the config directory is made, since the last check finds it still
// missing.
TEST_F(Profile, AFileWithoutANameIsNeverWritten) {
    EXPECT_FALSE(WritePrivateProfileString("Heapdial", "Threshold", "20", ""));
    EXPECT_FALSE(WritePrivateProfileString("Heapdial", "Threshold", "20", NULL));
    EXPECT_EQ(7u, GetPrivateProfileInt("Heapdial", "Threshold", 7, NULL));
    EXPECT_FALSE(fs::exists(config_)) << "not even the folder is made";
}

// A program reads and saves its settings for as long as it runs.
TEST_F(Profile, ReadsAndSavesLeaveNoDescriptorOpen) {
    // Counts this process's open descriptors. The one the iterator itself uses is in both counts,
    // so it cancels out.
    auto open = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()); };
    SetIniText("[Heapdial]\nThreshold=10\n");
    const auto before = open();
    for (const char* value : {"20", "30"}) {
        EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Threshold", value, kIni));
        EXPECT_EQ(value, String("Heapdial", "Threshold"));
    }
    // Covers the failing path too: the save is refused on a file without write bits, and must
    // still close whatever it opened on the way.
    chmod(IniPath().c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileString("Heapdial", "Threshold", "40", kIni));
    EXPECT_EQ(before, open());
}

// ---- How writes change the text -----------------------------------------------

TEST_F(Profile, WritesKeepOtherSectionsKeysCommentsAndBlankLines) {
    // The sample puts several rules side by side. The key is found whatever its case, but only in
    // its own section, so the 77 stays. Its line keeps the file's spelling and loses the spaces,
    // from " threshold = 5 " to "threshold=20". A new key goes after the last key and before the
    // blank line, and a new section comes at the end with a blank line before it.
    SetIniText("; Heapdial settings\n"
               "[Other]\n"
               "Threshold=77\n"
               "\n"
               "[heapdial]\n"
               "; how low before the alarm\n"
               " threshold = 5 \n"
               "Beep Enabled=1\n"
               "\n"
               "[Last]\n"
               "key=value\n");

    EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Threshold", "20", kIni));
    EXPECT_TRUE(WritePrivateProfileString("HEAPDIAL", "Flash Enabled", "1", kIni));
    EXPECT_TRUE(WritePrivateProfileString("Window", "Left", "10", kIni));

    EXPECT_EQ("; Heapdial settings\n"
              "[Other]\n"
              "Threshold=77\n"
              "\n"
              "[heapdial]\n"
              "; how low before the alarm\n"
              "threshold=20\n"
              "Beep Enabled=1\n"
              "Flash Enabled=1\n"
              "\n"
              "[Last]\n"
              "key=value\n"
              "\n"
              "[Window]\n"
              "Left=10\n",
              IniText());
    EXPECT_EQ(77u, GetPrivateProfileInt("Other", "Threshold", -1, kIni));
}

// The blank line that sets off the new section gets CR LF as well, so the file does not end up
// with mixed line ends.
TEST_F(Profile, NewLinesFollowTheFilesOwnLineEnds) {
    SetIniText("[Heapdial]\r\nThreshold=10\r\n");
    EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Beep Enabled", "1", kIni));
    EXPECT_TRUE(WritePrivateProfileString("Window", "Left", "5", kIni));
    EXPECT_EQ("[Heapdial]\r\nThreshold=10\r\nBeep Enabled=1\r\n\r\n[Window]\r\nLeft=5\r\n", IniText());
}

TEST_F(Profile, NamesMatchWithoutCaseAndAreTrimmed) {
    SetIniText("[ Heapdial ]\n  Threshold =  42  \nSystem Color=\t0000FF \n");

    // Both sides are trimmed: the caller's " heapDIAL " meets the file's "[ Heapdial ]".
    EXPECT_EQ(42u, GetPrivateProfileInt(" heapDIAL ", "THRESHOLD ", -1, kIni));
    char buffer[16];
    // Six is the length of 0000FF without the tab before it and the space after it.
    EXPECT_EQ(6, GetPrivateProfileString("HEAPDIAL", "system color", "", buffer, sizeof buffer, kIni));
    EXPECT_STREQ("0000FF", buffer);

    // The value is trimmed on its way in too, so " 43 " is stored as 43. The System Color line is
    // not written to and keeps its tab and space.
    EXPECT_TRUE(WritePrivateProfileString("heapdial", " threshold ", " 43 ", kIni));
    EXPECT_EQ("[ Heapdial ]\nThreshold=43\nSystem Color=\t0000FF \n", IniText())
        << "the value is replaced in place, under the file's own spelling of the key";
}

// A changed value would come back as "Threshold=" without the spaces around the sign; an equal one
// leaves the line byte for byte.
TEST_F(Profile, RewritingTheSameValueLeavesTheLineAlone) {
    SetIniText("[Heapdial]\nThreshold = 10\n");
    EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Threshold", "10", kIni));
    EXPECT_EQ("[Heapdial]\nThreshold = 10\n", IniText());
}

TEST_F(Profile, NullValueDeletesTheKeyAndNullKeyTheSection) {
    // Section A occurs twice, as [A] and [a]. Deleting x takes x=1 from the first and x=4 from the
    // second, and the second header stays although nothing is left under it.
    SetIniText("[A]\nx=1\ny=2\n\n[B]\nz=3\n[a]\nx=4\n");

    EXPECT_TRUE(WritePrivateProfileString("A", "X", NULL, kIni));
    EXPECT_EQ("[A]\ny=2\n\n[B]\nz=3\n[a]\n", IniText()) << "every entry of the key goes";
    EXPECT_EQ("?", String("A", "x"));

    // The header goes with its entries, but the blank line above it stays, as it belongs to the
    // section before.
    EXPECT_TRUE(WritePrivateProfileString("b", NULL, NULL, kIni));
    EXPECT_EQ("[A]\ny=2\n\n[a]\n", IniText());

    // With no section named there is nothing to act on, whether a key is given or not: the call
    // fails and the text stays.
    EXPECT_FALSE(WritePrivateProfileString(NULL, "y", "1", kIni));
    EXPECT_FALSE(WritePrivateProfileString(NULL, NULL, NULL, kIni));
    EXPECT_EQ("[A]\ny=2\n\n[a]\n", IniText());
}

// Deleting what is not there counts as success, but must not create an empty file on the way.
TEST_F(Profile, DeletingFromNoFileMakesNoFile) {
    EXPECT_TRUE(WritePrivateProfileString("Heapdial", "Threshold", NULL, kIni));
    EXPECT_TRUE(WritePrivateProfileString("Heapdial", NULL, NULL, kIni));
    EXPECT_FALSE(fs::exists(IniPath()));
}

TEST_F(Profile, RefusesNamesAndValuesThatWouldReadBackAsOtherLines) {
    SetIniText("[Heapdial]\nThreshold=10\n");
    // Written as they are, these would change the structure of the file. A line break in a value
    // starts a new line, = in a key ends its name early, [ or ; in front turns the key into a
    // header or a comment, and ] cuts a section name short. Blank names are refused as well.
    const char* const writes[][3] = {
        {"Heapdial", "Threshold", "1\n[Evil]"},
        {"Heapdial", "Threshold", "1\r\nEvil=1"},
        {"Heapdial", "Thresh=old", "1"},
        {"Heapdial", "[Evil]", "1"},
        {"Heapdial", ";Evil", "1"},
        {"Heapdial", "   ", "1"},
        {"Heap]dial", "Threshold", "1"},
        {"Heap\ndial", "Threshold", "1"},
        {"", "Threshold", "1"},
    };
    for (const auto& w : writes) {
        EXPECT_FALSE(WritePrivateProfileString(w[0], w[1], w[2], kIni)) << w[0] << " / " << w[1] << " / " << w[2];
    }
    EXPECT_EQ("[Heapdial]\nThreshold=10\n", IniText());
}

// ---- Writes while a message is handled -----------------------------------------

// What the procedures below saw while they were running.
std::string diskDuringMessage, readDuringMessage, iniPathForProcedures;
bool writesSucceeded = false;

// WM_USER makes two writes, then sends itself WM_USER + 1, which makes two more. The disk is read
// only after that inner message has returned, so the record also shows that the end of a nested
// message does not flush the writes.
LRESULT CALLBACK SavingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_USER:
        writesSucceeded = WritePrivateProfileString("Heapdial", "Threshold", "55", kIni) &&
                          WritePrivateProfileString("Heapdial", "Flash Enabled", "1", kIni);
        SendMessage(hwnd, WM_USER + 1, 0, 0);
        diskDuringMessage = ReadFile(iniPathForProcedures);
        char buffer[64];
        GetPrivateProfileString("Heapdial", "Threshold", "?", buffer, sizeof buffer, kIni);
        readDuringMessage = buffer;
        // The inner message has deleted this section, so the read gives the fallback although the
        // file on disk still holds it. That makes the record "55,?".
        GetPrivateProfileString("Gone", "Key", "?", buffer, sizeof buffer, kIni);
        readDuringMessage += std::string(",") + buffer;
        return 0;
    case WM_USER + 1:
        // A message sent while another is handled is part of that one.
        WritePrivateProfileString("Heapdial", "Beep Enabled", "0", kIni);
        WritePrivateProfileString("Gone", NULL, NULL, kIni);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Stops its own timer first, so it runs once. The disk is read between the two writes: at that
// point it must still hold the text from before the timer, and after the dispatch both new values.
void CALLBACK SavingTimerProc(HWND, UINT, UINT idTimer, DWORD) {
    KillTimer(HWND(), idTimer);
    WritePrivateProfileString("Heapdial", "Threshold", "77", kIni);
    diskDuringMessage = ReadFile(iniPathForProcedures);
    WritePrivateProfileString("Heapdial", "Beep Enabled", "1", kIni);
}

// The writes a message's handling makes reach the file together once the
// outermost message has been handled, as Windows flushed its cache later;
// reads in between see them.
TEST_F(Profile, WritesWhileAMessageIsHandledReachTheFileTogetherAtItsEnd) {
    const std::string original = "; mine\n[Gone]\nKey=1\n\n[Heapdial]\nThreshold=10\nBeep Enabled=1\n\n[Other]\nx=1\n";
    SetIniText(original);
    // The window and timer procedures are plain functions without access to the fixture, so they
    // get the path through a global.
    iniPathForProcedures = IniPath();
    win16test::UseManualClock();
    ASSERT_TRUE(RegisterTestClass("Saver", SavingProc));
    HWND hwnd = CreateWindow("Saver", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, HWND(), HMENU(), HINSTANCE(), NULL);
    ASSERT_TRUE(hwnd);

    SendMessage(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(original, diskDuringMessage) << "nothing reached the file while the message was handled";
    EXPECT_EQ("55,?", readDuringMessage) << "reads saw the writes";
    EXPECT_TRUE(writesSucceeded) << "a write that waits has succeeded, as far as the caller can know";
    // Threshold and Flash Enabled come from the outer message, Beep Enabled and the loss of the
    // Gone section from the nested one. The comment in front of Gone stays, as it stands above the
    // header.
    const std::string saved = "; mine\n[Heapdial]\nThreshold=55\nBeep Enabled=0\nFlash Enabled=1\n\n[Other]\nx=1\n";
    EXPECT_EQ(saved, IniText());

    // A timer procedure is called while its WM_TIMER is dispatched.
    ASSERT_NE(0, SetTimer(HWND(), 0, 100, SavingTimerProc));
    // Moves the manual clock by the timer's whole period of 100 ms, which makes it due.
    win16test::AdvanceClock(100);
    EXPECT_EQ(saved, diskDuringMessage);
    EXPECT_EQ("; mine\n[Heapdial]\nThreshold=77\nBeep Enabled=1\nFlash Enabled=1\n\n[Other]\nx=1\n", IniText());
    DestroyWindow(hwnd);
}

// A process that ends by exit() while writes wait, in the middle of a
// message, saves them first.
TEST_F(Profile, WritesStillWaitingAtExitAreSaved) {
    SetIniText("[Heapdial]\nThreshold=10\n");
    int result = InChild([] {
        // Stands in for a message being handled: writes wait from here on. Nothing in this child
        // releases them, so only what runs during exit can bring them to the file.
        win16::HoldProfileWrites();
        WritePrivateProfileString("Heapdial", "Threshold", "20", kIni);
        WritePrivateProfileString("Heapdial", "Beep Enabled", "0", kIni);
        // Unlike the _exit in InChild, this runs exit handlers and static destructors. The return
        // after it is not reached; it gives the lambda the int result that InChild needs.
        std::exit(4);
        return 0;
    });
    EXPECT_EQ(4, result);
    EXPECT_EQ("[Heapdial]\nThreshold=20\nBeep Enabled=0\n", IniText());
}

// ---- How values read ------------------------------------------------------------

TEST_F(Profile, IntegersReadAsWin16ReadThem) {
    struct Case {
        const char* text;
        short expected;
    };
    // Leading blanks are skipped, a minus counts only right before a digit, and reading stops at
    // the first character that is not a digit, so 3.9 gives 3 and 0x1F gives 0. A plus sign gives
    // 0. Numbers too large for 16 bits stop at the nearer end instead of wrapping: 65537 reads as
    // 32767, not 1.
    const Case cases[] = {
        {"5", 5},           {"  7", 7},         {"\t8", 8},            {"-12", -12},
        {"12abc", 12},      {"3.9", 3},         {"abc", 0},            {"", 0},
        {"-", 0},           {"- 4", 0},         {"+4", 0},             {"0x1F", 0},
        {"32767", 32767},   {"32768", 32767},   {"99999", 32767},      {"65537", 32767},
        {"-32768", -32768}, {"-32769", -32768}, {"-99999", -32768},    {"-0", 0},
        {"123456789012345678901234567890", 32767},
    };
    for (const Case& c : cases) {
        SetIniText(std::string("[Heapdial]\nThreshold=") + c.text + "\n");
        UINT result = GetPrivateProfileInt("Heapdial", "Threshold", -1, kIni);
        // The call returns the 16 bits without a sign, so -12 is expected as 65524.
        EXPECT_EQ(static_cast<WORD>(c.expected), result) << '"' << c.text << '"';
    }
    EXPECT_EQ(0xFFFFu, GetPrivateProfileInt("Heapdial", "Absent", -1, kIni)) << "the default, as 16 bits";
    EXPECT_EQ(10u, GetPrivateProfileInt("Absent", "Threshold", 10, kIni));
    fs::remove(IniPath());
    EXPECT_EQ(10u, GetPrivateProfileInt("Heapdial", "Threshold", 10, kIni)) << "no file gives the default";
}

// The settings code passes one buffer as both default and destination.
TEST_F(Profile, TheDefaultMayBeTheDestination) {
    SetIniText("[Heapdial]\nGDI Color=00FF00\n");
    char buffer[256] = "";
    // The key is absent, so the default is copied onto itself. Clearing the destination before the
    // default has been read would go unnoticed here, but not in the 0000FF call that follows.
    EXPECT_EQ(0, GetPrivateProfileString("Heapdial", "System Color", buffer, buffer, sizeof buffer, kIni));
    EXPECT_STREQ("", buffer);

    lstrcpy(buffer, "0000FF");
    EXPECT_EQ(6, GetPrivateProfileString("Heapdial", "System Color", buffer, buffer, sizeof buffer, kIni));
    EXPECT_STREQ("0000FF", buffer);

    EXPECT_EQ(6, GetPrivateProfileString("Heapdial", "GDI Color", buffer, buffer, sizeof buffer, kIni));
    EXPECT_STREQ("00FF00", buffer);

    // The default now starts two characters into its own destination. The text has to move to the
    // front, so the overlap must not spoil it and the count is 6, not 8.
    lstrcpy(buffer, "xxABCDEF");
    EXPECT_EQ(6, GetPrivateProfileString("Heapdial", "Absent", buffer + 2, buffer, sizeof buffer, kIni))
        << "a default overlapping the destination";
    EXPECT_STREQ("ABCDEF", buffer);

    // A null default counts as an empty string.
    EXPECT_EQ(0, GetPrivateProfileString("Heapdial", "Absent", NULL, buffer, sizeof buffer, kIni));
    EXPECT_STREQ("", buffer);
}

TEST_F(Profile, ResultsAreCutToTheBufferLessOne) {
    SetIniText("[Heapdial]\nKey=0123456789\n");
    struct Case {
        const char* key;
        short size;
        const char* expected;
    };
    const Case cases[] = {
        {"Key", 11, "0123456789"}, {"Key", 10, "012345678"}, {"Key", 5, "0123"},
        {"Key", 1, ""},            {"Absent", 4, "abc"},     {"Absent", 7, "abcdef"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // The fill shows how far the call wrote. With size 5 the characters 0123 and their closing
        // 0 take positions 0 to 4, and position 5 must still be #.
        std::memset(buffer, '#', sizeof buffer);
        // The count leaves out the closing 0. A default is cut by the same rule as a value: abcdef
        // in a buffer of 4 gives abc and 3.
        short count = GetPrivateProfileString("Heapdial", c.key, "abcdef", buffer, c.size, kIni);
        EXPECT_STREQ(c.expected, buffer) << c.key << " in " << c.size;
        EXPECT_EQ(static_cast<short>(std::strlen(c.expected)), count);
        EXPECT_EQ('#', buffer[c.size]) << "nothing past the buffer";
    }
}

TEST_F(Profile, ANullKeyListsTheSectionsKeyNames) {
    // The list takes in both sections of that name. The line ;c=3 is a comment and B repeats b in
    // another case, so the names are b, A and e.
    SetIniText("[Heapdial]\nb=1\nA=2\n;c=3\nB=4\n[Other]\nd=5\n[HEAPDIAL]\ne=6\n");
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    // Six counts three letters and the 0 after each. The further 0 that closes the list is not
    // counted, which is why seven bytes are compared.
    EXPECT_EQ(6, GetPrivateProfileString("heapdial", NULL, "", buffer, sizeof buffer, kIni));
    EXPECT_EQ(std::string("b\0A\0e\0\0", 7), std::string(buffer, 7));

    std::memset(buffer, '#', sizeof buffer);
    // Five bytes hold b, 0, A, 0, 0, so e no longer fits. The count is then the size less two, and
    // the sixth byte must be untouched.
    EXPECT_EQ(3, GetPrivateProfileString("Heapdial", NULL, "", buffer, 5, kIni)) << "cut, ending in two 0s";
    EXPECT_EQ(std::string("b\0A\0\0#", 6), std::string(buffer, 6));

    // The default x is not used for a list: a section that is not there gives an empty one.
    EXPECT_EQ(0, GetPrivateProfileString("Absent", NULL, "x", buffer, sizeof buffer, kIni));
    EXPECT_EQ(0, buffer[0]);
}

// ---- Whatever the file holds ------------------------------------------------------

std::string Noise(size_t size) {
    std::string bytes(size, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. The unsigned
    // state wraps round without harm.
    unsigned state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the lowest bits of such a generator repeat after very few
        // steps.
        b = static_cast<char>(state >> 16);
    }
    return bytes;
}

// The wanted section comes last, so a read must pass 250000 other lines, about 5.1 million bytes,
// to reach it.
std::string SeveralMegabytes() {
    std::string text = "[Big]\n";
    for (int i = 0; i < 250000; ++i) text += "key" + std::to_string(i) + "=some value\n";
    return text + "[Heapdial]\nThreshold=42\n";
}

TEST_F(Profile, HostileFilesReadSafelyAndTakeWrites) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;  // Threshold as text; "dflt" is the default
        short number;          // Threshold as an integer; -1 is the default
    };
    // The rows with a NUL give the length, 25, because a string made from the bare literal would
    // end at the NUL. In one of them the literal is split before the 2, as \02 would be read as a
    // single character.
    const Case cases[] = {
        {"empty", "", "dflt", -1},
        {"no final newline", "[Heapdial]\nThreshold=42", "42", 42},
        {"CRLF line ends", "[Heapdial]\r\nThreshold=42\r\n", "42", 42},
        {"very long line", "[Heapdial]\n" + std::string(300000, 'x') + "\nThreshold=42\n", "42", 42},
        {"very long value", "[Heapdial]\nThreshold=" + std::string(100000, '7'), nullptr, 32767},
        {"empty value", "[Heapdial]\nThreshold=\n", "", 0},
        {"blank value", "[Heapdial]\nThreshold = \t\n", "", 0},
        {"lines without =", "[Heapdial]\nThreshold\njunk line\n", "dflt", -1},
        {"section without ]", "[Heapdial\nThreshold=42\n", "dflt", -1},
        {"broken header ends the section", "[Heapdial]\n[Other\nThreshold=42\n", "dflt", -1},
        {"key before any section", "Threshold=42\n[Heapdial]\n", "dflt", -1},
        {"only punctuation", "[\n]\n[]\n=\n==\n=42\n;\n[=]\n", "dflt", -1},
        {"NUL in the name", std::string("[Heapdial]\nThre\0shold=42\n", 25), "dflt", -1},
        {"NUL in the value", std::string("[Heapdial]\nThreshold=4\0" "2\n", 25), "4", 4},
        {"NUL bytes", std::string(1000, '\0') + "\n[Heapdial]\nThreshold=42\n", "42", 42},
        {"first of duplicates", "[Heapdial]\nThreshold=42\nThreshold=1\n[heapdial]\nThreshold=2\n", "42", 42},
        {"binary noise", Noise(65536), "dflt", -1},
        {"several megabytes", SeveralMegabytes(), "42", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIniText(c.bytes);

        char buffer[256 + 16];
        std::memset(buffer, '#', sizeof buffer);
        short count = GetPrivateProfileString("Heapdial", "Threshold", "dflt", buffer, 256, kIni);
        // A null expected marks the row with 100000 sevens, which the buffer of 256 cuts to 255.
        std::string expected = c.expected ? c.expected : std::string(255, '7');
        EXPECT_EQ(expected, std::string(buffer));
        EXPECT_EQ(static_cast<short>(expected.size()), count);
        EXPECT_EQ(std::string(16, '#'), std::string(buffer + 256, 16)) << "nothing past the buffer";
        EXPECT_EQ(static_cast<WORD>(c.number), GetPrivateProfileInt("Heapdial", "Threshold", -1, kIni));

        // A write adds its section after everything that was there.
        EXPECT_TRUE(WritePrivateProfileString("Fresh", "Key", "v", kIni));
        std::string after = IniText();
        // Only the front is compared, since a line end or a blank line may come between the old
        // bytes and the new section.
        EXPECT_EQ(0, after.compare(0, c.bytes.size(), c.bytes)) << "the old bytes are kept";
        EXPECT_EQ("v", String("Fresh", "Key"));
        // Read once more to show that the added section did not disturb the old text, for instance
        // by running on from a last line that had no newline.
        EXPECT_EQ(static_cast<WORD>(c.number), GetPrivateProfileInt("Heapdial", "Threshold", -1, kIni));
    }
}

// ---- Failures and a second writer ---------------------------------------------------

TEST_F(Profile, TwoProcessesWritingAtOnceKeepEveryKey) {
    const int kKeys = 60;
    // The pipe is a starting gate. Each child waits in read for one byte, and the parent writes
    // two once both exist, so their saves run side by side and not one after the other.
    int start[2];
    ASSERT_EQ(0, pipe(start));
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        pid_t pid = fork();
        if (pid == 0) {
            char go;
            // With its own copy of the writing end closed, a child sees the end of the pipe if the
            // parent stops early, and leaves with 2 instead of waiting for good.
            close(start[1]);
            if (read(start[0], &go, 1) != 1) _exit(2);
            int failures = 0;
            for (int k = 0; k < kKeys; ++k) {
                std::string key = "Writer" + std::to_string(writer) + " Key" + std::to_string(k);
                std::string value = std::to_string(writer * 1000 + k);
                failures += !WritePrivateProfileString("Heapdial", key.c_str(), value.c_str(), kIni);
                // Both processes also fight over this one key. If a save worked from text read
                // before the other's save, keys written in between would be lost, and the checks
                // below look for each of them.
                failures += !WritePrivateProfileString("Heapdial", "Last Writer", value.c_str(), kIni);
            }
            _exit(failures == 0 ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        writers.push_back(pid);
    }
    close(start[0]);
    ASSERT_EQ(2, write(start[1], "go", 2));
    close(start[1]);
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write succeeded";
    }

    for (int writer = 0; writer < 2; ++writer) {
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "Writer" + std::to_string(writer) + " Key" + std::to_string(k);
            EXPECT_EQ(std::to_string(writer * 1000 + k), String("Heapdial", key.c_str())) << key;
        }
    }
    std::string last = String("Heapdial", "Last Writer");
    // Whichever process saved last, its final value stands: 59 from the first or 1059 from the
    // second.
    EXPECT_TRUE(last == std::to_string(kKeys - 1) || last == std::to_string(1000 + kKeys - 1)) << last;

    std::string text = IniText();
    EXPECT_EQ(0u, text.find("[Heapdial]\n"));
    // The search starts at 1 to step over the bracket of the header found at 0.
    EXPECT_EQ(std::string::npos, text.find('[', 1)) << "one section";
    // One header, 2 * 60 keys and the shared Last Writer line make 122 lines.
    EXPECT_EQ(1 + 2 * kKeys + 1, std::count(text.begin(), text.end(), '\n')) << "one line per key";
}

// Tests run as root, whom permissions do not stop: a directory that cannot
// exist, because a regular file stands in its path, cannot be written.
TEST_F(Profile, AConfigDirectoryThatCannotExistFailsTheWrite) {
    const std::string blocker = root_ + "/blocker";
    WriteFile(blocker, "not a directory");
    const std::string config = blocker + "/config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    EXPECT_FALSE(WritePrivateProfileString("Heapdial", "Threshold", "20", kIni));
    EXPECT_EQ(10u, GetPrivateProfileInt("Heapdial", "Threshold", 10, kIni));
    EXPECT_EQ("dflt", String("Heapdial", "Threshold", "dflt"));
    // The same place given as a full path must fail like the bare name, so the failure does not
    // depend on the lookup.
    const std::string path = config + "/heapdial.ini";
    EXPECT_FALSE(WritePrivateProfileString("Heapdial", "Threshold", "20", path.c_str()));
    EXPECT_EQ("not a directory", ReadFile(blocker));
}

// A file may not grow past a few bytes in the child, so writing the new text
// fails after the temporary file is made: the old file must stay as it was.
TEST_F(Profile, AWriteThatFailsHalfwayLeavesTheOldFile) {
    const std::string original = "; keep me\n[Heapdial]\nThreshold=10\nBeep Enabled=1\nFlash Enabled=0\n";
    SetIniText(original);
    int result = InChild([] {
        // Going past the size limit raises SIGXFSZ, which ends a process by default. Ignored, it
        // lets the write fail with an error that the save can report.
        signal(SIGXFSZ, SIG_IGN);
        // The new text is 65 bytes long, so 16 let a write begin but not finish.
        struct rlimit limit = {16, 16};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        // The codes tell the outcomes apart: 0 for a save that failed as it should, 1 for one that
        // claimed success, and 2 above for a limit that could not be set.
        return WritePrivateProfileString("Heapdial", "Threshold", "20", kIni) ? 1 : 0;
    });
    EXPECT_EQ(0, result) << "the write reports failure";
    EXPECT_EQ(original, IniText());
    EXPECT_EQ((std::set<std::string>{kIni}), Listing(config_)) << "no temporary or lock file is left";
}

// A directory in the file's place cannot be replaced by a rename, even by root.
TEST_F(Profile, AFileThatCannotBeReplacedFailsTheWrite) {
    fs::create_directories(IniPath());
    WriteFile(IniPath() + "/inside", "untouched");

    EXPECT_FALSE(WritePrivateProfileString("Heapdial", "Threshold", "20", kIni));
    EXPECT_TRUE(fs::is_directory(IniPath()));
    EXPECT_EQ("untouched", ReadFile(IniPath() + "/inside"));
    EXPECT_EQ((std::set<std::string>{kIni}), Listing(config_));
    EXPECT_EQ(10u, GetPrivateProfileInt("Heapdial", "Threshold", 10, kIni));
}

// Each save that fails leaves the file and its folder as they were and says
// why on standard error, once for each file and reason. Tests run as root,
// whom permissions do not stop; a file without write bits still is
// read-only.
TEST_F(Profile, AFailedSaveChangesNothingAndSaysWhyOnce) {
    const std::string original = "; keep me\n[Heapdial]\nThreshold=10\n";
    // prepare and inChild are separate because limits set with setrlimit stay with a process: set
    // in the child, they end with it and do not hinder the later cases.
    struct Case {
        const char* name;
        std::function<void()> prepare;  // in the test
        std::function<void()> inChild;  // in the process that saves
        std::string kept;               // the file whose text must stay
        std::string reason;
    };
    const Case cases[] = {
        {"a read-only file", [&] { SetIniText(original); chmod(IniPath().c_str(), 0444); }, [] {}, IniPath(),
         "Permission denied"},
        {"no room for a byte", [&] { SetIniText(original); },
         [] {
             signal(SIGXFSZ, SIG_IGN);
             struct rlimit none = {0, 0};
             setrlimit(RLIMIT_FSIZE, &none);
         },
         IniPath(), "File too large"},
        {"the settings folder a file", [&] { WriteFile(config_, original); }, [] {}, config_, "Not a directory"},
        {"no descriptor left to open the file", [&] { SetIniText(original); },
         [] {
             // One more descriptor, for the folder.
             int next = dup(0);
             close(next);
             // dup took the lowest free number and close gave it back, so a limit of next + 1
             // leaves just that one to use. If next is 5, descriptors 0 to 5 are allowed: the
             // folder takes 5 and opening the file fails.
             struct rlimit few = {static_cast<rlim_t>(next + 1), static_cast<rlim_t>(next + 1)};
             setrlimit(RLIMIT_NOFILE, &few);
         },
         IniPath(), "Too many open files"},
        {"a folder in the file's place", [&] { fs::create_directories(IniPath()); }, [] {}, "", "Not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases leave config_ as a folder or as a plain file, so each starts with nothing
        // there.
        fs::remove_all(config_);
        c.prepare();
        // Taken after prepare, so it holds what the case itself put there. It stays empty where
        // config_ is a plain file, which has no listing.
        std::set<std::string> listing = fs::is_directory(config_) ? Listing(config_) : std::set<std::string>();
        // A pipe, not a file: a file could not grow under the size limit either.
        int errors[2];
        ASSERT_EQ(0, pipe(errors));
        int result = InChild([&] {
            if (dup2(errors[1], 2) != 2) return 2;
            c.inChild();
            // Both saves fail on the same file for the same reason. The text compared below holds
            // the message once, so a second one would show.
            bool first = WritePrivateProfileString("Heapdial", "Threshold", "20", kIni);
            bool second = WritePrivateProfileString("Heapdial", "Threshold", "30", kIni);
            return first || second ? 1 : 0;
        });
        // The child has ended, so once this copy is closed too no writer is left. If the child
        // said nothing, read then returns 0 at once; with the end still open it would wait for
        // ever.
        close(errors[1]);
        char said[512];
        ssize_t length = read(errors[0], said, sizeof said);
        close(errors[0]);
        EXPECT_EQ(0, result) << "both saves failed";
        // A read that fails returns -1, which max turns into an empty text, so the comparison
        // fails in the ordinary way.
        EXPECT_EQ("heapdial: cannot save " + IniPath() + ": " + c.reason + "\n",
                  std::string(said, static_cast<size_t>(std::max<ssize_t>(length, 0))));
        // Empty for the case where a folder stands in the file's place: there is no text to
        // compare, and the listing below does the checking.
        if (!c.kept.empty()) {
            EXPECT_EQ(original, ReadFile(c.kept));
        }
        if (fs::is_directory(config_)) {
            EXPECT_EQ(listing, Listing(config_)) << "nothing made, nothing left";
        }
    }
}

}  // namespace
