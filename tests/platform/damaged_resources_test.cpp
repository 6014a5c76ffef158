// Damaged resource data: every call that reads it fails cleanly, never hangs
// and never reads past the bytes it was given. The damaged scripts are made
// here from the module's own resources, cut or patched.
#include "testing.h"
#include "win16.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include "res/resource.h"
#include "user/icon.h"
#include "support/resource_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace resource_script;

// Goes back to the module's own script to copy one of its resources.
Bytes ModuleBytes(WORD type, WORD name) {
    win16test::UseResources(nullptr, 0);
    const BYTE* data = nullptr;
    DWORD size = 0;
    EXPECT_TRUE(win16::FindResourceBytes(MAKEINTRESOURCE(type), MAKEINTRESOURCE(name), &data, &size));
    return Bytes(data, data + size);
}

Bytes FromHex(const char* hex) {
    Bytes out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) out.push_back(static_cast<BYTE>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

// What a reader made of the script, in a few words; empty when it failed.
std::string StringFlash() {
    char buffer[64] = "left over";
    short length = LoadString(win16::ModuleInstance(), IDS_KEY_FLASH, buffer, sizeof buffer);
    EXPECT_EQ(length, static_cast<short>(std::strlen(buffer)));
    return buffer;
}

std::string AboutDialog() {
    win16::DialogTemplate dlg;
    if (!win16::LoadDialogTemplate(win16::ModuleInstance(), MAKEINTRESOURCE(IDD_ABOUT), &dlg)) return "";
    if (dlg.items.empty()) return dlg.caption;
    return dlg.caption + "/" + std::to_string(dlg.items.size()) + "/" + dlg.items.back().className;
}

std::string MainMenu() {
    HMENU menu = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    if (!menu) return "";
    std::string summary = std::to_string(GetMenuItemCount(menu));
    HMENU help = GetSubMenu(menu, 1);
    summary += "/" + std::to_string(help ? GetMenuItemCount(help) : -1);
    DestroyMenu(menu);
    return summary;
}

std::string Version() {
    win16::VersionInfo info;
    if (!win16::LoadVersionInfo(&info)) return "";
    return info.stringBlock + "/" + std::to_string(info.strings.size()) + "/" +
           std::to_string(info.translations.size());
}

std::string AppIcon() {
    HICON icon = LoadIcon(win16::ModuleInstance(), MAKEINTRESOURCE(IDI_APP));
    if (!icon) return "";
    DestroyIcon(icon);
    return "icon";
}

class DamagedResources : public ::testing::Test {
protected:
    void TearDown() override { win16test::UseResources(nullptr, 0); }

    // The bytes stay with the fixture for as long as the platform reads them,
    // in an allocation of their exact size.
    void Use(const Bytes& script) {
        Bytes exact(script);
        script_.swap(exact);
        win16test::UseResources(script_.data(), static_cast<DWORD>(script_.size()));
    }

    Bytes script_;
};

// A record whose sizes do not cover its own header, or reach past the script,
// ends the directory: nothing after it is found, and nothing loops on it.
TEST_F(DamagedResources, RecordsThatDoNotHoldTheirHeaderEndTheDirectory) {
    const Bytes strings = ModuleBytes(RT_STRING, 1);
    struct Case {
        const char* what;
        size_t at;  // where the patch goes, in the one record's header
        DWORD value;
    };
    const Case cases[] = {
        {"header size 0", 4, 0},
        {"header size 8", 4, 8},
        {"header size short of the fields after the names", 4, 28},
        {"header size past the script", 4, 0x7FFFFFFF},
        {"data size past the script", 0, static_cast<DWORD>(strings.size() + 1)},
    };
    Use(Script({{RT_STRING, 1, strings}}));
    EXPECT_EQ(StringFlash(), "Flash Enabled");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes script = Script({{RT_STRING, 1, strings}});
        Patch(&script, c.at, static_cast<WORD>(c.value & 0xFFFF));
        Patch(&script, c.at + 2, static_cast<WORD>(c.value >> 16));
        Use(script);
        EXPECT_EQ(StringFlash(), "");
        EXPECT_EQ(FindResource(win16::ModuleInstance(), MAKEINTRESOURCE(1), MAKEINTRESOURCE(RT_STRING)), NULL);
    }
    // Both sizes 0: a record that never advances.
    Use(Bytes(12, 0));
    EXPECT_EQ(StringFlash(), "");
}

