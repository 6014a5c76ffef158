// ParseHexColor on any text: it accepts exactly one to eight hexadecimal
// digits, stores their value only then, and reads nothing past the end.
#include "core/settings.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An allocation of exactly the text and its 0, so a read past it is caught.
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    size_t length = std::strlen(text.data());

    bool digitsOnly = length >= 1 && length <= 8 && std::strspn(text.data(), "0123456789abcdefABCDEF") == length;
    const COLORREF untouched = 0xA5A5A5A5u;
    COLORREF value = untouched;
    short result = ParseHexColor(text.data(), &value);

    if (result != (digitsOnly ? 0 : 1)) std::abort();
    if (digitsOnly) {
        if (value != static_cast<COLORREF>(std::strtoul(text.data(), nullptr, 16))) std::abort();
    } else if (value != untouched) {
        std::abort();
    }
    return 0;
}
