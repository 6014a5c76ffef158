// The settings file and the resource texts its names come from.
#include "support/default_settings.h"
#include "core/monitor_state.h"
#include "core/resource_text.h"
#include "core/settings.h"
#include "gauge_window.h"
#include "platform/kernel/module.h"
#include "platform/testing.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Each test gets a config directory of its own, not yet made.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("XDG_CONFIG_HOME");
        // Without a base directory from the environment the test stops here, before any settings
        // are loaded or saved.
        ASSERT_NE(nullptr, base);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, as in OnlyValuesInRangeAreTaken/3, which
        // would otherwise add a directory level.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::string(base) + "/" + name + "-" + std::to_string(getpid());
        // Must come before the first load or save of the test, so that the settings file is looked
        // for in this directory.
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        MonitorState.hInstance = win16::ModuleInstance();
    }

    std::string FilePath() const { return dir + "/heapdial.ini"; }

    void WriteFile(const std::string& text) const
    {
        // SetUp only picks the name of the directory, so it has to be made before the stream can
        // create a file in it.
        std::filesystem::create_directories(dir);
        std::ofstream(FilePath()) << text;
    }

    // Returns an empty string when the file does not exist, so a save that wrote nothing shows as
    // a failed comparison.
    std::string ReadFile() const
    {
        std::ifstream in(FilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
};

TEST_F(Settings, DefaultsSavedIntoAnEmptyDirectoryGiveTheDefaultFile)
{
    // No file exists yet, so loading leaves the defaults, and saving has to create the directory
    // as well as the file. NULL stands for no window, which the tests that look only at the record
    // or the file pass.
    LoadSettings(NULL);
    SaveSettings();
    EXPECT_EQ(kDefaultSettings, ReadFile());
}

TEST_F(Settings, LoadingResetsTheRecordToItsDefaults)
{
    // These values differ from the defaults, so a field the load left alone fails its check below.
    MonitorState.threshold = 50;
    MonitorState.beepEnabled = 0;
    MonitorState.flashEnabled = 1;
    MonitorState.settingsChanged = 1;
    MonitorState.heap = HEAP_USER;
    MonitorState.heapColors[HEAP_GDI] = 0x123456;
    LoadSettings(NULL);
    EXPECT_EQ(10, MonitorState.threshold);
    EXPECT_EQ(1, MonitorState.beepEnabled);
    EXPECT_EQ(0, MonitorState.flashEnabled);
    EXPECT_EQ(0, MonitorState.settingsChanged);
    EXPECT_EQ(0, MonitorState.alwaysOnTop);
    EXPECT_EQ(HEAP_SYSTEM, MonitorState.heap);
    // A COLORREF keeps red in its low byte, so the defaults are red for system, green for GDI and
    // blue for user.
    EXPECT_EQ(0x000000FFu, MonitorState.heapColors[HEAP_SYSTEM]);
    EXPECT_EQ(0x0000FF00u, MonitorState.heapColors[HEAP_GDI]);
    EXPECT_EQ(0x00FF0000u, MonitorState.heapColors[HEAP_USER]);
}

struct StoredCase {
    const char* lines;
    short threshold;
    WORD beep, flash, alwaysOnTop;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    // Line breaks become semicolons, so a case prints on one line, as in Beep Enabled=0;Flash
    // Enabled=1;.
    for (const char* p = c.lines; *p; p++) *os << (*p == '\n' ? ';' : *p);
}

class SettingsStored : public Settings, public ::testing::WithParamInterface<StoredCase> {};

// A value out of range is ignored, not moved to the nearest limit: a threshold of 100 gives the
// default 10, not 99. Flags accept 0 and 1, so a beep of 2 leaves 1 and a flash of -1 leaves 0.
TEST_P(SettingsStored, OnlyValuesInRangeAreTaken)
{
    WriteFile(std::string("[Heapdial]\n") + GetParam().lines);
    LoadSettings(NULL);
    EXPECT_EQ(GetParam().threshold, MonitorState.threshold);
    EXPECT_EQ(GetParam().beep, MonitorState.beepEnabled);
    EXPECT_EQ(GetParam().flash, MonitorState.flashEnabled);
    EXPECT_EQ(GetParam().alwaysOnTop, MonitorState.alwaysOnTop);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsStored,
    ::testing::Values(StoredCase{"Threshold=0\n", 10, 1, 0, 0}, StoredCase{"Threshold=100\n", 10, 1, 0, 0},
                      StoredCase{"Threshold=-5\n", 10, 1, 0, 0}, StoredCase{"Threshold=1\n", 1, 1, 0, 0},
                      StoredCase{"Threshold=99\n", 99, 1, 0, 0}, StoredCase{"Beep Enabled=2\n", 10, 1, 0, 0},
                      StoredCase{"Beep Enabled=0\nFlash Enabled=1\n", 10, 0, 1, 0},
                      StoredCase{"Flash Enabled=-1\nAlways On Top=2\n", 10, 1, 0, 0}));

struct HexCase {
    const char* text;
    short result;
    COLORREF value;  // what the output holds afterwards; it starts as 0xDEADBEEF
    const char* name = nullptr;  // for a text that is not plain ASCII: the test list is text
};

void PrintTo(const HexCase& c, std::ostream* os) {
    if (c.name) *os << c.name;
    else *os << '"' << c.text << '"';
}

class HexColor : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColor, OneToEightHexDigitsOrNothingChanges)
{
    // A start value that no successful case produces shows whether a refused text left the output
    // untouched.
    COLORREF value = 0xDEADBEEF;
    // The result is 0 for a text that was taken and 1 for one that was refused.
    EXPECT_EQ(GetParam().result, ParseHexColor(GetParam().text, &value));
    EXPECT_EQ(GetParam().value, value);
}

