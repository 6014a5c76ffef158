// Window classes: registered only whole, found by their whole name without
// regard to case.
#include "win16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The procedure that saw the last WM_CREATE.
WNDPROC g_created = nullptr;

template <int N>
LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) g_created = ClassProc<N>;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

const WNDPROC FaceProc = ClassProc<1>, DialProc = ClassProc<2>, PlateProc = ClassProc<3>;

ATOM Register(LPCSTR name, WNDPROC proc) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

// The procedure of the class CreateWindow found by that name, or null.
WNDPROC ClassFoundBy(LPCSTR name) {
    g_created = nullptr;
    HWND hwnd = CreateWindow(name, "", WS_OVERLAPPED, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(), nullptr);
    if (!hwnd) return nullptr;
    DestroyWindow(hwnd);
    return g_created;
}

TEST(WindowClasses, FoundByTheirWholeNameWithoutRegardToCase) {
    // Each name is a prefix of the next; the order catches a match on either side's length.
    ASSERT_NE(Register("DialFace", FaceProc), 0);
    ASSERT_NE(Register("Dial", DialProc), 0);
    ASSERT_NE(Register("DialFaceplate", PlateProc), 0);
    const struct {
        const char* name;
        WNDPROC proc;  // null: no class
    } cases[] = {
        {"Dial", DialProc},           {"DIAL", DialProc},       {"dial", DialProc},
        {"DialFace", FaceProc},       {"dIALfACE", FaceProc},   {"DialFaceplate", PlateProc},
        {"Dia", nullptr},             {"DialF", nullptr},       {"DialFaceX", nullptr},
        {"DialFaceplates", nullptr},  {"", nullptr},            {"Dial ", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassFoundBy(c.name), c.proc) << '"' << c.name << '"';

    EXPECT_EQ(Register("dialface", DialProc), 0) << "the name is taken, whatever its case";
    EXPECT_FALSE(UnregisterClass("Dia", HINSTANCE()));
    EXPECT_TRUE(UnregisterClass("DIALFACE", HINSTANCE()));
    EXPECT_EQ(ClassFoundBy("DialFace"), nullptr);
    EXPECT_EQ(ClassFoundBy("Dial"), DialProc);
}

TEST(WindowClasses, AClassWithoutANameOrProcedureIsRefused) {
    const struct {
        const char* what;
        LPCSTR name;
        WNDPROC proc;
    } cases[] = {
        {"no name", nullptr, DialProc},
        {"an empty name", "", DialProc},
        {"no procedure", "Knob", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Register(c.name, c.proc), 0);
        if (c.name) {
            EXPECT_EQ(ClassFoundBy(c.name), nullptr);
        }
    }
    // Nothing of the refused classes was kept to stand in the way.
    EXPECT_NE(Register("Knob", DialProc), 0);
    EXPECT_EQ(ClassFoundBy("Knob"), DialProc);
}

}  // namespace
