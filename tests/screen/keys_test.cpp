// Keys pressed on X reach the window as Windows key codes and characters.
#include "testing.h"
#include "win16.h"
#include "support/red_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <string>
#include <unistd.h>

namespace {

// A window on the screen with the X server's keyboard focus.
HWND FocusedWindow() {
    win16test::UseManualClock();
    EXPECT_NE(RegisterRedClass(), 0);
    HWND hwnd = CreateWindow("Red", "Keys", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, HWND(), HMENU(), HINSTANCE(),
                             nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    EXPECT_NE(win16test::ScreenPixel(hwnd, 0, 0), 0xFFFFFFFFu) << "the window is on the screen";
    std::string id = std::to_string(win16test::NativeWindowId(hwnd));
    // xdotool types into whichever window holds the X focus, so without this step the later key
    // presses would go elsewhere. With --sync it returns only once the focus has moved.
    EXPECT_EQ(std::system(("xdotool windowfocus --sync " + id).c_str()), 0);
    return hwnd;
}

bool Received(HWND hwnd, UINT message, WPARAM wParam) {
    // Looks through what was recorded since the last ClearMessages. One match is enough, so a test
    // that cares about repeats has to count them separately.
    for (const MSG& m : win16test::Messages(hwnd))
        if (m.message == message && m.wParam == wParam) return true;
    return false;
}

TEST(Keys, EachKeyArrivesAsItsCodeAndCharacter) {
    HWND hwnd = FocusedWindow();

    // vk is the key itself whatever the modifiers, ch what it types: 7 and shift+7 both have the
    // code '7', but give '7' and '&'. For ctrl+c the character is the low five bits of 'C', 0x43,
    // which makes 0x03.
    struct Case {
        const char* keys;
        UINT down;     // WM_KEYDOWN or WM_SYSKEYDOWN
        WPARAM vk;
        UINT charMessage;  // 0: no character
        WPARAM ch;
    } cases[] = {
        {"a", WM_KEYDOWN, 'A', WM_CHAR, 'a'},
        {"shift+a", WM_KEYDOWN, 'A', WM_CHAR, 'A'},
        {"7", WM_KEYDOWN, '7', WM_CHAR, '7'},
        {"shift+7", WM_KEYDOWN, '7', WM_CHAR, '&'},
        {"ctrl+c", WM_KEYDOWN, 'C', WM_CHAR, 0x03},
        {"Return", WM_KEYDOWN, VK_RETURN, WM_CHAR, '\r'},
        {"KP_Enter", WM_KEYDOWN, VK_RETURN, WM_CHAR, '\r'},
        {"Escape", WM_KEYDOWN, VK_ESCAPE, WM_CHAR, 0x1B},
        {"BackSpace", WM_KEYDOWN, VK_BACK, WM_CHAR, '\b'},
        {"F1", WM_KEYDOWN, VK_F1, 0, 0},
        {"Left", WM_KEYDOWN, VK_LEFT, 0, 0},
        {"Next", WM_KEYDOWN, VK_NEXT, 0, 0},
        {"alt+x", WM_SYSKEYDOWN, 'X', WM_SYSCHAR, 'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Neighbouring cases share key codes, as Return and KP_Enter do. A release left over from
        // the one before would end the wait below at once.
        win16test::ClearMessages();
        ASSERT_EQ(std::system((std::string("xdotool key ") + c.keys).c_str()), 0);
        // The end of a case is the release of the key under test, not of its modifier. With Alt
        // held it can come as WM_SYSKEYUP, so either message counts.
        auto released = [&] {
            for (const MSG& m : win16test::Messages(hwnd))
                if ((m.message == WM_KEYUP || m.message == WM_SYSKEYUP) && m.wParam == c.vk) return true;
            return false;
        };
        // The program's own loop: TranslateMessage answers whether the key
        // went down with a character.
        std::vector<BOOL> translated;
        // The key events travel through the X server and may arrive late, so this polls up to 100
        // times, 20 ms apart, about two seconds in all.
        for (int i = 0; i < 100 && !released(); ++i) {
            MSG msg;
            while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
                BOOL answer = TranslateMessage(&msg);
                if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
                    // For shift+a the Shift key's own WM_KEYDOWN comes through here as well; only
                    // the answer for the tested key is kept.
                    if (msg.wParam == c.vk) translated.push_back(answer);
                } else {
                    EXPECT_FALSE(answer) << msg.message;
                }
                DispatchMessage(&msg);
            }
            usleep(20000);
        }
        ASSERT_TRUE(released());
        // Comparing the whole vector also demands that the key went down exactly once: {TRUE} for
        // "a", {FALSE} for F1.
        EXPECT_EQ(translated, std::vector<BOOL>{static_cast<BOOL>(c.charMessage ? TRUE : FALSE)});
        // The loop can end on the key's release while the modifier's is still on its way; this
        // takes in the rest.
        win16test::PumpUntilIdle();
        bool down = false;
        std::vector<WPARAM> chars;
        for (const MSG& m : win16test::Messages(hwnd)) {
            if (m.message == c.down && m.wParam == c.vk) down = true;
            if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
                // With charMessage 0, as for F1 or Left, any character message at all fails here.
                EXPECT_EQ(m.message, c.charMessage);
                chars.push_back(m.wParam);
            }
        }
        EXPECT_TRUE(down);
        EXPECT_EQ(chars, c.charMessage ? std::vector<WPARAM>{c.ch} : std::vector<WPARAM>{});
    }
    DestroyWindow(hwnd);
}

// In Windows Ctrl+Esc is the system's key for the task list: the window
// hears SC_TASKLIST, and neither Escape nor its character.
TEST(Keys, CtrlEscIsTheTaskListsKeyNotTheWindowsEscape) {
    HWND hwnd = FocusedWindow();
    win16test::ClearMessages();
    ASSERT_EQ(std::system("xdotool key ctrl+Escape"), 0);
    // Ctrl goes up last.
    for (int i = 0; i < 100 && !Received(hwnd, WM_KEYUP, VK_CONTROL); ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
    ASSERT_TRUE(Received(hwnd, WM_KEYUP, VK_CONTROL));
    // Ctrl itself is still an ordinary key to the window, down and up; only the Escape pressed
    // with it is held back.
    EXPECT_TRUE(Received(hwnd, WM_KEYDOWN, VK_CONTROL));
    // The count and the check after it together say that there was one system command and that it
    // was SC_TASKLIST.
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_SYSCOMMAND), 1);
    EXPECT_TRUE(Received(hwnd, WM_SYSCOMMAND, SC_TASKLIST));
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP})
        EXPECT_FALSE(Received(hwnd, message, VK_ESCAPE)) << std::hex << message;
    EXPECT_EQ(win16test::MessageCount(hwnd, WM_CHAR) + win16test::MessageCount(hwnd, WM_SYSCHAR), 0);

    // The next Escape alone is the window's, its release too.
    win16test::ClearMessages();
    // Shows that holding back Escape ends with the Ctrl+Esc press and does not swallow the next
    // one.
    ASSERT_EQ(std::system("xdotool key Escape"), 0);
    for (int i = 0; i < 100 && !Received(hwnd, WM_KEYUP, VK_ESCAPE); ++i) {
        win16test::PumpUntilIdle();
        usleep(20000);
    }
    EXPECT_TRUE(Received(hwnd, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_TRUE(Received(hwnd, WM_KEYUP, VK_ESCAPE));
    DestroyWindow(hwnd);
}

}  // namespace
