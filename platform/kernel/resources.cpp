// Resource loading: the compiled script (32-bit .res records) read in place,
// and the KERNEL functions that hand its resources to the program.
#include "kernel/resources.h"

#include "handle_table.h"
#include "kernel/module.h"
#include "testing.h"

#include <cstring>
#include <memory>

namespace win16 {

// ---- Reading fields ----------------------------------------------------------

WORD ResourceReader::Word() {
    if (!ok_ || offset_ > size_ || size_ - offset_ < 2) {
        ok_ = false;
        return 0;
    }
    WORD value = static_cast<WORD>(data_[offset_] | (data_[offset_ + 1] << 8));
    offset_ += 2;
    return value;
}

DWORD ResourceReader::Dword() {
    DWORD low = Word();
    DWORD high = Word();
    return low | (high << 16);
}

namespace {

// Windows-1252 puts these characters at 0x80..0x9F; 0 marks a gap.
const WORD kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char AnsiFromUnicode(WORD c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string ResourceReader::Text() {
    std::string text;
    for (;;) {
        WORD c = Word();
        if (!ok_ || c == 0) return text;
        text += AnsiFromUnicode(c);
    }
}

NameOrOrdinal ResourceReader::Name() {
    NameOrOrdinal result;
    DWORD start = offset_;
    WORD first = Word();
    if (first == 0xFFFF) {
        result.isOrdinal = true;
        result.ordinal = Word();
    } else if (first != 0) {
        offset_ = start;
        result.name = Text();
    }
    return result;
}

void ResourceReader::Skip(DWORD bytes) {
    if (!ok_ || offset_ > size_ || size_ - offset_ < bytes) {
        ok_ = false;
        return;
    }
    offset_ += bytes;
}

void ResourceReader::AlignDword() {
    DWORD aligned = (offset_ + 3) & ~DWORD(3);
    // Padding at the very end of the data may be left off.
    offset_ = aligned < size_ ? aligned : size_;
}

// ---- The resource directory ------------------------------------------------

namespace {

struct Entry {
    NameOrOrdinal type;
    NameOrOrdinal name;
    const BYTE* data;
    DWORD size;
};

// The bytes the directory is read from: the module's compiled script, or
// what a test put in its place.
struct Script {
    const BYTE* data = win16_module_resources;
    DWORD size = static_cast<DWORD>(win16_module_resources_size);
    bool read = false;
    std::vector<Entry> entries;
};

Script& TheScript() {
    static Script script;
    return script;
}

// Every record of the compiled script, read once. Each record is DataSize,
// HeaderSize, TYPE, NAME, then version, flags, language and characteristics,
// with its data after the header; records start on four-byte boundaries.
// A record whose sizes do not hold its own header, or run past the script,
// ends the directory.
const std::vector<Entry>& Directory() {
    Script& script = TheScript();
    if (script.read) return script.entries;
    script.read = true;
    const BYTE* blob = script.data;
    DWORD total = script.size;
    DWORD at = 0;
    while (at < total && total - at >= 8) {
        ResourceReader header(blob + at, total - at);
        DWORD dataSize = header.Dword();
        DWORD headerSize = header.Dword();
        Entry entry;
        entry.type = header.Name();
        entry.name = header.Name();
        header.AlignDword();
        header.Skip(16);
        if (!header.Ok() || headerSize < header.Offset() || headerSize > total - at ||
            dataSize > total - at - headerSize)
            break;
        entry.data = blob + at + headerSize;
        entry.size = dataSize;
        // The file opens with an empty record of type 0.
        if (entry.type.isOrdinal && entry.type.ordinal != 0) script.entries.push_back(entry);
        else if (!entry.type.isOrdinal && !entry.type.name.empty()) script.entries.push_back(entry);
        at = (at + headerSize + dataSize + 3) & ~DWORD(3);
    }
    return script.entries;
}

bool SameText(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

bool Matches(const NameOrOrdinal& have, LPCSTR want) {
    if (IS_INTRESOURCE(want)) return have.isOrdinal && have.ordinal == static_cast<WORD>(reinterpret_cast<uintptr_t>(want));
    if (want[0] == '#') {
        unsigned long number = 0;
        for (const char* p = want + 1; *p >= '0' && *p <= '9'; ++p) number = number * 10 + (*p - '0');
        return have.isOrdinal && have.ordinal == number;
    }
    return !have.isOrdinal && SameText(have.name, want);
}

// The index of the resource, or -1.
long FindEntry(LPCSTR type, LPCSTR name) {
    if (type == nullptr || name == nullptr) return -1;
    const std::vector<Entry>& entries = Directory();
    for (size_t i = 0; i < entries.size(); ++i)
        if (Matches(entries[i].type, type) && Matches(entries[i].name, name)) return static_cast<long>(i);
    return -1;
}

const Entry* EntryOf(HRSRC hrsrc) {
    const std::vector<Entry>& entries = Directory();
    WORD index = static_cast<WORD>(hrsrc);
    return index >= 1 && index <= entries.size() ? &entries[index - 1] : nullptr;
}

}  // namespace

bool FindResourceBytes(LPCSTR type, LPCSTR name, const BYTE** data, DWORD* size) {
    long index = FindEntry(type, name);
    if (index < 0) return false;
    const Entry& entry = Directory()[static_cast<size_t>(index)];
    if (data) *data = entry.data;
    if (size) *size = entry.size;
    return true;
}

bool FirstResourceName(LPCSTR type, NameOrOrdinal* name) {
    if (type == nullptr) return false;
    for (const Entry& entry : Directory())
        if (Matches(entry.type, type)) {
            if (name) *name = entry.name;
            return true;
        }
    return false;
}

// ---- Dialog templates ---------------------------------------------------------

namespace {

// The predefined control classes travel as atoms 0x80..0x85.
std::string ControlClassName(const NameOrOrdinal& cls) {
    static const char* const kPredefined[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    if (cls.isOrdinal) {
        if (cls.ordinal >= 0x80 && cls.ordinal <= 0x85) return kPredefined[cls.ordinal - 0x80];
        return std::string();
    }
    for (const char* name : kPredefined)
        if (SameText(cls.name, name)) return name;
    return cls.name;
}

}  // namespace

bool LoadDialogTemplate(HINSTANCE, LPCSTR name, DialogTemplate* out) {
    const BYTE* data;
    DWORD size;
    if (out == nullptr || !FindResourceBytes(MAKEINTRESOURCE(RT_DIALOG), name, &data, &size)) return false;
    ResourceReader r(data, size);
    DialogTemplate dlg;
    dlg.style = r.Dword();
    // The extended layout starts with version 1 and 0xFFFF; it is not used here.
    if ((dlg.style & 0xFFFF0000u) == 0xFFFF0000u && (dlg.style & 0xFFFF) == 1) return false;
    dlg.exStyle = r.Dword();
    WORD count = r.Word();
    dlg.x = r.Short();
    dlg.y = r.Short();
    dlg.cx = r.Short();
    dlg.cy = r.Short();
    dlg.menu = r.Name();
    dlg.windowClass = r.Name();
    dlg.caption = r.Text();
    if (dlg.style & DS_SETFONT) {
        dlg.pointSize = r.Word();
        dlg.faceName = r.Text();
    }
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        r.AlignDword();
        DialogItemTemplate item;
        item.style = r.Dword();
        item.exStyle = r.Dword();
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.id = r.Word();
        item.className = ControlClassName(r.Name());
        item.text = r.Name();
        r.Skip(r.Word());  // creation data
        dlg.items.push_back(item);
    }
    if (!r.Ok()) return false;
    *out = dlg;
    return true;
}

// ---- The version block --------------------------------------------------------

namespace {

// One node of the version tree: length, value length, type, key, value and
// children, each part on a four-byte boundary.
struct VersionNode {
    std::string key;
    WORD type = 0;  // 1: the value is text
    DWORD valueStart = 0, valueBytes = 0;
    DWORD childrenStart = 0, end = 0;
};

// A node must hold its own header and key, and fit in its parent.
bool ReadVersionNode(const BYTE* data, DWORD start, DWORD limit, VersionNode* node) {
    ResourceReader r(data, limit);
    r.Skip(start);
    WORD length = r.Word();
    WORD valueLength = r.Word();
    node->type = r.Word();
    node->key = r.Text();
    r.AlignDword();
    if (!r.Ok() || length > limit - start || r.Offset() > start + length) return false;
    node->end = start + length;
    node->valueStart = r.Offset();
    DWORD valueBytes = node->type == 1 ? valueLength * 2u : valueLength;
    if (valueBytes > node->end - node->valueStart) valueBytes = node->end - node->valueStart;
    node->valueBytes = valueBytes;
    node->childrenStart = (node->valueStart + valueBytes + 3) & ~DWORD(3);
    return true;
}

// Calls fn for each child of the node; false when a child is damaged or fn
// says so.
template <class Fn>
bool ForEachChild(const BYTE* data, const VersionNode& parent, Fn fn) {
    DWORD at = parent.childrenStart;
    VersionNode child;
    while (at < parent.end) {
        if (!ReadVersionNode(data, at, parent.end, &child) || !fn(child)) return false;
        at = (child.end + 3) & ~DWORD(3);
    }
    return true;
}

std::string TextValue(const BYTE* data, const VersionNode& node) {
    // Stop at the node's end, whatever the value length claims.
    ResourceReader r(data, node.end);
    r.Skip(node.valueStart);
    return r.Text();
}

}  // namespace

bool LoadVersionInfo(VersionInfo* out) {
    const BYTE* data;
    DWORD size;
    if (out == nullptr ||
        !FindResourceBytes(MAKEINTRESOURCE(RT_VERSION), MAKEINTRESOURCE(VS_VERSION_INFO), &data, &size))
        return false;
    VersionNode root;
    if (!ReadVersionNode(data, 0, size, &root) || root.key != "VS_VERSION_INFO" || root.valueBytes < 52)
        return false;
    ResourceReader fixed(data, root.valueStart + root.valueBytes);
    fixed.Skip(root.valueStart);
    if (fixed.Dword() != VS_FFI_SIGNATURE) return false;
    fixed.Dword();  // structure version
    VersionInfo info;
    info.fileVersionMS = fixed.Dword();
    info.fileVersionLS = fixed.Dword();
    info.productVersionMS = fixed.Dword();
    info.productVersionLS = fixed.Dword();
    info.fileFlagsMask = fixed.Dword();
    info.fileFlags = fixed.Dword();
    info.fileOS = fixed.Dword();
    info.fileType = fixed.Dword();
    info.fileSubtype = fixed.Dword();
    info.fileDateMS = fixed.Dword();
    info.fileDateLS = fixed.Dword();

    bool whole = ForEachChild(data, root, [&](const VersionNode& part) {
        if (part.key == "StringFileInfo") {
            return ForEachChild(data, part, [&](const VersionNode& block) {
                if (!info.stringBlock.empty()) return true;
                info.stringBlock = block.key;
                return ForEachChild(data, block, [&](const VersionNode& entry) {
                    info.strings.emplace_back(entry.key, TextValue(data, entry));
                    return true;
                });
            });
        }
        if (part.key == "VarFileInfo") {
            return ForEachChild(data, part, [&](const VersionNode& var) {
                if (var.key != "Translation") return true;
                ResourceReader r(data, var.valueStart + var.valueBytes);
                r.Skip(var.valueStart);
                for (DWORD i = 0; i + 4 <= var.valueBytes; i += 4) {
                    WORD language = r.Word();
                    info.translations.emplace_back(language, r.Word());
                }
                return true;
            });
        }
        return true;
    });
    if (!whole) return false;
    *out = info;
    return true;
}

}  // namespace win16

using namespace win16;

// ---- KERNEL: strings -------------------------------------------------------------

short WINAPI LoadString(HINSTANCE, UINT idResource, LPSTR lpszBuffer, short cbBuffer) {
    if (lpszBuffer == nullptr || cbBuffer <= 0) return 0;
    lpszBuffer[0] = '\0';
    // Strings live in blocks of sixteen, block n holding ids (n - 1) * 16 onwards,
    // each a length and that many characters.
    const BYTE* data;
    DWORD size;
    if (!FindResourceBytes(MAKEINTRESOURCE(RT_STRING), MAKEINTRESOURCE((idResource >> 4) + 1), &data, &size))
        return 0;
    ResourceReader r(data, size);
    for (UINT i = 0; i < (idResource & 15u); ++i) r.Skip(r.Word() * 2u);
    WORD length = r.Word();
    // A string cut off by the end of its block is damaged, not short.
    ResourceReader text = r;
    r.Skip(length * 2u);
    if (!r.Ok()) return 0;
    short copied = 0;
    for (WORD i = 0; i < length && copied < cbBuffer - 1; ++i) lpszBuffer[copied++] = AnsiFromUnicode(text.Word());
    lpszBuffer[copied] = '\0';
    return copied;
}

// ---- KERNEL: resources -----------------------------------------------------------

namespace win16 {
namespace {

// A loaded resource: its own copy of the bytes, which the program may change,
// kept until as many FreeResource calls as LoadResource calls.
struct LoadedResource {
    WORD entry;
    int loads;
    std::vector<BYTE> bytes;
};

// Their handles keep clear of the values GlobalAlloc hands out first.
HandleTable<HGLOBAL, LoadedResource>& Loaded() {
    static HandleTable<HGLOBAL, LoadedResource> table("loaded resources", 0x4000);
    return table;
}

}  // namespace
}  // namespace win16

HRSRC WINAPI FindResource(HINSTANCE, LPCSTR lpszName, LPCSTR lpszType) {
    long index = FindEntry(lpszType, lpszName);
    return index < 0 ? HRSRC() : HRSRC(static_cast<WORD>(index + 1));
}

HGLOBAL WINAPI LoadResource(HINSTANCE, HRSRC hrsrc) {
    const Entry* entry = EntryOf(hrsrc);
    if (entry == nullptr) return HGLOBAL();
    HGLOBAL found;
    Loaded().ForEach([&](HGLOBAL handle, LoadedResource& loaded) {
        if (loaded.entry == static_cast<WORD>(hrsrc)) found = handle;
    });
    if (LoadedResource* again = Loaded().Find(found)) {
        ++again->loads;
        return found;
    }
    std::unique_ptr<LoadedResource> loaded(new LoadedResource{static_cast<WORD>(hrsrc), 1, {}});
    loaded->bytes.assign(entry->data, entry->data + entry->size);
    return Loaded().Add(std::move(loaded));
}

void FAR* WINAPI LockResource(HGLOBAL hglb) {
    LoadedResource* loaded = Loaded().Find(hglb);
    return loaded ? loaded->bytes.data() : nullptr;
}

// Zero when the resource was freed, as in Windows.
BOOL WINAPI FreeResource(HGLOBAL hglb) {
    LoadedResource* loaded = Loaded().Find(hglb);
    if (loaded == nullptr) return TRUE;
    if (--loaded->loads == 0) Loaded().Remove(hglb);
    return FALSE;
}

DWORD WINAPI SizeofResource(HINSTANCE, HRSRC hrsrc) {
    const Entry* entry = EntryOf(hrsrc);
    return entry ? entry->size : 0;
}

namespace win16test {

void UseResources(const BYTE* data, DWORD size) {
    win16::Script& script = win16::TheScript();
    script = win16::Script();
    if (data) {
        script.data = data;
        script.size = size;
    }
}

}  // namespace win16test