// The limit is on digits, not on the value: nine zeros are refused although they would fit, and so
// are a 0x prefix and a trailing blank. The literal "\xC1" "1" is in two parts because the escape
// would otherwise take the 1 as another hex digit.
INSTANTIATE_TEST_SUITE_P(Texts, HexColor,
                         ::testing::Values(HexCase{"ff", 0, 0x000000FF}, HexCase{"0000FF", 0, 0x000000FF},
                                           HexCase{"aBcDeF", 0, 0x00ABCDEF}, HexCase{"01000000", 0, 0x01000000},
                                           HexCase{"FFFFFFFF", 0, 0xFFFFFFFF}, HexCase{"12G", 1, 0xDEADBEEF},
                                           HexCase{"G", 1, 0xDEADBEEF}, HexCase{"0x12", 1, 0xDEADBEEF},
                                           HexCase{"123456789", 1, 0xDEADBEEF}, HexCase{"000000000", 1, 0xDEADBEEF},
                                           HexCase{"12 ", 1, 0xDEADBEEF}, HexCase{"\xC1" "1", 1, 0xDEADBEEF, "Windows-1252 letter"},
                                           HexCase{"", 1, 0xDEADBEEF}));

TEST_F(Settings, StoredColoursAreTakenOnlyWhenTheyParse)
{
    // The first two do not parse and must leave red and green. The third must replace the default
    // blue, and ff is read as 0x000000FF.
    WriteFile("[Heapdial]\nSystem Color=12G\nGDI Color=\nUser Color=ff\n");
    LoadSettings(NULL);
    EXPECT_EQ(0x000000FFu, MonitorState.heapColors[HEAP_SYSTEM]);
    EXPECT_EQ(0x0000FF00u, MonitorState.heapColors[HEAP_GDI]);
    EXPECT_EQ(0x000000FFu, MonitorState.heapColors[HEAP_USER]);
}

TEST_F(Settings, ColoursAreWrittenWithAtLeastSixDigits)
{
    LoadSettings(NULL);
    MonitorState.heapColors[HEAP_SYSTEM] = 0x000000FF;
    MonitorState.heapColors[HEAP_GDI] = 0x00000A0B;
    // Seven hex digits: six is the least that is written, and a longer value must not be cut.
    MonitorState.heapColors[HEAP_USER] = 0x01000000;
    MonitorState.threshold = 7;
    SaveSettings();
    std::string text = ReadFile();
    EXPECT_NE(std::string::npos, text.find("System Color=0000FF\nGDI Color=000A0B\nUser Color=1000000\n")) << text;
    EXPECT_NE(std::string::npos, text.find("Threshold=7\n")) << text;

    // Loading first resets the record, as an earlier test checks, so the values below can only
    // come from the file.
    LoadSettings(NULL);
    EXPECT_EQ(0x00000A0Bu, MonitorState.heapColors[HEAP_GDI]);
    EXPECT_EQ(0x01000000u, MonitorState.heapColors[HEAP_USER]);
    EXPECT_EQ(7, MonitorState.threshold);
}

