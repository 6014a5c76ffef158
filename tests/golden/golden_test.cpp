// Golden pictures: each thing the platform draws, drawn on a surface of its
// own and compared pixel for pixel with the reference PNG in this folder.
// A mismatch leaves the picture drawn and a difference picture in the build
// tree; `make golden` redraws the references after a deliberate change.
#include "golden/png.h"
#include "gdi/font.h"
#include "support/test_class.h"
#include "testing.h"
#include "win16.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// ---- Reading a surface back -------------------------------------------------

uint32_t FromColorRef(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The whole window as its surface has it, non-client area included.
Picture GrabWindow(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    Picture p;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    // Pixels go in row by row from the top left, the same order in which Difference builds its
    // picture.
    for (short y = 0; y < p.height; ++y)
        for (short x = 0; x < p.width; ++x) p.pixels.push_back(FromColorRef(win16test::WindowPixel(hwnd, x, y)));
    return p;
}

// The popup open now, shadow included.
Picture GrabMenu() {
    win16test::OpenMenu open;
    Picture p;
    // With no popup open the picture goes back without pixels, and the size check in the test
    // reports it.
    if (!win16test::OpenMenuNow(&open)) return p;
    p.width = open.rect.right - open.rect.left;
    p.height = open.rect.bottom - open.rect.top;
    for (short y = 0; y < p.height; ++y)
        for (short x = 0; x < p.width; ++x) p.pixels.push_back(FromColorRef(win16test::MenuPixel(x, y)));
    return p;
}

// ---- What is drawn -------------------------------------------------------------

void Settle(HWND hwnd) {
    // Paints at once instead of waiting for the queue, then the pump handles whatever else
    // creating and showing the window left behind.
    UpdateWindow(hwnd);
    win16test::PumpUntilIdle();
    // What X says about the new window comes in before any input of the test's.
    win16test::ScreenPixel(hwnd, 0, 0);
    // The second pump deals with the events that the screen read above brought in.
    win16test::PumpUntilIdle();
}

// Another window to take the activation away.
HWND Elsewhere() {
    // Placed at 500, 400, clear of the windows under test, which start at 20, 20.
    HWND other = CreateWindow("GoldenWhite", "Other", WS_OVERLAPPEDWINDOW, 500, 400, 100, 60, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
    ShowWindow(other, SW_SHOWNORMAL);
    return other;
}

// Builds a bar whose popup has one item of each look: plain, checked, greyed, separator, and one
// with a shortcut. The bar also has a plain item without a popup.
HMENU MenuBar() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 10, "&Open");
    AppendMenu(file, MF_STRING | MF_CHECKED, 11, "&Checked");
    AppendMenu(file, MF_STRING | MF_GRAYED, 12, "&Greyed");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    // The tab splits the label from the shortcut text, which goes in a column of its own.
    AppendMenu(file, MF_STRING, 13, "&Close\tAlt+F4");
    // With MF_POPUP the id argument carries the popup's handle. From here on the popup belongs to
    // the bar and is destroyed with it.
    AppendMenu(bar, MF_POPUP, static_cast<WORD>(file), "&File");
    AppendMenu(bar, MF_STRING, 20, "&Help");
    return bar;
}

// Draws one top-level frame. The second window is made in both cases, so that the active and
// inactive pictures differ only in who holds the activation.
Picture Frame(DWORD style, DWORD exStyle, bool menu, bool active) {
    HWND other = Elsewhere();
    HWND hwnd = CreateWindow("GoldenWhite", "Heapdial - GDI", style, 20, 20, 180, 96, HWND(),
                             menu ? MenuBar() : HMENU(), HINSTANCE(), nullptr);
    // CreateWindow takes no extended style, so it is set afterwards, but before ShowWindow, so
    // that the first paint already has it. Zero leaves the window as created.
    if (exStyle) SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // After both windows are shown, because SW_SHOWNORMAL activates a window and would undo an
    // earlier choice.
    SetActiveWindow(active ? hwnd : other);
    Settle(hwnd);
    return GrabWindow(hwnd);
}

