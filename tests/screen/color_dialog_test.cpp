// ChooseColor: the record it takes, what OK and Cancel answer, and the
// dialog worked by mouse and keyboard as a person works it. Clicks go where
// the window manager put the dialog, so each test has a desktop of its own.
#include "testing.h"
#include "support/test_class.h"
#include "win16.h"
#include "commdlg/color_cells.h"
#include "commdlg/color_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using win16::kBasicColorsId;
using win16::kCustomColorsId;
using win16::kDefineColorsId;

// Custom colours that are none of the basic ones, each its own.
COLORREF CustomColor(short i) { return RGB(10 + i, 20 + i * 3, 30 + i * 5); }

// Drives ChooseColor through its own modal loop and checks the record it answers with, the
// selection and painting of its two grids, its keyboard order and its hold on the owner. The
// fixture keeps one CHOOSECOLOR record and the sixteen custom colours it points to, and tests
// alter both between runs. Run queues the steps first and then calls ChooseColor, which returns
// once a step has closed the dialog. So checks on the open dialog sit inside steps, and checks on
// the record come after Run. Cell redoes the grids' layout arithmetic, so clicks and pixel
// readings aim at the same cell.
class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        win16test::UseManualClock();
        ASSERT_TRUE(RegisterTestClass("Plain"));
        owner = CreateWindow("Plain", "Main", WS_OVERLAPPEDWINDOW, 40, 40, 200, 150, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
        ShowWindow(owner, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        for (short i = 0; i < 16; ++i) custom[i] = CustomColor(i);
        cc.lStructSize = CHOOSECOLOR_SIZE16;
        cc.hwndOwner = owner;
        // None of the custom colours and none of the answers the tests expect from a choice, so an
        // untouched record can be told from a filled one.
        cc.rgbResult = RGB(1, 2, 3);
        cc.lpCustColors = custom;
        // CC_RGBINIT makes rgbResult the starting colour. CC_PREVENTFULLOPEN asks for the Define
        // Custom Colors button to be disabled, which the tab order test depends on.
        cc.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
    }

    void TearDown() override { DestroyWindow(owner); }

    // Runs the dialog with these steps, each at one idle moment of its loop;
    // the last must close it (a loop left idle with no step fails the test).
    BOOL Run(std::vector<std::function<void(HWND)>> steps) {
        size_t ran = 0;
        // Once the dialog shows on X the window manager has placed it; the
        // loop takes that in before the clicks, which go by screen position.
        win16test::WhenModalIdle([](HWND modal) { win16test::ScreenPixel(modal, 0, 0); });
        // Each step is captured by value, so the queued callback holds its own copy; only the
        // counter is shared by reference.
        for (auto& step : steps)
            win16test::WhenModalIdle([step, &ran](HWND modal) {
                // Counted before the step runs, so the closing step counts, and so does one that a
                // failed ASSERT leaves early.
                ++ran;
                step(modal);
            });
        BOOL answer = ChooseColor(&cc);
        EXPECT_EQ(ran, steps.size()) << "the dialog closed before its last step";
        return answer;
    }

    HWND owner;
    COLORREF custom[16];
    CHOOSECOLOR cc = {};
};

// Cells share their grid's client area evenly, row by row.
RECT Cell(HWND grid, short index) {
    // The control id alone decides the layout; a window with another id would be measured as the
    // custom grid.
    bool basic = GetDlgCtrlID(grid) == kBasicColorsId;
    short cols = basic ? win16::kBasicColumns : win16::kCustomColumns;
    short rows = basic ? win16::kBasicRows : win16::kCustomRows;
    RECT c;
    GetClientRect(grid, &c);
    // Row-major: in the basic grid's rows of eight, index 13 is column 5 of row 1.
    short col = static_cast<short>(index % cols), row = static_cast<short>(index / cols);
    // Multiplying before dividing spreads the rounding over the cells and makes each right edge
    // the next cell's left edge. A width of 100 in 8 columns gives 0 to 12, 12 to 25, and so on,
    // with the last cell ending at exactly 100.
    return RECT{static_cast<short>(c.right * col / cols), static_cast<short>(c.bottom * row / rows),
                static_cast<short>(c.right * (col + 1) / cols), static_cast<short>(c.bottom * (row + 1) / rows)};
}

