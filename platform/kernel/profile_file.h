// A private profile file on disk: where it lives, reading it, and replacing
// it with a changed text. The text itself is profile_text.h's business.
#ifndef HEAPDIAL_PLATFORM_KERNEL_PROFILE_FILE_H
#define HEAPDIAL_PLATFORM_KERNEL_PROFILE_FILE_H

#include "win16.h"

#include <functional>
#include <string>
#include <string_view>

namespace win16 {

struct ProfilePath {
    std::string directory;  // the settings file's own folder
    std::string name;
    bool bare = false;      // given without a folder: the folder is made when first written

    std::string File() const;
};

// A bare name lives in ${XDG_CONFIG_HOME:-$HOME/.config}; a name with a '/'
// is used as given. False when there is no such place.
bool LocateProfile(LPCSTR lpszFilename, ProfilePath* path);

// The file's text; empty when there is no file or it cannot be read.
std::string ReadProfile(const ProfilePath& path);

// Reads the file, changes its text and replaces the file with the result,
// under one lock and with one rename. False, with the reason in words, when
// the file was left as it was.
bool SaveProfile(const ProfilePath& path, const std::function<std::string(std::string_view)>& change,
                 std::string* reason);

}  // namespace win16

#endif
