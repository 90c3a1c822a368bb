#include "PlayDriver.h"

#include "Brackwell_Game.h"
#include "Brackwell_Level.h"
#include "Input_VirtualKey.h"
#include "Tambervale_AmmoSlot.h"
#include "Tambervale_Enemy.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_Gate.h"
#include "Tambervale_Goal.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_Player.h"
#include "Tambervale_Switch.h"
#include "Tambervale_Treasure.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace PlayDriver {

namespace {

constexpr int kCell = GridCollider::kCellSize;
constexpr int kSize = CellField::kSize;
// The chest counts as on the goal well inside the overlap of their boxes (44 x 43 pixels).
constexpr float kOnGoal = 30.0f;
// A holder farther than this from the chest waits for it.
constexpr float kPullLead = 78.0f;
// Player two keeps at least this far from the chest, so it never takes hold of it.
constexpr float kKeepClear = 170.0f;

float Distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

int CellOf(float pixels) { return GridCollider::CellOfCoordinate(pixels); }

float Centre(int cell) { return static_cast<float>(cell * kCell + kCell / 2); }

// The trailing digit of a name, -1 when it has none.
int DigitOf(const Core::String& name) {
    if (name.empty()) return -1;
    const char last = name[name.size() - 1];
    return last >= '0' && last <= '9' ? last - '0' : -1;
}

bool Alive(const Brackwell::GameObject* object) {
    return object != nullptr && !object->IsDestroyed() && !object->IsRemoved();
}

template <typename T>
std::vector<T*> AllOf(const Brackwell::Level* level) {
    std::vector<Brackwell::GameObject*> objects;
    level->GetGameObjects(objects);
    std::vector<T*> out;
    for (Brackwell::GameObject* const object : objects) {
        if (T* const typed = dynamic_cast<T*>(object)) {
            if (Alive(typed)) out.push_back(typed);
        }
    }
    return out;
}

// The grid's cells (all free without a grid).
std::vector<std::int32_t> ReadCells() {
    std::vector<std::int32_t> cells(static_cast<std::size_t>(kSize * kSize), 0);
    const Grid* const grid = FindObject<Grid>("grid");
    const GridCollider* const collider = grid != nullptr ? grid->GetGridCollider() : nullptr;
    if (collider == nullptr) return cells;
    const int rows = std::min(kSize, collider->GetRows());
    const int columns = std::min(kSize, collider->GetColumns());
    const std::int32_t* const data = collider->GetCellData();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) cells[static_cast<std::size_t>(r * kSize + c)] = data[r * collider->GetColumns() + c];
    }
    return cells;
}

void Fill(std::vector<std::int32_t>& cells, const Gate::CellRect& rect, std::int32_t value) {
    for (int r = std::max(0, rect.rowStart); r < std::min(kSize, rect.rowEnd); ++r) {
        for (int c = std::max(0, rect.columnStart); c < std::min(kSize, rect.columnEnd); ++c) {
            cells[static_cast<std::size_t>(r * kSize + c)] = value;
        }
    }
}

// The 3 x 3 block around a cell made solid (a body the walkers must go around).
void Block(std::vector<std::int32_t>& cells, int row, int column, int radius) {
    Fill(cells, Gate::CellRect{row - radius, row + radius + 1, column - radius, column + radius + 1}, 1);
}

bool IsClosed(const Gate* gate) { return gate->GetVisible() != gate->IsInverted(); }

Gate::CellRect RectOf(Gate* gate) {
    return Gate::CellsOf(gate->GetPositionX(), gate->GetPositionY(), gate->GetFrameWidth(0), gate->GetFrameHeight(0));
}

} // namespace

// ---- pads ----

bool DrivenPads::ReadPad(int pad, Input::GamepadState& state) {
    state = Input::GamepadState{};
    if (pad < 0 || pad > 1 || !connected[static_cast<std::size_t>(pad)]) return false;
    state = states[static_cast<std::size_t>(pad)];
    return true;
}

bool DrivenPads::SetVibration(int pad, std::uint16_t, std::uint16_t, std::uint32_t) {
    return pad >= 0 && pad <= 1 && connected[static_cast<std::size_t>(pad)];
}

