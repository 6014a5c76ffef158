// The ANSI character set (Windows-1252) as KERNEL compared it.
#ifndef HEAPDIAL_PLATFORM_KERNEL_ANSI_H
#define HEAPDIAL_PLATFORM_KERNEL_ANSI_H

namespace win16 {

// Lower case for A..Z and for the accented capitals 0xC0..0xDE, less the
// multiplication sign.
inline unsigned char FoldAnsiCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    return c;
}

}  // namespace win16

#endif
