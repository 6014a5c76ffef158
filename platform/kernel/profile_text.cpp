// Reading and changing the text of a private profile file.
#include "kernel/profile_text.h"
#include "kernel/ansi.h"

#include <set>

namespace win16 {

namespace {

// Parses and edits INI-style text in memory, one line at a time. NextLine cuts the text into spans
// that keep each line's content apart from its line end, and ReadLine turns a span into a kind
// plus a trimmed name and value. Lookups and edits then walk the lines with an "inside" flag that
// each header line sets anew, so a section spread over several headers is still covered. Reads
// hand back views or a list of names, while edits build a new string by copying unaffected spans
// byte for byte. Nothing is kept between calls.
const std::string_view kBlanks = " \t\r\v\f";

// A blank or empty input gives an empty view. Since '\r' counts as a blank, a stray one at the end
// of an unterminated last line does not become part of a value.
std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::string_view();
    size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Folding goes byte by byte, so names of different length can't match. The casts keep bytes above
// 0x7F from going negative where char is signed.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAnsiCase(static_cast<unsigned char>(a[i])) != FoldAnsiCase(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Uses the same folding as SameName, so two names that match there give equal strings here and can
// serve as set keys.
std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = static_cast<char>(FoldAnsiCase(static_cast<unsigned char>(c)));
    return folded;
}

// Where one line lies in the text: its content, then its line end ("\n",
// "\r\n", or nothing on a last line without one).
struct LineSpan {
    size_t start;
    size_t length;
    size_t endLength;

    size_t Next() const { return start + length + endLength; }
};

// Text that ends in a line end yields no extra empty line after it. For "a\r\nb" the spans are {0,
// 1, 2} and {3, 1, 0}.
bool NextLine(std::string_view text, size_t* pos, LineSpan* line) {
    if (*pos >= text.size()) return false;
    size_t newline = text.find('\n', *pos);
    if (newline == std::string_view::npos) {
        *line = LineSpan{*pos, text.size() - *pos, 0};
    } else if (newline > *pos && text[newline - 1] == '\r') {
        *line = LineSpan{*pos, newline - 1 - *pos, 2};
    } else {
        *line = LineSpan{*pos, newline - *pos, 1};
    }
    *pos = line->Next();
    return true;
}

struct ProfileLine {
    // BrokenSection: a '[' without its ']'. It ends the section before it
    // and starts one that no name matches.
    enum Kind { Blank, Comment, Section, BrokenSection, Entry, Other } kind;
    std::string_view name;
    std::string_view value;
};

// The name and value are views into text, so they last only as long as its bytes do.
ProfileLine ReadLine(std::string_view text, const LineSpan& span) {
    std::string_view content = text.substr(span.start, span.length);
    // A 0 byte ends what the line says, as it would end a C string.
    content = Trim(content.substr(0, content.find('\0')));
    if (content.empty()) return ProfileLine{ProfileLine::Blank, {}, {}};
    if (content[0] == ';') return ProfileLine{ProfileLine::Comment, {}, {}};
    // Tested before '=', so "[a=b" is a broken header and not an entry. Whatever follows the first
    // ']' is ignored.
    if (content[0] == '[') {
        size_t close = content.find(']');
        if (close == std::string_view::npos) return ProfileLine{ProfileLine::BrokenSection, {}, {}};
        return ProfileLine{ProfileLine::Section, Trim(content.substr(1, close - 1)), {}};
    }
    // The first '=' splits the line, so "k=a=b" has the value "a=b". A line such as "=x" has no
    // name and counts as Other.
    size_t equals = content.find('=');
    if (equals == std::string_view::npos) return ProfileLine{ProfileLine::Other, {}, {}};
    std::string_view name = Trim(content.substr(0, equals));
    if (name.empty()) return ProfileLine{ProfileLine::Other, {}, {}};
    return ProfileLine{ProfileLine::Entry, name, Trim(content.substr(equals + 1))};
}

bool IsHeader(const ProfileLine& line) {
    return line.kind == ProfileLine::Section || line.kind == ProfileLine::BrokenSection;
}

bool IsSection(const ProfileLine& line, std::string_view section) {
    return line.kind == ProfileLine::Section && SameName(line.name, section);
}

bool IsKey(const ProfileLine& line, std::string_view key) {
    return line.kind == ProfileLine::Entry && SameName(line.name, key);
}

// New lines follow the text's own line ends.
std::string_view NewlineOf(std::string_view text) {
    size_t newline = text.find('\n');
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

std::string EntryText(std::string_view key, std::string_view value) {
    std::string entry(key);
    entry += '=';
    entry += value;
    return entry;
}

// The text less the lines drop(line, inside the section) picks.
template <class Drop>
std::string WithoutLines(std::string_view text, std::string_view section, Drop drop) {
    section = Trim(section);
    std::string result;
    bool inside = false;
    size_t pos = 0;
    LineSpan span;
    while (NextLine(text, &pos, &span)) {
        ProfileLine line = ReadLine(text, span);
        // The flag changes before drop is asked, so a matching header counts as inside its own
        // section and the next section's header does not.
        if (IsHeader(line)) inside = IsSection(line, section);
        if (!drop(line, inside)) result += text.substr(span.start, span.Next() - span.start);
    }
    return result;
}

}  // namespace

// The value is a view into text and is left untouched when the result is false. An entry like "k="
// is found, with an empty value.
bool FindProfileValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view* value) {
    section = Trim(section);
    key = Trim(key);
    bool inside = false;
    size_t pos = 0;
    LineSpan span;
    while (NextLine(text, &pos, &span)) {
        ProfileLine line = ReadLine(text, span);
        if (IsHeader(line)) {
            inside = IsSection(line, section);
        } else if (inside && IsKey(line, key)) {
            *value = line.value;
            return true;
        }
    }
    return false;
}

