// wsprintf: formatted text with the argument widths of 16-bit Windows.
//
// %d %i %u %x %X %c take a 16-bit value; with the l prefix the number is
// 32 bits. %s takes a string. Flags '-', '0' and '#', a width and a
// precision may come between the percent sign and the type.
#include "win16.h"

#include <cstdarg>
#include <cstring>

namespace {

// The output buffer Windows promised, the terminator included.
const short kLargestOutput = 1024;

// Collects the text and counts it. Every character goes through Put, which keeps length at 1023 or
// less, so there is room left for the terminator.
struct Output {
    LPSTR text;
    short length;

    void Put(char c) {
        // Characters past the limit are dropped silently; formatting goes on, and the arguments
        // are still consumed in step.
        if (length < kLargestOutput - 1) text[length++] = c;
    }
    // A zero or negative count writes nothing. PutPadded relies on this when the content is wider
    // than the field.
    void Repeat(char c, int count) {
        for (; count > 0; --count) Put(c);
    }
    void Write(const char* s, int count) {
        for (int i = 0; i < count; ++i) Put(s[i]);
    }
};

struct Field {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    // -1 means no precision was given, which differs from 0: "%.0d" prints nothing for the value
    // 0, "%d" prints "0".
    int precision = -1;
    bool isLong = false;
};

// Moves the caller's pointer past the digits and returns their value, or 0 if there are none, so
// "%.d" has precision 0.
int ReadCount(LPCSTR* format) {
    int count = 0;
    for (; **format >= '0' && **format <= '9'; ++*format) {
        // Later digits are skipped once the count reaches 1024, which keeps it from overflowing:
        // "99999" reads as 9999.
        if (count < kLargestOutput) count = count * 10 + (**format - '0');
    }
    return count;
}

// Prefix (sign or 0x) and body, padded to the field's width.
void PutPadded(Output* out, const Field& field, const char* prefix, int prefixLength, const char* body,
               int bodyLength, int leadingZeros) {
    // Negative when the content overflows the width; nothing is ever cut to fit.
    int padding = field.width - prefixLength - leadingZeros - bodyLength;
    if (field.left) {
        out->Write(prefix, prefixLength);
        out->Repeat('0', leadingZeros);
        out->Write(body, bodyLength);
        out->Repeat(' ', padding);
    } else if (field.zero) {
        // The sign goes before the fill: -42 under "%05d" has padding 5 - 1 - 0 - 2 = 2 and gives
        // "-0042". The '-' flag is tested first, so it overrides '0'.
        out->Write(prefix, prefixLength);
        out->Repeat('0', leadingZeros + padding);
        out->Write(body, bodyLength);
    } else {
        out->Repeat(' ', padding);
        out->Write(prefix, prefixLength);
        out->Repeat('0', leadingZeros);
        out->Write(body, bodyLength);
    }
}

// Takes the field by value because it may clear the zero flag for its own use.
void PutNumber(Output* out, Field field, char type, DWORD magnitude, bool negative) {
    const char* digitSet = type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    DWORD base = (type == 'x' || type == 'X') ? 16 : 10;
    char digits[16];
    int count = 0;
    // Digits come out lowest first and are reversed into body below. The count test makes the loop
    // run once for 0, which would otherwise have no digit.
    for (DWORD rest = magnitude; rest != 0 || count == 0; rest /= base) {
        digits[count++] = digitSet[rest % base];
    }
    if (magnitude == 0 && field.precision == 0) count = 0;
    char body[16];
    for (int i = 0; i < count; ++i) body[i] = digits[count - 1 - i];

    char prefix[2];
    int prefixLength = 0;
    if (negative) {
        prefix[prefixLength++] = '-';
    } else if (field.alternate && base == 16 && magnitude != 0) {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = type;
    }
    // Precision is a minimum number of digits: 42 under "%.5d" gets three zeros, "00042".
    int leadingZeros = field.precision > count ? field.precision - count : 0;
    // A precision turns zero fill off, so 7 under "%6.3d" or "%06.3d" is "007" after three spaces.
    if (field.precision >= 0) field.zero = false;
    PutPadded(out, field, prefix, prefixLength, body, count, leadingZeros);
}

void PutString(Output* out, const Field& field, LPCSTR s) {
    if (!s) s = "(null)";
    // Precision caps the characters taken: "%.3s" of "abcdef" gives "abc".
    int length = 0;
    while (s[length] && (field.precision < 0 || length < field.precision)) ++length;
    PutPadded(out, field, "", 0, s, length, 0);
}

short FormatText(LPSTR lpszOut, LPCSTR lpszFmt, va_list args) {
    Output out = {lpszOut, 0};
    for (LPCSTR p = lpszFmt; *p; ++p) {
        if (*p != '%') {
            out.Put(*p);
            continue;
        }
        ++p;
        Field field;
        for (;; ++p) {
            // Flags may come in any order and repeat. A leading 0 is taken here, so "%05d" is the
            // zero flag and width 5.
            if (*p == '-') field.left = true;
            else if (*p == '0') field.zero = true;
            else if (*p == '#') field.alternate = true;
            else break;
        }
        field.width = ReadCount(&p);
        if (*p == '.') {
            ++p;
            field.precision = ReadCount(&p);
        }
        if (*p == 'l') {
            field.isLong = true;
            ++p;
        }
        char type = *p;
        // The format ended inside a field. Stopping here keeps the loop's ++p from stepping past
        // the terminator.
        if (type == 0) break;
        switch (type) {
        case 'd':
        case 'i': {
            // Without l only the low 16 bits count, as signed: 65535 prints as -1.
            LONG value = field.isLong ? va_arg(args, LONG) : static_cast<short>(va_arg(args, int));
            // Negating as unsigned avoids overflow for the lowest LONG, whose magnitude does not
            // fit in a LONG.
            DWORD magnitude = value < 0 ? 0 - static_cast<DWORD>(value) : static_cast<DWORD>(value);
            PutNumber(&out, field, type, magnitude, value < 0);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            // The unsigned types cut to 16 bits too: -1 prints as 65535, or ffff under "%x".
            DWORD value = field.isLong ? va_arg(args, DWORD) : static_cast<WORD>(va_arg(args, int));
            PutNumber(&out, field, type, value, false);
            break;
        }
        case 'c': {
            char c = static_cast<char>(static_cast<WORD>(va_arg(args, int)));
            PutPadded(&out, field, "", 0, &c, 1, 0);
            break;
        }
        case 's':
            PutString(&out, field, va_arg(args, LPCSTR));
            break;
        // No argument is consumed here, and flags, width and precision are ignored.
        default:
            // "%%", and any type wsprintf does not know, stand for themselves.
            out.Put(type);
            break;
        }
    }
    out.text[out.length] = 0;
    return out.length;
}

}  // namespace

// The caller's buffer must hold the whole result, up to 1024 bytes with the terminator. The
// returned length leaves the terminator out.
short FAR wsprintf(LPSTR lpszOut, LPCSTR lpszFmt, ...) {
    if (!lpszOut) return 0;
    if (!lpszFmt) {
        lpszOut[0] = 0;
        return 0;
    }
    va_list args;
    va_start(args, lpszFmt);
    short length = FormatText(lpszOut, lpszFmt, args);
    va_end(args);
    return length;
}
