// Windows-1252 to UTF-8.
#include "x11/utf8.h"

#include <cstring>

namespace backend {

std::string Utf8FromAnsi(const char* text, int length) {
    // Latin-1, except the printable extras Windows put in 0x80..0x9F.
    static const unsigned short kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Any negative length measures the text; otherwise zero bytes within the length are converted
    // like others.
    if (length < 0) length = static_cast<int>(std::strlen(text));
    std::string out;
    for (int i = 0; i < length; ++i) {
        unsigned code = static_cast<unsigned char>(text[i]);
        // Bytes from 0xA0 up already equal their code points.
        if (code >= 0x80 && code < 0xA0) code = kHigh[code - 0x80];
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // Byte 0xE9 leaves as C3 A9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Byte 0x80 becomes 0x20AC and leaves as E2 82 AC; no table entry exceeds 0x2122, so
            // three bytes are enough.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace backend
