// The fonts compiled into the program: which made font a request gets, the
// ANSI characters' glyphs, and pixels that no font configuration changes.
#include "fonts/fonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using backend::FontSpec;

// A text as drawn: its size and the coverage of its pixels. Equality compares all of it, so two
// fonts count as the same only if they draw the same picture.
struct TextRun {
    short width = 0, height = 0;
    std::vector<uint8_t> coverage;
    bool operator==(const TextRun& other) const {
        return width == other.width && height == other.height && coverage == other.coverage;
    }
};

TextRun Render(const FontSpec& font, const std::string& text) {
    TextRun run;
    backend::RenderText(font, text.data(), int(text.size()), &run.width, &run.height, &run.coverage);
    return run;
}

// 224 characters, 0x20 through 0xFF. The counter is an int because a char could not pass 0xFF, and
// the loop would not end.
std::string Sample() {
    std::string all;
    for (int c = 0x20; c <= 0xFF; ++c) all += char(c);
    return all;
}

// Each row pairs a request with a made font, and both must agree in metrics and in the pixels of
// the whole sample. Mono 14 is one pixel from 13 and two from 16, so it gets 13; mono 15 is nearer
// to 16.
TEST(Fonts, EachRequestGetsTheNearestMadeFont) {
    struct Row {
        FontSpec asked, same;
    } rows[] = {
        // The dialogs' 11 pixels of character height are the stock 13-pixel cell.
        {{"Arial", -11, false}, {"sans", 13, false}},
        {{"MS Sans Serif", -11, false}, {"sans", 13, false}},
        // Sizes not made: the nearest cell, or character height when negative.
        {{"sans", 15, true}, {"sans", 16, true}},
        {{"sans", 14, true}, {"Arial", -11, true}},
        {{"sans", -13, true}, {"sans", 16, true}},
        {{"sans", 40, false}, {"sans", 13, false}},
        {{"mono", 14, false}, {"mono", 13, false}},
        {{"mono", 15, false}, {"mono", 16, false}},
        // A weight not made: the nearest size of the other.
        {{"mono", 12, true}, {"mono", 12, false}},
        {{nullptr, 16, true}, {"sans", 16, true}},
    };
    const std::string text = Sample();
    for (const Row& row : rows) {
        // A std::string cannot be built from a null face, which the last row asks for, so the
        // label substitutes a word.
        std::string label = std::string(row.asked.face ? row.asked.face : "null") + " " +
                            std::to_string(row.asked.pixelHeight) + (row.asked.bold ? " bold" : "");
        backend::FontMetrics a = backend::MeasureFont(row.asked), b = backend::MeasureFont(row.same);
        EXPECT_EQ(a.ascent, b.ascent) << label;
        EXPECT_EQ(a.descent, b.descent) << label;
        EXPECT_EQ(a.averageWidth, b.averageWidth) << label;
        EXPECT_EQ(a.maxWidth, b.maxWidth) << label;
        // Compared inside EXPECT_TRUE, so a failure shows the label and not a dump of the object's
        // bytes.
        EXPECT_TRUE(Render(row.asked, text) == Render(row.same, text)) << label;
    }
}

TEST(Fonts, MadeSizesKeepTheirCellsAndDiffer) {
    struct Row {
        FontSpec font;
        short cell;
    } rows[] = {
        {{"sans", 13, false}, 13}, {{"sans", 16, true}, 16}, {{"Arial", -11, true}, 13},
        {{"mono", 12, false}, 12}, {{"mono", 13, false}, 13}, {{"mono", 16, false}, 16},
    };
    std::vector<TextRun> seen;
    for (const Row& row : rows) {
        backend::FontMetrics metrics = backend::MeasureFont(row.font);
        // The cell height is ascent plus descent. The -11 row has a cell of 13 because a negative
        // request leaves out the part of the cell above the characters.
        EXPECT_EQ(row.cell, metrics.ascent + metrics.descent) << row.font.face << row.font.pixelHeight;
        TextRun run = Render(row.font, "Heapdial");
        EXPECT_EQ(row.cell, run.height);
        // Each run is compared with all earlier ones, so every pair is covered. Equal cells do not
        // excuse equal pictures: sans 13 and mono 13 must still differ.
        for (const TextRun& other : seen) EXPECT_FALSE(run == other) << row.font.face << row.font.pixelHeight;
        seen.push_back(run);
    }
    // Fixed pitch: every character as wide as the widest.
    FontSpec mono = {"mono", 13, false};
    // The sum reaches 224 times the maximum only if no character is narrower, so one comparison
    // covers the whole sample.
    EXPECT_EQ(224 * backend::MeasureFont(mono).maxWidth, backend::TextWidth(mono, Sample().data(), 224));
}

