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
#include <queue>

namespace PlayDriver {

namespace {

constexpr int kCell = GridCollider::kCellSize;
constexpr int kSize = CellField::kSize;
// The chest counts as on the goal well inside the overlap of their boxes (44 x 43 pixels).
constexpr float kOnGoal = 30.0f;
// A holder farther than this from the chest waits for it.
// A chest that rests against its holder lies up to 87 pixels away (the boxes touching at a corner).
constexpr float kPullLead = 90.0f;
// While pulling, the holder walks at 3.2 pixels a frame (the stick at 0.8 of its travel beyond the
// dead zone), so that the chest, slower upward and downward (3.4 pixels), keeps within reach.
constexpr float kPullStick = GameInput::kLeftStickDeadZone + 0.8f * (GameInput::kStickMaximum - GameInput::kLeftStickDeadZone);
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

// The live object of that name and class nearest to (x, y) closer than `range` that `usable`
// accepts, and its distance; null when there is none.
template <typename T, typename Usable>
T* Nearest(const char* name, float x, float y, float range, Usable usable, float& distance) {
    std::vector<Brackwell::GameObject*> named;
    Brackwell::Game::GetInstance()->GetCurrentLevel()->GetGameObjectsByName(name, named);
    T* nearest = nullptr;
    distance = range;
    for (Brackwell::GameObject* const object : named) {
        T* const typed = dynamic_cast<T*>(object);
        if (!Alive(typed) || !usable(*typed)) continue;
        const float d = std::hypot(typed->GetPositionX() - x, typed->GetPositionY() - y);
        if (d < distance) {
            distance = d;
            nearest = typed;
        }
    }
    return nearest;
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

// The current level's grid collider, null without a grid.
const GridCollider* CurrentCollider() {
    const Grid* const grid = FindObject<Grid>("grid");
    return grid != nullptr ? grid->GetGridCollider() : nullptr;
}

// The collider's cells (all free without one).
std::vector<std::int32_t> ReadCells(const GridCollider* collider) {
    std::vector<std::int32_t> cells(static_cast<std::size_t>(kSize * kSize), 0);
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

// The switches that toggle gates (trap switches release enemies instead).
std::vector<Switch*> GateSwitches(const Brackwell::Level* level) {
    std::vector<Switch*> out;
    for (Switch* const s : AllOf<Switch>(level)) {
        if (std::string(s->GetClassName()) == "Switch") out.push_back(s);
    }
    return out;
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

std::vector<int> CellField::Clearance(const std::vector<std::int32_t>& cells) {
    std::vector<int> clearance(static_cast<std::size_t>(kSize * kSize), -1);
    std::deque<std::pair<int, int>> open;
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const std::size_t index = static_cast<std::size_t>(r * kSize + c);
            if (cells[index] != 0) {
                clearance[index] = 0;
                open.emplace_back(r, c);
            } else if (r == 0 || c == 0 || r == kSize - 1 || c == kSize - 1) {
                clearance[index] = 1;
                open.emplace_back(r, c);
            }
        }
    }
    while (!open.empty()) {
        const std::pair<int, int> at = open.front();
        open.pop_front();
        const int here = clearance[static_cast<std::size_t>(at.first * kSize + at.second)];
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = at.first + dr;
                const int c = at.second + dc;
                if (r < 0 || c < 0 || r >= kSize || c >= kSize) continue;
                const std::size_t index = static_cast<std::size_t>(r * kSize + c);
                if (clearance[index] >= 0) continue;
                clearance[index] = here + 1;
                open.emplace_back(r, c);
            }
        }
    }
    return clearance;
}

void CellField::Build(const std::vector<std::int32_t>& cells, const std::vector<std::pair<int, int>>& targets) {
    BuildOnClearance(Clearance(cells), targets);
}

void CellField::BuildOnClearance(const std::vector<int>& clearance, const std::vector<std::pair<int, int>>& targets) {
    // A step costs 10 straight and 14 across, and each cell entered adds 8 for every cell of
    // clearance it lacks below 5 (the middle of an 8-cell corridor costs 8, its edge 24).
    constexpr int kStraight = 10;
    constexpr int kDiagonal = 14;
    constexpr int kWallPenalty = 8;
    constexpr int kComfortable = 5;
    const auto roomy = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < kSize && c < kSize && clearance[static_cast<std::size_t>(r * kSize + c)] >= 2;
    };
    distance_.assign(static_cast<std::size_t>(kSize * kSize), -1);
    cost_.assign(static_cast<std::size_t>(kSize * kSize), -1);
    // (cost, cell index), cheapest first.
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (const std::pair<int, int>& t : targets) {
        if (!roomy(t.first, t.second)) continue;
        const int index = t.first * kSize + t.second;
        distance_[static_cast<std::size_t>(index)] = 0;
        cost_[static_cast<std::size_t>(index)] = 0;
        open.emplace(0, index);
    }
    while (!open.empty()) {
        const Entry top = open.top();
        open.pop();
        if (top.first != cost_[static_cast<std::size_t>(top.second)]) continue; // a stale entry
        const int row = top.second / kSize;
        const int column = top.second % kSize;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                const int r = row + dr;
                const int c = column + dc;
                if (!roomy(r, c)) continue;
                if (dr != 0 && dc != 0 && (!roomy(row, c) || !roomy(r, column))) continue;
                const std::size_t index = static_cast<std::size_t>(r * kSize + c);
                const int cost = top.first + (dr != 0 && dc != 0 ? kDiagonal : kStraight) +
                                 kWallPenalty * std::max(0, kComfortable - clearance[index]);
                if (cost_[index] >= 0 && cost_[index] <= cost) continue;
                cost_[index] = cost;
                distance_[index] = distance_[static_cast<std::size_t>(top.second)] + 1;
                open.emplace(cost, static_cast<int>(index));
            }
        }
    }
}

