// Compiled resource scripts made in a test, byte by byte, for
// win16test::UseResources.
#ifndef HEAPDIAL_TESTS_SUPPORT_RESOURCE_SCRIPT_H
#define HEAPDIAL_TESTS_SUPPORT_RESOURCE_SCRIPT_H

#include "win16.h"

#include <string>
#include <vector>

namespace resource_script {

using Bytes = std::vector<BYTE>;

inline void PutWord(Bytes* out, WORD value) {
    out->push_back(static_cast<BYTE>(value & 0xFF));
    out->push_back(static_cast<BYTE>(value >> 8));
}

inline void PutDword(Bytes* out, DWORD value) {
    PutWord(out, static_cast<WORD>(value & 0xFFFF));
    PutWord(out, static_cast<WORD>(value >> 16));
}

inline void Patch(Bytes* bytes, size_t at, WORD value) {
    (*bytes)[at] = static_cast<BYTE>(value & 0xFF);
    (*bytes)[at + 1] = static_cast<BYTE>(value >> 8);
}

struct Record {
    WORD type;
    WORD name;
    Bytes data;
};

// A compiled script of numbered records. The last record's data ends the
// script with no padding, so a read past it leaves the allocation.
inline Bytes Script(const std::vector<Record>& records) {
    Bytes out;
    for (const Record& record : records) {
        while (out.size() % 4) out.push_back(0);
        PutDword(&out, static_cast<DWORD>(record.data.size()));
        PutDword(&out, 32);  // header size
        PutWord(&out, 0xFFFF);
        PutWord(&out, record.type);
        PutWord(&out, 0xFFFF);
        PutWord(&out, record.name);
        PutDword(&out, 0);       // data version
        PutWord(&out, 0x1030);   // memory flags
        PutWord(&out, 0x0409);   // language
        PutDword(&out, 0);       // version
        PutDword(&out, 0);       // characteristics
        out.insert(out.end(), record.data.begin(), record.data.end());
    }
    return out;
}

// UTF-16 text, ended by a zero.
inline void PutText(Bytes* out, const std::string& text) {
    for (char c : text) PutWord(out, static_cast<BYTE>(c));
    PutWord(out, 0);
}

// One control of a dialog template: a predefined class by its ordinal
// (0x80 button, 0x82 static, 0x84 scroll bar).
struct Control {
    WORD classOrdinal;
    std::string text;
    DWORD style;
    WORD id;
    short x, y, cx, cy;
};

// A dialog template as the resource compiler lays it out; the font only
// with DS_SETFONT in the style.
inline Bytes DialogTemplate(DWORD style, const std::string& caption, WORD pointSize, const std::string& face,
                            const std::vector<Control>& controls, short cx = 120, short cy = 60) {
    Bytes out;
    PutDword(&out, style);
    PutDword(&out, 0);
    PutWord(&out, static_cast<WORD>(controls.size()));
    for (short v : {short(10), short(10), cx, cy}) PutWord(&out, static_cast<WORD>(v));
    PutWord(&out, 0);  // no menu
    PutWord(&out, 0);  // the dialog class
    PutText(&out, caption);
    if (style & DS_SETFONT) {
        PutWord(&out, pointSize);
        PutText(&out, face);
    }
    for (const Control& c : controls) {
        while (out.size() % 4) out.push_back(0);
        PutDword(&out, c.style | WS_CHILD | WS_VISIBLE);
        PutDword(&out, 0);
        for (short v : {c.x, c.y, c.cx, c.cy}) PutWord(&out, static_cast<WORD>(v));
        PutWord(&out, c.id);
        PutWord(&out, 0xFFFF);
        PutWord(&out, c.classOrdinal);
        PutText(&out, c.text);
        PutWord(&out, 0);  // no creation data
    }
    return out;
}

}  // namespace resource_script

#endif