TEST(Fonts, AnsiCharactersHaveTheirGlyphsAndTheHolesTheMissingOne) {
    const FontSpec font = {"sans", 13, false};
    // 0x81 has no character in Windows-1252, so its picture serves as the reference for the
    // missing glyph.
    const TextRun missing = Render(font, "\x81");
    int inked = 0;
    for (const uint8_t c : missing.coverage) inked += c > 0;
    ASSERT_GT(inked, 0) << "the missing glyph is a box";
    for (int c = 0; c <= 0xFF; ++c) {
        // Built with a count of 1, so that code 0 becomes a one-character string and not an empty
        // one.
        const std::string one(1, char(c));
        const TextRun run = Render(font, one);
        ASSERT_EQ(run.width, backend::TextWidth(font, one.data(), 1)) << c;
        // The control codes and the five codes that Windows-1252 leaves unassigned.
        bool hole = c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        bool blank = c == 0x20 || c == 0xA0 || c == 0xAD;  // spaces; the soft hyphen is invisible
        // Blank codes take neither branch: they have no ink to look for, so only their width is
        // checked.
        if (hole) {
            EXPECT_TRUE(run == missing) << c;
        } else if (!blank) {
            EXPECT_FALSE(run == missing) << c;
            int ink = 0;
            for (const uint8_t value : run.coverage) ink += value > 0;
            EXPECT_GT(ink, 0) << c;
        }
    }
    // Windows-1252's extras, not Latin-1's controls: the euro is not the missing box.
    EXPECT_FALSE(Render(font, "\x80") == Render(font, "\x9D"));
    // Whole-pixel advances, no kerning: a run is as wide as its characters.
    EXPECT_EQ(backend::TextWidth(font, "A", 1) + backend::TextWidth(font, "V", 1),
              backend::TextWidth(font, "AV", 2));
}

// The probe's pixels, run with extra environment settings.
std::string ProbePixels(const std::vector<std::string>& environment, int* exitCode) {
    int out[2];
    // The exit code is left untouched here, so the caller's initial -1 makes its check fail.
    if (pipe(out) != 0) return "";
    // A process of its own keeps the settings away from the test's environment and gives the probe
    // a fresh start with them.
    pid_t child = fork();
    if (child == 0) {
        // The probe's standard output becomes the write end of the pipe.
        dup2(out[1], 1);
        close(out[0]);
        // putenv keeps the pointer instead of copying the string; the strings live in the child's
        // copy of the vector until execl replaces the process.
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        execl(TEXT_PROBE, "text_probe", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffers inherited from
        // the test process, and 127 shows up as a failed exit code.
        _exit(127);
    }
    // While the parent holds a write end open, read would not report the end of the output and the
    // loop below would wait forever.
    close(out[1]);
    std::string pixels;
    char buffer[65536];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) pixels.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    // Waiting comes after the reading: a child with more output than the pipe holds would block on
    // writing while the parent blocked on it. A child killed by a signal is reported as -1.
    waitpid(child, &status, 0);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return pixels;
}

TEST(Fonts, TextIsTheSameWhateverFontconfigSays) {
    std::string name = ::testing::TempDir() + "heapdial-fontconfig-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable buffer with its terminating zero.
    std::vector<char> folder(name.begin(), name.end());
    folder.push_back('\0');
    ASSERT_NE(nullptr, mkdtemp(folder.data()));
    const std::string empty = std::string(folder.data()) + "/empty.conf";
    FILE* file = std::fopen(empty.c_str(), "w");
    ASSERT_NE(nullptr, file);
    // A valid configuration that names no font folders, so fontconfig has nothing to offer the
    // second run.
    std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", file);
    std::fclose(file);

    int ordinaryExit = -1, emptyExit = -1;
    std::string ordinary = ProbePixels({}, &ordinaryExit);
    std::string none = ProbePixels({"FONTCONFIG_FILE=" + empty, "FONTCONFIG_PATH=" + std::string(folder.data())},
                                   &emptyExit);
    // Removed before the checks, so a failed assertion leaves nothing behind; the file goes first
    // because rmdir takes only an empty folder.
    std::remove(empty.c_str());
    rmdir(folder.data());
    EXPECT_EQ(0, ordinaryExit);
    EXPECT_EQ(0, emptyExit);
    // 960000 bytes. Asserted rather than expected because the next check reads the first byte.
    ASSERT_EQ(2400u * 100 * 4, ordinary.size());
    // Something drawn, so equal pixels are equal text.
    EXPECT_NE(ordinary, std::string(ordinary.size(), ordinary[0]));
    EXPECT_TRUE(ordinary == none) << "the fonts changed with fontconfig's settings";
}

}  // namespace