int CellField::At(int row, int column) const {
    if (row < 0 || column < 0 || row >= kSize || column >= kSize || distance_.empty()) return -1;
    return distance_[static_cast<std::size_t>(row * kSize + column)];
}

int CellField::CostAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= kSize || column >= kSize || cost_.empty()) return -1;
    return cost_[static_cast<std::size_t>(row * kSize + column)];
}

std::pair<int, int> CellField::Ahead(int row, int column, int steps) const {
    std::pair<int, int> at{row, column};
    for (int s = 0; s < steps; ++s) {
        if (At(at.first, at.second) <= 0) break;
        std::pair<int, int> best = at;
        int bestValue = CostAt(at.first, at.second);
        // Straight steps first among equal costs.
        static const int kOrder[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (const auto& d : kOrder) {
            const int value = CostAt(at.first + d[0], at.second + d[1]);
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

std::pair<int, int> CellField::Behind(int row, int column, int steps) const {
    std::pair<int, int> at{row, column};
    for (int s = 0; s < steps; ++s) {
        const int here = At(at.first, at.second);
        if (here < 0) break;
        std::pair<int, int> best = at;
        static const int kOrder[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (const auto& d : kOrder) {
            if (At(at.first + d[0], at.second + d[1]) == here + 1) {
                best = {at.first + d[0], at.second + d[1]};
                break;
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
        oneRoute_ = nullptr;
        chestRoute_ = nullptr;
        PlayFrame();
        if (phase_ != "end dialog") PlayerTwo();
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
    trail_.clear();
    chases_ = {};
    stepInFrames_ = 0;
    unstickFrames_ = 0;
    backOffFrames_ = 0;
    pushCrossFrames_ = 0;
    bestProgress_ = -1;
    regripUntil_ = 0;
    planKey_.clear();
    wayKey_.clear();
    // A restarted level may build its grid at the old one's address: read the cells afresh.
    cellsKnown_ = false;
    collider_ = nullptr;
}

void Driver::TapKey(int key, int period) {
    // Down for one frame in every `period`: each tap is a fresh press.
    if (levelFrame_ % static_cast<std::uint64_t>(period) == static_cast<std::uint64_t>(period / 2)) {
        inputs_.keys[static_cast<std::size_t>(key)] = true;
    }
}

namespace {

// The cells player one may reach the chest at: the 7 x 7 block round it.
std::vector<std::pair<int, int>> ChestReach(int chestRow, int chestColumn) {
    std::vector<std::pair<int, int>> around;
    for (int r = chestRow - 3; r <= chestRow + 3; ++r) {
        for (int c = chestColumn - 3; c <= chestColumn + 3; ++c) around.emplace_back(r, c);
    }
    return around;
}

} // namespace

bool WayIsOpen(const std::vector<std::int32_t>& cells, int chestRow, int chestColumn, int goalRow, int goalColumn,
               int playerRow, int playerColumn) {
    const std::vector<int> clearance = CellField::Clearance(cells);
    CellField toGoal;
    toGoal.BuildOnClearance(clearance, {{goalRow, goalColumn}});
    if (toGoal.NearestOnField(chestRow, chestColumn, 2).first < 0) return false;
    CellField toChest;
    toChest.BuildOnClearance(clearance, ChestReach(chestRow, chestColumn));
    return toChest.NearestOnField(playerRow, playerColumn, 2).first >= 0;
}

std::vector<int> Driver::PlanSwitches(const std::vector<std::int32_t>& cells, int chestRow, int chestColumn,
                                      int goalRow, int goalColumn, int playerRow, int playerColumn) {
    const Brackwell::Level* const level = Brackwell::Game::GetInstance()->GetCurrentLevel();
    std::map<int, std::vector<Gate*>> gatesByDigit;
    for (Gate* const gate : AllOf<Gate>(level)) {
        const int digit = DigitOf(gate->GetName());
        if (digit >= 0) gatesByDigit[digit].push_back(gate);
    }
    std::vector<int> digits;
    for (Switch* const s : GateSwitches(level)) {
        const int digit = DigitOf(s->GetName());
        if (digit >= 0 && gatesByDigit.count(digit) != 0 &&
            std::find(digits.begin(), digits.end(), digit) == digits.end()) {
            digits.push_back(digit);
        }
    }
    std::sort(digits.begin(), digits.end());
    const auto chestReachesGoal = [&](const std::vector<std::int32_t>& trial) {
        return WayIsOpen(trial, chestRow, chestColumn, goalRow, goalColumn, playerRow, playerColumn);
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
    std::string blocksKey;
    for (const Blocked& b : blocks) {
        blocksKey += std::to_string(b.row) + "," + std::to_string(b.column) + "," + std::to_string(b.radius) + ";";
    }
    std::string key;
    for (const std::pair<int, int>& t : targets) key += std::to_string(t.first) + "," + std::to_string(t.second) + ";";
    key += "|" + blocksKey;
    const auto found = fields_.find(key);
    if (found != fields_.end()) return found->second;
    // Fields with the same blocks share the clearance of their cells.
    auto clearance = clearances_.find(blocksKey);
    if (clearance == clearances_.end()) {
        std::vector<std::int32_t> cells = cells_;
        for (const Blocked& b : blocks) Block(cells, b.row, b.column, b.radius);
        clearance = clearances_.emplace(blocksKey, CellField::Clearance(cells)).first;
    }
    CellField& field = fields_[key];
    field.BuildOnClearance(clearance->second, targets);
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

void Driver::Stick(float dx, float dy, float travel) {
    inputs_.pad.leftX = static_cast<std::int16_t>(std::lround(dx * travel));
    inputs_.pad.leftY = static_cast<std::int16_t>(std::lround(dy * travel));
}

void Driver::WalkWithPad(Player* player, float targetX, float targetY, const CellField& field, bool exact,
                         float stick) {
    float dx = 0.0f;
    float dy = 0.0f;
    oneRoute_ = &field;
    if (!Heading(player, targetX, targetY, field, exact, dx, dy, 0)) return;
    Stick(dx, dy, stick);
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

// Whether a shot from (x0, y0) reaches (x1, y1) over free cells.
bool InSight(const std::vector<std::int32_t>& cells, float x0, float y0, float x1, float y1) {
    const float length = Distance(x0, y0, x1, y1);
    const int samples = static_cast<int>(length / 8.0f) + 1;
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const int row = CellOf(y0 + (y1 - y0) * t);
        const int column = CellOf(x0 + (x1 - x0) * t);
        if (row < 0 || column < 0 || row >= kSize || column >= kSize) return false;
        if (cells[static_cast<std::size_t>(row * kSize + column)] != 0) return false;
    }
    return true;
}

void Driver::Fight(Player* player, int slot) {
    const AmmoSlot* const first = player->GetSlot(0);
    float nearestDistance = 0.0f;
    // Only enemies a shot can reach: a shot into a wall is ammunition lost.
    const float px = player->GetPositionX();
    const float py = player->GetPositionY();
    const Enemy* const nearest = Nearest<Enemy>(
        "enemy_", px, py, 420.0f,
        [&](const Enemy& enemy) {
            return enemy.IsActive() && (cells_.empty() || InSight(cells_, px, py, enemy.GetPositionX(), enemy.GetPositionY()));
        },
        nearestDistance);
    if (nearest == nullptr || first == nullptr || first->IsEmpty() || first->GetCount() <= 0) return;
    const float ex = nearest->GetPositionX() - player->GetPositionX();
    const float ey = nearest->GetPositionY() - player->GetPositionY();
    ++record_.shots;
    if (slot == 0) {
        inputs_.pad.rightX = static_cast<std::int16_t>(std::lround(ex / nearestDistance * 32767.0f));
        inputs_.pad.rightY = static_cast<std::int16_t>(std::lround(ey / nearestDistance * 32767.0f));
        inputs_.pad.rightTrigger = 255;
    } else {
        // The keyboard player shoots along its facing, which is the way it last walked: one
        // frame in six it steps toward the enemy (the nearest of the eight directions) to aim.
        inputs_.keys[GameInput::kKeyNumpad1] = true;
        if (frame_ % 6 == 0) {
            for (const int key : {GameInput::kKeyLeft, GameInput::kKeyRight, GameInput::kKeyUp, GameInput::kKeyDown}) {
                inputs_.keys[static_cast<std::size_t>(key)] = false;
            }
            const float ux = ex / nearestDistance;
            const float uy = ey / nearestDistance;
            if (ux > 0.38f) inputs_.keys[GameInput::kKeyRight] = true;
            if (ux < -0.38f) inputs_.keys[GameInput::kKeyLeft] = true;
            if (uy > 0.38f) inputs_.keys[GameInput::kKeyUp] = true;
            if (uy < -0.38f) inputs_.keys[GameInput::kKeyDown] = true;
        }
    }
}

// The nearest pickup on the floor within `range` of the player that the player can take (it has
// an empty slot and no combo running); null when there is none.
Brackwell::GameObject* NearestPickup(const Player* player, float range) {
    if (player->IsComboActive()) return nullptr;
    bool room = false;
    for (std::int32_t i = 0; i < Player::kSlotCount; ++i) room = room || player->GetSlot(i)->IsEmpty();
    if (!room) return nullptr;
    float distance = 0.0f;
    Brackwell::GameObject* const nearest =
        Nearest<Brackwell::GameObject>("ammo_", player->GetPositionX(), player->GetPositionY(), range,
                                       [](const Brackwell::GameObject& pickup) { return pickup.GetVisible(); }, distance);
    return nearest;
}

// The cell and its four neighbours.
std::vector<std::pair<int, int>> Around(int row, int column) {
    return {{row, column}, {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
}

Brackwell::GameObject* Driver::ReachablePickup(Player* player, int slot, int chestRow, int chestColumn) {
    // A pickup chased too long is left alone for a while (it may lie beyond a wall's corner).
    PickupChase& chase = chases_[static_cast<std::size_t>(slot)];
    if (frame_ < chase.restUntil) return nullptr;
    Brackwell::GameObject* const pickup = NearestPickup(player, 260.0f);
    if (pickup == nullptr) {
        chase.frames = 0;
        return nullptr;
    }
    const int row = CellOf(pickup->GetPositionY());
    const int column = CellOf(pickup->GetPositionX());
    const CellField& field = FieldTo(Around(row, column), {{chestRow, chestColumn, slot == 0 ? 2 : 4}});
    const int steps = field.At(CellOf(player->GetPositionY()), CellOf(player->GetPositionX()));
    if (steps < 0 || steps > 12 || ++chase.frames > 240) {
        if (chase.frames > 240) chase.restUntil = frame_ + 600;
        chase.frames = 0;
        return nullptr;
    }
    return pickup;
}

void Driver::PlayerTwo() {
    PlayerTwoWalk();
    if (Player* const two = FindObject<Player>("playerTwo")) Fight(two, 1);
}

void Driver::PlayerTwoWalk() {
    Player* const one = FindObject<Player>("playerOne");
    Player* const two = FindObject<Player>("playerTwo");
    Treasure* const chest = FindObject<Treasure>("treasure");
    if (one == nullptr || two == nullptr || chest == nullptr || !two->IsActive() || trail_.empty()) return;
    const float ox = one->GetPositionX();
    const float oy = one->GetPositionY();
    const float cx = chest->GetPositionX();
    const float cy = chest->GetPositionY();
    const int chestRow = CellOf(cy);
    const int chestColumn = CellOf(cx);
    const float tx = two->GetPositionX();
    const float ty = two->GetPositionY();
    const int twoRow = CellOf(ty);
    const int twoColumn = CellOf(tx);
    const float toChest = Distance(tx, ty, cx, cy);
    const float toOne = Distance(tx, ty, ox, oy);
    const auto stepAway = [this, tx, ty](float fromX, float fromY) {
        const float away = std::max(Distance(tx, ty, fromX, fromY), 1.0f);
        if ((tx - fromX) / away > 0.3f) inputs_.keys[GameInput::kKeyRight] = true;
        if ((tx - fromX) / away < -0.3f) inputs_.keys[GameInput::kKeyLeft] = true;
        if ((ty - fromY) / away > 0.3f) inputs_.keys[GameInput::kKeyUp] = true;
        if ((ty - fromY) / away < -0.3f) inputs_.keys[GameInput::kKeyDown] = true;
    };
    const auto walkTo = [&](std::pair<int, int> cell) {
        WalkWithKeys(two, Centre(cell.second), Centre(cell.first),
                     FieldTo(Around(cell.first, cell.second), {{chestRow, chestColumn, 4}}), true);
    };
    if (toChest < kKeepClear) {
        // Too near the chest: straight away from it. Player two must never stay its holder (a
        // holder that does not pull holds it still, whoever pushes): then out to a ring of
        // cells round it, the way round the chest, where straight away may lead into a wall.
        if (chest->GetHolder() == two) {
            std::vector<std::pair<int, int>> ring;
            constexpr int kRing = 6;
            for (int d = -kRing; d <= kRing; ++d) {
                ring.emplace_back(chestRow - kRing, chestColumn + d);
                ring.emplace_back(chestRow + kRing, chestColumn + d);
                ring.emplace_back(chestRow + d, chestColumn - kRing);
                ring.emplace_back(chestRow + d, chestColumn + kRing);
            }
            const CellField& out = FieldTo(ring, {{chestRow, chestColumn, 2}});
            if (out.At(twoRow, twoColumn) > 0 || out.NearestOnField(twoRow, twoColumn, 2).first >= 0) {
                WalkWithKeys(two, tx, ty, out, false);
                return;
            }
        }
        stepAway(cx, cy);
        return;
    }
    if (phase_ == "push chest" && chestRoute_ != nullptr && chestRoute_->At(chestRow, chestColumn) >= 0) {
        // While player one pushes the chest, behind it too: never between it and the goal, where
        // the way may end in a dead end with no room to let it by.
        const std::pair<int, int> back = chestRoute_->Behind(chestRow, chestColumn, 9);
        WalkWithKeys(two, Centre(back.second), Centre(back.first),
                     FieldTo(Around(back.first, back.second), {{chestRow, chestColumn, 2}}), true);
        return;
    }
    Brackwell::GameObject* const pickup = toOne < 420.0f ? ReachablePickup(two, 1, chestRow, chestColumn) : nullptr;
    if (pickup != nullptr) {
        walkTo({CellOf(pickup->GetPositionY()), CellOf(pickup->GetPositionX())});
        return;
    }
    const CellField* const route = oneRoute_;
    std::pair<int, int> oneCell{CellOf(oy), CellOf(ox)};
    std::pair<int, int> twoCell{twoRow, twoColumn};
    if (route != nullptr) {
        if (route->At(oneCell.first, oneCell.second) < 0) oneCell = route->NearestOnField(oneCell.first, oneCell.second, 2);
        if (route->At(twoCell.first, twoCell.second) < 0) twoCell = route->NearestOnField(twoCell.first, twoCell.second, 2);
    }
    const int oneValue = route != nullptr ? route->At(oneCell.first, oneCell.second) : -1;
    const int twoValue = route != nullptr ? route->At(twoCell.first, twoCell.second) : -1;
    if (oneValue >= 0 && twoValue >= 0) {
        // On player one's way: ahead of it, lead on (or stand aside near its end); behind it,
        // keep a few cells back.
        if (twoValue < oneValue - 1) {
            if (twoValue > 5) {
                walkTo(route->Ahead(twoCell.first, twoCell.second, 4));
            } else {
                stepAway(ox, oy);
            }
        } else if (toOne > 150.0f) {
            walkTo(route->Behind(oneCell.first, oneCell.second, 5));
        } else {
            stepAway(ox, oy);
        }
        return;
    }
    if (toOne < 170.0f) {
        stepAway(ox, oy);
    } else if (toOne > 260.0f) {
        // Where player one was a second and a half ago.
        const std::pair<float, float> behind = trail_.front();
        walkTo({CellOf(behind.second), CellOf(behind.first)});
    }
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
    if (endSeen_) {
        // Playing again after a lost level: the level and its chest may be rebuilt at the very
        // addresses of the old ones, so the restart shows only here.
        EnterLevel(levelName_);
    }
    if (levelFrame_ < 3) {
        phase_ = "starting";
        return;
    }
    if (pressCooldown_ > 0) --pressCooldown_;

    // The cells are read again only when the grid changed (another collider, or a new revision
    // of its cells); each read moves cellsRead_, which the way and plan keys carry.
    const GridCollider* const collider = CurrentCollider();
    const std::uint32_t revision = collider != nullptr ? collider->GetRevision() : 0u;
    const bool cellsChanged = !cellsKnown_ || collider != collider_ || revision != colliderRevision_;
    if (cellsChanged) {
        collider_ = collider;
        colliderRevision_ = revision;
        cellsKnown_ = true;
        cells_ = ReadCells(collider);
        ++cellsRead_;
    }
    // Fields are dropped only here, between frames: the frame's code holds references to them.
    if (cellsChanged || fields_.size() > 64) {
        fields_.clear();
        clearances_.clear();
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

    trail_.emplace_back(ox, oy);
    if (trail_.size() > 90) trail_.pop_front();

    Fight(one, 0);

    // A pickup close by is worth the detour while the chest is neither pulled nor on the mark.
    const bool chestOnMark = std::fabs(cx - goal->GetPositionX()) < kOnGoal && std::fabs(cy - goal->GetPositionY()) < kOnGoal;
    if (!chestOnMark && !(chest->GetHolder() == one && chest->IsPulling())) {
        if (Brackwell::GameObject* const pickup = ReachablePickup(one, 0, chestRow, chestColumn)) {
            phase_ = "pickup";
            const int row = CellOf(pickup->GetPositionY());
            const int column = CellOf(pickup->GetPositionX());
            WalkWithPad(one, pickup->GetPositionX(), pickup->GetPositionY(), FieldTo(Around(row, column), {{chestRow, chestColumn, 2}}),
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
    chestRoute_ = goalField;
    const std::string wayKey = std::to_string(cellsRead_) + ":" + std::to_string(chestRow) + "," +
                               std::to_string(chestColumn) + ":" + std::to_string(CellOf(oy)) + "," + std::to_string(CellOf(ox));
    if (wayKey != wayKey_) {
        wayKey_ = wayKey;
        const CellField& wayToGoal = FieldTo({goalCell}, {});
        // WayIsOpen's two fields, from the cache.
        wayOpen_ = wayToGoal.NearestOnField(chestRow, chestColumn, 2).first >= 0 &&
                   FieldTo(ChestReach(chestRow, chestColumn), {}).NearestOnField(CellOf(oy), CellOf(ox), 2).first >= 0;
    }
    if (!wayOpen_ && !holding_) {
        const std::string planKey = std::to_string(cellsRead_) + ":" + std::to_string(chestRow) + "," +
                                    std::to_string(chestColumn);
        if (planKey != planKey_) {
            planKey_ = planKey;
            planDigits_ = PlanSwitches(cells, chestRow, chestColumn, goalCell.first, goalCell.second, CellOf(oy), CellOf(ox));
        }
        const std::vector<int>& digits = planDigits_;
        Switch* best = nullptr;
        const CellField* bestField = nullptr;
        int bestDistance = 1 << 30;
        for (Switch* const s : GateSwitches(Brackwell::Game::GetInstance()->GetCurrentLevel())) {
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
            Stick((ox - cx) / away, (oy - cy) / away, 32767.0f);
        }
        return;
    }
    holding_ = false;
    if (frame_ < regripUntil_) {
        // The pull made no headway for long: let go, step away and take hold afresh.
        phase_ = "let go of the chest";
        const float away = std::max(oneToChest, 1.0f);
        Stick((ox - cx) / away, (oy - cy) / away, 32767.0f);
        return;
    }
    if (chest->GetHolder() == one && chest->IsPulling()) {
        std::pair<int, int> progressCell{chestRow, chestColumn};
        if (toGoal.At(chestRow, chestColumn) < 0) progressCell = toGoal.NearestOnField(chestRow, chestColumn, 2);
        const int progress = toGoal.At(progressCell.first, progressCell.second);
        if (progress >= 0 && (bestProgress_ < 0 || progress < bestProgress_)) {
            bestProgress_ = progress;
            progressSince_ = frame_;
        }
        if (frame_ - progressSince_ > 400) {
            bestProgress_ = -1;
            progressSince_ = frame_;
            regripUntil_ = frame_ + 40;
        }
        phase_ = "pull chest";
        inputs_.keys[GameInput::kKeyU] = true;
        const float goalDistance = Distance(cx, cy, gx, gy);
        if (goalDistance < 110.0f) {
            // The last stretch: stand beyond the goal, so that the chest comes to rest on it.
            const float ux = (gx - cx) / std::max(goalDistance, 1.0f);
            const float uy = (gy - cy) / std::max(goalDistance, 1.0f);
            const float tx = gx + ux * 74.0f + 10.0f;
            const float ty = gy + uy * 74.0f + 10.0f;
            const float d = Distance(tx, ty, ox, oy);
            if (oneToChest < 68.0f) {
                // Touching boxes stop every step along each other: away from the chest first.
                const float away = std::max(oneToChest, 1.0f);
                Stick((ox - cx) / away, (oy - cy) / away, kPullStick);
            } else if (d > 3.0f) {
                Stick((tx - ox) / d, (ty - oy) / d, kPullStick);
            }
            return;
        }
        // A chest caught on a corner: the holder steps toward the side where the chest's nearest
        // free cell lies, so the pull gets the sideways part that slides it off the corner.
        if (Distance(cx, cy, chestX_, chestY_) > 0.5f) {
            chestX_ = cx;
            chestY_ = cy;
            chestSince_ = frame_;
        }
        // A holder pinned against the chest (their boxes touching) backs off a little first.
        if (Distance(ox, oy, holderX_, holderY_) > 0.5f) {
            holderX_ = ox;
            holderY_ = oy;
            holderSince_ = frame_;
        }
        if (frame_ - holderSince_ > 30 && oneToChest < 80.0f) {
            // Still pinned (a wall behind the holder): letting go for a frame makes the holder
            // push the chest off by a step; the next press pulls again.
            phase_ = "pull chest, let go";
            inputs_.keys[GameInput::kKeyU] = false;
            holderSince_ = frame_;
            return;
        }
        if (backOffFrames_ == 0 && unstickFrames_ == 0 && frame_ - holderSince_ > 10 && frame_ - lastBackOff_ > 12 &&
            oneToChest < 80.0f) {
            backOffFrames_ = 5;
            lastBackOff_ = frame_;
        }
        // Away from the chest, bent toward the way on where the way does not lead back past
        // it: straight away may be straight into a wall where the way turns.
        const auto stepOff = [&](float stick) {
            const float away = std::max(oneToChest, 1.0f);
            float dx = (ox - cx) / away;
            float dy = (oy - cy) / away;
            const std::pair<int, int> next = toGoal.Ahead(CellOf(oy), CellOf(ox), 2);
            const float rx = Centre(next.second) - ox;
            const float ry = Centre(next.first) - oy;
            const float routeLength = std::hypot(rx, ry);
            if (routeLength > 4.0f && (rx * dx + ry * dy) / routeLength > -0.3f) {
                dx = 0.6f * dx + rx / routeLength;
                dy = 0.6f * dy + ry / routeLength;
                const float length = std::max(std::hypot(dx, dy), 0.01f);
                dx /= length;
                dy /= length;
            }
            Stick(dx, dy, stick);
        };
        if (backOffFrames_ > 0) {
            --backOffFrames_;
            phase_ = "pull chest, back off";
            stepOff(kPullStick);
            return;
        }
        if (unstickFrames_ == 0 && oneToChest > 84.0f && frame_ - chestSince_ > 12) {
            const std::pair<int, int> free = toGoal.NearestOnField(chestRow, chestColumn, 2);
            float sx = free.first >= 0 ? Centre(free.second) - cx : 0.0f;
            float sy = free.first >= 0 ? Centre(free.first) - cy : 0.0f;
            // Only the part across the line from the chest to its holder helps.
            const float lx = (ox - cx) / std::max(oneToChest, 1.0f);
            const float ly = (oy - cy) / std::max(oneToChest, 1.0f);
            const float along = sx * lx + sy * ly;
            sx -= along * lx;
            sy -= along * ly;
            const float length = std::hypot(sx, sy);
            if (length < 2.0f) {
                // Lined up with its free cell: any side will do.
                sx = -ly;
                sy = lx;
            } else {
                sx /= length;
                sy /= length;
            }
            unstickX_ = sx;
            unstickY_ = sy;
            unstickFrames_ = 8;
            chestSince_ = frame_;
        }
        if (unstickFrames_ > 0) {
            --unstickFrames_;
            phase_ = "pull chest off a corner";
            Stick(unstickX_, unstickY_, kPullStick);
            return;
        }
        if (oneToChest > kPullLead) return; // the chest catches up
        if (oneToChest < 70.0f) {
            // The chest has caught up: boxes that touch stop every step along each other, so
            // first away from it.
            stepOff(32767.0f);
            return;
        }
        WalkWithPad(one, gx, gy, toGoal, false, kPullStick);
        return;
    }
    // Taking hold from the goal's side of the chest: walk around it at a distance, then in.
    std::pair<int, int> chestOnField{chestRow, chestColumn};
    if (toGoal.At(chestRow, chestColumn) < 0) chestOnField = toGoal.NearestOnField(chestRow, chestColumn, 2);
    const std::pair<int, int> chestOn = chestOnField;
    const int chestHere = toGoal.At(chestOnField.first, chestOnField.second);
    const std::pair<int, int> front = toGoal.Ahead(chestOnField.first, chestOnField.second, 5);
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
    const CellField& toFront = FieldTo(Around(front.first, front.second), {{chestRow, chestColumn, 2}});
    const int frontSteps = toFront.At(CellOf(oy), CellOf(ox));
    if (oneToChest < 150.0f && !goalSide && (frontSteps < 0 || frontSteps > 30)) {
        // Behind the chest in a corridor it fills: push it along its way instead, from
        // straight behind on the axis it must go (a push moves it 3 pixels a frame).
        phase_ = "push chest";
        const std::pair<int, int> next = toGoal.Ahead(chestOn.first, chestOn.second, 2);
        const float wantX = Centre(next.second) - cx;
        const float wantY = Centre(next.first) - cy;
        // A push moves the chest along one axis only: when it stands against a wall corner on
        // that axis, push it across for a while, toward the line of its way (either side when
        // it is on that line already).
        if (Distance(cx, cy, pushX_, pushY_) > 0.5f) {
            pushX_ = cx;
            pushY_ = cy;
            pushSince_ = frame_;
        }
        // Stuck counts only while the holder is near enough to push at all.
        if (oneToChest > 90.0f) pushSince_ = frame_;
        if (pushCrossFrames_ == 0 && frame_ - pushSince_ > 90) {
            pushCrossFrames_ = 45;
            pushCrossSign_ = -pushCrossSign_;
            pushSince_ = frame_;
        }
        bool alongX = std::fabs(wantX) >= std::fabs(wantY);
        float push = alongX ? wantX : wantY;
        if (pushCrossFrames_ > 0) {
            --pushCrossFrames_;
            alongX = !alongX;
            push = alongX ? wantX : wantY;
            if (std::fabs(push) < 4.0f) push = pushCrossSign_;
        }
        float tx = cx;
        float ty = cy;
        if (alongX) {
            tx = cx - (push > 0.0f ? 66.0f : -66.0f);
        } else {
            ty = cy - (push > 0.0f ? 62.0f : -62.0f);
        }
        const float d = Distance(tx, ty, ox, oy);
        if (d > 40.0f) {
            // Round the chest to the pushing side, not into it.
            WalkWithPad(one, tx, ty, FieldTo(Around(CellOf(ty), CellOf(tx)), {{chestRow, chestColumn, 0}}), true);
        } else if (d > 1.0f) {
            Stick((tx - ox) / d, (ty - oy) / d, 32767.0f);
        }
        return;
    }
    if (toFront.At(CellOf(oy), CellOf(ox)) == 0 || Distance(ox, oy, fx, fy) < 24.0f) stepInFrames_ = 150;
    if (stepInFrames_ > 0 && oneToChest < 260.0f) {
        // In front of the chest: step in until close enough to hold it, slowly for the last
        // stretch so as not to bump it away.
        --stepInFrames_;
        const float d = std::max(oneToChest, 1.0f);
        Stick((cx - ox) / d, (cy - oy) / d, oneToChest > 130.0f ? 30000.0f : 20000.0f);
        return;
    }
    stepInFrames_ = 0;
    WalkWithPad(one, fx, fy, toFront, true);
}

} // namespace PlayDriver
