// KERNEL: version, global memory, strings and wsprintf.
#include "win16.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// ---- GetVersion -------------------------------------------------------------

TEST(GetVersion, ReportsWindows310) {
    // The low word keeps the major version in its low byte and the minor in its high byte, so 3.10
    // reads as 0x0A03. The high word is the other way round, with the DOS major version on top,
    // which is why a plain comparison with 0x0300 works there.
    DWORD version = GetVersion();
    EXPECT_EQ(3, LOBYTE(LOWORD(version)));
    EXPECT_EQ(10, HIBYTE(LOWORD(version)));
    EXPECT_GE(HIWORD(version), 0x0300) << "a DOS of 3.0 or later in the high word";
}

TEST(GetVersion, SeamFixesTheValue) {
    // The value set here replaces what GetVersion reports, so code that branches on the version
    // can be run under another one. A low word of 3 is major 3, minor 0.
    win16test::SetVersion(0x00000003L);
    EXPECT_EQ(0x00000003UL, GetVersion());
}

// ---- Global memory ------------------------------------------------------------

bool AllBytesAre(const BYTE* p, DWORD from, DWORD to, BYTE value) {
    // The range is half open: 0 to 64 and 64 to 4096 together cover a 4096-byte block without a
    // gap or an overlap. An empty range counts as a match.
    for (DWORD i = from; i < to; ++i) {
        if (p[i] != value) return false;
    }
    return true;
}

TEST(GlobalMemory, ZeroInitFillsTheBlockAndWhatAReAllocAdds) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64);
    ASSERT_TRUE(h);
    EXPECT_EQ(64UL, GlobalSize(h));
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(AllBytesAre(p, 0, 64, 0));
    // The old bytes must differ from zero before the block grows. Otherwise kept bytes and freshly
    // zeroed bytes would look alike, and the two range checks below could not tell a copy from a
    // wipe.
    std::memset(p, 0x5A, 64);
    GlobalUnlock(h);

    // The handle stays the same although the memory may move, so the caller keeps h and drops p.
    // Zeroing applies to bytes 64 to 4095, not to the old contents.
    EXPECT_EQ(h, GlobalReAlloc(h, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT));
    EXPECT_EQ(4096UL, GlobalSize(h));
    // The block was unlocked while it was resized, so the earlier address may be stale and has to
    // be fetched again.
    p = static_cast<BYTE*>(GlobalLock(h));
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(AllBytesAre(p, 0, 64, 0x5A)) << "the old contents survive the growth";
    EXPECT_TRUE(AllBytesAre(p, 64, 4096, 0)) << "the added part is zeroed";
    GlobalUnlock(h);
    // GlobalFree returns a null handle on success, hence the expectation of false.
    EXPECT_FALSE(GlobalFree(h));
}

TEST(GlobalMemory, WithoutZeroInitTheBytesAreNotZero) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 32);
    ASSERT_TRUE(h);
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    // One byte other than zero among the 32 is enough, so this needs an allocator that leaves
    // something nonzero in a block it was not asked to clear.
    EXPECT_FALSE(AllBytesAre(p, 0, 32, 0)) << "no caller may rely on zeroes it did not ask for";
    GlobalUnlock(h);
    GlobalFree(h);
}

// How the shared text helper uses a block: shrink it while locked and hand
// out the locked address, then find the block again from that address.
TEST(GlobalMemory, ShrinkingALockedBlockKeepsItsAddressAndText) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256);
    ASSERT_TRUE(h);
    LPSTR text = static_cast<LPSTR>(GlobalLock(h));
    ASSERT_NE(nullptr, text);
    lstrcpy(text, "Heapdial");

    // Nine bytes are the eight letters and the terminator. The block is locked and no move is
    // allowed, so it has to shrink in place; that is what lets the next lines go on reading
    // through text.
    EXPECT_EQ(h, GlobalReAlloc(h, 9, GMEM_NODISCARD));
    EXPECT_EQ(9UL, GlobalSize(h));
    EXPECT_STREQ("Heapdial", text);
    // GlobalHandle returns a DWORD with the handle in its low word, so the comparison takes just
    // that half.
    EXPECT_EQ(h, LOWORD(GlobalHandle(text)));

    // FALSE here means that the lock count has reached zero, not that the call failed. The free
    // that follows depends on it.
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalFree(h));
    EXPECT_EQ(0, win16test::GlobalBlocksAlive());
}

