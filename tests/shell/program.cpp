/*
 * Gives a test its own configuration path, then runs the real start-up code inside the test
 * process. SetUp points XDG_CONFIG_HOME at dir without creating it; settings that start-up should
 * find are written between SetUp and Start. Start stores the window handle that Main, Title and
 * WaitUntilManaged rely on, so they come after it.
 */
#include "program.h"

#include "core/monitor_state.h"
#include "platform/kernel/module.h"
#include "platform/testing.h"
#include "res/resource.h"
#include "shell/winmain.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

void Program::SetUp()
{
    const char* base = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(nullptr, base);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test has a name like EndsWithOne/Enter; the slash would add a directory
    // level, so it becomes EndsWithOne_Enter.
    for (char& c : name)
        if (c == '/') c = '_';
    dir = std::string(base) + "/shell-" + name + "-" + std::to_string(getpid());
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    win16test::UseManualClock();
    win16test::SetFreeResources(80, 70, 60);
}

HWND Program::Start(const std::string& line)
{
    commandLine = line;
    if (InitApplication(win16::ModuleInstance(), NULL, &commandLine[0], SW_SHOWNORMAL) != 0)
        return NULL;
    // The main window is taken to be the frontmost one, so a test must not have put another window
    // above it.
    std::vector<HWND> windows = win16test::ZOrder();
    hwnd = windows.empty() ? HWND() : windows.front();
    WaitUntilManaged();
    return hwnd;
}

// The window manager takes the new window over in its own time, and moves
// it on the way; tests begin once it has, so no move lands in their middle.
void Program::WaitUntilManaged() const
{
    std::string command = "xprop -id " + std::to_string(win16test::NativeWindowId(hwnd)) + " WM_STATE 2>/dev/null";
    // At most 100 rounds of 20 ms, about two seconds plus the time xprop takes; after that the
    // test goes on regardless.
    for (int i = 0; i < 100; i++) {
        std::string out;
        if (FILE* p = popen(command.c_str(), "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, p))
                out += buf;
            pclose(p);
        }
        win16test::PumpUntilIdle();
        if (out.find("Normal") != std::string::npos)
            break;
        usleep(20000);
    }
    for (int i = 0; i < 5; i++) {
        usleep(20000);
        win16test::PumpUntilIdle();
    }
}

bool Program::SettingsExist() const { return std::filesystem::exists(SettingsPath()); }

void Program::WriteSettings(const std::string& text) const
{
    std::filesystem::create_directories(dir);
    std::ofstream(SettingsPath()) << text;
}

std::string Program::ReadSettings() const
{
    std::ifstream in(SettingsPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Program::Title() const
{
    char text[256];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

std::string Program::HeapChecks(HMENU menu) const
{
    std::string marks;
    // Relies on the three heap ids being consecutive; with User checked the result is "--x".
    for (UINT id = IDM_SYSTEMHEAP; id <= IDM_USERHEAP; id++)
        marks += (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) ? 'x' : '-';
    return marks;
}
