// The module's resources: the compiled resource script linked into the
// program, read by type and name for the rest of the platform.
#ifndef HEAPDIAL_PLATFORM_KERNEL_RESOURCES_H
#define HEAPDIAL_PLATFORM_KERNEL_RESOURCES_H

#include "win16.h"

#include <string>
#include <utility>
#include <vector>

namespace win16 {

// A resource, class or menu named by number or by text.
struct NameOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string name;  // empty and not an ordinal: none given
};

// The bytes of one resource. Type and name are MAKEINTRESOURCE numbers,
// "#n" texts or names (matched without regard to case). A process has one
// module, so there is no instance to pass.
bool FindResourceBytes(LPCSTR type, LPCSTR name, const BYTE** data, DWORD* size);
// The name of the first resource of a type, in the order of the script.
bool FirstResourceName(LPCSTR type, NameOrOrdinal* name);

// Little-endian fields out of resource bytes, never reading past the end.
// A read that does not fit marks the reader failed and yields zero or empty.
class ResourceReader {
public:
    ResourceReader(const BYTE* data, DWORD size) : data_(data), size_(size) {}

    WORD Word();
    short Short() { return static_cast<short>(Word()); }
    DWORD Dword();
    // A zero-terminated UTF-16 text, as Windows-1252.
    std::string Text();
    // 0xFFFF and a number, 0x0000 for none, or a text.
    NameOrOrdinal Name();
    void Skip(DWORD bytes);
    // To the next multiple of four from the start of the data.
    void AlignDword();

    DWORD Offset() const { return offset_; }
    bool AtEnd() const { return offset_ >= size_; }
    bool Ok() const { return ok_; }

private:
    const BYTE* data_;
    DWORD size_;
    DWORD offset_ = 0;
    bool ok_ = true;
};

// One control of a dialog template, in dialog units.
struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;            // -1 reads as 0xFFFF
    std::string className;  // the predefined classes in capitals: "BUTTON", "STATIC", ...
    NameOrOrdinal text;     // a number for an SS_ICON static: its icon
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;  // none: the ordinary dialog class
    std::string caption;
    WORD pointSize = 0;         // the font, given only with DS_SETFONT
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

bool LoadDialogTemplate(HINSTANCE hinst, LPCSTR name, DialogTemplate* out);

struct VersionInfo {
    DWORD fileVersionMS = 0, fileVersionLS = 0;
    DWORD productVersionMS = 0, productVersionLS = 0;
    DWORD fileFlagsMask = 0, fileFlags = 0;
    DWORD fileOS = 0, fileType = 0, fileSubtype = 0;
    DWORD fileDateMS = 0, fileDateLS = 0;
    std::string stringBlock;  // the first string block's name, "040904E4"
    std::vector<std::pair<std::string, std::string>> strings;  // its keys and values, in order
    std::vector<std::pair<WORD, WORD>> translations;           // language, code page
};

bool LoadVersionInfo(VersionInfo* out);

}  // namespace win16

#endif
