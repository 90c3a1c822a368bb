#pragma once
// A scripted pair of players for the running game. Each frame Step reads the current level
// (its name, the players, the chest, the goal, the switches and gates, the grid's cells, the
// enemies and pickups) and chooses the input of the next frame: keys held by engine key index
// and the state of pad 0. It never changes game state itself; everything it does goes through
// the keyboard and the pad, as a player's hands would.
//
// Player one plays with pad 0 (left stick to walk, right stick to aim at the nearest enemy,
// right trigger to fire) and the key U to act; player two plays with the arrow keys, keypad 1
// to fire and keypad 3 to act. Pad 1 stays unplugged: with one pad the chest is pulled with the
// act keys alone.
//
// In a play level the driver first opens the way: it looks for the smallest set of switches
// whose gates, once toggled, let the chest reach the goal over the grid's free cells, and has
// player one walk to one switch after another and press U on it. Then player one takes hold of
// the chest from its goal side, pulls it cell by cell along the way to the goal and lets go
// when the chest sits on the mark, stepping back in when it slides off. Player two follows
// player one, keeps clear of the chest and shoots. Screens are passed with Return; an end dialog
// (won or lost) is closed with Return too, so a lost level is played again.

#include "Input_Gamepad.h"
#include "Input_GamepadStateSource.h"

#include <array>
#include <map>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class GridCollider;
class Player;
namespace Brackwell {
class GameObject;
}

namespace PlayDriver {

// Pads whose state a driver or a test sets.
class DrivenPads : public Input::GamepadStateSource {
public:
    bool ReadPad(int pad, Input::GamepadState& state) override;
    bool SetVibration(int pad, std::uint16_t, std::uint16_t, std::uint32_t) override;

    std::array<Input::GamepadState, 2> states{};
    std::array<bool, 2> connected{{false, false}};
};

// The inputs of one frame: keys by engine key index (GameInput's indices) and pad 0.
struct Inputs {
    std::array<bool, 196> keys{};
    Input::GamepadState pad;
};

// Holds the inputs' keys in a key-state table by virtual-key code (every other key let go).
void HoldKeys(const Inputs& inputs, bool (&held)[256]);

// Free cells with room for a player or the chest: a cell whose 3 x 3 block holds no solid cell.
// Ways from a set of target cells over them, eight neighbours (a diagonal only where both straight
// neighbours are free). A way costs more the closer it passes by a wall, so that ways keep to the
// middle of corridors and round corners wide (a chest pulled across an inner corner catches on
// it). At gives the number of steps along the cheapest way, -1 where no way leads; Ahead follows
// the cheapest way downhill.
class CellField {
public:
    static constexpr int kSize = 100;

    // cells: row-major kSize x kSize values, 0 free, anything else solid.
    void Build(const std::vector<std::int32_t>& cells, const std::vector<std::pair<int, int>>& targets);
    // The same over the cells' clearance (see Clearance), which many fields over one grid share.
    void BuildOnClearance(const std::vector<int>& clearance, const std::vector<std::pair<int, int>>& targets);
    // Chebyshev distance of every cell to the nearest solid cell (cells beyond the edge count as
    // solid): 1 beside a wall; a roomy cell has 2 or more.
    static std::vector<int> Clearance(const std::vector<std::int32_t>& cells);
    int At(int row, int column) const;
    // The cost of the cheapest way from (row, column), -1 where no way leads.
    int CostAt(int row, int column) const;
    bool Roomy(const std::vector<std::int32_t>& cells, int row, int column) const;
    // From (row, column), `steps` cells downhill; the cell itself at the target or off the field.
    std::pair<int, int> Ahead(int row, int column, int steps) const;
    // From (row, column), `steps` cells uphill (away from the targets).
    std::pair<int, int> Behind(int row, int column, int steps) const;
    // The nearest cell of the field within `radius` cells, or (-1, -1).
    std::pair<int, int> NearestOnField(int row, int column, int radius) const;

private:
    std::vector<int> distance_;
    std::vector<int> cost_;
};

// Whether the chest at its cell can be brought to the goal's cell and the player at its cell can
// get to the chest, over these cells.
bool WayIsOpen(const std::vector<std::int32_t>& cells, int chestRow, int chestColumn, int goalRow, int goalColumn,
               int playerRow, int playerColumn);

// Whether a cell is roomy in cells (see CellField), used by the planner and tests.
bool IsRoomy(const std::vector<std::int32_t>& cells, int row, int column);

class Driver {
public:
    // The current level's state gives the next frame's inputs.
    const Inputs& Step();