TEST(GlobalMemory, AnUnlockedMovableBlockMovesAndKeepsItsData) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100);
    LPSTR before = static_cast<LPSTR>(GlobalLock(h));
    lstrcpy(before, "kept across the move");
    GlobalUnlock(h);

    // Growing from 100 to 20000 bytes is meant to outrun whatever room the block had. From here on
    // the address in before must not be used; the text is read through a new lock.
    ASSERT_EQ(h, GlobalReAlloc(h, 20000, GMEM_MOVEABLE));
    LPSTR after = static_cast<LPSTR>(GlobalLock(h));
    EXPECT_STREQ("kept across the move", after);
    EXPECT_EQ(h, LOWORD(GlobalHandle(after)));
    GlobalUnlock(h);
    GlobalFree(h);
}

// A locked (or fixed) block's address is held by its owner, so it grows
// beyond its room only where the caller allows a move.
TEST(GlobalMemory, ALockedBlockGrowsOnlyWhenAllowedToMove) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    LPSTR text = static_cast<LPSTR>(GlobalLock(h));
    lstrcpy(text, "locked");

    // A refused growth returns null and leaves block, size and text as they were. A caller must
    // therefore not overwrite its handle with the result before checking it.
    EXPECT_FALSE(GlobalReAlloc(h, 64, 0));
    EXPECT_EQ(16UL, GlobalSize(h));
    EXPECT_STREQ("locked", text);

    // The same request succeeds with GMEM_MOVEABLE even though the block is still locked, and the
    // address in text stops being valid.
    ASSERT_EQ(h, GlobalReAlloc(h, 64, GMEM_MOVEABLE));
    EXPECT_EQ(64UL, GlobalSize(h));
    // This second lock is there to learn the new address. It adds to the one taken before the
    // move, so two unlocks follow before the block can be freed.
    LPSTR moved = static_cast<LPSTR>(GlobalLock(h));
    EXPECT_STREQ("locked", moved);
    EXPECT_EQ(h, LOWORD(GlobalHandle(moved)));
    EXPECT_EQ(0UL, GlobalHandle(text)) << "the old address no longer names the block";
    GlobalUnlock(h);
    GlobalUnlock(h);
    GlobalFree(h);
}