// Every resource cut short at every length: the call fails, or (where the
// cut only takes padding) reads exactly what the whole resource holds.
TEST_F(DamagedResources, EveryCutOfEveryKindFailsTheCall) {
    struct Kind {
        const char* what;
        WORD type, name;
        std::function<std::string()> read;
    };
    const Kind kinds[] = {
        {"string block", RT_STRING, 1, StringFlash},
        {"dialog template", RT_DIALOG, IDD_ABOUT, AboutDialog},
        {"menu template", RT_MENU, IDR_MAINMENU, MainMenu},
        {"version block", RT_VERSION, VS_VERSION_INFO, Version},
        {"group icon", RT_GROUP_ICON, IDI_APP, AppIcon},
    };
    // The icon needs its images beside the group, and they are cut too.
    win16::NameOrOrdinal group;
    ASSERT_TRUE(win16::FirstResourceName(MAKEINTRESOURCE(RT_GROUP_ICON), &group));
    Bytes groupBytes = ModuleBytes(RT_GROUP_ICON, IDI_APP);
    ASSERT_GE(groupBytes.size(), 20u);
    WORD imageId = static_cast<WORD>(groupBytes[18] | groupBytes[19] << 8);  // the first image's id
    Bytes imageBytes = ModuleBytes(RT_ICON, imageId);

    auto sweep = [&](const char* what, const std::vector<Record>& others, Record cut,
                     const std::function<std::string()>& read) {
        SCOPED_TRACE(what);
        const Bytes whole = cut.data;
        std::vector<Record> records = others;
        records.push_back(cut);
        Use(Script(records));
        const std::string full = read();
        ASSERT_NE(full, "");
        for (size_t n = 0; n < whole.size(); ++n) {
            records.back().data.assign(whole.begin(), whole.begin() + n);
            Use(Script(records));
            std::string got = read();
            if (!got.empty()) {
                EXPECT_EQ(got, full) << "cut at " << n;
            }
            if (n + 4 <= whole.size()) {
                EXPECT_EQ(got, "") << "cut at " << n << " of " << whole.size();
            }
        }
    };
    for (const Kind& kind : kinds) {
        std::vector<Record> others;
        if (kind.type == RT_GROUP_ICON) others.push_back({RT_ICON, imageId, imageBytes});
        sweep(kind.what, others, {kind.type, kind.name, ModuleBytes(kind.type, kind.name)}, kind.read);
    }
    sweep("icon image", {{RT_GROUP_ICON, IDI_APP, groupBytes}}, {RT_ICON, imageId, imageBytes}, AppIcon);
}

