// The scale factor the backend chooses from HEAPDIAL_SCALE, the server's
// resources (the string xrdb leaves in RESOURCE_MANAGER) and the screen.
#include "x11/backend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScaleCase {
    const char* variable;   // HEAPDIAL_SCALE; null when unset
    const char* resources;  // null when the server has none
    int factor;
    bool complaint;         // the variable is said to be ignored
    int screenWidth = 7680, screenHeight = 4320;  // X pixels: room for every factor
};

const ScaleCase kCases[] = {
    {nullptr, nullptr, 1, false},
    {nullptr, "", 1, false},
    {nullptr, "Xcursor.size:\t24\n", 1, false},
    {nullptr, "Xft.dpi:\t96\n", 1, false},
    {nullptr, "Xft.dpi:\t144\n", 1, false},
    {nullptr, "Xft.dpi:\t191.9\n", 1, false},
    {nullptr, "Xft.dpi:\t192\n", 2, false},
    {nullptr, "Xft.dpi: 200", 2, false},
    {nullptr, "Xcursor.size:\t48\nXft.antialias:\t1\nXft.dpi:\t288\n", 3, false},
    {nullptr, "Xft.Dpi:\t192\n", 2, false},
    {nullptr, "Xft.dpi:\t864\n", 8, false},
    {nullptr, "Xft.dpi:\t96000\n", 8, false},
    {nullptr, "Xft.dpi:\t-192\n", 1, false},
    {nullptr, "Xft.dpi:\tlarge\n", 1, false},
    {nullptr, "Xft.dpi:\t192dpi\n", 1, false},
    {nullptr, "Xft.dpi:\tnan\n", 1, false},
    {"2", nullptr, 2, false},
    {"8", nullptr, 8, false},
    {"1", "Xft.dpi:\t192\n", 1, false},
    {"3", "Xft.dpi:\t192\n", 3, false},
    {"", "Xft.dpi:\t192\n", 2, false},
    {"abc", "Xft.dpi:\t192\n", 2, true},
    {"abc", nullptr, 1, true},
    {"0", "Xft.dpi:\t288\n", 3, true},
    {"9", nullptr, 1, true},
    {"-2", nullptr, 1, true},
    {"2.5", nullptr, 1, true},
    {"2x", nullptr, 1, true},
    {" 2", nullptr, 1, true},
    // Xft.dpi never leaves less than 640 x 480; the variable still wins.
    {nullptr, "Xft.dpi:\t288\n", 1, false, 1024, 768},
    {nullptr, "Xft.dpi:\t192\n", 2, false, 2560, 1600},
    {nullptr, "Xft.dpi:\t192\n", 2, false, 1280, 960},
    {nullptr, "Xft.dpi:\t192\n", 1, false, 1279, 960},
    {nullptr, "Xft.dpi:\t192\n", 1, false, 1280, 959},
    {nullptr, "Xft.dpi:\t864\n", 4, false, 3840, 2160},
    {"3", "Xft.dpi:\t288\n", 3, false, 1024, 768},
};

TEST(Scale, TheVariableWinsWhenItIsAWholeFactorElseXftDpiDecidesWithinTheScreen) {
    for (const ScaleCase& c : kCases) {
        std::string complaint;
        int factor = backend::ChooseScale(c.variable, c.resources, c.screenWidth, c.screenHeight, &complaint);
        std::string which = std::string("HEAPDIAL_SCALE=") + (c.variable ? c.variable : "(unset)") +
                            " resources=" + (c.resources ? c.resources : "(none)") + " screen " +
                            std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight);
        EXPECT_EQ(factor, c.factor) << which;
        EXPECT_EQ(!complaint.empty(), c.complaint) << which << ": " << complaint;
        if (c.complaint) {
            EXPECT_NE(complaint.find(c.variable), std::string::npos) << complaint;
        }
    }
}

}  // namespace
