/*
 * Checks the methods scripts call on a keyboard and a mouse. HeldKeys feeds a state array that the
 * test owns into a keyboard, so writing to that array and then calling Update changes what the
 * keyboard reports. StillMouse fills a playback mouse's source, while the values the mouse reports
 * come from a snapshot the test builds byte by byte. Each device is pushed as a global, and
 * ExpectAll runs script expressions that must each be true.
 */
#include "Lua_InputTables.h"

#include "Internal_Keyboard.h"
#include "Internal_Mouse.h"
#include "ScriptTestFixture.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Keys the test holds.
class HeldKeys : public Input::KeyStateSource {
public:
    // Keeps a reference to the caller's array, not a copy, so changes the test makes after
    // construction reach the keyboard on its next Update.
    explicit HeldKeys(unsigned char (&states)[256]) : states_(states) {}
    // sizeof on the array reference parameter is the full 256 bytes, so the whole table is copied
    // on each read.
    void ReadKeyStates(unsigned char (&states)[256]) override { std::memcpy(states, states_, sizeof(states)); }
    bool IsToggled(int) override { return false; }

private:
    unsigned char (&states_)[256];
};

// A mouse source that never moves; the playback mouse only reports its snapshot.
class StillMouse : public Input::MouseStateSource {
public:
    void GetCursorPosition(int& x, int& y) override { x = y = 0; }
    void SetCursorPosition(int, int) override {}
    bool IsButtonHeld(int) override { return false; }
    void ShowCursor(bool) override {}
    bool IsCursorShowing() override { return true; }
};

class InputTablesTest : public ScriptTest {
protected:
    // Each expression must hold.
    void ExpectAll(std::initializer_list<const char*> expressions) {
        for (const char* expression : expressions) {
            // Wraps the expression as return (...) and 1 or 0, so false and nil both give 0, and
            // the failure message names the failing expression.
            EXPECT_EQ(Number(std::string("return (") + expression + ") and 1 or 0"), 1.0) << expression;
        }
    }
};

TEST_F(InputTablesTest, KeyboardMethodsAnswerForKeyIndices) {
    unsigned char states[256] = {};
    Core::Pointer<Input::KeyboardImp> keyboard = Input::KeyboardImp::CreateWithSource(std::make_unique<HeldKeys>(states));
    keyboard->StopWaitingForRelease();
    states['A'] = 0x80;
    states['B'] = 0x80;
    states[0xA0] = 0x80; // left Shift
    // Update takes in the states just written; without it, the script would still see the state
    // from before these writes.
    keyboard->Update();
    keyboard->PushToLua(L);
    lua_setglobal(L, "kb");

    ExpectAll({
        "kb:IsPressed(53) == true and kb:IsPressed(55) == false",
        "kb:IsTriggered(54) == true and kb:IsDown(53) == true and kb:IsUp(53) == false",
        "kb:AnyKey() == true",
        "kb:GetPressed() == 53 and kb:GetTriggered() == 53",
        "kb:GetKeyAsChar(53) == string.byte('A') and kb:GetKeyAsChar(44) == string.byte('!')",
        "kb:GetKeyAsChar(1) == 0",
        "kb:IsPressed(53.7) == true",  // truncated toward zero
        "kb:IsPressed(500) == false and kb:IsPressed(-1) == false",
        // Without the argument these answer nothing at all.
        "select('#', kb:IsPressed()) == 0 and select('#', kb:IsTriggered()) == 0",
        "select('#', kb:IsDown()) == 0 and select('#', kb:IsUp()) == 0 and select('#', kb:GetKeyAsChar()) == 0",
    });

    // Releasing every key and updating again turns the same queries into their released answers.
    std::memset(states, 0, sizeof(states));
    keyboard->Update();
    ExpectAll({
        "kb:IsUp(53) == true and kb:IsPressed(53) == false and kb:AnyKey() == false",
        "select('#', kb:GetPressed()) == 0 and select('#', kb:GetTriggered()) == 0",
        "kb:GetKeyAsChar(53) == string.byte('a')",
    });
}

TEST_F(InputTablesTest, MouseMethodsReportTheSnapshot) {
    Core::Pointer<Input::MouseImp> mouse = Input::MouseImp::CreatePlaybackWithSource(std::make_unique<StillMouse>());
    unsigned char snapshot[Input::kMouseSnapshotSize] = {};
    const unsigned char leftPressed[5] = {1, 1, 1, 1, 0};
    std::memcpy(snapshot, leftPressed, sizeof(leftPressed));
    snapshot[10 + 4] = 1; // right button released
    const int x = 100;
    const int y = 200;
    // The cursor position goes in as two 4-byte ints at offsets 16 and 20, which the script reads
    // back as 100 and 200.
    std::memcpy(snapshot + 16, &x, 4);
    std::memcpy(snapshot + 20, &y, 4);
    snapshot[24] = 1; // in window
    snapshot[25] = 1; // moved
    snapshot[26] = 0; // cursor hidden
    mouse->SetState(snapshot, sizeof(snapshot));
    mouse->PushToLua(L);
    lua_setglobal(L, "mouse");

    ExpectAll({
        "mouse:GetPosition().className == 'Point2D'",
        "mouse:GetPosition().X == 100 and mouse:GetPosition().Y == 200",
        "mouse:GetPositionX() == 100 and mouse:GetPositionY() == 200",
        "mouse:IsInWindow() == true and mouse:IsMoved() == true and mouse:IsCursorVisible() == false",
        "mouse:IsPressed(0) == true and mouse:IsPressed(1) == false",
        "mouse:IsTriggered(0) == true and mouse:IsDown(0) == true and mouse:IsUp(2) == true",
        "mouse:IsPressed(3) == false and mouse:IsPressed(-1) == false",
        "select('#', mouse:IsPressed()) == 0 and select('#', mouse:IsUp()) == 0",
    });
    // A keyboard method is no mouse method.
    EXPECT_NE(Run("mouse.GetPositionX(CreatePoint())").find("MouseImp expected, got table"), std::string::npos);
}

} // namespace
