// Compiled resource scripts made in a test, byte by byte, for
// win16test::UseResources.
#ifndef HEAPDIAL_TESTS_SUPPORT_RESOURCE_SCRIPT_H
#define HEAPDIAL_TESTS_SUPPORT_RESOURCE_SCRIPT_H

#include "win16.h"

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

}  // namespace resource_script

#endif