void HoldKeys(const Inputs& inputs, bool (&held)[256]) {
    for (bool& key : held) key = false;
    for (std::size_t index = 0; index < inputs.keys.size(); ++index) {
        const int code = Input::KeyIndexToVirtualKey(static_cast<int>(index));
        if (inputs.keys[index] && code >= 0 && code < 256) held[code] = true;
    }
}

// ---- cell field ----

bool IsRoomy(const std::vector<std::int32_t>& cells, int row, int column) {
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            if (r < 0 || c < 0 || r >= kSize || c >= kSize) return false;
            if (cells[static_cast<std::size_t>(r * kSize + c)] != 0) return false;
        }
    }
    return true;
}

bool CellField::Roomy(const std::vector<std::int32_t>& cells, int row, int column) const {
    return IsRoomy(cells, row, column);
}

void CellField::Build(const std::vector<std::int32_t>& cells, const std::vector<std::pair<int, int>>& targets) {
    distance_.assign(static_cast<std::size_t>(kSize * kSize), -1);
    std::vector<std::uint8_t> roomy(static_cast<std::size_t>(kSize * kSize), 0);
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) roomy[static_cast<std::size_t>(r * kSize + c)] = IsRoomy(cells, r, c) ? 1 : 0;
    }
    std::deque<std::pair<int, int>> open;
    for (const std::pair<int, int>& t : targets) {
        if (t.first < 0 || t.second < 0 || t.first >= kSize || t.second >= kSize) continue;
        if (!roomy[static_cast<std::size_t>(t.first * kSize + t.second)]) continue;
        distance_[static_cast<std::size_t>(t.first * kSize + t.second)] = 0;
        open.push_back(t);
    }
    while (!open.empty()) {
        const std::pair<int, int> at = open.front();
        open.pop_front();
        const int here = distance_[static_cast<std::size_t>(at.first * kSize + at.second)];
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                const int r = at.first + dr;
                const int c = at.second + dc;
                if (r < 0 || c < 0 || r >= kSize || c >= kSize) continue;
                const std::size_t index = static_cast<std::size_t>(r * kSize + c);
                if (!roomy[index] || distance_[index] >= 0) continue;
                if (dr != 0 && dc != 0 &&
                    (!roomy[static_cast<std::size_t>(at.first * kSize + c)] ||
                     !roomy[static_cast<std::size_t>(r * kSize + at.second)])) {
                    continue;
                }
                distance_[index] = here + 1;
                open.emplace_back(r, c);
            }
        }
    }
}

int CellField::At(int row, int column) const {
    if (row < 0 || column < 0 || row >= kSize || column >= kSize || distance_.empty()) return -1;
    return distance_[static_cast<std::size_t>(row * kSize + column)];
}

