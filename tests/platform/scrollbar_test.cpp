// The scroll bar control: what its arrows, page areas, thumb and keys report
// to the parent, the repeat of a held arrow on the clock, and that its thumb
// moves only when the parent sets the position.
#include "testing.h"
#include "win16.h"
#include "support/test_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bar 120 long and 16 across: arrows of 16, a thumb of 16 whose start runs
// from 15 to 89, one pixel per position over the range 0..74.
const short kLength = 120, kAcross = 16;
// Both bars share this id. The tests tell them apart by the window handle in the message.
const short kId = 105;

// One scroll message as the parent received it: code is wParam, pos the low word of lParam, and
// bar the high word, which holds the 16-bit window handle.
struct Scroll {
    UINT message;
    WORD code;
    WORD pos;
    WORD bar;
};
// Kept outside the fixture because ParentProc is a plain function that cannot reach its members.
// SetUp clears it, and tests that loop over cases clear it again for each one.
std::vector<Scroll> scrolls;
// The parent moves the thumb as the program's dialog does.
bool follow = false;
// The parent's WM_CTLCOLOR answer; none leaves it to DefWindowProc.
HBRUSH trackBrush;
// The raw wParam and lParam of each WM_CTLCOLOR: the DC, then the control's handle in the low word
// and the control type in the high word.
std::vector<std::pair<WPARAM, LPARAM>> colorAsks;

// The new position may fall outside the range, since SetScrollPos brings it back in: a line down
// from 74 asks for 75 and stays at 74.
void Follow(HWND bar, WORD code, WORD thumb) {
    short v = GetScrollPos(bar, SB_CTL);
    switch (code) {
    case SB_LINEUP: v = static_cast<short>(v - 1); break;
    case SB_LINEDOWN: v = static_cast<short>(v + 1); break;
    case SB_PAGEUP: v = static_cast<short>(v - 10); break;
    case SB_PAGEDOWN: v = static_cast<short>(v + 10); break;
    // The thumb codes carry an absolute position, where the line and page codes are steps from the
    // current one.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: v = static_cast<short>(thumb); break;
    // SB_ENDSCROLL ends up here. It asks for no movement, so the position must be left alone.
    default: return;
    }
    SetScrollPos(bar, SB_CTL, v, TRUE);
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Recorded before Follow runs, so the list keeps the order in which messages arrived.
        scrolls.push_back(Scroll{msg, wParam, LOWORD(lParam), HIWORD(lParam)});
        if (follow) Follow(HWND(HIWORD(lParam)), wParam, LOWORD(lParam));
        return 0;
    case WM_CTLCOLOR:
        colorAsks.emplace_back(wParam, lParam);
        // Only a real brush is returned. With none set, the message goes on to DefWindowProc,
        // which supplies the default one.
        if (trackBrush) return static_cast<WORD>(trackBrush);
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

std::vector<WORD> Codes() {
    std::vector<WORD> codes;
    for (const Scroll& s : scrolls) codes.push_back(s.code);
    return codes;
}

// Inverting takes each channel from 255: light grey 192 becomes 63, and white becomes black.
const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kLightGrey = RGB(192, 192, 192),
               kInvertedGrey = RGB(63, 63, 63);

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // From here time moves only through AdvanceClock, so the number of repeats does not depend
        // on how fast the test runs.
        win16test::UseManualClock();
        scrolls.clear();
        colorAsks.clear();
        // These globals outlive a test, so a setting left by the one before must not reach this
        // one.
        follow = false;
        trackBrush = HBRUSH();
        ASSERT_TRUE(RegisterTestClass("Parent", ParentProc));
        parent = CreateWindow("Parent", "Scroll", WS_OVERLAPPEDWINDOW, 40, 40, 260, 200, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
        ASSERT_TRUE(parent);
        // Set up before the parent shows, as a dialog's controls are.
        bar = Bar(SBS_HORZ);
        vertical = Bar(SBS_VERT);
        ShowWindow(parent, SW_SHOWNORMAL);
        win16test::PumpUntilIdle();
        // What X says about the new window has come in before the test's input.
        win16test::ScreenPixel(parent, 0, 0);
        win16test::PumpUntilIdle();
    }

    // Destroying the parent destroys both bars with it, as they are its children.
    void TearDown() override { DestroyWindow(parent); }

    HWND Bar(DWORD orientation) {
        // This local hides the fixture's member of the same name, which is a window handle.
        bool vertical = orientation == SBS_VERT;
        HWND hwnd = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | orientation,
                                 vertical ? 200 : 10, 10,
                                 vertical ? kAcross : kLength, vertical ? kLength : kAcross, parent, HMENU(kId),
                                 HINSTANCE(), nullptr);
        EXPECT_TRUE(hwnd);
        // The range goes first because a position is kept to the range in force. 37 is the middle
        // of 0..74 and puts the thumb's start at 15 + 37 = 52.
        SetScrollRange(hwnd, SB_CTL, 0, 74, FALSE);
        SetScrollPos(hwnd, SB_CTL, 37, TRUE);
        return hwnd;
    }

    // Where the thumb starts: its black edge, then its lit edge and face,
    // all inverted when it has the focus.
    short ThumbStart() {
        // Samples the row halfway across the bar.
        auto at = [&](short x) { return win16test::ClientPixel(bar, x, kAcross / 2); };
        // The search starts at 15, the last pixel of the arrow, because a thumb at position 0
        // begins there and shares that edge.
        for (short x = kAcross - 1; x < kLength - kAcross; ++x) {
            // One black pixel is not enough, since the arrow's edge and the drag outline are black
            // too. The two pixels after it must be the thumb's own.
            bool plain = at(x + 1) == kWhite && at(x + 2) == kLightGrey;
            bool inverted = at(x + 1) == kBlack && at(x + 2) == kInvertedGrey;
            if (at(x) == kBlack && (plain || inverted)) return x;
        }
        // No thumb was found. No real start is negative, so a comparison with an expected one
        // fails.
        return -1;
    }

    HWND parent;
    HWND bar;
    HWND vertical;
};

