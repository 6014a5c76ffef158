// The compiled resource script read back through the platform: every string,
// both dialog templates control by control, the version block, and the raw
// resource functions.
#include "win16.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include "res/resource.h"
#include "support/resource_script.h"
#include "testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

using win16::ModuleInstance;

// The expected length is not stored: the test takes it from text with strlen, so a row cannot hold
// a string with a NUL inside it.
struct StringCase {
    UINT id;
    const char* text;
};

// Texts are matched byte for byte, so the blanks around the dash in " - ", the doubled space after
// "available." and the & that marks a mnemonic must all survive loading.
const StringCase kStrings[] = {
    {IDS_CLASSNAME, "Heapdial"},
    {IDS_APPTITLE, "Heapdial"},
    {IDS_ALWAYSONTOP, "Always on &Top"},
    {IDS_NEEDWIN31, "Sorry, Heapdial requires Windows 3.1 or greater in order to run."},
    {IDS_NOTIMER, "No timers are available.  Close other applications and try again."},
    {IDS_BADCMDLINE, "Invalid command line, using defaults."},
    {IDS_TITLESEP, " - "},
    {IDS_SYSTEM, "System"},
    {IDS_GDI, "GDI"},
    {IDS_USER, "User"},
    {IDS_INIFILE, "heapdial.ini"},
    {IDS_KEY_ONTOP, "Always On Top"},
    {IDS_KEY_THRESHOLD, "Threshold"},
    {IDS_KEY_BEEP, "Beep Enabled"},
    {IDS_KEY_FLASH, "Flash Enabled"},
    {IDS_KEY_SYSCOLOR, "System Color"},
    {IDS_KEY_GDICOLOR, "GDI Color"},
    {IDS_KEY_USERCOLOR, "User Color"},
};

TEST(StringTable, EveryStringReadsBackWhole) {
    for (const StringCase& c : kStrings) {
        char buffer[256];
        // The fill makes a missing terminator show. Without it, zero bytes already in the buffer
        // could stand in for the one LoadString has to write.
        std::memset(buffer, 'x', sizeof buffer);
        short length = LoadString(ModuleInstance(), c.id, buffer, sizeof buffer);
        // The count leaves out the terminator, so "GDI" gives 3. The buffer is far longer than the
        // longest text, so nothing is cut here.
        EXPECT_EQ(length, static_cast<short>(std::strlen(c.text))) << "string " << c.id;
        EXPECT_STREQ(buffer, c.text) << "string " << c.id;
    }
}

