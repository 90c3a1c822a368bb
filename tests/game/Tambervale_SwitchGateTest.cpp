#include "Tambervale_Gate.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_Switch.h"

#include "Brackwell_SpriteAnimation.h"
#include "Input_VirtualKey.h"
#include "PAL_FileSystem.h"
#include "PlayLevelFixture.h"

#include <gtest/gtest.h>

namespace {

using PlayLevel::Place;
using PlayLevel::PlayTest;

constexpr int kKeyU = Input::VirtualKey::LetterA + ('U' - 'A');

// A gate picture of one 128 x 64 frame (the whole generated test sheet).
Core::Pointer<Brackwell::SpriteAnimation> GateClip(const char* name) {
    const Core::String sheet =
        Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Animations\\test\\Frames4x2.png";
    Core::Pointer<Brackwell::SpriteAnimation> clip = new Brackwell::SpriteAnimation(sheet, 1, 1, {0.1f});
    clip->SetName(name);
    return clip;
}

Gate* PlaceGate(Brackwell::Layer* layer, const char* name, const char* picture, float x, float y, bool visible) {
    Gate* const gate = CORE_NEW Gate({GateClip(picture)});
    gate->SetName(name);
    gate->SetPositionXY(x, y);
    gate->SetVisible(visible);
    layer->AddGameObject(gate);
    return gate;
}

TEST(GateCells, FrameOf128x96At1040x560CoversRows16To18AndColumns30To33) {
    const Gate::CellRect cells = Gate::CellsOf(1040.0f, 560.0f, 128, 96);
    EXPECT_EQ(16, cells.rowStart);
    EXPECT_EQ(19, cells.rowEnd); // excluded
    EXPECT_EQ(30, cells.columnStart);
    EXPECT_EQ(34, cells.columnEnd); // excluded
    // Odd sizes round the half down; bounds truncate toward zero, also left of the origin.
    const Gate::CellRect odd = Gate::CellsOf(10.0f, 40.0f, 65, 33);
    EXPECT_EQ(0, odd.columnStart); // trunc(-22 / 32) = 0
    EXPECT_EQ(1, odd.columnEnd);
    EXPECT_EQ(0, odd.rowStart);
    EXPECT_EQ(1, odd.rowEnd);
    // A gate beyond the grid's reach covers no cell of it, and the conversion stays defined.
    for (const float far : {1.0e30f, -1.0e30f, 3.0e38f}) {
        const Gate::CellRect out = Gate::CellsOf(far, far, 128, 96);
        EXPECT_EQ(-1, out.rowStart) << far;
        EXPECT_EQ(-1, out.rowEnd) << far;
        EXPECT_EQ(-1, out.columnStart) << far;
        EXPECT_EQ(-1, out.columnEnd) << far;
    }
}

class SwitchGateTest : public PlayTest {
protected:
    void StartLevel(float oneX, float oneY, float twoX, float twoY) {
        extra = [this](Brackwell::Layer* layer) {
            grid = Place<Grid>(layer, "grid", 0.0f, 0.0f, false);
            // Placed shown: the grid's start toggles it once, so the level begins with it open.
            gate = PlaceGate(layer, "gate0", "Gate_H4", 1040.0f, 560.0f, true);
            bridge = PlaceGate(layer, "gate0", "Bridge_8x4", 200.0f, 3200.0f, true);
            theSwitch = Place<Switch>(layer, "switch0", 400.0f, 400.0f, true);
            other = Place<Switch>(layer, "switch7", 600.0f, 400.0f, true);
        };
        Start(oneX, oneY, twoX, twoY);
    }
    void PressU() {
        Hold(kKeyU);
        Frames(1);
        Hold(kKeyU, false);
        Frames(1);
    }
    // Sum of the cells of rows [r0, r1) x columns [c0, c1).
    int CellSum(int r0, int r1, int c0, int c1) const {
        int sum = 0;
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) sum += grid->GetGridCollider()->GetCell(r, c);
        }
        return sum;
    }

    Grid* grid = nullptr;
    Gate* gate = nullptr;
    Gate* bridge = nullptr;
    Switch* theSwitch = nullptr;
    Switch* other = nullptr;
};

