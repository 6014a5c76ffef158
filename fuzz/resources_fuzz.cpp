// The resource reader given damaged data: every reader either fails or gives
// what it read, never reads outside the bytes and leaves nothing allocated.
// The first byte says what the rest is: a whole compiled script, or the
// data of one resource of a kind, put into a script of its own.
#include "testing.h"
#include "win16.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include "res/resource.h"
#include "support/resource_script.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace resource_script;

void Check(bool holds) {
    if (!holds) std::abort();
}

// Reading every byte lets the sanitizer see one out of bounds.
unsigned Touch(const BYTE* data, DWORD size) {
    unsigned sum = 0;
    for (DWORD i = 0; i < size; ++i) sum += data[i];
    return sum;
}

void ReadStrings() {
    char buffer[300];
    for (UINT id = 0; id < 64; ++id) {
        for (short cb : {short(1), short(5), short(sizeof buffer)}) {
            std::memset(buffer, 'x', sizeof buffer);
            short length = LoadString(win16::ModuleInstance(), id, buffer, cb);
            // A counted string may hold a 0 of its own, so strlen can be shorter.
            Check(length >= 0 && length < cb && buffer[length] == '\0' && std::strlen(buffer) <= size_t(length));
        }
    }
}

void WalkMenu(HMENU menu, int depth) {
    Check(depth < 64);
    short count = GetMenuItemCount(menu);
    char text[128];
    for (short i = 0; i < count; ++i) {
        short length = GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        Check(length >= 0 && length < short(sizeof text));
        GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(menu, i)) WalkMenu(sub, depth + 1);
    }
}

void ReadMenus() {
    win16::NameOrOrdinal first;
    bool any = win16::FirstResourceName(MAKEINTRESOURCE(RT_MENU), &first);
    for (LPCSTR name : {MAKEINTRESOURCE(IDR_MAINMENU), any && first.isOrdinal ? MAKEINTRESOURCE(first.ordinal)
                                                       : any ? first.name.c_str() : "MENU"}) {
        if (HMENU menu = LoadMenu(win16::ModuleInstance(), name)) {
            WalkMenu(menu, 0);
            Check(DestroyMenu(menu));
        }
    }
}

void ReadDialogs() {
    win16::NameOrOrdinal first;
    bool any = win16::FirstResourceName(MAKEINTRESOURCE(RT_DIALOG), &first);
    for (LPCSTR name : {MAKEINTRESOURCE(IDD_ABOUT), MAKEINTRESOURCE(IDD_ALARM),
                        any && first.isOrdinal ? MAKEINTRESOURCE(first.ordinal) : any ? first.name.c_str() : "DLG"}) {
        win16::DialogTemplate dlg;
        if (win16::LoadDialogTemplate(win16::ModuleInstance(), name, &dlg))
            Check(dlg.items.size() <= 0xFFFF);
    }
}

void ReadVersion() {
    win16::VersionInfo info;
    if (win16::LoadVersionInfo(&info)) Check(info.strings.size() < 0x10000 && info.translations.size() < 0x10000);
}

void ReadIcons() {
    win16::NameOrOrdinal first;
    bool any = win16::FirstResourceName(MAKEINTRESOURCE(RT_GROUP_ICON), &first);
    for (LPCSTR name : {MAKEINTRESOURCE(IDI_APP),
                        any && first.isOrdinal ? MAKEINTRESOURCE(first.ordinal) : any ? first.name.c_str() : "ICON"}) {
        if (HICON icon = LoadIcon(win16::ModuleInstance(), name)) Check(DestroyIcon(icon));
    }
}

void ReadRaw() {
    for (WORD type : {RT_ICON, RT_MENU, RT_DIALOG, RT_STRING, RT_GROUP_ICON, RT_VERSION}) {
        for (WORD name = 0; name < 8; ++name) {
            LPCSTR id = MAKEINTRESOURCE(name == 0 ? 100 : name);
            HRSRC found = FindResource(win16::ModuleInstance(), id, MAKEINTRESOURCE(type));
            if (!found) continue;
            DWORD size = SizeofResource(win16::ModuleInstance(), found);
            HGLOBAL loaded = LoadResource(win16::ModuleInstance(), found);
            const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
            Check(size == 0 || bytes != nullptr);
            Touch(bytes, size);
            Check(!FreeResource(loaded));
        }
    }
}

// The kinds the rest of an input may be the data of, under the names the
// program loads them by.
const struct {
    WORD type, name;
} kKinds[] = {
    {RT_STRING, 1}, {RT_STRING, 2}, {RT_MENU, IDR_MAINMENU}, {RT_DIALOG, IDD_ABOUT}, {RT_DIALOG, IDD_ALARM},
    {RT_VERSION, VS_VERSION_INFO},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const int gdiAtStart = win16test::GdiObjectsAlive();
    static const int blocksAtStart = win16test::GlobalBlocksAlive();
    size_t kind = data[0] % (1 + sizeof kKinds / sizeof kKinds[0]);
    // Exactly the bytes given, so a read one past them is caught.
    Bytes script;
    if (kind == 0) script.assign(data + 1, data + size);
    else script = Script({{kKinds[kind - 1].type, kKinds[kind - 1].name, Bytes(data + 1, data + size)}});
    Bytes exact(script);
    win16test::UseResources(exact.data(), static_cast<DWORD>(exact.size()));

    ReadStrings();
    ReadMenus();
    ReadDialogs();
    ReadVersion();
    ReadIcons();
    ReadRaw();

    win16test::UseResources(nullptr, 0);
    Check(win16test::GdiObjectsAlive() == gdiAtStart);
    Check(win16test::GlobalBlocksAlive() == blocksAtStart);
    return 0;
}