TEST_F(ScrollBarTest, ClicksReportTheirCodeThenEndScrollPackedWithTheBar) {
    // The thumb stands at 37: from 52 to 68 along the bar.
    struct Case {
        bool vertical;
        short along;
        WORD code;
        const char* where;
    };
    // Along the bar the arrows take 0 to 15 and 104 to 119, and the page areas lie between them
    // and the thumb, so 30 pages up, 90 pages down and 60 is on the thumb.
    const Case cases[] = {
        {false, 5, SB_LINEUP, "left arrow"},
        {false, kLength - 5, SB_LINEDOWN, "right arrow"},
        {false, 30, SB_PAGEUP, "left of the thumb"},
        {false, 90, SB_PAGEDOWN, "right of the thumb"},
        {false, 60, SB_THUMBPOSITION, "the thumb, not moved"},
        {true, 5, SB_LINEUP, "top arrow"},
        {true, 90, SB_PAGEDOWN, "below the thumb"},
    };
    // With follow off the parent never moves the thumb, so it is still at 37 for every case.
    for (const Case& c : cases) {
        scrolls.clear();
        HWND target = c.vertical ? vertical : bar;
        short across = kAcross / 2;
        win16test::Click(target, c.vertical ? across : c.along, c.vertical ? c.along : across);
        EXPECT_EQ(Codes(), (std::vector<WORD>{c.code, SB_ENDSCROLL})) << c.where;
        for (const Scroll& s : scrolls) {
            EXPECT_EQ(s.message, UINT(c.vertical ? WM_VSCROLL : WM_HSCROLL)) << c.where;
            EXPECT_EQ(s.bar, static_cast<WORD>(target)) << c.where << ": the bar in the high word";
            // The low word is checked only for the thumb code, the one here that carries a
            // position.
            if (s.code == SB_THUMBPOSITION) {
                EXPECT_EQ(s.pos, 37) << c.where << ": the position in the low word";
            }
        }
    }
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsAfterAPauseThenQuicklyWhileThePointerStaysOnIt) {
    short x = kLength - 5;
    win16test::Press(bar, x, 8);
    EXPECT_EQ(scrolls.size(), 1u) << "the press itself";
    // Stopping at 399 and then adding 1 pins the pause to exactly 400 ms.
    win16test::AdvanceClock(399);
    EXPECT_EQ(scrolls.size(), 1u) << "not yet";
    win16test::AdvanceClock(1);
    EXPECT_EQ(scrolls.size(), 2u) << "the first repeat at 400 ms";
    // Three periods of 50 ms add three repeats to the two codes so far.
    win16test::AdvanceClock(150);
    EXPECT_EQ(scrolls.size(), 5u) << "then every 50 ms";
    win16test::MoveMouse(bar, 100, 8);
    // Long enough for four repeats, none of which may be sent.
    win16test::AdvanceClock(200);
    EXPECT_EQ(scrolls.size(), 5u) << "the pointer left the arrow";
    win16test::MoveMouse(bar, x, 8);
    // One more code after just 50 ms shows that coming back does not start the 400 ms pause again.
    win16test::AdvanceClock(50);
    EXPECT_EQ(scrolls.size(), 6u) << "and came back";
    // The rows run from 0 to 15, so 16 is the first one outside.
    win16test::MoveMouse(bar, x, kAcross);
    win16test::AdvanceClock(200);
    EXPECT_EQ(scrolls.size(), 6u) << "a pixel past the bar's far edge is off it";
    win16test::MoveMouse(bar, x, kAcross - 1);
    win16test::AdvanceClock(50);
    EXPECT_EQ(scrolls.size(), 7u) << "its last row is on it";
    win16test::Release(bar, x, 8);
    win16test::AdvanceClock(1000);
    // Seven codes: the press, the repeat at 400 ms, three at 50 ms each, and one for each return
    // to the arrow.
    std::vector<WORD> expected(7, SB_LINEDOWN);
    expected.push_back(SB_ENDSCROLL);
    EXPECT_EQ(Codes(), expected) << "the release ends it";
}