TEST_F(Settings, SavingKeepsOtherEntriesAndLeavesChangedSet)
{
    WriteFile("; mine\n[Other]\nKeep=yes\n[Heapdial]\nExtra=1\nThreshold=20\n");
    LoadSettings(NULL);
    // Set after the load, which clears it.
    MonitorState.settingsChanged = 1;
    SaveSettings();
    std::string text = ReadFile();
    // Checked as one piece of text, so the comment, the foreign section and their order must all
    // survive the rewrite.
    EXPECT_NE(std::string::npos, text.find("; mine\n[Other]\nKeep=yes\n")) << text;
    EXPECT_NE(std::string::npos, text.find("Extra=1\n")) << text;
    EXPECT_NE(std::string::npos, text.find("Threshold=20\n")) << text;
    // Saving does not clear the flag, so code that relies on it after a save has to reset it
    // itself.
    EXPECT_EQ(1, MonitorState.settingsChanged);
}

TEST_F(Settings, StoredAlwaysOnTopChecksTheItemAndMakesTheHiddenWindowTopmost)
{
    WriteFile("[Heapdial]\nAlways On Top=1\n");
    HWND hwnd = CreateGaugeWindow(200, 200, FALSE);
    HMENU system = GetSystemMenu(hwnd, FALSE);
    AppendMenu(system, MF_SEPARATOR, 0, NULL);
    // The item must be in the system menu before LoadSettings runs, because the load is what puts
    // the check mark on it.
    AppendMenu(system, MF_STRING, IDM_ALWAYSONTOP, "Always on &Top");

    LoadSettings(hwnd);
    EXPECT_EQ(1, MonitorState.alwaysOnTop);
    // Applying a stored value does not count as a change by the user, so it asks for no save.
    EXPECT_EQ(0, MonitorState.settingsChanged);
    EXPECT_EQ(MF_CHECKED, GetMenuState(system, IDM_ALWAYSONTOP, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(win16test::IsTopmost(hwnd));
    // Going topmost must not show a window that was created hidden.
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(Settings, EveryLoadedNameIsFreedAgain)
{
    WriteFile("[Heapdial]\nThreshold=30\nUser Color=123\n");
    // The counts are compared before and after, not with zero, since other blocks may be in use
    // already.
    int blocks = win16test::GlobalBlocksAlive();
    LoadSettings(NULL);
    SaveSettings();
    EXPECT_EQ(blocks, win16test::GlobalBlocksAlive());
    // Shows that the file was really read, so the names had been loaded and the equal counts mean
    // something.
    EXPECT_EQ(30, MonitorState.threshold);
}

TEST_F(Settings, ResourceTextIsTheStringInABlockOfItsLength)
{
    int blocks = win16test::GlobalBlocksAlive();
    LPSTR text = LoadResourceText(IDS_KEY_THRESHOLD);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("Threshold", text);
    // Nine letters and the terminating zero make 10 bytes. GlobalHandle returns the handle in the
    // low word and the selector in the high word, so the high word is dropped.
    EXPECT_EQ(10u, GlobalSize((HGLOBAL)LOWORD(GlobalHandle(text))));
    EXPECT_EQ(blocks + 1, win16test::GlobalBlocksAlive());
    // The caller owns the block and has to give it back through this call.
    FreeResourceText(text);
    EXPECT_EQ(blocks, win16test::GlobalBlocksAlive());

    // A string the table does not hold gives nothing and keeps nothing.
    EXPECT_EQ(nullptr, LoadResourceText(999));
    EXPECT_EQ(blocks, win16test::GlobalBlocksAlive());
    // Null is accepted, so a caller can pass on the result of a failed load without testing it.
    FreeResourceText(nullptr);
}

}  // namespace