// An icon image whose header is not of a form the decoder takes: refused
// whole, never drawn from bytes read the wrong way.
TEST_F(DamagedResources, IconImagesOfAnotherFormAreRefused) {
    Bytes groupBytes = ModuleBytes(RT_GROUP_ICON, IDI_APP);
    ASSERT_GE(groupBytes.size(), 20u);
    WORD imageId = static_cast<WORD>(groupBytes[18] | groupBytes[19] << 8);
    const Bytes image = ModuleBytes(RT_ICON, imageId);
    struct Case {
        const char* what;
        size_t at;  // in the BITMAPINFOHEADER
        DWORD value;
        bool loads;
    };
    const Case cases[] = {
        {"as it is", 0, 40, true},
        {"a header of 12 bytes, as OS/2 bitmaps have", 0, 12, false},
        {"a header two bytes short of BITMAPINFOHEADER", 0, 38, false},
        {"width 0", 4, 0, false},
        {"width 257", 4, 257, false},
        {"height 0", 8, 0, false},
        {"height of 257 rows", 8, 2 * 257, false},
        {"2 bits a pixel", 14, 2, false},
        {"24 bits a pixel", 14, 24, false},
        {"run-length compressed", 16, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes patched = image;
        Patch(&patched, c.at, static_cast<WORD>(c.value & 0xFFFF));
        if (c.at != 14) Patch(&patched, c.at + 2, static_cast<WORD>(c.value >> 16));
        Use(Script({{RT_GROUP_ICON, IDI_APP, groupBytes}, {RT_ICON, imageId, patched}}));
        EXPECT_EQ(AppIcon(), c.loads ? "icon" : "");
    }
}

// "Colours used" 0 in an image's header means all that its bits can hold:
// the same picture as the count written out.
TEST_F(DamagedResources, AnImageOfNoColoursUsedHasAllItsBitsHold) {
    Bytes groupBytes = ModuleBytes(RT_GROUP_ICON, IDI_APP);
    ASSERT_GE(groupBytes.size(), 20u);
    WORD imageId = static_cast<WORD>(groupBytes[18] | groupBytes[19] << 8);
    const Bytes image = ModuleBytes(RT_ICON, imageId);
    auto pixels = [&](DWORD coloursUsed) {
        Bytes patched = image;
        Patch(&patched, 32, static_cast<WORD>(coloursUsed & 0xFFFF));
        Patch(&patched, 34, static_cast<WORD>(coloursUsed >> 16));
        Use(Script({{RT_GROUP_ICON, IDI_APP, groupBytes}, {RT_ICON, imageId, patched}}));
        HICON icon = LoadIcon(win16::ModuleInstance(), MAKEINTRESOURCE(IDI_APP));
        std::vector<uint32_t> out;
        if (const win16::IconImage* decoded = win16::FindIcon(icon)) out = decoded->pixels;
        DestroyIcon(icon);
        return out;
    };
    std::vector<uint32_t> written = pixels(16);
    ASSERT_EQ(written.size(), 32u * 32u);
    EXPECT_EQ(pixels(0), written);
}

// A group directory that is not an icon directory, or names no image.
TEST_F(DamagedResources, AGroupThatIsNotOfIconsOrIsEmptyIsRefused) {
    const Bytes groupBytes = ModuleBytes(RT_GROUP_ICON, IDI_APP);
    ASSERT_GE(groupBytes.size(), 20u);
    WORD imageId = static_cast<WORD>(groupBytes[18] | groupBytes[19] << 8);
    const Bytes image = ModuleBytes(RT_ICON, imageId);
    struct Case {
        const char* what;
        size_t at;
        WORD value;
        bool loads;
    } cases[] = {
        {"as it is", 2, 1, true},
        {"a cursor directory", 2, 2, false},
        {"no images", 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes patched = groupBytes;
        Patch(&patched, c.at, c.value);
        Use(Script({{RT_GROUP_ICON, IDI_APP, patched}, {RT_ICON, imageId, image}}));
        EXPECT_EQ(AppIcon(), c.loads ? "icon" : "");
    }
}

// Version nodes whose lengths do not hold their own header and key, or do
// not fit in their parent.
TEST_F(DamagedResources, VersionNodesShorterThanTheirHeaderFailTheCall) {
    const Bytes version = ModuleBytes(RT_VERSION, VS_VERSION_INFO);
    // The root's header and key take 40 bytes and its fixed info 52; its
    // first child follows.
    const size_t child = 92;
    ASSERT_GT(version.size(), child + 8);
    ASSERT_EQ(version[child + 6], 'S');  // "StringFileInfo"
    Use(Script({{RT_VERSION, VS_VERSION_INFO, version}}));
    ASSERT_NE(Version(), "");

    struct Case {
        const char* what;
        size_t at;
        WORD value;
    };
    const Case cases[] = {
        {"root of length 0", 0, 0},
        {"root of length 6", 0, 6},
        {"root ending inside its key", 0, 39},
        {"root longer than the block", 0, static_cast<WORD>(version.size() + 4)},
        {"child of length 0", child, 0},
        {"child of length 6", child, 6},
        {"child longer than its parent", child, static_cast<WORD>(version.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes patched = version;
        Patch(&patched, c.at, c.value);
        Use(Script({{RT_VERSION, VS_VERSION_INFO, patched}}));
        EXPECT_EQ(Version(), "");
    }

    // A 44-byte block: length 6, a fixed info of 52 bytes claimed, its
    // signature and nothing more.
    Use(Script({{RT_VERSION, VS_VERSION_INFO,
                 FromHex("060034000000560053005f00560045005200530049004f004e005f0049004e0046004f0000000000bd04effe")}}));
    EXPECT_EQ(Version(), "");
}

// Popups in a menu template that never end, or nest deeper than any menu.
TEST_F(DamagedResources, MenuTemplatesWithoutTheirEndFailTheLoad) {
    auto popups = [](int count, WORD lastFlags) {
        Bytes menu;
        PutWord(&menu, 0);  // version
        PutWord(&menu, 0);  // offset of the items
        for (int i = 0; i < count; ++i) {
            PutWord(&menu, i + 1 == count ? lastFlags : MF_POPUP | MF_END);
            PutWord(&menu, 'P');
            PutWord(&menu, 0);
        }
        PutWord(&menu, MF_END);
        PutWord(&menu, 7);
        PutWord(&menu, 0);
        return menu;
    };
    Use(Script({{RT_MENU, IDR_MAINMENU, popups(8, MF_POPUP | MF_END)}}));
    HMENU nested = LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU));
    EXPECT_NE(nested, NULL);
    DestroyMenu(nested);

    const struct {
        const char* what;
        Bytes menu;
    } cases[] = {
        {"popup never closed", popups(3, MF_POPUP)},
        {"thousands of popups deep", popups(5000, MF_POPUP | MF_END)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Use(Script({{RT_MENU, IDR_MAINMENU, c.menu}}));
        EXPECT_EQ(LoadMenu(win16::ModuleInstance(), MAKEINTRESOURCE(IDR_MAINMENU)), NULL);
    }
}

}  // namespace