Picture OpenMenu() {
    HWND hwnd = CreateWindow("GoldenWhite", "Menus", WS_OVERLAPPEDWINDOW, 20, 20, 200, 140, HWND(), MenuBar(),
                             HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    Settle(hwnd);
    Picture p;
    // Set up before the key is sent: the menu runs its own modal loop, so the popup has to be
    // grabbed from inside that loop, while it is open. The picture leaves through the captured p.
    win16test::WhenModalIdle([&](HWND) {
        p = GrabMenu();
        // The first Escape closes the popup, the second leaves the menu bar. With one only, the
        // menu would still be active.
        win16test::Key(hwnd, VK_ESCAPE);
        win16test::Key(hwnd, VK_ESCAPE);
    });
    win16test::Key(hwnd, 'F', true);
    return p;
}

// A control on a white parent of no frame, a margin of 3 all round, shown
// in the state `set` puts it in. A press stays held: the test ends with it.
Picture Control(const char* cls, const char* text, DWORD style, short w, short h,
                const std::function<void(HWND parent, HWND control)>& set) {
    // Six more each way gives the margin of 3 on both sides: a 64 by 24 button sits in a 70 by 30
    // parent.
    HWND parent = CreateWindow("GoldenWhite", "", WS_POPUP, 20, 20, static_cast<short>(w + 6),
                               static_cast<short>(h + 6), HWND(), HMENU(), HINSTANCE(), nullptr);
    HWND control = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, 3, 3, w, h, parent, HMENU(101), HINSTANCE(),
                                nullptr);
    ShowWindow(parent, SW_SHOWNORMAL);
    // Keeps the focus off the control, so that the plain pictures show no focus mark unless `set`
    // moves it there.
    SetFocus(parent);
    Settle(parent);
    // An empty function means the control is drawn as created. It runs after Settle, so input
    // reaches a control that is already shown.
    if (set) set(parent, control);
    win16test::PumpUntilIdle();
    // Grabs the parent, not the control, so that the margin is compared as well.
    return GrabWindow(parent);
}

auto Focus = [](HWND, HWND control) { SetFocus(control); };
auto Disable = [](HWND, HWND control) { EnableWindow(control, FALSE); };
auto Check = [](HWND, HWND control) { SendMessage(control, BM_SETCHECK, 1, 0); };
std::function<void(HWND, HWND)> PressAt(short x, short y) {
    // Captured by value, as the function runs after PressAt has returned. The point is in the
    // control's own coordinates.
    return [x, y](HWND, HWND control) { win16test::Press(control, x, y); };
}

// A scroll bar 120 long with its thumb at 30 of 0..100, pressed at pressX
// (none below 0) and dragged on to dragX.
Picture ScrollBar(short pressX, short dragX = -1, bool focus = false) {
    // Everything is captured by value; Control calls this once the bar is on show.
    return Control("SCROLLBAR", "", SBS_HORZ, 120, GetSystemMetrics(SM_CYHSCROLL), [=](HWND, HWND bar) {
        // No redraw here, as SetScrollPos on the next line repaints with both range and position
        // in place.
        SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
        SetScrollPos(bar, SB_CTL, 30, TRUE);
        if (focus) SetFocus(bar);
        win16test::PumpUntilIdle();
        // Where the press lands picks the part: in the table 5 and 114 hit the arrows, 22 and 90
        // the shaft on either side of the thumb, and 45 the thumb itself.
        if (pressX >= 0) win16test::Press(bar, pressX, 8);
        // Needs the press before it, since a move without a held button drags nothing.
        if (dragX >= 0) win16test::MoveMouse(bar, dragX, 8);
    });
}

Picture Statics() {
    HWND parent = CreateWindow("GoldenWhite", "", WS_POPUP, 20, 20, 126, 48, HWND(), HMENU(), HINSTANCE(), nullptr);
    const DWORD aligns[] = {SS_LEFT, SS_CENTER, SS_RIGHT};
    // The tops are 3, 17 and 31, so texts 13 high stand one pixel apart, one for each alignment.
    for (short i = 0; i < 3; ++i)
        CreateWindow("STATIC", "&Alarm at 10%", WS_CHILD | WS_VISIBLE | aligns[i], 3, static_cast<short>(3 + 14 * i),
                     120, 13, parent, HMENU(), HINSTANCE(), nullptr);
    ShowWindow(parent, SW_SHOWNORMAL);
    Settle(parent);
    return GrabWindow(parent);
}

