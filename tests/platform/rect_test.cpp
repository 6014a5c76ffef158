// USER's rectangle helpers.
#include "win16.h"

#include <gtest/gtest.h>

namespace {

::testing::AssertionResult Same(const RECT& expected, const RECT& actual) {
    if (expected.left == actual.left && expected.top == actual.top &&
        expected.right == actual.right && expected.bottom == actual.bottom) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got {" << actual.left << ", " << actual.top << ", "
                                         << actual.right << ", " << actual.bottom << "}";
}

// InflateRect moves left and top out by the amounts, and right and bottom the opposite way, so -5
// shrinks the height: top 20 becomes 25 and bottom 40 becomes 35. Right is 32760 + 10 = 32770,
// which wraps to -32766 in 16 bits; offsetting by -5 wraps it back to 32765, so the rectangle ends
// up non-empty.
TEST(RectHelpers, InflateAndOffsetWrapIn16Bits) {
    RECT rc;
    SetRect(&rc, 10, 20, 32760, 40);
    InflateRect(&rc, 10, -5);
    EXPECT_TRUE(Same({0, 25, -32766, 35}, rc));
    OffsetRect(&rc, -5, 100);
    EXPECT_TRUE(Same({-5, 125, 32765, 135}, rc));
    EXPECT_TRUE(IsRectEmpty(&rc) == FALSE);
}

TEST(RectHelpers, EmptinessAndPointsExcludeRightAndBottom) {
    struct Case {
        RECT rc;
        BOOL empty;
    } cases[] = {{{0, 0, 1, 1}, FALSE}, {{0, 0, 0, 5}, TRUE}, {{0, 0, 5, 0}, TRUE},
                 {{5, 5, 4, 9}, TRUE},  {{-3, -3, -2, -2}, FALSE}};
    // A rectangle is empty when right <= left or bottom <= top, so the inverted {5, 5, 4, 9}
    // counts although its height is 4.
    for (const Case& c : cases) EXPECT_EQ(c.empty, IsRectEmpty(&c.rc)) << c.rc.left << "," << c.rc.right;

    RECT rc = {2, 3, 6, 8};
    EXPECT_TRUE(PtInRect(&rc, POINT{2, 3}));
    EXPECT_TRUE(PtInRect(&rc, POINT{5, 7}));
    EXPECT_FALSE(PtInRect(&rc, POINT{6, 7}));
    EXPECT_FALSE(PtInRect(&rc, POINT{5, 8}));
    EXPECT_FALSE(PtInRect(&rc, POINT{1, 4}));
}

TEST(RectHelpers, IntersectAndUnion) {
    struct Case {
        RECT a, b;
        BOOL meets;
        RECT meet;
        RECT both;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, TRUE, {5, 5, 10, 10}, {0, 0, 20, 20}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},  // edges touch
        {{0, 0, 10, 10}, {3, 3, 3, 9}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},     // empty adds nothing
        {{-8, -8, -2, -2}, {30, 30, 40, 40}, FALSE, {0, 0, 0, 0}, {-8, -8, 40, 40}},
    };
    for (const Case& c : cases) {
        // The ones are there to be overwritten: a miss must write zeros to out, not leave it
        // alone.
        RECT out = {1, 1, 1, 1};
        EXPECT_EQ(c.meets, IntersectRect(&out, &c.a, &c.b));
        EXPECT_TRUE(Same(c.meet, out));
        EXPECT_TRUE(UnionRect(&out, &c.a, &c.b));
        EXPECT_TRUE(Same(c.both, out));
    }
    // With both sides empty the union fails and stores zeros rather than the shared {4, 4, 4, 4}.
    RECT empty = {4, 4, 4, 4}, out;
    EXPECT_FALSE(UnionRect(&out, &empty, &empty));
    EXPECT_TRUE(Same({0, 0, 0, 0}, out));
    CopyRect(&out, &cases[0].a);
    EXPECT_TRUE(Same(cases[0].a, out));
}

}  // namespace