TEST(StringTable, LongStringIsCutToBufferLessOne) {
    char buffer[9];
    std::memset(buffer, 'x', sizeof buffer);
    // Nine bytes hold eight characters and the terminator, so "No timers are..." stops after "No
    // timer" and the return is the count copied, not the full length.
    EXPECT_EQ(LoadString(ModuleInstance(), IDS_NOTIMER, buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "No timer");

    // Room for one byte is room for the terminator alone. Starting from 'x' proves that it is
    // written even though the return is 0.
    char one[1] = {'x'};
    EXPECT_EQ(LoadString(ModuleInstance(), IDS_GDI, one, 1), 0);
    EXPECT_EQ(one[0], '\0');
}

TEST(StringTable, MissingStringsGiveNothing) {
    // 0 shares the first block, 19 ends the second, 500 has no block at all.
    for (UINT id : {0u, 19u, 31u, 500u}) {
        // The buffer starts with text in it, so an empty string afterwards shows that a failed
        // load also clears what the caller passed in.
        char buffer[32] = "left over";
        EXPECT_EQ(LoadString(ModuleInstance(), id, buffer, sizeof buffer), 0) << "string " << id;
        EXPECT_STREQ(buffer, "") << "string " << id;
    }
}

// ---- Dialog templates ---------------------------------------------------------

struct ItemCase {
    const char* className;
    WORD id;
    DWORD style;
    // Position and size are in dialog units as the template stores them, not in pixels.
    short x, y, cx, cy;
    const char* text;  // "#n" for a numbered text
};

// Folds both forms into one string so that a single comparison covers them: ordinal 100 becomes
// "#100", a name comes back as it is, and an absent name gives "".
std::string Describe(const win16::NameOrOrdinal& name) {
    return name.isOrdinal ? "#" + std::to_string(name.ordinal) : name.name;
}

// Styles are compared as whole DWORDs, so the bits common to all the controls have to be part of
// each expected value.
const DWORD kChild = WS_CHILD | WS_VISIBLE;
// This is -1 in 16 bits, the customary id for a static control that no code needs to look up.
const WORD kNoId = 0xFFFF;

// Rows stand in template order, because the test pairs them with the loaded controls by index. The
// black rectangle has the size of the white one and its frame but lies 2 units further right and
// down, like a shadow.
const ItemCase kAboutItems[] = {
    {"STATIC", kNoId, kChild | SS_BLACKRECT, 22, 7, 110, 28, ""},
    {"STATIC", kNoId, kChild | SS_WHITERECT, 20, 5, 110, 28, ""},
    {"STATIC", kNoId, kChild | SS_BLACKFRAME, 20, 5, 110, 28, ""},
    {"STATIC", kNoId, kChild | SS_CENTER | WS_GROUP, 25, 10, 70, 8, "Heapdial v2.1"},
    {"STATIC", kNoId, kChild | SS_ICON, 100, 10, 20, 20, "#100"},
    {"STATIC", IDC_ABOUT_DATE, kChild | SS_CENTER | WS_GROUP, 25, 20, 70, 8, "December 2026"},
    {"STATIC", IDC_ABOUT_BLURB1, kChild | SS_CENTER | WS_GROUP, 0, 40, 150, 8, "A simple - and free! - utility for"},
    {"STATIC", IDC_ABOUT_BLURB2, kChild | SS_CENTER | WS_GROUP, 0, 48, 150, 8, "monitoring free system resources."},
    {"STATIC", IDC_ABOUT_NOTICE, kChild | SS_CENTER | WS_GROUP, 0, 61, 150, 8, "Heapdial is free software."},
    {"STATIC", IDC_ABOUT_CONTACT1, kChild | SS_CENTER | WS_GROUP, 0, 69, 150, 8, "Rebuilt for Linux on Xlib and X11"},
    {"STATIC", IDC_ABOUT_CONTACT2, kChild | SS_CENTER | WS_GROUP, 0, 77, 150, 8, "by the Heapdial developers."},
    {"STATIC", IDC_ABOUT_CONTACT3, kChild | SS_CENTER | WS_GROUP, 0, 90, 150, 8, "Questions, ideas and bug reports"},
    {"STATIC", IDC_ABOUT_CONTACT4, kChild | SS_CENTER | WS_GROUP, 0, 98, 150, 8, "are welcome through the issue"},
    {"STATIC", IDC_ABOUT_CONTACT5, kChild | SS_CENTER | WS_GROUP, 0, 106, 150, 8, "tracker of the Heapdial project."},
    {"BUTTON", IDOK, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 59, 119, 32, 14, "OK"},
};

// Order matters to the dialog as well as to the test. A static's mnemonic moves the focus on to
// the next control that can take it, so the "&Threshold %:" label has to come just before the
// scroll bar. Flash has no WS_GROUP and so stays in one group with Beep.
const ItemCase kAlarmItems[] = {
    {"BUTTON", IDC_BEEP, kChild | BS_CHECKBOX | WS_GROUP | WS_TABSTOP, 5, 5, 28, 12, "&Beep"},
    {"BUTTON", IDC_FLASH, kChild | BS_CHECKBOX | WS_TABSTOP, 52, 5, 28, 12, "&Flash"},
    {"STATIC", IDC_THRESHOLDVALUE, kChild | SS_RIGHT | WS_GROUP, 55, 22, 20, 8, "%"},
    {"STATIC", IDC_THRESHOLDLABEL, kChild | SS_LEFT | WS_GROUP, 5, 22, 45, 8, "&Threshold %:"},
    {"SCROLLBAR", IDC_THRESHOLDBAR, kChild | SBS_HORZ | WS_TABSTOP, 5, 32, 75, 9, ""},
    {"BUTTON", IDOK, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 5, 46, 32, 14, "OK"},
    {"BUTTON", IDCANCEL, kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 48, 46, 32, 14, "Cancel"},
};

struct DialogCase {
    WORD id;
    const char* caption;
    short cx, cy;
    // The array decays to a pointer here, so its length has to travel beside it in count.
    const ItemCase* items;
    size_t count;
};

const DialogCase kDialogs[] = {
    {IDD_ABOUT, "About...", 150, 138, kAboutItems, sizeof kAboutItems / sizeof kAboutItems[0]},
    {IDD_ALARM, "Alarm Settings", 85, 65, kAlarmItems, sizeof kAlarmItems / sizeof kAlarmItems[0]},
};

TEST(DialogTemplates, ReadBackControlByControl) {
    for (const DialogCase& d : kDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(d.id));
        win16::DialogTemplate dlg;
        // A failed load ends the test, since every check below reads dlg.
        ASSERT_TRUE(win16::LoadDialogTemplate(ModuleInstance(), MAKEINTRESOURCE(d.id), &dlg));
        EXPECT_EQ(dlg.caption, d.caption);
        // The raw resource test further down puts the same value together from the first four
        // bytes of the alarm dialog.
        EXPECT_EQ(dlg.style, 0x00C800C0u);
        EXPECT_EQ(dlg.exStyle, 0u);
        EXPECT_EQ(dlg.x, 0);
        EXPECT_EQ(dlg.y, 0);
        EXPECT_EQ(dlg.cx, d.cx);
        EXPECT_EQ(dlg.cy, d.cy);
        EXPECT_EQ(dlg.pointSize, 8);
        EXPECT_EQ(dlg.faceName, "Arial");
        // Describe gives "" only for an empty name. An absent menu read as ordinal 0 would come
        // out as "#0" and fail.
        EXPECT_EQ(Describe(dlg.menu), "");
        EXPECT_EQ(Describe(dlg.windowClass), "");
        // The loop below runs to d.count and indexes dlg.items, so a shorter list must stop the
        // test here before it is read past its end.
        ASSERT_EQ(dlg.items.size(), d.count);
        for (size_t i = 0; i < d.count; ++i) {
            // Controls are numbered from one in failure messages: "control 5" is the row at index
            // 4, the icon.
            SCOPED_TRACE("control " + std::to_string(i + 1));
            const ItemCase& want = d.items[i];
            const win16::DialogItemTemplate& got = dlg.items[i];
            EXPECT_EQ(got.className, want.className);
            EXPECT_EQ(got.id, want.id);
            EXPECT_EQ(got.style, want.style);
            EXPECT_EQ(got.exStyle, 0u);
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.cx, want.cx);
            EXPECT_EQ(got.cy, want.cy);
            // The icon's text is a resource number, which Describe turns into "#100". The other
            // controls carry plain text.
            EXPECT_EQ(Describe(got.text), want.text);
        }
    }
}

