// The profile reader and writer on any file text: a write of one key (or the
// removal of a key or a section) through the real functions, on a real file,
// leaves every other entry the reader saw before exactly as it was, and the
// written key reads back as written.
#include "win16.h"
#include "kernel/ansi.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

namespace {

const char kBlanks[] = " \t\r\v\f";
const short kBuffer = 32767;

// Names compare trimmed of blanks and without regard to case.
std::string NameKey(const std::string& name) {
    size_t first = name.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::string();
    std::string key = name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
    for (char& c : key) c = static_cast<char>(win16::FoldAnsiCase(static_cast<unsigned char>(c)));
    return key;
}

const std::string& ProfilePath() {
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] ? base : P_tmpdir) + "/profile-fuzz.XXXXXX";
        if (!mkdtemp(&pattern[0])) std::abort();
        return pattern + "/fuzz.ini";
    }();
    return path;
}

void WriteFile(const std::string& text) {
    FILE* file = std::fopen(ProfilePath().c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0)
        std::abort();
}

std::string ReadFile() {
    std::string text;
    FILE* file = std::fopen(ProfilePath().c_str(), "rb");
    if (!file) return text;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
    return text;
}

std::vector<std::string> KeyNames(const std::string& section) {
    static char buffer[kBuffer];
    short length = GetPrivateProfileString(section.c_str(), nullptr, "", buffer, kBuffer, ProfilePath().c_str());
    if (length < 0 || length > kBuffer - 2 || buffer[length] != '\0') std::abort();
    // A list cut to a smaller buffer is the start of the whole one, still
    // ended by two 0s.
    static char small[kBuffer];
    if (length > 0) {
        short cut = static_cast<short>(length / 2 + 1);
        std::memset(small, 'x', sizeof small);
        short shortLength = GetPrivateProfileString(section.c_str(), nullptr, "", small, cut, ProfilePath().c_str());
        if (shortLength < 0 || shortLength > cut - 2 || small[shortLength] != '\0' || small[shortLength + 1] != '\0' ||
            std::memcmp(small, buffer, static_cast<size_t>(shortLength)) != 0)
            std::abort();
    }
    std::vector<std::string> names;
    for (short at = 0; at < length; at += static_cast<short>(names.back().size() + 1)) names.emplace_back(buffer + at);
    return names;
}

// The value, or false when the key is absent: only then do two different
// defaults come back.
bool Value(const std::string& section, const std::string& key, std::string* value) {
    static char one[kBuffer], two[kBuffer];
    GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", one, kBuffer, ProfilePath().c_str());
    GetPrivateProfileString(section.c_str(), key.c_str(), "\x02", two, kBuffer, ProfilePath().c_str());
    if (std::strcmp(one, two) != 0) return false;
    *value = one;
    return true;
}

struct Seen {
    std::string section, key, value;
};

// Every section name a "[" ... "]" could give, and each of its keys; names
// the reader does not take as sections only give nothing.
std::vector<Seen> ReadEverything(const std::string& text, std::set<std::string>* sections) {
    std::vector<Seen> seen;
    for (size_t open = text.find('['); open != std::string::npos && sections->size() < 64;
         open = text.find('[', open + 1)) {
        size_t close = text.find_first_of("]\n", open);
        if (close == std::string::npos || text[close] != ']') continue;
        std::string name = text.substr(open + 1, close - open - 1);
        if (name.find('\0') != std::string::npos || !sections->insert(name).second) continue;
        for (const std::string& key : KeyNames(name)) {
            Seen entry{name, key, ""};
            if (!Value(name, key, &entry.value)) std::abort();  // listed, so it must be there
            seen.push_back(entry);
        }
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    enum Op { Write, DeleteKey, DeleteSection } op = static_cast<Op>(in.ConsumeIntegralInRange<int>(0, 2));
    bool pickSection = in.ConsumeBool();
    std::string value = in.ConsumeRandomLengthString(64);
    value = value.substr(0, value.find('\0'));
    std::string freshSection = in.ConsumeRandomLengthString(32);
    std::string freshKey = in.ConsumeRandomLengthString(32);
    std::string text = in.ConsumeRemainingBytesAsString();
    WriteFile(text);

    std::set<std::string> sectionSet;
    std::vector<Seen> before = ReadEverything(text, &sectionSet);
    std::vector<std::string> sections(sectionSet.begin(), sectionSet.end());
    std::vector<std::string> keys;
    for (const Seen& entry : before) keys.push_back(entry.key);

    std::string section = pickSection && !sections.empty() ? sections[value.size() % sections.size()]
                                                           : freshSection.substr(0, freshSection.find('\0'));
    std::string key = !keys.empty() && freshKey.size() % 2 ? keys[freshKey.size() % keys.size()]
                                                           : freshKey.substr(0, freshKey.find('\0'));
    const char* file = ProfilePath().c_str();
    BOOL written = op == Write       ? WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file)
                   : op == DeleteKey ? WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, file)
                                     : WritePrivateProfileString(section.c_str(), nullptr, nullptr, file);
    if (!written) {
        // A refused write leaves the file as it was, byte for byte.
        if (ReadFile() != text) std::abort();
        return 0;
    }

    const std::string sectionKey = NameKey(section), keyKey = NameKey(key);
    for (const Seen& entry : before) {
        bool sameSection = NameKey(entry.section) == sectionKey;
        bool target = sameSection && (op == DeleteSection || NameKey(entry.key) == keyKey);
        std::string now;
        bool present = Value(entry.section, entry.key, &now);
        if (!target && (!present || now != entry.value)) std::abort();
    }
    // The sections' key lists: only the written section's changes, by the one key.
    for (const std::string& name : sections) {
        std::set<std::string> old, now;
        for (const std::string& k : KeyNames(name)) now.insert(NameKey(k));
        for (const Seen& entry : before)
            if (entry.section == name) old.insert(NameKey(entry.key));
        if (NameKey(name) == sectionKey) {
            if (op == DeleteSection) old.clear();
            else if (op == DeleteKey) old.erase(keyKey);
            else old.insert(keyKey);
        }
        if (old != now) std::abort();
    }

    std::string now;
    bool present = Value(section, key, &now);
    if (op == Write) {
        size_t first = value.find_first_not_of(kBlanks);
        std::string trimmed = first == std::string::npos ? "" : value.substr(first, value.find_last_not_of(kBlanks) - first + 1);
        if (!present || now != trimmed) std::abort();
    } else if (present) {
        std::abort();
    }
    return 0;
}
