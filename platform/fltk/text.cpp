// Glyphs from FLTK: font metrics, text widths and coverage masks of text runs.
#include "fltk/backend.h"
#include "fltk/utf8.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <cmath>
#include <deque>
#include <map>
#include <tuple>

namespace backend {

namespace {

// FLTK's face for a family: its own sans and mono, or a slot of ours that
// hands the family name to fontconfig.
Fl_Font FaceOf(const FontSpec& font) {
    std::string family = font.face ? font.face : "sans";
    if (family == "sans") return font.bold ? FL_HELVETICA_BOLD : FL_HELVETICA;
    if (family == "mono") return font.bold ? FL_COURIER_BOLD : FL_COURIER;
    static std::map<std::string, Fl_Font> slots;
    static std::deque<std::string> names;  // FLTK keeps the pointers
    auto it = slots.find(family);
    if (it == slots.end()) {
        Fl_Font slot = static_cast<Fl_Font>(FL_FREE_FONT + 2 * slots.size());
        names.push_back(" " + family);
        Fl::set_font(slot, names.back().c_str());
        names.push_back("B" + family);
        Fl::set_font(static_cast<Fl_Font>(slot + 1), names.back().c_str());
        it = slots.emplace(family, slot).first;
    }
    return static_cast<Fl_Font>(it->second + (font.bold ? 1 : 0));
}

typedef std::tuple<std::string, short, bool> FontKey;

FontKey KeyOf(const FontSpec& font) {
    return FontKey(font.face ? font.face : "sans", font.pixelHeight, font.bold);
}

// A font made ready: the FLTK face and size, and the cell we report.
struct Prepared {
    Fl_Font face;
    int size;
    FontMetrics metrics;
};

// A plausible cell when there is no display to ask.
Prepared Guess(const FontSpec& font) {
    short height = static_cast<short>(std::abs(font.pixelHeight));
    if (font.pixelHeight < 0) height = static_cast<short>(height + height / 6);
    short descent = static_cast<short>(height / 5);
    short average = static_cast<short>(height / 2);
    return {FL_HELVETICA, height, {static_cast<short>(height - descent), descent, average, height}};
}

// Measures once per font and leaves the font current for fl_width and
// fl_draw. A positive height is the cell: the largest size that fits it,
// with the spare rows above the glyphs as internal leading. A negative one
// is the character height itself.
const Prepared& Prepare(const FontSpec& font) {
    static std::map<FontKey, Prepared> prepared;
    FontKey key = KeyOf(font);
    auto it = prepared.find(key);
    if (it != prepared.end()) {
        if (IsOpen()) fl_font(it->second.face, it->second.size);
        return it->second;
    }
    if (!Open(nullptr)) return prepared.emplace(key, Guess(font)).first->second;

    Prepared result;
    result.face = FaceOf(font);
    int cell = font.pixelHeight;
    if (cell < 0) {
        result.size = -cell;
        fl_font(result.face, result.size);
        cell = fl_height();
    } else {
        result.size = cell > 1 ? cell : 1;
        for (fl_font(result.face, result.size); result.size > 1 && fl_height() > cell;) {
            fl_font(result.face, --result.size);
        }
    }
    result.metrics.descent = static_cast<short>(fl_descent());
    result.metrics.ascent = static_cast<short>(cell - fl_descent());
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    result.metrics.averageWidth = static_cast<short>(std::lround(fl_width(kLetters, 52) / 52.0));
    double widest = 0;
    for (char c = ' '; c < 0x7F; ++c) widest = std::fmax(widest, fl_width(&c, 1));
    result.metrics.maxWidth = static_cast<short>(std::lround(widest));
    return prepared.emplace(key, result).first->second;
}

struct Run {
    short width, height;
    std::vector<uint8_t> coverage;
};

}  // namespace

FontMetrics MeasureFont(const FontSpec& font) { return Prepare(font).metrics; }

short TextWidth(const FontSpec& font, const char* text, int length) {
    const Prepared& prepared = Prepare(font);
    if (length <= 0) return 0;
    if (!IsOpen()) return static_cast<short>(length * prepared.metrics.averageWidth);
    std::string utf8 = Utf8FromAnsi(text, length);
    return static_cast<short>(std::lround(fl_width(utf8.c_str(), static_cast<int>(utf8.size()))));
}

void RenderText(const FontSpec& font, const char* text, int length, short* width, short* height,
                std::vector<uint8_t>* coverage) {
    // Labels repeat paint after paint; keep their runs rather than asking
    // the X server again.
    static std::map<std::pair<FontKey, std::string>, Run> runs;
    auto key = std::make_pair(KeyOf(font), std::string(text, length > 0 ? length : 0));
    auto it = runs.find(key);
    if (it == runs.end()) {
        const Prepared& prepared = Prepare(font);
        Run run;
        run.width = TextWidth(font, text, length);
        run.height = static_cast<short>(prepared.metrics.ascent + prepared.metrics.descent);
        // A line wider, or a font taller, than a coordinate can say comes
        // back negative, and one of many millions of pixels is more than the
        // X server will make a pixmap of: neither makes a run.
        const size_t kLargestRun = size_t(1) << 24;
        if (run.width <= 0 || run.height <= 0 || size_t(run.width) * size_t(run.height) > kLargestRun)
            run.width = run.height = 0;
        run.coverage.assign(static_cast<size_t>(run.width) * run.height, 0);
        if (IsOpen() && run.width > 0 && run.height > 0) {
            // White text on black: any one channel is the coverage.
            // FLTK draws through fl_gc, which its own windows replace; keep one
            // GC of ours for the offscreen and hand it over only while drawing.
            static GC textGc = XCreateGC(fl_display, RootWindow(fl_display, fl_screen), 0, nullptr);
            GC previousGc = fl_gc;
            fl_gc = textGc;
            Fl_Offscreen offscreen = fl_create_offscreen(run.width, run.height);
            fl_begin_offscreen(offscreen);
            fl_color(0, 0, 0);
            fl_rectf(0, 0, run.width, run.height);
            fl_color(255, 255, 255);
            fl_font(prepared.face, prepared.size);
            std::string utf8 = Utf8FromAnsi(text, length);
            fl_draw(utf8.c_str(), static_cast<int>(utf8.size()), 0, prepared.metrics.ascent);
            uchar* rgb = fl_read_image(nullptr, 0, 0, run.width, run.height);
            fl_end_offscreen();
            fl_delete_offscreen(offscreen);
            fl_gc = previousGc;
            if (rgb) {
                for (size_t i = 0; i < run.coverage.size(); ++i) run.coverage[i] = rgb[3 * i + 1];
                delete[] rgb;
            }
        }
        if (runs.size() >= 256) runs.clear();
        it = runs.emplace(key, std::move(run)).first;
    }
    *width = it->second.width;
    *height = it->second.height;
    *coverage = it->second.coverage;
}

}  // namespace backend