POINT Centre(const RECT& r) {
    return POINT{static_cast<short>((r.left + r.right) / 2), static_cast<short>((r.top + r.bottom) / 2)};
}

HWND Basic(HWND dialog) { return GetDlgItem(dialog, kBasicColorsId); }
HWND Custom(HWND dialog) { return GetDlgItem(dialog, kCustomColorsId); }

void ClickCell(HWND grid, short index) {
    POINT p = Centre(Cell(grid, index));
    win16test::Click(grid, p.x, p.y);
}

// Its signature fits a step, so tests can pass it to Run as it stands.
void ClickOk(HWND dialog) { win16test::Click(GetDlgItem(dialog, IDOK), 5, 5); }

// Black pixels across the left half of a cell, through its middle: the
// selection frame adds to the swatch's own outline.
int BlacksAcross(HWND grid, short index) {
    RECT r = Cell(grid, index);
    POINT mid = Centre(r);
    int blacks = 0;
    // Stops short of the middle, and each match adds one. The count tells of the frame only where
    // the swatch itself is not black; basic cell 40 would add its own fill.
    for (short x = r.left; x < mid.x; ++x) blacks += win16test::ClientPixel(grid, x, mid.y) == RGB(0, 0, 0);
    return blacks;
}

TEST_F(ColorDialogTest, OnlyTheSixteenBitSizeOfTheRecordIsTaken) {
    // 36 is the size the record has in 32-bit Windows, so a caller with that layout is refused
    // too.
    for (DWORD size : {0ul, 31ul, 33ul, 36ul, 64ul}) {
        cc.lStructSize = size;
        // No dialog may open: a modal loop with nothing queued fails the test.
        EXPECT_FALSE(ChooseColor(&cc)) << size;
        EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3)) << size;
    }
    cc.lStructSize = CHOOSECOLOR_SIZE16;
    // The same record with only the size put right opens the dialog, so the refusals above were
    // about the size.
    EXPECT_TRUE(Run({ClickOk}));
}