std::string ProfileKeyNames(std::string_view text, std::string_view section, size_t limit) {
    section = Trim(section);
    std::string names;
    std::set<std::string> seen;
    bool inside = false;
    size_t pos = 0;
    LineSpan span;
    // The loop may overshoot by one name, which the resize below cuts. With limit 5 and keys "ab"
    // and "cde", names grows to 7 bytes and ends as "ab", a 0, then "cd".
    while (names.size() < limit && NextLine(text, &pos, &span)) {
        ProfileLine line = ReadLine(text, span);
        if (IsHeader(line)) {
            inside = IsSection(line, section);
        } else if (inside && line.kind == ProfileLine::Entry && seen.insert(FoldedName(line.name)).second) {
            names += line.name;
            names += '\0';
        }
    }
    if (names.size() > limit) names.resize(limit);
    return names;
}

bool IsWritableProfileName(std::string_view name, bool isSection) {
    name = Trim(name);
    if (name.empty() || name.find_first_of("\r\n") != std::string_view::npos) return false;
    if (isSection) return name.find(']') == std::string_view::npos;
    // A leading '[' or ';' would read back as a header or comment, and an '=' would move the split
    // between name and value.
    return name[0] != '[' && name[0] != ';' && name.find('=') == std::string_view::npos;
}

// An '=' is fine here because ReadLine splits at the first one, which follows the key.
bool IsWritableProfileValue(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos;
}

// Names and values are not checked here; callers need IsWritableProfileName and
// IsWritableProfileValue first, or the new line may read back differently.
std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    value = Trim(value);
    std::string_view newline = NewlineOf(text);

    bool inside = false;
    bool inFirst = false;
    bool sawSection = false;
    bool haveEntry = false;
    LineSpan entry{}, anchor{}, last{};
    ProfileLine entryLine{};
    bool lastBlank = false;
    size_t pos = 0;
    LineSpan span;
    while (NextLine(text, &pos, &span)) {
        ProfileLine line = ReadLine(text, span);
        last = span;
        lastBlank = line.kind == ProfileLine::Blank;
        if (IsHeader(line)) {
            inside = IsSection(line, section);
            // True only within the section's first occurrence, which is where a new key goes. The
            // search for an existing entry covers later occurrences too.
            inFirst = inside && !sawSection;
            if (inFirst) {
                sawSection = true;
                // Starting at the header gives a section without entries a place for its first
                // key, right below the header.
                anchor = span;
            }
        } else if (line.kind == ProfileLine::Entry || line.kind == ProfileLine::Other) {
            // Taking the first match changes the same entry that FindProfileValue returns.
            if (!haveEntry && inside && IsKey(line, key)) {
                haveEntry = true;
                entry = span;
                entryLine = line;
            }
            if (inFirst) anchor = span;
        }
    }

    std::string result;
    if (haveEntry) {
        // Compared with the trimmed value, so an unchanged setting keeps its line's original
        // spacing.
        if (entryLine.value == value) return std::string(text);
        result.assign(text.substr(0, entry.start));
        result += EntryText(entryLine.name, value);
        // Resumes at the old line end, which is thus kept. The key keeps the file's spelling, but
        // blanks around it and the '=' go: "  Key = 1" set to 2 becomes "Key=2".
        result += text.substr(entry.start + entry.length);
    } else if (sawSection) {
        // After the section's last entry, before the blank lines and
        // comments that lead to whatever follows.
        result.assign(text.substr(0, anchor.Next()));
        if (anchor.endLength == 0) result += newline;
        result += EntryText(key, value);
        result += newline;
        result += text.substr(anchor.Next());
    } else {
        result.assign(text);
        if (!text.empty()) {
            // An unterminated last line is closed first, then a second line end makes the blank
            // line: "x=1" is followed by two, "x=1\n" by one.
            if (last.endLength == 0) result += newline;
            if (!lastBlank) result += newline;
        }
        result += '[';
        result += section;
        result += ']';
        result += newline;
        result += EntryText(key, value);
        result += newline;
    }
    return result;
}

std::string WithoutProfileKey(std::string_view text, std::string_view section, std::string_view key) {
    key = Trim(key);
    return WithoutLines(text, section, [key](const ProfileLine& line, bool inside) { return inside && IsKey(line, key); });
}

// Blank lines and comments ahead of the next header belong to the section being removed and go
// with it.
std::string WithoutProfileSection(std::string_view text, std::string_view section) {
    return WithoutLines(text, section, [](const ProfileLine&, bool inside) { return inside; });
}

}  // namespace win16