TEST_F(SwitchGateTest, SwitchClosesAndOpensItsGatesThroughTheGridCells) {
    StartLevel(400.0f, 400.0f, 2000.0f, 2000.0f);
    ASSERT_EQ(2u, theSwitch->GetGates().size());
    EXPECT_FALSE(gate->IsInverted());
    EXPECT_TRUE(bridge->IsInverted());
    // After the grid's start toggle: the gate hidden and open, the bridge hidden and closed.
    EXPECT_FALSE(gate->GetVisible());
    EXPECT_EQ(0, CellSum(0, 100, 29, 35));
    // The bridge's rectangle reaches past the last row: only row 99 is written.
    EXPECT_EQ(4, CellSum(99, 100, 4, 8));
    EXPECT_EQ(0, CellSum(97, 99, 0, 12));

    PressU();
    EXPECT_TRUE(theSwitch->IsOn());
    EXPECT_EQ(1, theSwitch->GetSound().GetStartCount());
    EXPECT_TRUE(gate->GetVisible());
    // The 128 x 64 frame at (1040, 560): rows 16 and 17, columns 30 to 33, nothing around.
    EXPECT_EQ(8, CellSum(16, 18, 30, 34));
    EXPECT_EQ(8, CellSum(14, 20, 28, 36));
    // The bridge is shown now, so open.
    EXPECT_TRUE(bridge->GetVisible());
    EXPECT_EQ(0, CellSum(97, 100, 0, 12));

    PressU();
    EXPECT_FALSE(theSwitch->IsOn());
    EXPECT_EQ(0, CellSum(16, 18, 30, 34));
    EXPECT_EQ(4, CellSum(99, 100, 4, 8)); // the bridge closed again
    EXPECT_EQ(2, theSwitch->GetSound().GetStartCount());
}

TEST_F(SwitchGateTest, OccupiedGateKeepsItsStateWhileTheSwitchFlips) {
    StartLevel(400.0f, 400.0f, 1040.0f, 560.0f);
    Frames(1);
    EXPECT_TRUE(gate->IsOccupied());
    PressU();
    EXPECT_TRUE(theSwitch->IsOn());
    EXPECT_FALSE(gate->GetVisible()); // refused
    EXPECT_EQ(0, CellSum(16, 18, 30, 34));
    EXPECT_TRUE(bridge->GetVisible()); // the other gate of the number changed
    EXPECT_FALSE(gate->Toggle());
}

TEST_F(SwitchGateTest, GateStaysOccupiedUntilItsLastOccupantLeaves) {
    StartLevel(1000.0f, 560.0f, 1080.0f, 560.0f);
    Frames(2);
    ASSERT_TRUE(gate->IsOccupied());
    one->SetPositionXY(400.0f, 400.0f);
    Frames(2);
    EXPECT_TRUE(gate->IsOccupied()); // player two is still inside
    EXPECT_FALSE(gate->Toggle());
    two->SetPositionXY(2000.0f, 2000.0f);
    Frames(2);
    EXPECT_FALSE(gate->IsOccupied());
    PressU(); // player one stands on the switch now
    EXPECT_TRUE(gate->GetVisible());
}

TEST_F(SwitchGateTest, SwitchWithoutGatesOnlyFlipsItselfAndAnOtherPlayerOrKeyDoesNothing) {
    StartLevel(600.0f, 400.0f, 2000.0f, 2000.0f);
    PressU();
    EXPECT_TRUE(other->GetGates().empty());
    EXPECT_TRUE(other->IsOn());
    EXPECT_EQ(1, other->GetSound().GetStartCount());
    EXPECT_FALSE(theSwitch->IsOn());
    EXPECT_FALSE(gate->GetVisible());
    // Player two's key is numeric-keypad 3, not U.
    one->SetPositionXY(2000.0f, 2000.0f);
    two->SetPositionXY(600.0f, 400.0f);
    Frames(2);
    PressU();
    EXPECT_TRUE(other->IsOn());
    Hold(Input::VirtualKey::Numpad0 + 3);
    Frames(1);
    EXPECT_FALSE(other->IsOn());
}

TEST_F(SwitchGateTest, PlayerTwosGamepadAloneWorksTheSwitchOncePerPress) {
    pads->connected[1] = true; // pad 0 is not connected: player two still uses pad 1
    StartLevel(2000.0f, 2000.0f, 400.0f, 400.0f);
    pads->states[1].buttons = Input::GamepadButton::A;
    Frames(4); // held over several contact frames: one toggle
    EXPECT_TRUE(theSwitch->IsOn());
    EXPECT_EQ(1, theSwitch->GetSound().GetStartCount());
    pads->states[1].buttons = 0;
    Frames(1);
    pads->states[1].buttons = Input::GamepadButton::A;
    Frames(1);
    EXPECT_FALSE(theSwitch->IsOn());
    EXPECT_EQ(2, theSwitch->GetSound().GetStartCount());
}

} // namespace