// GMEM_MODIFY makes a fixed block movable with GMEM_MOVEABLE, and a movable
// one discardable with GMEM_DISCARDABLE: nothing makes a movable block fixed.
// Unlocked, only a movable block grows beyond its room without GMEM_MOVEABLE.
TEST(GlobalMemory, ModifyingFlagsMakesABlockMovableNeverFixed) {
    // The field movable says what a later growth without flags should do; it is the outward sign
    // of the block's kind, which the test does not read directly.
    struct Case {
        const char* name;
        UINT alloc, modify;
        bool movable;
    } cases[] = {
        {"fixed made movable", GMEM_FIXED, GMEM_MODIFY | GMEM_MOVEABLE, true},
        {"movable made discardable", GMEM_MOVEABLE, GMEM_MODIFY | GMEM_DISCARDABLE, true},
        {"fixed with discardable", GMEM_FIXED, GMEM_MODIFY | GMEM_DISCARDABLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HGLOBAL h = GlobalAlloc(c.alloc, 16);
        ASSERT_NE(h, 0);
        // With GMEM_MODIFY the call changes attributes and the size argument is ignored, so
        // passing 0 does not shrink or discard the 16 bytes.
        EXPECT_EQ(h, GlobalReAlloc(h, 0, c.modify));
        EXPECT_EQ(16UL, GlobalSize(h)) << "the size is left as it was";
        // This growth is the probe: a movable block returns its handle and becomes 64 bytes, a
        // fixed one returns null and stays at 16. The size has to be read after it, not before.
        EXPECT_EQ(GlobalReAlloc(h, 64, 0), c.movable ? h : HGLOBAL());
        EXPECT_EQ(GlobalSize(h), c.movable ? 64UL : 16UL);
        GlobalFree(h);
    }
}

TEST(GlobalMemory, GlobalHandleFindsFixedAndMovableBlocksFromAnyAddressInThem) {
    // GPTR and GHND are the fixed and movable kinds with zeroing added, so both kinds are tried
    // with and without it.
    const UINT kinds[] = {GMEM_FIXED, GMEM_MOVEABLE, GPTR, GHND};
    for (UINT kind : kinds) {
        SCOPED_TRACE(kind);
        HGLOBAL h = GlobalAlloc(kind, 48);
        ASSERT_TRUE(h);
        BYTE* p = static_cast<BYTE*>(GlobalLock(h));
        EXPECT_EQ(h, LOWORD(GlobalHandle(p)));
        // In a block of 48 bytes the last valid offset is 47, so this and the next line pin both
        // sides of the upper edge.
        EXPECT_EQ(h, LOWORD(GlobalHandle(p + 47)));
        EXPECT_EQ(0UL, GlobalHandle(p + 48)) << "one past the end is outside the block";
        GlobalUnlock(h);
        GlobalFree(h);
        // The pointer is passed as a plain address and not read through, which is what makes it
        // usable after the free.
        EXPECT_EQ(0UL, GlobalHandle(p)) << "a freed block's address names nothing";
    }
    int local = 0;
    EXPECT_EQ(0UL, GlobalHandle(&local));
    EXPECT_EQ(0UL, GlobalHandle(NULL));
}

TEST(GlobalMemory, LockCountHoldsOffGlobalFree) {
    HGLOBAL h = GlobalAlloc(GHND, 10);
    // Two locks give the same address and a count of two. The unlocks below take it to one (TRUE,
    // still locked), then to zero (FALSE).
    void* first = GlobalLock(h);
    EXPECT_EQ(first, GlobalLock(h));

    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    EXPECT_EQ(h, GlobalFree(h)) << "a locked block is not freed";
    EXPECT_EQ(10UL, GlobalSize(h));

    EXPECT_FALSE(GlobalUnlock(h));
    // Were the count to wrap below zero here, the block could look locked again and the free on
    // the next line would be refused.
    EXPECT_FALSE(GlobalUnlock(h)) << "unlocking an unlocked block stays at zero";
    EXPECT_EQ(HGLOBAL(), GlobalFree(h));
    EXPECT_EQ(0, win16test::GlobalBlocksAlive());
}

TEST(GlobalMemory, UnknownAndFreedHandlesFailCleanly) {
    HGLOBAL freed = GlobalAlloc(GHND, 8);
    GlobalFree(freed);
    // Three ways to be invalid: null, a handle that was valid until just now, and a value this
    // test did not get from GlobalAlloc. Nothing is allocated after the free, so the freed handle
    // cannot have been given out again.
    const HGLOBAL handles[] = {HGLOBAL(), freed, HGLOBAL((WORD)0x7777)};
    for (HGLOBAL h : handles) {
        SCOPED_TRACE(static_cast<WORD>(h));
        EXPECT_EQ(nullptr, GlobalLock(h));
        EXPECT_FALSE(GlobalUnlock(h));
        EXPECT_EQ(0UL, GlobalSize(h));
        EXPECT_FALSE(GlobalReAlloc(h, 16, GMEM_MOVEABLE));
        EXPECT_EQ(h, GlobalFree(h)) << "failure returns the handle";
    }
}

TEST(GlobalMemory, ImpossibleSizesFail) {
    EXPECT_FALSE(GlobalAlloc(GHND, 0));
    EXPECT_FALSE(GlobalAlloc(GHND, 0x7FFFFFFFL));
    HGLOBAL h = GlobalAlloc(GHND, 8);
    // As with any failed resize, the original block has to survive with its old size, and the
    // caller still has to free it.
    EXPECT_FALSE(GlobalReAlloc(h, 0x7FFFFFFFL, GMEM_MOVEABLE));
    EXPECT_EQ(8UL, GlobalSize(h));
    GlobalFree(h);
}

// ---- Strings ----------------------------------------------------------------

int Sign(short n) {
    // The comparison functions promise a sign, not a particular number. A result of 5 becomes 1 -
    // 0 = 1, and -5 becomes 0 - 1 = -1.
    return (n > 0) - (n < 0);
}

TEST(Strings, LstrcmpiComparesTheWholeTextWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // "B" against "a" is the telling row: by byte value 66 comes before 97, but without case b
    // follows a, so the answer is 1. The last row needs case folding beyond ASCII, for one
    // accented letter held in a single byte on each side.
    const Case cases[] = {
        {"heapdial", "HEAPDIAL", 0},   {"GDI", "gdi", 0},          {"User", "uSER", 0},
        {"", "", 0},                   {"abc", "abd", -1},         {"B", "a", 1},
        {"User", "Users", -1},         {"Users", "User", 1},       {"", "a", -1},
        {"GDI ", "GDI", 1},            {" GDI", "GDI", -1},        {"\xC4pfel", "\xE4PFEL", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sign, Sign(lstrcmpi(c.a, c.b))) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
    EXPECT_NE(0, lstrcmp("GDI", "gdi")) << "lstrcmp minds the case";
    EXPECT_EQ(0, lstrcmp("GDI", "GDI"));
}

TEST(Strings, CopyAppendAndLength) {
    char buffer[32] = "";
    // Both functions return their destination, which is what allows calls to be nested.
    EXPECT_EQ(buffer, lstrcpy(buffer, "Heap"));
    EXPECT_EQ(buffer, lstrcat(buffer, "dial"));
    EXPECT_STREQ("Heapdial", buffer);
    EXPECT_EQ(8, lstrlen(buffer));
    EXPECT_EQ(0, lstrlen(""));
    EXPECT_EQ(0, lstrlen(NULL));
}

// ---- wsprintf -----------------------------------------------------------------

TEST(Wsprintf, FormatsWithWin16Widths) {
    // Each value is passed as a 32-bit LONG, whatever the format says, so the table shows how much
    // of it a field uses. Without l a number is cut to 16 bits: 65536 is 0x10000 and prints 0,
    // 0xFFFF prints -1 as %d and 65535 as %u. With l the full 32 bits count. A width is a minimum,
    // so 0x01000000 under %06lX still prints seven digits.
    struct Case {
        const char* format;
        LONG value;
        const char* expected;
    };
    const Case cases[] = {
        {"%u%%", 50, "50%"},
        {"%u%%", 100, "100%"},
        {"%d", 10, "10"},
        {"%d", -5, "-5"},
        {"%d", 65536, "0"},
        {"%d", 0xFFFF, "-1"},
        {"%d", 32768, "-32768"},
        {"%i", -32768, "-32768"},
        {"%u", 0xFFFF, "65535"},
        {"%u", -1, "65535"},
        {"%u", 65537, "1"},
        {"%x", 0x12AB, "12ab"},
        {"%X", 0x12AB, "12AB"},
        {"%x", 0x12345, "2345"},
        {"%06lX", 0x000000FF, "0000FF"},
        {"%06lX", 0x00000A0B, "000A0B"},
        {"%06lX", 0x00FF0000, "FF0000"},
        {"%06lX", 0x01000000, "1000000"},
        {"%06lX", 0, "000000"},
        {"%lX", static_cast<LONG>(0xFFFFFFFFUL), "FFFFFFFF"},
        {"%lx", 0x00ABCDEF, "abcdef"},
        {"%ld", 100000, "100000"},
        {"%ld", -100000, "-100000"},
        {"%lu", static_cast<LONG>(0xFFFFFFFFUL), "4294967295"},
        {"%5d|", 42, "   42|"},
        {"%9d|", 42, "       42|"},
        {"%.9ld", 7, "000000007"},
        {"%10u|", 42, "        42|"},
        {"%-5d|", 42, "42   |"},
        {"%05d", -42, "-0042"},
        {"%-05d|", 7, "7    |"},
        {"%.3d", 7, "007"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%c", 'A', "A"},
        {"%c", 0x100 + 'A', "A"},
        {"[%3c]", 'z', "[  z]"},
        {"%%d", 1, "%d"},
        {"no fields", 1, "no fields"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        // The filler shows up a missing terminator: the string would run on into the # signs and
        // fail the comparison.
        std::memset(buffer, '#', sizeof buffer);
        // The returned length leaves out the terminator, so it has to match strlen of the expected
        // text.
        short length = wsprintf(buffer, c.format, c.value);
        EXPECT_STREQ(c.expected, buffer) << c.format << " with " << c.value;
        EXPECT_EQ(static_cast<short>(std::strlen(c.expected)), length) << c.format;
    }
}

TEST(Wsprintf, FormatsStrings) {
    struct Case {
        const char* format;
        const char* text;
        const char* expected;
    };
    // For strings a width pads, on the left unless a minus sign is given, while a precision cuts:
    // %.3s takes three letters of the text.
    const Case cases[] = {
        {"%s", "Heapdial", "Heapdial"},
        {"[%s]", "", "[]"},
        {"[%8s]", "GDI", "[     GDI]"},
        {"[%-8s]", "GDI", "[GDI     ]"},
        {"[%.3s]", "Heapdial", "[Hea]"},
        {"%s%%", "50", "50%"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_EQ(static_cast<short>(std::strlen(c.expected)), wsprintf(buffer, c.format, c.text));
        EXPECT_STREQ(c.expected, buffer) << c.format;
    }
    char buffer[64];
    // Strings, a 16-bit field and a 32-bit field are mixed on purpose. A field that took the wrong
    // amount from the argument list would spoil the ones after it.
    wsprintf(buffer, "%s=%d, %s=%06lX", "Threshold", 10, "User Color", static_cast<COLORREF>(0x00FF0000));
    EXPECT_STREQ("Threshold=10, User Color=FF0000", buffer);
}

TEST(Wsprintf, StopsAt1024BytesWithTheTerminator) {
    std::string longText(3000, 'x');
    // The buffer is far larger than the limit, so a write past 1024 bytes would land in memory the
    // test owns and show as a changed #.
    char buffer[4096];
    std::memset(buffer, '#', sizeof buffer);
    // The limit counts the terminator: 1023 characters fit, index 1023 holds the null, and "tail"
    // finds no room after 3000 letters.
    EXPECT_EQ(1023, wsprintf(buffer, "%s%s", longText.c_str(), "tail"));
    EXPECT_EQ(std::string(1023, 'x'), std::string(buffer));
    EXPECT_EQ('#', buffer[1024]) << "nothing is written past the limit";
}

}  // namespace