TEST_F(ColorDialogTest, CancelAnswersZeroAndLeavesTheRecordAsItWas) {
    struct Way {
        const char* name;
        void (*act)(HWND dialog);
    };
    const Way ways[] = {
        {"Escape", [](HWND d) { win16test::Key(d, VK_ESCAPE); }},
        {"the Cancel button", [](HWND d) { win16test::Click(GetDlgItem(d, IDCANCEL), 5, 5); }},
        {"the Close item", [](HWND d) { PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    int objects = win16test::GdiObjectsAlive();
    // Handles after the first opening, which loads what the platform keeps
    // for good (an icon); every opening after it leaves them as they were.
    std::map<std::string, size_t> handles;
    for (const Way& way : ways) {
        CHOOSECOLOR before = cc;
        // A cell chosen first: Cancel still keeps nothing of it.
        EXPECT_FALSE(Run({[](HWND d) { ClickCell(Basic(d), 3); }, way.act})) << way.name;
        EXPECT_EQ(cc.rgbResult, before.rgbResult) << way.name;
        EXPECT_EQ(cc.Flags, before.Flags) << way.name;
        EXPECT_EQ(cc.lpCustColors, before.lpCustColors) << way.name;
        for (short i = 0; i < 16; ++i) EXPECT_EQ(custom[i], CustomColor(i)) << way.name << " custom " << i;
        EXPECT_EQ(win16test::GdiObjectsAlive(), objects) << way.name << ": the dialog's font and brushes are gone";
        if (&way == ways) handles = win16test::HandlesAlive();
        else EXPECT_EQ(win16test::HandlesAlive(), handles) << way.name << ": and its windows and device contexts";
    }
}

TEST_F(ColorDialogTest, TheChosenCellIsWhatOkAnswers) {
    struct Choice {
        const char* how;
        std::vector<std::function<void(HWND)>> steps;
        COLORREF expected;
    };
    const Choice choices[] = {
        {"a click on the first basic cell, then OK",
         {[](HWND d) { ClickCell(Basic(d), 0); }, ClickOk},
         RGB(0xFF, 0x80, 0x80)},
        {"a click on a basic cell, then Enter",
         {[](HWND d) { ClickCell(Basic(d), 13); }, [](HWND d) { win16test::Key(d, VK_RETURN); }},
         RGB(0x00, 0x80, 0xC0)},
        {"a click on a custom cell, then OK", {[](HWND d) { ClickCell(Custom(d), 9); }, ClickOk}, CustomColor(9)},
        {"a double click on the last basic cell",
         {[](HWND d) {
             // The double click both chooses and closes, so no OK step follows it.
             POINT p = Centre(Cell(Basic(d), 47));
             win16test::DoubleClick(Basic(d), p.x, p.y);
         }},
         RGB(0xFF, 0xFF, 0xFF)},
        {"a custom cell, then a basic one",
         {[](HWND d) { ClickCell(Custom(d), 2); }, [](HWND d) { ClickCell(Basic(d), 40); }, ClickOk},
         RGB(0, 0, 0)},
    };
    for (const Choice& choice : choices) {
        // The run before left its answer here; without the reset, a choice that did nothing could
        // start from an earlier result.
        cc.rgbResult = RGB(1, 2, 3);
        EXPECT_TRUE(Run(choice.steps)) << choice.how;
        EXPECT_EQ(cc.rgbResult, choice.expected) << choice.how;
    }
}

TEST_F(ColorDialogTest, TheInitialColourIsSelectedInItsCellAndAColourOfNoCellSelectsNone) {
    struct Start {
        COLORREF color;
        short basicCell, customCell;  // -1: none selected there
    };
    const Start starts[] = {
        {RGB(0x00, 0xFF, 0x00), 18, -1},
        {RGB(0x40, 0x00, 0x40), 38, -1},  // the basic colour given twice: its first cell
        {RGB(0, 0, 0), 40, -1},
        {CustomColor(11), -1, 11},
        {RGB(0x12, 0x34, 0x56), -1, -1},
        {0x020000FFul, -1, -1},  // red's bits as a palette-relative colour
    };
    for (const Start& start : starts) {
        cc.rgbResult = start.color;
        EXPECT_TRUE(Run({[&](HWND d) {
            EXPECT_EQ(win16::SelectedColorCell(Basic(d)), start.basicCell) << start.color;
            EXPECT_EQ(win16::SelectedColorCell(Custom(d)), start.customCell) << start.color;
            ClickOk(d);
        }}));
        // The colour comes back whole even when no cell shows it: 0x020000FF keeps its high byte
        // instead of turning into plain red.
        EXPECT_EQ(cc.rgbResult, start.color) << "OK without another choice";
    }
    // Without CC_RGBINIT the dialog starts on black.
    cc.Flags = CC_PREVENTFULLOPEN;
    // Green would select cell 18 if the dialog read it; the black cell 40 shows that it was
    // ignored.
    cc.rgbResult = RGB(0x00, 0xFF, 0x00);
    EXPECT_TRUE(Run({[](HWND d) {
        EXPECT_EQ(win16::SelectedColorCell(Basic(d)), 40);
        ClickOk(d);
    }}));
    EXPECT_EQ(cc.rgbResult, RGB(0, 0, 0));
}

TEST_F(ColorDialogTest, TheSelectedCellIsFramedAndTheFrameFollowsTheSelection) {
    cc.rgbResult = RGB(0x00, 0xFF, 0x00);
    // Filled in the first step and compared in the later ones, so they have to outlive the single
    // steps.
    int selected = 0, unselected = 0;
    EXPECT_TRUE(Run({
        [&](HWND d) {
            selected = BlacksAcross(Basic(d), 18);
            unselected = BlacksAcross(Basic(d), 19);
            EXPECT_GT(selected, unselected);
            // The effect is looked at in the next step, once the loop has gone idle again.
            win16test::Key(d, VK_RIGHT);
        },
        [&](HWND d) {
            // The two counts must swap exactly: any remnant of the frame on cell 18 would make it
            // differ from what cell 19 showed unselected.
            EXPECT_EQ(BlacksAcross(Basic(d), 18), unselected);
            EXPECT_EQ(BlacksAcross(Basic(d), 19), selected);
            ClickCell(Custom(d), 0);
        },
        [&](HWND d) {
            EXPECT_EQ(BlacksAcross(Basic(d), 19), unselected) << "one cell is selected in both grids";
            EXPECT_GT(BlacksAcross(Custom(d), 0), BlacksAcross(Custom(d), 1));
            ClickOk(d);
        },
    }));
}

TEST_F(ColorDialogTest, TheGridsShowTheBasicColoursAndTheCallersCustomColours) {
    // The custom colours, and white as the program passes them.
    for (COLORREF (*fill)(short) : {&CustomColor, +[](short) { return RGB(255, 255, 255); }}) {
        // Rewritten in place; the record already points to this array, so the next run gets the
        // new colours.
        for (short i = 0; i < 16; ++i) custom[i] = fill(i);
        EXPECT_TRUE(Run({[&](HWND d) {
            for (short i = 0; i < 16; ++i) {
                POINT p = Centre(Cell(Custom(d), i));
                EXPECT_EQ(win16test::ClientPixel(Custom(d), p.x, p.y), custom[i]) << "custom cell " << i;
            }
            // Corners of the basic grid, row by row.
            const struct {
                // Cells 7 and 8 are neighbours by index but end one row and begin the next, so a
                // wrong row length shows here.
                short cell;
                COLORREF color;
            } basics[] = {{0, RGB(0xFF, 0x80, 0x80)},
                          {7, RGB(0xFF, 0x80, 0xFF)},
                          {8, RGB(0xFF, 0x00, 0x00)},
                          {40, RGB(0, 0, 0)},
                          {47, RGB(0xFF, 0xFF, 0xFF)}};
            for (const auto& b : basics) {
                POINT p = Centre(Cell(Basic(d), b.cell));
                EXPECT_EQ(win16test::ClientPixel(Basic(d), p.x, p.y), b.color) << "basic cell " << b.cell;
            }
            ClickOk(d);
        }}));
    }
}

TEST_F(ColorDialogTest, ArrowsMoveTheSelectionWithinTheGridAndStopAtItsEdges) {
    struct Walk {
        short from;  // a basic cell
        std::vector<UINT> keys;
        short to;
    };
    // Left and right move by one, up and down by eight, and a move over an edge does nothing. From
    // 9, two ups and two lefts go 1, 1, 0, 0; from 40, down and left stay put and right gives 41.
    const Walk walks[] = {
        {9, {VK_RIGHT}, 10},
        {9, {VK_DOWN}, 17},
        {9, {VK_LEFT}, 8},
        {9, {VK_UP}, 1},
        {9, {VK_UP, VK_UP, VK_LEFT, VK_LEFT}, 0},
        {47, {VK_RIGHT, VK_DOWN}, 47},
        {40, {VK_DOWN, VK_LEFT, VK_RIGHT}, 41},
    };
    for (const Walk& walk : walks) {
        EXPECT_FALSE(Run({[&](HWND d) {
                              ClickCell(Basic(d), walk.from);
                              for (UINT vk : walk.keys) win16test::Key(d, vk);
                          },
                          [&](HWND d) {
                              EXPECT_EQ(win16::SelectedColorCell(Basic(d)), walk.to) << "from cell " << walk.from;
                              win16test::Key(d, VK_ESCAPE);
                          }}));
    }
    // Space takes the cell the focus is on, here the custom grid's first.
    EXPECT_TRUE(Run({[](HWND d) { win16test::Key(d, VK_TAB); },
                     [](HWND d) {
                         // A failed ASSERT leaves only this step; ClickOk still runs and closes
                         // the dialog.
                         ASSERT_EQ(GetFocus(), Custom(d));
                         win16test::Key(d, VK_SPACE);
                     },
                     ClickOk}));
    // Each walk above was cancelled, so the record still held its starting colour and this answer
    // comes from the space key.
    EXPECT_EQ(cc.rgbResult, CustomColor(0));
}

TEST_F(ColorDialogTest, DefineCustomColorsIsGrayedAndTabPassesItBy) {
    EXPECT_TRUE(Run({
        [](HWND d) {
            char caption[16];
            GetWindowText(d, caption, sizeof caption);
            EXPECT_STREQ(caption, "Color");
            HWND define = GetDlgItem(d, kDefineColorsId);
            ASSERT_TRUE(define);
            char label[40];
            GetWindowText(define, label, sizeof label);
            EXPECT_STREQ(label, "&Define Custom Colors >>");
            EXPECT_FALSE(IsWindowEnabled(define));
            // Its text is gray: no black inside the face, where only the text is.
            RECT r;
            GetClientRect(define, &r);
            int black = 0, gray = 0;
            // Four pixels are left out on every side, since the button's edges could supply black
            // or gray without any text.
            for (short y = 4; y < r.bottom - 4; ++y)
                for (short x = 4; x < r.right - 4; ++x) {
                    COLORREF c = win16test::ClientPixel(define, x, y);
                    black += c == RGB(0, 0, 0);
                    gray += c == RGB(128, 128, 128);
                }
            EXPECT_EQ(black, 0);
            EXPECT_GT(gray, 0);
            // Cleared right before the click, so the next step's scan covers just the click and
            // what follows it.
            win16test::ClearMessages();
            win16test::Click(define, 10, 5);
            win16test::Key(d, VK_TAB);
        },
        [](HWND d) {
            // In Win16 the wParam of WM_COMMAND is the control id alone, so it can be compared
            // whole.
            for (const MSG& m : win16test::Messages(d))
                EXPECT_FALSE(m.message == WM_COMMAND && m.wParam == kDefineColorsId) << "the grayed button answered";
            EXPECT_EQ(GetFocus(), Custom(d));
            win16test::Key(d, VK_TAB);
        },
        [](HWND d) {
            EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
            win16test::Key(d, VK_TAB);
        },
        [](HWND d) {
            EXPECT_EQ(GetFocus(), GetDlgItem(d, IDCANCEL));
            win16test::Key(d, VK_TAB);
        },
        [](HWND d) {
            // The fourth Tab closes the circle: basic grid, custom grid, OK, Cancel and back,
            // without a stop on the grayed button.
            EXPECT_EQ(GetFocus(), Basic(d));
            ClickOk(d);
        },
    }));
}

TEST_F(ColorDialogTest, TheOwnerIsDisabledAndItsTimersRunWhileOpenThenItIsActiveAgain) {
    ASSERT_NE(SetTimer(owner, 1, 500, nullptr), 0);
    win16test::ClearMessages();
    EXPECT_FALSE(Run({
        [&](HWND d) {
            EXPECT_FALSE(IsWindowEnabled(owner));
            EXPECT_EQ(GetActiveWindow(), d);
            EXPECT_EQ(GetWindowWord(d, GWW_HWNDPARENT), static_cast<WORD>(owner));
            // Windows does not pile up WM_TIMER: two periods passed at once may give a single
            // message. With one period to a step, the loop can deliver the first before the second
            // falls due.
            win16test::AdvanceClock(500);
        },
        [](HWND) { win16test::AdvanceClock(500); },
        [&](HWND d) {
            // Two messages for two periods: the dialog's loop serves the owner's timer although
            // the owner is disabled.
            EXPECT_EQ(win16test::MessageCount(owner, WM_TIMER), 2);
            win16test::Key(d, VK_ESCAPE);
        },
    }));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The one window left is the owner.
    EXPECT_EQ(win16test::ZOrder().size(), 1u) << "the dialog is gone";
}

}  // namespace
