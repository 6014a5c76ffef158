// The count of live handles per table follows what is made and destroyed.
#include "win16.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Makes a menu, a brush and a global block, expects each one's table to grow by one, then frees
// them and expects the whole map to be as before; a table missing from the map counts as zero.
size_t Alive(const char* table) {
    std::map<std::string, size_t> counts = win16test::HandlesAlive();
    auto it = counts.find(table);
    return it == counts.end() ? 0 : it->second;
}

TEST(HandlesAlive, CountsEachTableOnItsOwn) {
    // Handles already alive are part of this baseline, so they do not upset the comparison.
    const std::map<std::string, size_t> before = win16test::HandlesAlive();
    const size_t menus = Alive("menus"), brushes = Alive("GDI objects"), blocks = Alive("global blocks");
    HMENU menu = CreateMenu();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_EQ(menus + 1, Alive("menus"));
    EXPECT_EQ(brushes + 1, Alive("GDI objects"));
    EXPECT_EQ(blocks + 1, Alive("global blocks"));
    DestroyMenu(menu);
    DeleteObject(brush);
    GlobalFree(block);
    EXPECT_EQ(before, win16test::HandlesAlive());
}

}  // namespace
