// DrawText: formatted text in a rectangle, with '&' prefixes and word breaks.
#include "gdi/record.h"
#include "gdi/text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace win16;

namespace {

// The text as shown, with the characters a prefix underlines.
struct Shown {
    std::string text;
    // One flag for each character of text, appended in step with it, so one index serves both.
    std::vector<bool> underlined;
};

// With prefixes on, "&Save && E&xit" becomes "Save & Exit" with the S and the x marked. A lone '&'
// at the very end disappears, as no character follows to take the mark.
Shown Unprefix(const char* text, int length, bool prefixes) {
    Shown shown;
    bool marked = false;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (prefixes && c == '&' && !marked) {
            // "&&" is one literal '&'; a single one marks what follows.
            if (i + 1 < length && text[i + 1] == '&') ++i;
            else {
                marked = true;
                continue;
            }
        }
        shown.text += c;
        shown.underlined.push_back(marked);
        marked = false;
    }
    return shown;
}

struct Line {
    size_t start, length;  // into Shown
    // Measured once in Add, then used for DT_CALCRECT and for horizontal alignment.
    short width;
};

// Collects the lines to draw as ranges of the shown text. It keeps a reference to that text, which
// must outlive it.
class Layout {
public:
    Layout(const backend::FontSpec& font, const Shown& shown) : font_(font), shown_(shown) {}

    short Width(size_t start, size_t end) const {
        return backend::TextWidth(font_, shown_.text.data() + start, static_cast<int>(end - start));
    }

    void Add(size_t start, size_t end) { lines.push_back({start, end - start, Width(start, end)}); }

    // Lines as wide as fit in maxWidth, broken after whole words; a word
    // wider than that stands alone on its line.
    void Wrap(size_t start, size_t end, int maxWidth) {
        const std::string& s = shown_.text;
        auto skipSpaces = [&](size_t i) {
            while (i < end && s[i] == ' ') ++i;
            return i;
        };
        // An empty paragraph still takes up a line; the loop below would add none.
        if (start == end) Add(start, end);
        while (start < end) {
            size_t lineEnd = start, next = start;
            // lineEnd follows the last accepted word and next is where another would begin. At 10
            // pixels a character and maxWidth 70, "one two three" accepts "one two" (70), refuses
            // the whole (130), and so gives "one two" and "three".
            for (bool first = true;; first = false) {
                size_t wordEnd = next;
                while (wordEnd < end && s[wordEnd] != ' ') ++wordEnd;
                bool fits = Width(start, wordEnd) <= maxWidth;
                // The first word is accepted even when too wide; otherwise start would never move
                // past it.
                if (!fits && !first) break;
                lineEnd = wordEnd;
                next = skipSpaces(wordEnd);
                if (!fits || next >= end) break;
            }
            Add(start, lineEnd);
            // Spaces at a break belong to neither line, so they don't affect centring or right
            // alignment.
            start = skipSpaces(lineEnd);
        }
    }

    std::vector<Line> lines;

private:
    backend::FontSpec font_;
    const Shown& shown_;
};

}  // namespace

// Strips the prefixes, lets Layout split the text into lines, then either measures or paints them.
// The result is the height of all lines, or 0 without a drawable context, which DT_CALCRECT needs
// too. lprc is read at once and must not be null.
short WINAPI DrawText(HDC hdc, LPCSTR lpsz, short cb, RECT FAR* lprc, UINT fuFormat) {
    if (!lpsz) lpsz = "";
    int length = cb < 0 ? static_cast<int>(std::strlen(lpsz)) : cb;
    RecordGdiCall("DrawText", {hdc, cb, lprc->left, lprc->top, lprc->right, lprc->bottom, fuFormat},
                  lpsz, static_cast<short>(length));
    DeviceContext* dc = FindDrawingDC(hdc);
    if (!dc) return 0;

    backend::FontSpec font = FontOf(*dc);
    backend::FontMetrics metrics = backend::MeasureFont(font);
    int lineHeight = metrics.ascent + metrics.descent;
    Shown shown = Unprefix(lpsz, length, !(fuFormat & DT_NOPREFIX));
    Layout layout(font, shown);
    // A single line takes the whole text: line feeds don't split it and DT_WORDBREAK has no
    // effect.
    if (fuFormat & DT_SINGLELINE) {
        layout.Add(0, shown.text.size());
    } else {
        // Paragraphs end at line feeds; the carriage return before one is
        // not shown.
        size_t start = 0;
        // The <= lets text ending in a line feed have a last empty line, so "a\n" makes two. The
        // length test keeps empty input at no lines and height 0.
        while (start <= shown.text.size() && length > 0) {
            size_t end = shown.text.find('\n', start);
            if (end == std::string::npos) end = shown.text.size();
            size_t shownEnd = end > start && shown.text[end - 1] == '\r' ? end - 1 : end;
            if (fuFormat & DT_WORDBREAK) layout.Wrap(start, shownEnd, lprc->right - lprc->left);
            else layout.Add(start, shownEnd);
            start = end + 1;
        }
    }

    int height = lineHeight * static_cast<int>(layout.lines.size());
    // Only the right and bottom edges change, measured from the rectangle's left and top; nothing
    // is drawn.
    if (fuFormat & DT_CALCRECT) {
        short widest = 0;
        for (const Line& line : layout.lines) widest = std::max(widest, line.width);
        lprc->right = static_cast<short>(lprc->left + widest);
        lprc->bottom = static_cast<short>(lprc->top + height);
        return static_cast<short>(height);
    }

    int y = lprc->top;
    if ((fuFormat & DT_SINGLELINE) && (fuFormat & DT_VCENTER)) {
        // In a rectangle 40 high, a line of 16 starts (40 - 16) / 2 = 12 rows down.
        y = lprc->top + (lprc->bottom - lprc->top - height) / 2;
    } else if ((fuFormat & DT_SINGLELINE) && (fuFormat & DT_BOTTOM)) {
        y = lprc->bottom - height;
    }
    Box limit = DrawableBox(*dc);
    // DT_NOCLIP lets text leave the rectangle, but the context's drawable box still bounds it.
    if (!(fuFormat & DT_NOCLIP)) {
        limit = Intersect(limit, {lprc->left, lprc->top, lprc->right, lprc->bottom});
    }
    uint32_t ink = PixelFromColor(dc->textColor);
    for (const Line& line : layout.lines) {
        int x = lprc->left;
        // DT_CENTER wins when DT_RIGHT is also set. A line wider than the rectangle gets a
        // negative offset and sticks out on both sides.
        if (fuFormat & DT_CENTER) x = lprc->left + (lprc->right - lprc->left - line.width) / 2;
        else if (fuFormat & DT_RIGHT) x = lprc->right - line.width;
        DrawRun(*dc, x, y, shown.text.data() + line.start, static_cast<int>(line.length), limit);
        for (size_t i = line.start; i < line.start + line.length; ++i) {
            if (!shown.underlined[i]) continue;
            // Under the marked letter, one row below the baseline.
            int left = x + layout.Width(line.start, i), right = x + layout.Width(line.start, i + 1);
            // Held to the line's last row when the descent is small: ascent 10 and descent 1 give
            // row 10, not 11.
            int row = std::min(y + metrics.ascent + 1, y + lineHeight - 1);
            FillBox(*dc, {left, row, right, row + 1}, limit, ink);
        }
        y += lineHeight;
    }
    return static_cast<short>(height);
}