std::pair<int, int> CellField::Ahead(int row, int column, int steps) const {
    std::pair<int, int> at{row, column};
    for (int s = 0; s < steps; ++s) {
        const int here = At(at.first, at.second);
        if (here <= 0) break;
        std::pair<int, int> best = at;
        int bestValue = here;
        // Straight steps first, so ties keep to the corridor's middle line.
        static const int kOrder[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (const auto& d : kOrder) {
            const int value = At(at.first + d[0], at.second + d[1]);
            if (value >= 0 && value < bestValue) {
                if (d[0] != 0 && d[1] != 0 && (At(at.first + d[0], at.second) < 0 || At(at.first, at.second + d[1]) < 0)) {
                    continue;
                }
                bestValue = value;
                best = {at.first + d[0], at.second + d[1]};
            }
        }
        if (best == at) break;
        at = best;
    }
    return at;
}

std::pair<int, int> CellField::NearestOnField(int row, int column, int radius) const {
    std::pair<int, int> best{-1, -1};
    int bestDistance = 1 << 30;
    for (int r = row - radius; r <= row + radius; ++r) {
        for (int c = column - radius; c <= column + radius; ++c) {
            if (At(r, c) < 0) continue;
            const int d = (r - row) * (r - row) + (c - column) * (c - column);
            if (d < bestDistance || (d == bestDistance && At(r, c) < At(best.first, best.second))) {
                bestDistance = d;
                best = {r, c};
            }
        }
    }
    return best;
}

// ---- driver ----

const Inputs& Driver::Step() {
    inputs_.keys.fill(false);
    inputs_.pad = Input::GamepadState{};
    ++frame_;
    ++levelFrame_;
    Brackwell::Game* const game = Brackwell::Game::GetInstance();
    Brackwell::Level* const level = game != nullptr ? game->GetCurrentLevel() : nullptr;
    if (level == nullptr) {
        phase_ = "no level";
        return inputs_;
    }
    const std::string name = level->GetName().c_str();
    const void* const chest = FindObject<Treasure>("treasure");
    if (level != levelIdentity_ || name != levelName_ || chest != chestIdentity_) {
        levelIdentity_ = level;
        chestIdentity_ = chest;
        EnterLevel(name);
    }
    if (chest != nullptr) {
        PlayFrame();
        pulling_ = inputs_.keys[GameInput::kKeyU];
    } else {
        // Screens: Return now and then passes the splash and picks the menu's first entry.
        phase_ = "screen";
        TapKey(GameInput::kKeyReturn, 40);
    }
    return inputs_;
}

void Driver::EnterLevel(const std::string& name) {
    if (name != levelName_ || record_.levels.empty()) record_.levels.push_back(name);
    levelName_ = name;
    levelFrame_ = 0;
    endSeen_ = false;
    pulling_ = false;
    holding_ = false;
    pressCooldown_ = 0;
    motion_ = {};
}

void Driver::TapKey(int key, int period) {
    // Down for one frame in every `period`: each tap is a fresh press.
    if (levelFrame_ % static_cast<std::uint64_t>(period) == static_cast<std::uint64_t>(period / 2)) {
        inputs_.keys[static_cast<std::size_t>(key)] = true;
    }
}

std::vector<int> Driver::PlanSwitches(const std::vector<std::int32_t>& cells, int chestRow, int chestColumn,
                                      int goalRow, int goalColumn) {
    const Brackwell::Level* const level = Brackwell::Game::GetInstance()->GetCurrentLevel();
    std::map<int, std::vector<Gate*>> gatesByDigit;
    for (Gate* const gate : AllOf<Gate>(level)) {
        const int digit = DigitOf(gate->GetName());
        if (digit >= 0) gatesByDigit[digit].push_back(gate);
    }
    std::vector<int> digits;
    for (Switch* const s : AllOf<Switch>(level)) {
        const int digit = DigitOf(s->GetName());
        if (digit >= 0 && gatesByDigit.count(digit) != 0 &&
            std::find(digits.begin(), digits.end(), digit) == digits.end()) {
            digits.push_back(digit);
        }
    }
    std::sort(digits.begin(), digits.end());
    const auto chestReachesGoal = [&](const std::vector<std::int32_t>& trial) {
        CellField field;
        field.Build(trial, {{goalRow, goalColumn}});
        return field.NearestOnField(chestRow, chestColumn, 2).first >= 0;
    };
    const std::size_t count = std::min<std::size_t>(digits.size(), 12);
    const std::size_t maxSize = count > 8 ? 3 : count;
    for (std::size_t size = 0; size <= maxSize; ++size) {
        for (std::uint32_t mask = 0; mask < (1u << count); ++mask) {
            if (static_cast<std::size_t>(__builtin_popcount(mask)) != size) continue;
            std::vector<std::int32_t> trial = cells;
            for (std::size_t i = 0; i < count; ++i) {
                if ((mask & (1u << i)) == 0) continue;
                for (Gate* const gate : gatesByDigit[digits[i]]) Fill(trial, RectOf(gate), IsClosed(gate) ? 0 : 1);
            }
            if (chestReachesGoal(trial)) {
                std::vector<int> chosen;
                for (std::size_t i = 0; i < count; ++i) {
                    if ((mask & (1u << i)) != 0) chosen.push_back(digits[i]);
                }
                return chosen;
            }
        }
    }
    // No set found: every switch with a closed gate.
    std::vector<int> closed;
    for (const int digit : digits) {
        for (Gate* const gate : gatesByDigit[digit]) {
            if (IsClosed(gate)) {
                closed.push_back(digit);
                break;
            }
        }
    }
    return closed;
}

const CellField& Driver::FieldTo(const std::vector<std::pair<int, int>>& targets, const std::vector<Blocked>& blocks) {
    std::string key;
    for (const std::pair<int, int>& t : targets) key += std::to_string(t.first) + "," + std::to_string(t.second) + ";";
    key += "|";
    for (const Blocked& b : blocks) {
        key += std::to_string(b.row) + "," + std::to_string(b.column) + "," + std::to_string(b.radius) + ";";
    }
    const auto found = fields_.find(key);
    if (found != fields_.end()) return found->second;
    if (fields_.size() > 256) fields_.clear();
    std::vector<std::int32_t> cells = cells_;
    for (const Blocked& b : blocks) Block(cells, b.row, b.column, b.radius);
    CellField& field = fields_[key];
    field.Build(cells, targets);
    return field;
}

bool Driver::Heading(Player* player, float targetX, float targetY, const CellField& field, bool exact, float& dx,
                     float& dy, int slot) {
    dx = 0.0f;
    dy = 0.0f;
    const float x = player->GetPositionX();
    const float y = player->GetPositionY();
    Motion& m = motion_[static_cast<std::size_t>(slot)];
    if (m.sidestepFrames > 0) {
        --m.sidestepFrames;
        dx = m.sideX;
        dy = m.sideY;
        return true;
    }
    const int row = CellOf(y);
    const int column = CellOf(x);
    float aimX = targetX;
    float aimY = targetY;
    const int here = field.At(row, column);
    if (here < 0) {
        const std::pair<int, int> near = field.NearestOnField(row, column, 3);
        if (near.first >= 0) {
            aimX = Centre(near.second);
            aimY = Centre(near.first);
        }
    } else if (here > 0) {
        const std::pair<int, int> next = field.Ahead(row, column, 2);
        aimX = Centre(next.second);
        aimY = Centre(next.first);
        // Walking the last cells, head straight for the target.
        if (here <= 1 && exact) {
            aimX = targetX;
            aimY = targetY;
        }
    } else if (!exact) {
        return false;
    }
    const float length = Distance(aimX, aimY, x, y);
    if (length < 3.0f) return false;
    dx = (aimX - x) / length;
    dy = (aimY - y) / length;
    // Stuck against something for a while: a short sidestep at right angles.
    if (Distance(x, y, m.x, m.y) > 6.0f) {
        m.x = x;
        m.y = y;
        m.since = frame_;
    } else if (frame_ - m.since > 25) {
        seed_ = seed_ * 1103515245u + 12345u;
        const float side = (seed_ >> 16) % 2 == 0 ? 1.0f : -1.0f;
        m.sideX = -dy * side;
        m.sideY = dx * side;
        m.sidestepFrames = 12;
        m.since = frame_;
    }
    return true;
}

void Driver::WalkWithPad(Player* player, float targetX, float targetY, const CellField& field, bool exact) {
    float dx = 0.0f;
    float dy = 0.0f;
    if (!Heading(player, targetX, targetY, field, exact, dx, dy, 0)) return;
    inputs_.pad.leftX = static_cast<std::int16_t>(std::lround(dx * 32767.0f));
    inputs_.pad.leftY = static_cast<std::int16_t>(std::lround(dy * 32767.0f));
}

void Driver::WalkWithKeys(Player* player, float targetX, float targetY, const CellField& field, bool exact) {
    float dx = 0.0f;
    float dy = 0.0f;
    if (!Heading(player, targetX, targetY, field, exact, dx, dy, 1)) return;
    // Eight directions: an axis counts when it carries a fair part of the heading.
    if (dx > 0.38f) inputs_.keys[GameInput::kKeyRight] = true;
    if (dx < -0.38f) inputs_.keys[GameInput::kKeyLeft] = true;
    if (dy > 0.38f) inputs_.keys[GameInput::kKeyUp] = true;
    if (dy < -0.38f) inputs_.keys[GameInput::kKeyDown] = true;
}

void Driver::Fight(Player* player, int slot) {
    const AmmoSlot* const first = player->GetSlot(0);
    const Brackwell::Level* const level = Brackwell::Game::GetInstance()->GetCurrentLevel();
    std::vector<Brackwell::GameObject*> enemies;
    level->GetGameObjectsByName("enemy_", enemies);
    const Enemy* nearest = nullptr;
    float nearestDistance = 420.0f;
    for (Brackwell::GameObject* const object : enemies) {
        const Enemy* const enemy = dynamic_cast<const Enemy*>(object);
        if (!Alive(enemy) || !enemy->IsActive()) continue;
        const float d = Distance(enemy->GetPositionX(), enemy->GetPositionY(), player->GetPositionX(),
                                 player->GetPositionY());
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = enemy;
        }
    }
    if (nearest == nullptr || first == nullptr || first->IsEmpty() || first->GetCount() <= 0) return;
    const float ex = nearest->GetPositionX() - player->GetPositionX();
    const float ey = nearest->GetPositionY() - player->GetPositionY();
    ++record_.shots;
    if (slot == 0) {
        inputs_.pad.rightX = static_cast<std::int16_t>(std::lround(ex / nearestDistance * 32767.0f));
        inputs_.pad.rightY = static_cast<std::int16_t>(std::lround(ey / nearestDistance * 32767.0f));
        inputs_.pad.rightTrigger = 255;
    } else if (std::fabs(ex) < 40.0f || std::fabs(ey) < 40.0f || std::fabs(std::fabs(ex) - std::fabs(ey)) < 60.0f) {
        // The keyboard player shoots along its facing: only when the enemy lies along one of the
        // eight directions, and only its last facing is used (no step toward the enemy).
        inputs_.keys[GameInput::kKeyNumpad1] = true;
    }
}

