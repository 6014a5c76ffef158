// The program started as the loader starts it, on a settings directory of
// the test's own, under the manual clock and fixed figures.
#ifndef HEAPDIAL_TESTS_SHELL_PROGRAM_H
#define HEAPDIAL_TESTS_SHELL_PROGRAM_H

#include "support/default_settings.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <string>

class Program : public ::testing::Test {
protected:
    void SetUp() override;

    // InitApplication with this command line; the main window, or NULL.
    HWND Start(const std::string& commandLine = "");
    // The main window once Start has run.
    HWND Main() const { return hwnd; }

    std::string SettingsPath() const { return dir + "/heapdial.ini"; }
    bool SettingsExist() const;
    void WriteSettings(const std::string& text) const;
    std::string ReadSettings() const;

    void WaitUntilManaged() const;
    std::string Title() const;
    // The check marks of the three heap items of the menu, as "xx-" style text.
    std::string HeapChecks(HMENU menu) const;

    std::string dir;
    std::string commandLine;  // kept alive for the program, as the loader's is
    HWND hwnd = NULL;
};


#endif
