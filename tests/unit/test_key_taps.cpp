// Key events between two GUI frames: a tap shorter than a frame is seen as down for exactly one frame.
#include <gtest/gtest.h>

#include <string>

#include "app/key_taps.hpp"
#include "support/headless_gui.hpp"

namespace {
// Feeds key events as the window's callback would and runs GUI frames, noting per frame what the GUI saw
// of one key: 'D' down and just pressed, 'd' down (held), 'R' up and just released, '.' up.
class KeyTapsTest : public ::testing::Test {
protected:
    static constexpr int Key = GLFW_KEY_F5;

    void Press() { taps.OnKey(Key, GLFW_PRESS); }
    void Release() { taps.OnKey(Key, GLFW_RELEASE); }
    void Frame() {
        taps.Apply(gui.Io().KeysDown);
        gui.NewFrame();
        seen += ImGui::IsKeyPressed(Key, false) ? 'D'
                : ImGui::IsKeyDown(Key)         ? 'd'
                : ImGui::IsKeyReleased(Key)     ? 'R'
                                                : '.';
        gui.EndFrame();
    }

    HeadlessGui gui;
    KeyTaps taps;
    std::string seen;
};
}  // namespace

TEST_F(KeyTapsTest, ATapBetweenTwoFramesIsDownForExactlyOneFrame) {
    Frame();
    Press();
    Release();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(seen, ".DR.");
}

TEST_F(KeyTapsTest, AHeldKeyStaysDownUntilItsRelease) {
    Press();
    Frame();
    Frame();
    Frame();
    Release();
    Frame();
    Frame();
    EXPECT_EQ(seen, "DddR.");
}

TEST_F(KeyTapsTest, TwoQuickTapsStayTwoPresses) {
    Press();
    Release();
    Frame();
    Press();
    Release();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(seen, "DRDR");
}

TEST_F(KeyTapsTest, ATapFollowedByAHoldIsReleasedOnceInBetween) {
    Press();
    Release();
    Frame();
    Press();
    Frame();
    Frame();
    Frame();
    Release();
    Frame();
    EXPECT_EQ(seen, "DRDdR");
}

TEST_F(KeyTapsTest, OtherKeysAndRepeatsLeaveTheKeyAlone) {
    taps.OnKey(GLFW_KEY_UNKNOWN, GLFW_PRESS);
    taps.OnKey(Key, GLFW_REPEAT);
    Frame();
    taps.OnKey(GLFW_KEY_A, GLFW_PRESS);
    Frame();
    EXPECT_EQ(seen, "..");
    EXPECT_TRUE(ImGui::IsKeyDown(GLFW_KEY_A));
}