// The nearest pickup on the floor within `range` of the player that the player can take (it has
// an empty slot and no combo running); null when there is none.
Brackwell::GameObject* NearestPickup(const Player* player, float range) {
    if (player->IsComboActive()) return nullptr;
    bool room = false;
    for (std::int32_t i = 0; i < Player::kSlotCount; ++i) room = room || player->GetSlot(i)->IsEmpty();
    if (!room) return nullptr;
    std::vector<Brackwell::GameObject*> pickups;
    Brackwell::Game::GetInstance()->GetCurrentLevel()->GetGameObjectsByName("ammo_", pickups);
    Brackwell::GameObject* nearest = nullptr;
    float best = range;
    for (Brackwell::GameObject* const pickup : pickups) {
        if (!Alive(pickup) || !pickup->GetVisible()) continue;
        const float d = Distance(pickup->GetPositionX(), pickup->GetPositionY(), player->GetPositionX(),
                                 player->GetPositionY());
        if (d < best) {
            best = d;
            nearest = pickup;
        }
    }
    return nearest;
}

void Driver::PlayFrame() {
    Player* const one = FindObject<Player>("playerOne");
    Player* const two = FindObject<Player>("playerTwo");
    Treasure* const chest = FindObject<Treasure>("treasure");
    Goal* const goal = FindObject<Goal>("goal");
    if (one == nullptr || two == nullptr || chest == nullptr || goal == nullptr) {
        phase_ = "incomplete level";
        return;
    }
    // The end dialog: the entities are frozen (the driver never pauses).
    if (!one->IsActive() && !two->IsActive() && levelFrame_ > 3) {
        if (!endSeen_) {
            endSeen_ = true;
            if (goal->GetGoalTimer() <= 0) {
                record_.wonLevels.push_back(levelName_);
            } else {
                ++record_.losses;
            }
        }
        phase_ = "end dialog";
        TapKey(GameInput::kKeyReturn, 40);
        return;
    }
    if (levelFrame_ < 3) {
        phase_ = "starting";
        return;
    }
    if (pressCooldown_ > 0) --pressCooldown_;

    cells_ = ReadCells();
    std::uint64_t sum = 1469598103934665603ull;
    for (const std::int32_t value : cells_) sum = (sum ^ static_cast<std::uint64_t>(value)) * 1099511628211ull;
    if (sum != cellsSum_) {
        cellsSum_ = sum;
        fields_.clear();
    }
    const std::vector<std::int32_t>& cells = cells_;
    const float cx = chest->GetPositionX();
    const float cy = chest->GetPositionY();
    const float gx = goal->GetPositionX();
    const float gy = goal->GetPositionY();
    const float ox = one->GetPositionX();
    const float oy = one->GetPositionY();
    const int chestRow = CellOf(cy);
    const int chestColumn = CellOf(cx);

    // Player two: fights, follows player one, stays clear of the chest.
    {
        const float tx = two->GetPositionX();
        const float ty = two->GetPositionY();
        const float toChest = Distance(tx, ty, cx, cy);
        const float toOne = Distance(tx, ty, ox, oy);
        if (toChest < kKeepClear && chest->GetHolder() != two) {
            const float away = std::max(toChest, 1.0f);
            if ((tx - cx) / away > 0.3f) inputs_.keys[GameInput::kKeyRight] = true;
            if ((tx - cx) / away < -0.3f) inputs_.keys[GameInput::kKeyLeft] = true;
            if ((ty - cy) / away > 0.3f) inputs_.keys[GameInput::kKeyUp] = true;
            if ((ty - cy) / away < -0.3f) inputs_.keys[GameInput::kKeyDown] = true;
        } else if (Brackwell::GameObject* const pickup = toOne < 420.0f ? NearestPickup(two, 260.0f) : nullptr) {
            const int row = CellOf(pickup->GetPositionY());
            const int column = CellOf(pickup->GetPositionX());
            WalkWithKeys(two, pickup->GetPositionX(), pickup->GetPositionY(),
                         FieldTo({{row, column}, {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}},
                                 {{chestRow, chestColumn, 4}}),
                         true);
        } else if (toOne > 320.0f) {
            const CellField& follow = FieldTo({{CellOf(oy), CellOf(ox)}}, {{chestRow, chestColumn, 4}});
            WalkWithKeys(two, ox, oy, follow, false);
        }
        Fight(two, 1);
    }

    Fight(one, 0);

    // A pickup close by is worth the detour while the chest is neither pulled nor on the mark.
    const bool chestOnMark = std::fabs(cx - goal->GetPositionX()) < kOnGoal && std::fabs(cy - goal->GetPositionY()) < kOnGoal;
    if (!chestOnMark && !(chest->GetHolder() == one && chest->IsPulling())) {
        if (Brackwell::GameObject* const pickup = NearestPickup(one, 220.0f)) {
            phase_ = "pickup";
            const int row = CellOf(pickup->GetPositionY());
            const int column = CellOf(pickup->GetPositionX());
            WalkWithPad(one, pickup->GetPositionX(), pickup->GetPositionY(),
                        FieldTo({{row, column}, {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}},
                                {{chestRow, chestColumn, 2}}),
                        true);
            return;
        }
    }

    // Opening the way: the next switch to press.
    const int goalRow = CellOf(gy);
    const int goalColumn = CellOf(gx);
    std::pair<int, int> goalCell{goalRow, goalColumn};
    const CellField* goalField = &FieldTo({goalCell}, {});
    if (goalField->At(goalRow, goalColumn) < 0) {
        // A goal against a wall: the nearest roomy cells stand in for it.
        std::vector<std::pair<int, int>> ring;
        for (int r = goalRow - 2; r <= goalRow + 2; ++r) {
            for (int c = goalColumn - 2; c <= goalColumn + 2; ++c) {
                if (IsRoomy(cells, r, c)) ring.emplace_back(r, c);
            }
        }
        if (!ring.empty()) goalCell = ring.front();
        goalField = &FieldTo(ring, {});
    }
    const CellField& toGoal = *goalField;
    const bool chestHasWay = toGoal.NearestOnField(chestRow, chestColumn, 2).first >= 0;
    if (!chestHasWay && !holding_) {
        const std::string planKey = std::to_string(cellsSum_) + ":" + std::to_string(chestRow) + "," +
                                    std::to_string(chestColumn);
        if (planKey != planKey_) {
            planKey_ = planKey;
            planDigits_ = PlanSwitches(cells, chestRow, chestColumn, goalCell.first, goalCell.second);
        }
        const std::vector<int>& digits = planDigits_;
        Switch* best = nullptr;
        const CellField* bestField = nullptr;
        int bestDistance = 1 << 30;
        for (Switch* const s : AllOf<Switch>(Brackwell::Game::GetInstance()->GetCurrentLevel())) {
            if (std::find(digits.begin(), digits.end(), DigitOf(s->GetName())) == digits.end()) continue;
            std::vector<std::pair<int, int>> targets;
            for (int r = CellOf(s->GetPositionY()) - 1; r <= CellOf(s->GetPositionY()) + 1; ++r) {
                for (int c = CellOf(s->GetPositionX()) - 1; c <= CellOf(s->GetPositionX()) + 1; ++c) targets.emplace_back(r, c);
            }
            const CellField& field = FieldTo(targets, {{chestRow, chestColumn, 1}});
            std::pair<int, int> near = field.NearestOnField(CellOf(oy), CellOf(ox), 3);
            const int d = near.first >= 0 ? field.At(near.first, near.second) : -1;
            if (d >= 0 && d < bestDistance) {
                bestDistance = d;
                best = s;
                bestField = &field;
            }
        }
        if (best != nullptr) {
            phase_ = std::string("switch ") + best->GetName().c_str();
            const float sx = best->GetPositionX();
            const float sy = best->GetPositionY();
            // Player one's box meets the switch's when the centres are less than 48 pixels apart.
            if (std::fabs(ox - sx) < 30.0f && std::fabs(oy - sy) < 30.0f) {
                if (pressCooldown_ == 0) {
                    inputs_.keys[GameInput::kKeyU] = true;
                    ++record_.switchPresses;
                    pressCooldown_ = 20;
                }
            } else {
                WalkWithPad(one, sx, sy, *bestField, true);
            }
            return;
        }
        phase_ = "no switch reachable";
    }

    // Bringing the chest.
    const float onGoalX = std::fabs(cx - gx);
    const float onGoalY = std::fabs(cy - gy);
    const bool onGoal = onGoalX < kOnGoal && onGoalY < kOnGoal;
    const float oneToChest = Distance(ox, oy, cx, cy);
    if (onGoal) {
        // On the mark: let go and step back, so nothing pushes it off while the goal counts.
        holding_ = true;
        phase_ = "hold on goal";
        if (oneToChest < 130.0f) {
            const float away = std::max(oneToChest, 1.0f);
            inputs_.pad.leftX = static_cast<std::int16_t>(std::lround((ox - cx) / away * 32767.0f));
            inputs_.pad.leftY = static_cast<std::int16_t>(std::lround((oy - cy) / away * 32767.0f));
        }
        return;
    }
    holding_ = false;
    if (chest->GetHolder() == one && chest->IsPulling()) {
        phase_ = "pull chest";
        inputs_.keys[GameInput::kKeyU] = true;
        if (oneToChest > kPullLead) return; // the chest catches up
        const float goalDistance = Distance(cx, cy, gx, gy);
        if (goalDistance < 110.0f) {
            // The last stretch: stand beyond the goal, so that the chest comes to rest on it.
            const float ux = (gx - cx) / std::max(goalDistance, 1.0f);
            const float uy = (gy - cy) / std::max(goalDistance, 1.0f);
            const float tx = gx + ux * 74.0f + 10.0f;
            const float ty = gy + uy * 74.0f + 10.0f;
            const float d = Distance(tx, ty, ox, oy);
            if (d > 3.0f) {
                inputs_.pad.leftX = static_cast<std::int16_t>(std::lround((tx - ox) / d * 32767.0f));
                inputs_.pad.leftY = static_cast<std::int16_t>(std::lround((ty - oy) / d * 32767.0f));
            }
            return;
        }
        WalkWithPad(one, gx, gy, toGoal, false);
        return;
    }
    // Taking hold from the goal's side of the chest: walk around it at a distance, then in.
    std::pair<int, int> chestOnField{chestRow, chestColumn};
    if (toGoal.At(chestRow, chestColumn) < 0) chestOnField = toGoal.NearestOnField(chestRow, chestColumn, 2);
    const int chestHere = toGoal.At(chestOnField.first, chestOnField.second);
    const std::pair<int, int> front = toGoal.Ahead(chestOnField.first, chestOnField.second, 3);
    const int oneHere = toGoal.At(CellOf(oy), CellOf(ox));
    const bool goalSide = oneHere >= 0 && chestHere >= 0 && oneHere < chestHere;
    if (chest->GetHolder() == one && goalSide && oneToChest < Treasure::kHoldDistance - 6.0f) {
        // Held from the right side: a fresh press of the act key starts the pull.
        phase_ = "grip chest";
        inputs_.keys[GameInput::kKeyU] = !pulling_;
        return;
    }
    phase_ = "fetch chest";
    const float fx = Centre(front.second);
    const float fy = Centre(front.first);
    if (std::fabs(ox - fx) < 8.0f && std::fabs(oy - fy) < 8.0f) {
        // In front of the chest: step in until close enough to hold it.
        const float d = std::max(oneToChest, 1.0f);
        inputs_.pad.leftX = static_cast<std::int16_t>(std::lround((cx - ox) / d * 20000.0f));
        inputs_.pad.leftY = static_cast<std::int16_t>(std::lround((cy - oy) / d * 20000.0f));
        return;
    }
    WalkWithPad(one, fx, fy, FieldTo({front}, {{chestRow, chestColumn, 2}}), true);
}

} // namespace PlayDriver
