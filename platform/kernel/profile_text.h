// The text of a private profile file: how the profile functions read it and
// how a write changes it. Pure text in, text out; where the file lives and
// how it is replaced is profile.cpp's business.
#ifndef HEAPDIAL_PLATFORM_KERNEL_PROFILE_TEXT_H
#define HEAPDIAL_PLATFORM_KERNEL_PROFILE_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace win16 {

// Section and key names are matched without regard to case, and names and
// values are trimmed of blanks. A section is every "[name]" line of that
// name; the first entry of a key in any of them is the one that counts.

// The value of the key, or false when the section has no such key.
bool FindProfileValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view* value);

// The section's key names, each followed by a 0, once each, in file order;
// no longer than limit bytes (the last name may be cut short).
std::string ProfileKeyNames(std::string_view text, std::string_view section, size_t limit);

// Names and values a write may put into the file without changing its shape:
// no line breaks, and nothing that would read back as another kind of line.
bool IsWritableProfileName(std::string_view name, bool isSection);
bool IsWritableProfileValue(std::string_view value);

// The text after a write. Every other line keeps its bytes.
//   - The key's first entry gets the new value in place; or the key is added
//     after the last entry of the section's first occurrence; or the section
//     is added at the end, after a blank line unless the text ends with one.
std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);
//   - Every entry of the key in the section is removed.
std::string WithoutProfileKey(std::string_view text, std::string_view section, std::string_view key);
//   - Every occurrence of the section, header and body, is removed.
std::string WithoutProfileSection(std::string_view text, std::string_view section);

}  // namespace win16

#endif