TEST_F(ScrollBarTest, WhenTheSystemTakesTheMouseAHeldArrowEndsAndLetsGo) {
    win16test::Press(bar, 5, 8);
    ASSERT_EQ(GetCapture(), bar);
    // The button is never released in this test, so the SB_ENDSCROLL expected below has to come
    // from this message.
    SendMessage(bar, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), HWND());
    win16test::AdvanceClock(1000);
    EXPECT_EQ(Codes(), (std::vector<WORD>{SB_LINEUP, SB_ENDSCROLL})) << "no repeats after it";
}

TEST_F(ScrollBarTest, AHeldPageAreaRepeatsUntilTheThumbTheParentMovesReachesThePointer) {
    follow = true;
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    // Thumb from 15; each page moves it 10. At 30 it covers 45 to 61.
    win16test::Press(bar, 58, 8);
    // Time enough for eleven repeats, but only two come. The press moves the thumb to 25, the
    // repeat at 400 ms to 35 and the next to 45, where it covers the pointer at 58 and paging
    // stops.
    win16test::AdvanceClock(400 + 50 * 10);
    win16test::Release(bar, 58, 8);
    EXPECT_EQ(Codes(), (std::vector<WORD>{SB_PAGEDOWN, SB_PAGEDOWN, SB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 30);
}

// Only the arrow held, with the pointer on it, is drawn pushed: holding the
// other arrow, a page area or the thumb leaves an arrow as it was, and the
// bar's black outline whole.
TEST_F(ScrollBarTest, OnlyTheHeldArrowLooksPushed) {
    // Counts the border pixels that are not black. Corners are visited twice, which does not
    // matter as the wanted count is 0.
    auto outlineGaps = [&] {
        int gaps = 0;
        for (short x = 0; x < kLength; ++x)
            for (short y : {short(0), short(kAcross - 1)}) gaps += win16test::ClientPixel(bar, x, y) != kBlack;
        for (short y = 0; y < kAcross; ++y)
            for (short x : {short(0), short(kLength - 1)}) gaps += win16test::ClientPixel(bar, x, y) != kBlack;
        return gaps;
    };
    EXPECT_EQ(outlineGaps(), 0);
    // Copies the 16 by 16 pixels of one arrow, so any change in its look shows as a different
    // vector.
    auto square = [&](short from) {
        std::vector<COLORREF> pixels;
        for (short y = 0; y < kAcross; ++y)
            for (short x = from; x < from + kAcross; ++x) pixels.push_back(win16test::ClientPixel(bar, x, y));
        return pixels;
    };
    const short up = 0, down = kLength - kAcross;
    // Taken before the first press, as the reference for every case below.
    const std::vector<COLORREF> upAtRest = square(up), downAtRest = square(down);
    struct Case {
        const char* name;
        short x;
        bool upPushed, downPushed;
    } cases[] = {
        {"up arrow", 8, true, false},
        {"down arrow", kLength - 8, false, true},
        {"page up", 20, false, false},
        {"page down", 100, false, false},
        {"thumb", 60, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win16test::Press(bar, c.x, 8);
        // Compared while the button is still down, since the pushed look ends with the release.
        EXPECT_EQ(square(up) != upAtRest, c.upPushed);
        EXPECT_EQ(square(down) != downAtRest, c.downPushed);
        EXPECT_EQ(outlineGaps(), 0);
        win16test::Release(bar, c.x, 8);
        // Each case relies on the thumb covering 52 to 68, so it is set there again before the
        // next press.
        SetScrollPos(bar, SB_CTL, 37, TRUE);
        win16test::PumpUntilIdle();
        EXPECT_EQ(square(up), upAtRest) << "up again";
        EXPECT_EQ(square(down), downAtRest) << "down again";
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThePointerThenDropsItWhereLetGo) {
    SetScrollPos(bar, SB_CTL, 10, TRUE);  // thumb from 25 to 41
    ASSERT_EQ(ThumbStart(), 25);
    // The press lands 8 pixels into the thumb, and the drag keeps that distance: the pointer at 43
    // means a start of 35 and so position 20, and at 53 a start of 45 and position 30.
    win16test::Press(bar, 33, 8);
    win16test::MoveMouse(bar, 43, 8);
    win16test::MoveMouse(bar, 43, 12);  // across the bar only: no new position
    win16test::MoveMouse(bar, 200, 8);  // past the end: the last position
    win16test::MoveMouse(bar, 53, 8);
    // While dragging, the thumb stays put and an outline follows the pointer.
    EXPECT_EQ(ThumbStart(), 25);
    EXPECT_EQ(win16test::ClientPixel(bar, 45, 8), kBlack) << "the outline's edge";
    // A real thumb would have its white lit edge here.
    EXPECT_NE(win16test::ClientPixel(bar, 46, 8), kWhite) << "an outline, not a thumb";
    win16test::Release(bar, 53, 8);

    std::vector<std::pair<WORD, WORD>> got;
    // The position sent with SB_ENDSCROLL is replaced by 0, so the test makes no demand on it.
    for (const Scroll& s : scrolls) got.emplace_back(s.code, s.code == SB_ENDSCROLL ? 0 : s.pos);
    std::vector<std::pair<WORD, WORD>> expected = {
        {SB_THUMBTRACK, 20}, {SB_THUMBTRACK, 74}, {SB_THUMBTRACK, 30}, {SB_THUMBPOSITION, 30}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10) << "only the parent moves the thumb";
    EXPECT_EQ(ThumbStart(), 25);
    EXPECT_NE(win16test::ClientPixel(bar, 45, 8), kBlack) << "the outline is gone";

    SetScrollPos(bar, SB_CTL, 30, TRUE);
    // Once the parent sets 30, the thumb is drawn at 15 + 30 = 45, where the outline had been.
    EXPECT_EQ(ThumbStart(), 45);
}

TEST_F(ScrollBarTest, AFocusedBarTurnsKeysIntoCodesAndKeepsTheArrowKeys) {
    // This answer tells the dialog manager to leave the arrow keys to the bar instead of moving
    // the focus with them.
    EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    SetFocus(bar);
    EXPECT_EQ(win16test::ClientPixel(bar, 60, 8), kInvertedGrey) << "the focus shows on the thumb";
    struct Case {
        UINT vk;
        std::vector<WORD> codes;
    };
    // Both pairs of arrow keys work on this horizontal bar. A key it does not use sends nothing at
    // all, not even SB_ENDSCROLL.
    const Case cases[] = {
        {VK_LEFT, {SB_LINEUP, SB_ENDSCROLL}},   {VK_UP, {SB_LINEUP, SB_ENDSCROLL}},
        {VK_RIGHT, {SB_LINEDOWN, SB_ENDSCROLL}}, {VK_DOWN, {SB_LINEDOWN, SB_ENDSCROLL}},
        {VK_PRIOR, {SB_PAGEUP, SB_ENDSCROLL}},  {VK_NEXT, {SB_PAGEDOWN, SB_ENDSCROLL}},
        {VK_HOME, {SB_TOP, SB_ENDSCROLL}},      {VK_END, {SB_BOTTOM, SB_ENDSCROLL}},
        {VK_SPACE, {}},
    };
    for (const Case& c : cases) {
        scrolls.clear();
        win16test::Key(bar, c.vk);
        EXPECT_EQ(Codes(), c.codes) << "key " << c.vk;
    }
}

TEST_F(ScrollBarTest, ThePositionKeepsToTheRangeAndShowsOnlyWhenRedrawIsAsked) {
    EXPECT_EQ(ThumbStart(), 52);
    int paints = win16test::MessageCount(bar, WM_PAINT);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, FALSE), 37) << "the position it had";
    win16test::PumpUntilIdle();
    EXPECT_EQ(win16test::MessageCount(bar, WM_PAINT), paints) << "no redraw";
    // Position 5 would start at 20, but without a redraw the screen still shows the old place.
    EXPECT_EQ(ThumbStart(), 52);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);

    // Getting 5 back shows that the position set without a redraw was stored.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 200, TRUE), 5);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 74) << "kept to the range";
    EXPECT_EQ(ThumbStart(), 89) << "shown at once";

    // 74 lies above the new high end, so the position becomes 50. The end of any range is drawn at
    // the end of the track, which is why the thumb is still at 89.
    SetScrollRange(bar, SB_CTL, 1, 50, FALSE);
    short low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 50);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50) << "a new range takes the position in";
    EXPECT_EQ(ThumbStart(), 89);
}