    // What has happened so far.
    struct Record {
        std::vector<std::string> levels;     // every level entered, in order
        std::vector<std::string> wonLevels;  // every play level whose goal ran out
        int losses = 0;                      // lost end dialogs seen
        int switchPresses = 0;               // presses of the act key on a switch
        int shots = 0;                       // frames a player held fire at an enemy
    };
    const Record& GetRecord() const { return record_; }
    // A short text of what the driver is doing ("screen", "switch 2", "fetch chest", ...).
    const std::string& GetPhase() const { return phase_; }

private:
    struct Level;
    void EnterLevel(const std::string& name);
    void PlayFrame();
    // Player two's inputs, after player one's: out of its way, behind it on its route.
    void PlayerTwo();
    void PlayerTwoWalk();
    void TapKey(int key, int period);
    // Which switch digits to press next; empty when the chest already has its way.
    // The way is open when the chest can get to the goal and player one to the chest.
    std::vector<int> PlanSwitches(const std::vector<std::int32_t>& cells, int chestRow, int chestColumn,
                                  int goalRow, int goalColumn, int playerRow, int playerColumn);
    // Pad 0's left stick along (dx, dy) (unit length or shorter), `travel` at full length.
    void Stick(float dx, float dy, float travel);
    void WalkWithPad(Player* player, float targetX, float targetY, const CellField& field, bool exact,
                     float stick = 32767.0f);
    void WalkWithKeys(Player* player, float targetX, float targetY, const CellField& field, bool exact);
    // The direction (unit length or zero) that follows the field from the player's position.
    bool Heading(Player* player, float targetX, float targetY, const CellField& field, bool exact, float& dx,
                 float& dy, int slot);
    void Fight(Player* player, int slot);
    // A pickup within a few cells' walk that the player can take; null when none is worth it.
    Brackwell::GameObject* ReachablePickup(Player* player, int slot, int chestRow, int chestColumn);

    // The field toward `targets` over the frame's cells with the blocks made solid, kept while
    // the cells stay the same.
    struct Blocked {
        int row;
        int column;
        int radius;
    };
    const CellField& FieldTo(const std::vector<std::pair<int, int>>& targets, const std::vector<Blocked>& blocks);

    Inputs inputs_;
    std::vector<std::int32_t> cells_;
    // The collider and revision cells_ were read from; cellsRead_ moves on every read.
    const GridCollider* collider_ = nullptr;
    std::uint32_t colliderRevision_ = 0;
    bool cellsKnown_ = false;
    std::uint64_t cellsRead_ = 0;
    std::map<std::string, CellField> fields_;
    // The clearance of the cells with a set of blocks made solid, by the blocks' part of the
    // fields' keys; dropped with fields_.
    std::map<std::string, std::vector<int>> clearances_;
    // The field player one walks by in this frame (null while it stands); kept in fields_.
    const CellField* oneRoute_ = nullptr;
    // The chest's way to the goal in this frame (null until planned); kept in fields_.
    const CellField* chestRoute_ = nullptr;
    // The switches last planned, for the cells and chest cell of planKey_.
    std::string planKey_;
    std::string wayKey_;
    bool wayOpen_ = false;
    std::vector<int> planDigits_;
    Record record_;
    std::string phase_;
    std::string levelName_;
    const void* levelIdentity_ = nullptr;
    const void* chestIdentity_ = nullptr;
    std::uint64_t frame_ = 0;
    std::uint64_t levelFrame_ = 0;
    bool endSeen_ = false;
    // The act key was down in the last frame's inputs (a press needs it up first).
    bool pulling_ = false;
    bool holding_ = false;
    int pressCooldown_ = 0;
    // Frames left of stepping from the chest's goal side in toward it.
    int stepInFrames_ = 0;
    // The chest's last position and since when it stands there; a sideways step in progress.
    float chestX_ = 0.0f;
    float chestY_ = 0.0f;
    std::uint64_t chestSince_ = 0;
    int unstickFrames_ = 0;
    float holderX_ = 0.0f;
    float holderY_ = 0.0f;
    std::uint64_t holderSince_ = 0;
    int backOffFrames_ = 0;
    std::uint64_t lastBackOff_ = 0;
    // The chest's best distance to the goal (in cells) during the pull, since when, and a
    // let-go in progress when it stopped getting closer.
    int bestProgress_ = -1;
    std::uint64_t progressSince_ = 0;
    std::uint64_t regripUntil_ = 0;
    // The chest's position while pushed, since when it stands there, and a push across in
    // progress (with the side it takes when the way gives none).
    float pushX_ = 0.0f;
    float pushY_ = 0.0f;
    std::uint64_t pushSince_ = 0;
    int pushCrossFrames_ = 0;
    float pushCrossSign_ = 1.0f;
    float unstickX_ = 0.0f;
    float unstickY_ = 0.0f;
    // Stuck detection per player: the position some frames ago and a sidestep in progress.
    struct Motion {
        float x = 0.0f;
        float y = 0.0f;
        std::uint64_t since = 0;
        int sidestepFrames = 0;
        float sideX = 0.0f;
        float sideY = 0.0f;
    };
    std::array<Motion, 2> motion_{};
    std::uint32_t seed_ = 12345u;
    // Player one's positions of the last frames, oldest first: player two walks behind.
    std::deque<std::pair<float, float>> trail_;
    struct PickupChase {
        int frames = 0;
        std::uint64_t restUntil = 0;
    };
    std::array<PickupChase, 2> chases_{};
};

} // namespace PlayDriver