TEST(DialogTemplates, UnknownDialogIsNotFound) {
    win16::DialogTemplate dlg;
    // The alarm dialog answers to "#101" in the resource function test, so this id is the one just
    // after it.
    EXPECT_FALSE(win16::LoadDialogTemplate(ModuleInstance(), MAKEINTRESOURCE(102), &dlg));
    // A string without a leading # is looked up as a name, and a dialog stored under a number does
    // not answer to one.
    EXPECT_FALSE(win16::LoadDialogTemplate(ModuleInstance(), "ABOUT", &dlg));
}

// ---- Version block ----------------------------------------------------------------

TEST(VersionBlock, FixedInfoAndTranslation) {
    win16::VersionInfo info;
    ASSERT_TRUE(win16::LoadVersionInfo(&info));
    EXPECT_EQ(info.fileVersionMS, 0x00020001u);  // 2.1
    EXPECT_EQ(info.fileVersionLS, 0x00000000u);  // .0.0
    EXPECT_EQ(info.productVersionMS, 0x00020001u);
    EXPECT_EQ(info.productVersionLS, 0x00000000u);
    // The mask says which bits of fileFlags carry meaning. With the flags at 0, none of those is
    // set.
    EXPECT_EQ(info.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(info.fileFlags, 0u);
    EXPECT_EQ(info.fileOS, DWORD(VOS__WINDOWS16));
    EXPECT_EQ(info.fileType, DWORD(VFT_APP));
    EXPECT_EQ(info.fileSubtype, 0u);
    EXPECT_EQ(info.fileDateMS, 0u);
    EXPECT_EQ(info.fileDateLS, 0u);
    // Readers of version information build this block name from a translation pair, so the two
    // must agree: 0x0409 and 0x04E4 written as hex digits and joined give 040904E4.
    EXPECT_EQ(info.stringBlock, "040904E4");
    ASSERT_EQ(info.translations.size(), 1u);
    EXPECT_EQ(info.translations[0].first, 0x0409);
    EXPECT_EQ(info.translations[0].second, 0x04E4);
}

TEST(VersionBlock, EveryKeyInOrderWithItsValue) {
    // nullptr: the value is ours to word, so only its presence is checked.
    const struct {
        const char* key;
        const char* value;
    } want[] = {
        {"Commments", nullptr},
        {"CompanyName", nullptr},
        {"FileDescription", nullptr},
        {"FileVersion", "2.1"},
        {"InternalName", "HEAPDIAL"},
        {"LegalCopyright", nullptr},
        {"OriginalFilename", "HEAPDIAL.EXE"},
        {"ProductName", "Heapdial"},
        {"ProductVersion", "2.1"},
    };
    win16::VersionInfo info;
    ASSERT_TRUE(win16::LoadVersionInfo(&info));
    // The loop counts over info.strings but indexes want too, so the sizes must match first. This
    // also catches a key added to or dropped from the script.
    ASSERT_EQ(info.strings.size(), sizeof want / sizeof want[0]);
    for (size_t i = 0; i < info.strings.size(); ++i) {
        EXPECT_EQ(info.strings[i].first, want[i].key);
        if (want[i].value) EXPECT_EQ(info.strings[i].second, want[i].value) << want[i].key;
        else EXPECT_FALSE(info.strings[i].second.empty()) << want[i].key;
    }
}

// ---- The resource functions -------------------------------------------------------

TEST(ResourceFunctions, FindLoadLockAndFree) {
    HRSRC found = FindResource(ModuleInstance(), MAKEINTRESOURCE(IDD_ALARM), MAKEINTRESOURCE(RT_DIALOG));
    ASSERT_NE(found, NULL);
    // "#101" is the text form of the same number, and must lead to the same handle.
    EXPECT_EQ(FindResource(ModuleInstance(), "#101", MAKEINTRESOURCE(RT_DIALOG)), found);
    DWORD size = SizeofResource(ModuleInstance(), found);
    EXPECT_GT(size, 18u);

    HGLOBAL loaded = LoadResource(ModuleInstance(), found);
    ASSERT_NE(loaded, NULL);
    EXPECT_EQ(LoadResource(ModuleInstance(), found), loaded);  // loaded once, counted twice
    // Two loads have now been counted on this one handle, which is why two frees are needed below
    // before it goes away.
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
    ASSERT_NE(bytes, nullptr);
    // The template starts with its style, low byte first: C0 00 C8 00 reads as 0x00C800C0. The top
    // byte is widened before its shift, because in a signed int it could run into the sign bit.
    DWORD style = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | DWORD(bytes[3]) << 24;
    EXPECT_EQ(style, 0x00C800C0u);

    // FALSE means success here. The first free takes the count from 2 to 1 and the data can still
    // be locked, the second takes it to 0 and locking gives null, and a third has nothing left to
    // free and reports failure.
    EXPECT_EQ(FreeResource(loaded), FALSE);
    EXPECT_NE(LockResource(loaded), nullptr);
    EXPECT_EQ(FreeResource(loaded), FALSE);
    EXPECT_EQ(LockResource(loaded), nullptr);
    EXPECT_NE(FreeResource(loaded), FALSE);
}

// The first and the last record of a script are found and loaded as any.
TEST(ResourceFunctions, TheFirstAndTheLastRecordAreFoundAndLoaded) {
    using namespace resource_script;
    // The lengths differ, 3 and 8 bytes, so mixing up the two records would show in the size as
    // well as in the content.
    const Bytes first = {'o', 'n', 'e'}, last = {'t', 'h', 'e', ' ', 'l', 'a', 's', 't'};
    // The 40 zero bytes between them keep the last record from starting right where the first one
    // ends.
    const Bytes script = Script({{RT_RCDATA, 1, first}, {RT_RCDATA, 2, Bytes(40, 0)}, {RT_RCDATA, 3, last}});
    // Lookups go to this script until the matching call with nullptr at the end of the test.
    win16test::UseResources(script.data(), static_cast<DWORD>(script.size()));
    for (const auto& [id, bytes] : {std::make_pair(1, first), std::make_pair(3, last)}) {
        SCOPED_TRACE(id);
        HRSRC found = FindResource(ModuleInstance(), MAKEINTRESOURCE(id), MAKEINTRESOURCE(RT_RCDATA));
        ASSERT_NE(found, NULL);
        // The size is the record's exact length, not one rounded up to an alignment unit.
        EXPECT_EQ(SizeofResource(ModuleInstance(), found), bytes.size());
        HGLOBAL loaded = LoadResource(ModuleInstance(), found);
        ASSERT_NE(loaded, NULL);
        const BYTE* at = static_cast<const BYTE*>(LockResource(loaded));
        ASSERT_NE(at, nullptr);
        // Copying into Bytes compares the contents; comparing the pointers would say nothing about
        // them.
        EXPECT_EQ(Bytes(at, at + bytes.size()), bytes);
        FreeResource(loaded);
    }
    // The script is local to this test, so it must be out of use before it is destroyed and before
    // later tests look anything up.
    win16test::UseResources(nullptr, 0);
}

TEST(ResourceFunctions, MissingResourcesAreNotFound) {
    // The about dialog's number exists, but under RT_DIALOG. The type has to match as well as the
    // id.
    EXPECT_EQ(FindResource(ModuleInstance(), MAKEINTRESOURCE(IDD_ABOUT), MAKEINTRESOURCE(RT_BITMAP)), NULL);
    EXPECT_EQ(FindResource(ModuleInstance(), MAKEINTRESOURCE(999), MAKEINTRESOURCE(RT_DIALOG)), NULL);
    // A null handle is what a failed FindResource returns, so passing it straight on must give
    // null again and not crash.
    EXPECT_EQ(LoadResource(ModuleInstance(), HRSRC()), NULL);
    EXPECT_EQ(SizeofResource(ModuleInstance(), HRSRC(0x7777)), 0u);
}

}  // namespace