TEST_F(ScrollBarTest, TheTrackIsDrawnWithTheBrushTheParentGivesForTheScrollBarType) {
    struct Case {
        COLORREF answer;  // 0: the parent leaves it to DefWindowProc
        COLORREF track;
    };
    const Case cases[] = {{RGB(200, 0, 0), RGB(200, 0, 0)}, {0, kLightGrey}};
    for (const Case& c : cases) {
        colorAsks.clear();
        // 0 doubles as "no brush", so black cannot be used as an answer in this table.
        trackBrush = c.answer ? CreateSolidBrush(c.answer) : HBRUSH();
        // A new brush does not repaint the bar by itself, so the bar is invalidated to make it ask
        // again.
        InvalidateRect(bar, nullptr, TRUE);
        win16test::PumpUntilIdle();
        // One paint asks exactly once. The check also guards the index used below.
        ASSERT_EQ(colorAsks.size(), 1u);
        EXPECT_NE(colorAsks[0].first, 0u) << "the bar's DC";
        EXPECT_EQ(colorAsks[0].second, MAKELONG(bar, CTLCOLOR_SCROLLBAR));
        // 30 lies on bare track, between the left arrow and the thumb at 52.
        EXPECT_EQ(win16test::ClientPixel(bar, 30, 8), c.track);
        // Deleted only after the paint has run and its result has been read, because the bar draws
        // with this brush.
        if (trackBrush) DeleteObject(trackBrush);
    }
}

}  // namespace