// Icons on the button face, so that their mask shows.
LPCSTR paintedIcon;
// A window procedure gets no argument from the test, so the icon to draw comes through
// paintedIcon. Other messages take the default course, which also fills the grey background on
// which the mask shows.
LRESULT CALLBACK IconProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    DrawIcon(hdc, 2, 2, LoadIcon(HINSTANCE(), paintedIcon));
    EndPaint(hwnd, &ps);
    return 0;
}

Picture Icon(LPCSTR id) {
    // Set before the window exists, as its first paint already reads it.
    paintedIcon = id;
    // 36 by 36 leaves 2 pixels round a 32 pixel icon drawn at 2, 2.
    HWND hwnd = CreateWindow("GoldenIcon", "", WS_POPUP, 20, 20, 36, 36, HWND(), HMENU(), HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    Settle(hwnd);
    return GrabWindow(hwnd);
}

// Every character of a font, 0x20 to 0xFF, in rows of 32.
HFONT paintedFont;
// Shared by measuring and painting, so that both see the same rows. The text has no terminating
// zero and its buffer is reused for each row, so callbacks must pass the length 32 and not keep
// the pointer.
void EachRow(const std::function<void(short row, const char* text)>& f) {
    char text[32];
    for (short row = 0; row < 7; ++row) {
        // Row 0 holds 0x20 to 0x3F; row 6 starts at 0x20 + 192 = 0xE0 and ends at 0xFF.
        for (int i = 0; i < 32; ++i) text[i] = static_cast<char>(0x20 + 32 * row + i);
        f(row, text);
    }
}

LRESULT CALLBACK FontProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // The old font goes back in before EndPaint, so the context is not released with the tested
    // font still selected.
    HGDIOBJ old = SelectObject(hdc, paintedFont);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    SetBkMode(hdc, TRANSPARENT);
    EachRow([&](short row, const char* text) {
        // Rows are one text height apart from a margin of 2: at a height of 16, row 3 starts at y
        // = 50.
        TextOut(hdc, 2, static_cast<short>(2 + row * tm.tmHeight), text, 32);
    });
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

// Measures the font on a screen context first, because the window's size has to be known when it
// is created. It then opens a window that fits the widest row, and FontProc paints the same rows
// into it.
Picture Font(HFONT font) {
    paintedFont = font;
    HDC hdc = GetDC(HWND());
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    short width = 0;
    EachRow([&](short, const char* text) {
        // The extent packs the width in the low word and the height in the high word.
        short w = static_cast<short>(LOWORD(GetTextExtent(hdc, text, 32)));
        if (w > width) width = w;
    });
    SelectObject(hdc, old);
    ReleaseDC(HWND(), hdc);
    // Seven rows, plus 4 each way for the margin of 2 that FontProc leaves.
    HWND hwnd = CreateWindow("GoldenFont", "", WS_POPUP, 20, 20, static_cast<short>(width + 4),
                             static_cast<short>(7 * tm.tmHeight + 4), HWND(), HMENU(), HINSTANCE(), nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    Settle(hwnd);
    return GrabWindow(hwnd);
}

Picture StockFont(short id) { return Font(static_cast<HFONT>(GetStockObject(id))); }

// ---- The table ------------------------------------------------------------------

struct Golden {
    // Serves as the name of the PNG and of the test, so it must be unique and made of letters,
    // digits and underscores, which is what googletest accepts.
    std::string name;
    // Only stored here: the table is built before any SetUp has registered the window classes, so
    // drawing must wait for the test body.
    std::function<Picture()> draw;
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

const DWORD kOverlapped = WS_OVERLAPPEDWINDOW, kNoCaption = WS_POPUP | WS_THICKFRAME,
            kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
const short kButtonW = 64, kButtonH = 24;

// To add a picture, add a row and have its reference written. Each function draws from scratch
// with windows of its own, so rows do not depend on their order.
std::vector<Golden> Table() {
    std::vector<Golden> t = {
        {"frame_caption_menu_active", [] { return Frame(kOverlapped, 0, true, true); }},
        {"frame_caption_menu_inactive", [] { return Frame(kOverlapped, 0, true, false); }},
        {"frame_caption_active", [] { return Frame(kOverlapped, 0, false, true); }},
        {"frame_caption_inactive", [] { return Frame(kOverlapped, 0, false, false); }},
        {"frame_menu", [] { return Frame(kNoCaption, 0, true, true); }},
        {"frame_bare", [] { return Frame(kNoCaption, 0, false, true); }},
        {"frame_dialog_active", [] { return Frame(kDialog, WS_EX_DLGMODALFRAME, false, true); }},
        {"frame_dialog_inactive", [] { return Frame(kDialog, WS_EX_DLGMODALFRAME, false, false); }},
        {"menu_open", [] { return OpenMenu(); }},
        {"button_normal", [] { return Control("BUTTON", "&Cancel", BS_PUSHBUTTON, kButtonW, kButtonH, nullptr); }},
        {"button_focused", [] { return Control("BUTTON", "&Cancel", BS_PUSHBUTTON, kButtonW, kButtonH, Focus); }},
        {"button_default", [] { return Control("BUTTON", "OK", BS_DEFPUSHBUTTON, kButtonW, kButtonH, nullptr); }},
        {"button_pressed",
         [] { return Control("BUTTON", "&Cancel", BS_PUSHBUTTON, kButtonW, kButtonH, PressAt(20, 10)); }},
        {"button_disabled", [] { return Control("BUTTON", "&Cancel", BS_PUSHBUTTON, kButtonW, kButtonH, Disable); }},
        {"checkbox_unchecked", [] { return Control("BUTTON", "&Beep", BS_CHECKBOX, 80, 16, nullptr); }},
        {"checkbox_checked", [] { return Control("BUTTON", "&Beep", BS_CHECKBOX, 80, 16, Check); }},
        {"checkbox_focused", [] { return Control("BUTTON", "&Beep", BS_CHECKBOX, 80, 16, Focus); }},
        {"checkbox_disabled", [] { return Control("BUTTON", "&Beep", BS_CHECKBOX, 80, 16, Disable); }},
        {"static_text", [] { return Statics(); }},
        {"scrollbar_normal", [] { return ScrollBar(-1); }},
        {"scrollbar_left_arrow_pressed", [] { return ScrollBar(5); }},
        {"scrollbar_right_arrow_pressed", [] { return ScrollBar(114); }},
        {"scrollbar_page_left_held", [] { return ScrollBar(22); }},
        {"scrollbar_page_right_held", [] { return ScrollBar(90); }},
        {"scrollbar_thumb_dragged", [] { return ScrollBar(45, 75); }},
        {"scrollbar_focused", [] { return ScrollBar(-1, -1, true); }},
        {"icon_application", [] { return Icon(IDI_APPLICATION); }},
        {"icon_hand", [] { return Icon(IDI_HAND); }},
        {"icon_question", [] { return Icon(IDI_QUESTION); }},
        {"icon_exclamation", [] { return Icon(IDI_EXCLAMATION); }},
        {"icon_asterisk", [] { return Icon(IDI_ASTERISK); }},
        {"font_system", [] { return StockFont(SYSTEM_FONT); }},
        {"font_ansi_var", [] { return StockFont(ANSI_VAR_FONT); }},
        {"font_oem_fixed", [] { return StockFont(OEM_FIXED_FONT); }},
        {"font_ansi_fixed", [] { return StockFont(ANSI_FIXED_FONT); }},
        {"font_system_fixed", [] { return StockFont(SYSTEM_FIXED_FONT); }},
        {"font_dialog", [] { return Font(win16::CreateFontForDialog("MS Sans Serif", 8, false)); }},
        {"font_dialog_bold", [] { return Font(win16::CreateFontForDialog("MS Sans Serif", 8, true)); }},
    };
    return t;
}

// ---- Comparing ------------------------------------------------------------------

// The reference faded where the pictures agree, red where they differ.
Picture Difference(const Picture& expected, const Picture& actual) {
    Picture d;
    // The larger of both sizes, so that a picture that grew or shrank shows its extra strip.
    d.width = std::max(expected.width, actual.width);
    d.height = std::max(expected.height, actual.height);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            // Checked before At is used, as a point may lie outside one of the pictures.
            bool inBoth = x < expected.width && y < expected.height && x < actual.width && y < actual.height;
            if (!inBoth) {
                d.pixels.push_back(0xFF00FF);  // only one of them reaches here
            } else if (expected.At(x, y) != actual.At(x, y)) {
                d.pixels.push_back(0xFF0000);
            } else {
                uint32_t p = expected.At(x, y), faded = 0;
                for (int shift = 0; shift <= 16; shift += 8)
                    faded |= ((((p >> shift) & 0xFF) + 3 * 255) / 4) << shift;
                d.pixels.push_back(faded);
            }
        }
    return d;
}

class GoldenPicture : public ::testing::TestWithParam<Golden> {
protected:
    void SetUp() override {
        // Timed behaviour then waits for the test to advance the clock, so a press that stays held
        // does not change the picture with real time.
        win16test::UseManualClock();
        // A failed assertion in SetUp keeps the test body from running, so nothing is drawn with a
        // missing class.
        ASSERT_TRUE(RegisterTestClass("GoldenWhite", PlainProc, 0, WHITE_BRUSH));
        ASSERT_TRUE(RegisterTestClass("GoldenIcon", IconProc, 0, LTGRAY_BRUSH));
        ASSERT_TRUE(RegisterTestClass("GoldenFont", FontProc, 0, WHITE_BRUSH));
    }
};

TEST_P(GoldenPicture, MatchesItsReference) {
    const Golden& g = GetParam();
    Picture actual = g.draw();
    ASSERT_GT(actual.width, 0) << "nothing was drawn";
    std::string reference = std::string(GOLDEN_DIR) + "/" + g.name + ".png";
    // Being set is enough, whatever the value. In this mode the picture becomes the reference and
    // nothing is compared, so such a run says nothing about whether the drawing is right.
    if (std::getenv("HEAPDIAL_GOLDEN_WRITE")) {
        ASSERT_TRUE(WritePng(reference, actual)) << reference;
        return;
    }
    Picture expected;
    std::string error;
    ASSERT_TRUE(ReadPng(reference, &expected, &error))
        << reference << ": " << error << " (`make golden` draws the references)";
    long differ = 0;
    // Pixels are paired by index, which only makes sense for equal sizes. Otherwise differ stays
    // 0, which is why the next condition asks for the sizes again.
    if (expected.width == actual.width && expected.height == actual.height)
        for (size_t i = 0; i < actual.pixels.size(); ++i) differ += expected.pixels[i] != actual.pixels[i];
    if (expected.width == actual.width && expected.height == actual.height && differ == 0) return;

    // The result is not looked at, as the folder is usually there from an earlier mismatch.
    mkdir(GOLDEN_OUT, 0777);
    std::string drawn = std::string(GOLDEN_OUT) + "/" + g.name + ".actual.png";
    std::string diff = std::string(GOLDEN_OUT) + "/" + g.name + ".diff.png";
    // Both pictures are written before the failure is reported, so the paths in the message can be
    // opened.
    WritePng(drawn, actual);
    WritePng(diff, Difference(expected, actual));
    ADD_FAILURE() << g.name << ": drawn " << actual.width << "x" << actual.height << ", the reference is "
                  << expected.width << "x" << expected.height << "; " << differ << " pixels differ.\n"
                  << "  drawn:      " << drawn << "\n  difference: " << diff << " (red where they differ)";
}

// Names each test after its picture instead of a number, so a single one can be picked with a
// filter such as *button_pressed.
INSTANTIATE_TEST_SUITE_P(Golden, GoldenPicture, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<Golden>& info) { return info.param.name; });

}  // namespace
