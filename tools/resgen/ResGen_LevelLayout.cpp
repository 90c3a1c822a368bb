// Shapes a play level's walls from its level table.
//
// 1. Every object that stands or moves in the level (players, chest, goal, switches, signs,
//    spawners) gets a room: its frame widened by three cells on every side. Enemy spawners count
//    as large as the enemies they release.
// 2. Where a gate closed at the start lies near the chest, a guarded room holds the chest (and
//    the goal when it lies close behind the same gate): a rectangle walled all round whose only
//    opening is the gate, or a stack of gates one behind the other. It grows until no object
//    straddles its wall, and is given up when it would hold a player or a switch of its gates.
//    An antechamber of four cells lies before the gate on the players' side, in a hall twice as
//    deep and wider to both sides where the players get round the chest as it comes out.
// 3. Every other gate stands in a room wide enough to walk round it while it is closed.
// 4. The rooms outside the guarded one are joined into one space that a walker three cells wide
//    can cross everywhere, by corridors eight cells wide found breadth first from the players'
//    room and never touching the guarded room's walls: wide enough for a player to pass the
//    chest (three cells) on its way.
// 5. Where the walk from the hall before the guarded door to the goal is much longer than a
//    corridor between them would be, that corridor is carved too: the chest is pulled all the
//    way, and a long haul round the whole map is no level, just a chore.
// 6. The walls are smoothed where a pulled chest would catch: thin slivers, notches and small
//    islands are opened and jutting corners cut back, again never at the guarded room's walls
//    or its door, so every gate still closes exactly the opening it stands in.
// Everything is decided from the table alone, so the same table always gives the same walls.

#include "ResGen_LevelLayout.h"

#include "ResGen.h"

#include "Tambervale_LevelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace ResGen {

namespace {

constexpr int kRoomMargin = 3;
constexpr int kGateMargin = 4;
constexpr int kBrush = 8;
constexpr int kSmoothing = 2;       // cells: wall slivers up to twice this thick are opened
constexpr int kIsland = 200;        // cells: wall islands up to this size are opened
constexpr int kChamfer = 2;         // cells cut off every wall corner that juts into the open
constexpr int kAntechamber = 4;
constexpr int kGoalWithChest = 16;  // cells: a goal this close to the chest shares its room
constexpr int kStackGap = 2;        // cells between gates that form one door
constexpr int kMinimumEnemy = 64;   // pixels: the enemies a spawner releases
constexpr int kDetour = 2;          // a walk to the goal this many times a corridor's gets one

// Cells [c0, c1) x [r0, r1).
struct Rect {
    int c0 = 0;
    int r0 = 0;
    int c1 = 0;
    int r1 = 0;

    bool Empty() const { return c1 <= c0 || r1 <= r0; }
    Rect Grown(int by) const { return Rect{c0 - by, r0 - by, c1 + by, r1 + by}; }
    Rect Clipped(int low, int high) const {
        return Rect{std::max(c0, low), std::max(r0, low), std::min(c1, high), std::min(r1, high)};
    }
    bool Intersects(const Rect& o) const { return c0 < o.c1 && o.c0 < c1 && r0 < o.r1 && o.r0 < r1; }
    Rect United(const Rect& o) const {
        return Rect{std::min(c0, o.c0), std::min(r0, o.r0), std::max(c1, o.c1), std::max(r1, o.r1)};
    }
    float CentreColumn() const { return 0.5f * static_cast<float>(c0 + c1); }
    float CentreRow() const { return 0.5f * static_cast<float>(r0 + r1); }
};

enum class Role { Player, Chest, Goal, Switch, Other };

struct Placed {
    const LevelRows::SpriteRow* row;
    Role role;
    Rect frame;  // the cells its frame covers
};

struct Gate {
    const LevelRows::SpriteRow* row;
    int number;  // -1 when the name carries none
    Rect cells;  // the cells it writes when it opens and closes
    bool closedAtStart;
    bool vertical;  // taller than wide: it blocks passage from left to right
};

class Cells {
public:
    Cells() : values_(static_cast<std::size_t>(kGridSide * kGridSide), 0) {}
    char& At(int c, int r) { return values_[static_cast<std::size_t>(c + kGridSide * r)]; }
    char At(int c, int r) const { return values_[static_cast<std::size_t>(c + kGridSide * r)]; }
    void Fill(const Rect& rect, char value) {
        const Rect clipped = rect.Clipped(0, kGridSide);
        for (int r = clipped.r0; r < clipped.r1; ++r) {
            for (int c = clipped.c0; c < clipped.c1; ++c) At(c, r) = value;
        }
    }
    bool Any(const Rect& rect) const {
        const Rect clipped = rect.Clipped(0, kGridSide);
        for (int r = clipped.r0; r < clipped.r1; ++r) {
            for (int c = clipped.c0; c < clipped.c1; ++c) {
                if (At(c, r) != 0) return true;
            }
        }
        return false;
    }
    std::vector<char>& Values() { return values_; }

private:
    std::vector<char> values_;
};

bool FrameSize(const LevelRows::SpriteRow& row, int& width, int& height) {
    const LevelRows::AnimationSet* const set = LevelRows::GetAnimationSet(row.animations);
    if (set == nullptr || set->animationCount < 1 ||
        !FindSheetFrameSize(set->animations[0].image, width, height)) {
        std::fprintf(stderr, "resgen: no frame size for %s\n", row.name);
        return false;
    }
    return true;
}

// The cells a frame of width x height centred on the row's position covers.
Rect FrameCells(const LevelRows::SpriteRow& row, int width, int height) {
    const float w = static_cast<float>(width) * std::fabs(row.scale.x);
    const float h = static_cast<float>(height) * std::fabs(row.scale.y);
    const auto cell = [](float v) { return static_cast<int>(std::floor(v / static_cast<float>(kGridCell))); };
    return Rect{cell(row.position.x - 0.5f * w), cell(row.position.y - 0.5f * h), cell(row.position.x + 0.5f * w) + 1,
                cell(row.position.y + 0.5f * h) + 1};
}

// The cells a gate writes: from its centre, half its frame (rounded down) to each side, each
// bound truncated to a cell, the upper one excluded.
Rect GateCells(const LevelRows::SpriteRow& row, int width, int height) {
    const int hw = width / 2;
    const int hh = height / 2;
    const auto cell = [](float v) { return static_cast<int>(v / static_cast<float>(kGridCell)); };
    return Rect{cell(row.position.x - static_cast<float>(hw)), cell(row.position.y - static_cast<float>(hh)),
                cell(row.position.x + static_cast<float>(hw)), cell(row.position.y + static_cast<float>(hh))};
}

bool InsideMap(const LevelRows::SpriteRow& row) {
    const float side = static_cast<float>(kGridSide * kGridCell);
    return row.position.x >= 0.0f && row.position.y >= 0.0f && row.position.x < side && row.position.y < side;
}

// The number after `prefix` in `name`, -1 when the name is not prefix + digits.
int NumberAfter(const char* name, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(name, prefix, length) != 0 || name[length] == '\0') return -1;
    for (const char* p = name + length; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return -1;
    }
    return std::atoi(name + length);
}

Role RoleOf(const char* className) {
    if (std::strcmp(className, "Player") == 0) return Role::Player;
    if (std::strcmp(className, "Treasure") == 0) return Role::Chest;
    if (std::strcmp(className, "Goal") == 0) return Role::Goal;
    if (std::strcmp(className, "Switch") == 0 || std::strcmp(className, "TrapSwitch") == 0) return Role::Switch;
    return Role::Other;
}

bool StandsInLevel(const char* className) {
    static const char* const kClasses[] = {"Player",    "Treasure",     "Goal",        "Switch",     "TrapSwitch",
                                           "Sign",      "EnemySpawner", "TrapSpawner", "AmmoSpawner"};
    for (const char* name : kClasses) {
        if (std::strcmp(name, className) == 0) return true;
    }
    return false;
}

bool IsEnemySpawner(const char* className) {
    return std::strcmp(className, "EnemySpawner") == 0 || std::strcmp(className, "TrapSpawner") == 0;
}

// The digit a switch pairs with: its name's last character.
int SwitchDigit(const char* name) {
    const std::size_t length = std::strlen(name);
    if (length == 0 || name[length - 1] < '0' || name[length - 1] > '9') return -1;
    return name[length - 1] - '0';
}

struct Guard {
    Rect room;
    Rect door;       // the gate cells that open into the room
    Rect stack;      // every cell of the gates that form the door
    Rect antechamber;
    std::vector<const Gate*> gates;
};

// Which side of the door the room lies on, as a sign along the door's crossing axis.
bool RoomSide(const Rect& door, bool vertical, const Rect& frame, int& side) {
    const float along = vertical ? frame.CentreColumn() - door.CentreColumn() : frame.CentreRow() - door.CentreRow();
    side = along > 0.0f ? 1 : -1;
    return true;
}

// True when `frame` lies wholly on the room's side of the door line.
bool OnRoomSide(const Rect& door, bool vertical, int side, const Rect& frame) {
    if (vertical) return side > 0 ? frame.c0 >= door.c1 : frame.c1 <= door.c0;
    return side > 0 ? frame.r0 >= door.r1 : frame.r1 <= door.r0;
}

// Keeps the room on its side of the door and inside the map's border.
Rect Confine(Rect room, const Rect& door, bool vertical, int side) {
    if (vertical) {
        if (side > 0) room.c0 = std::max(room.c0, door.c1);
        else room.c1 = std::min(room.c1, door.c0);
    } else {
        if (side > 0) room.r0 = std::max(room.r0, door.r1);
        else room.r1 = std::min(room.r1, door.r0);
    }
    return room.Clipped(1, kGridSide - 1);
}

bool TryGuard(const Gate& first, const std::vector<Gate>& gates, const std::vector<Placed>& placed, const Placed& chest,
              const Placed* goal, Guard& out) {
    // The door: this gate and the gates stacked against it the same way.
    std::vector<const Gate*> stack = {&first};
    Rect united = first.cells;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Gate& gate : gates) {
            if (gate.vertical != first.vertical || std::find(stack.begin(), stack.end(), &gate) != stack.end()) continue;
            if (!gate.cells.Intersects(united.Grown(kStackGap))) continue;
            stack.push_back(&gate);
            united = united.United(gate.cells);
            grew = true;
        }
    }
    Rect door = united;
    for (const Gate* gate : stack) {
        if (first.vertical) {
            door.r0 = std::max(door.r0, gate->cells.r0);
            door.r1 = std::min(door.r1, gate->cells.r1);
        } else {
            door.c0 = std::max(door.c0, gate->cells.c0);
            door.c1 = std::min(door.c1, gate->cells.c1);
        }
    }
    const int width = first.vertical ? door.r1 - door.r0 : door.c1 - door.c0;
    if (width < 3 || door.Empty()) return false;

    int side = 0;
    RoomSide(door, first.vertical, chest.frame, side);
    if (!OnRoomSide(door, first.vertical, side, chest.frame)) return false;
    Rect room = first.vertical ? Rect{side > 0 ? door.c1 : door.c0 - 1, door.r0, side > 0 ? door.c1 + 1 : door.c0, door.r1}
                               : Rect{door.c0, side > 0 ? door.r1 : door.r0 - 1, door.c1, side > 0 ? door.r1 + 1 : door.r0};
    room = Confine(room.United(chest.frame.Grown(kRoomMargin)), door, first.vertical, side);
    if (goal != nullptr && OnRoomSide(door, first.vertical, side, goal->frame) &&
        std::abs(goal->frame.CentreColumn() - chest.frame.CentreColumn()) <= kGoalWithChest &&
        std::abs(goal->frame.CentreRow() - chest.frame.CentreRow()) <= kGoalWithChest) {
        room = Confine(room.United(goal->frame.Grown(kRoomMargin)), door, first.vertical, side);
    }
    // Objects the wall would cut take the room over their side.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Placed& p : placed) {
            if (!p.frame.Intersects(room.Grown(1))) continue;
            const Rect widened = Confine(room.United(p.frame.Grown(kRoomMargin)), door, first.vertical, side);
            if (widened.c0 == room.c0 && widened.r0 == room.r0 && widened.c1 == room.c1 && widened.r1 == room.r1) continue;
            if (!OnRoomSide(door, first.vertical, side, p.frame)) return false;
            room = widened;
            grew = true;
        }
    }
    for (const Placed& p : placed) {
        if (!p.frame.Intersects(room.Grown(1))) continue;
        if (!OnRoomSide(door, first.vertical, side, p.frame)) return false;
        if (p.role == Role::Player) return false;
        if (p.role == Role::Switch) {
            for (const Gate* gate : stack) {
                if (gate->number == SwitchDigit(p.row->name)) return false;
            }
        }
    }
    out.room = room;
    out.door = door;
    out.stack = united;
    out.gates = stack;
    if (first.vertical) {
        out.antechamber = side > 0 ? Rect{united.c0 - kAntechamber, door.r0, united.c0, door.r1}
                                   : Rect{united.c1, door.r0, united.c1 + kAntechamber, door.r1};
        out.door.c0 = united.c0;
        out.door.c1 = united.c1;
    } else {
        out.antechamber = side > 0 ? Rect{door.c0, united.r0 - kAntechamber, door.c1, united.r0}
                                   : Rect{door.c0, united.r1, door.c1, united.r1 + kAntechamber};
        out.door.r0 = united.r0;
        out.door.r1 = united.r1;
    }
    out.antechamber = out.antechamber.Clipped(1, kGridSide - 1);
    return true;
}

// Labels the parts of the open space (leaving out `excluded`) that a walker three cells wide
// can cross: a cell belongs to a part when its 3 x 3 block is open, and parts are joined by
// steps between such cells. 0 for every other cell.
int LabelParts(const Cells& open, const Cells& excluded, std::vector<int>& labels) {
    const auto clear = [&](int c, int r) {
        if (c < 1 || r < 1 || c >= kGridSide - 1 || r >= kGridSide - 1) return false;
        for (int y = r - 1; y <= r + 1; ++y) {
            for (int x = c - 1; x <= c + 1; ++x) {
                if (open.At(x, y) == 0 || excluded.At(x, y) != 0) return false;
            }
        }
        return true;
    };
    labels.assign(static_cast<std::size_t>(kGridSide * kGridSide), 0);
    int count = 0;
    std::deque<int> queue;
    for (int start = 0; start < kGridSide * kGridSide; ++start) {
        if (labels[static_cast<std::size_t>(start)] != 0 || !clear(start % kGridSide, start / kGridSide)) continue;
        ++count;
        labels[static_cast<std::size_t>(start)] = count;
        queue.push_back(start);
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : steps) {
                const int nc = at % kGridSide + s[0];
                const int nr = at / kGridSide + s[1];
                const int n = nc + kGridSide * nr;
                if (!clear(nc, nr) || labels[static_cast<std::size_t>(n)] != 0) continue;
                labels[static_cast<std::size_t>(n)] = count;
                queue.push_back(n);
            }
        }
    }
    return count;
}

// The parts a brush block at (c, r) holds cells of, in `found` (up to sixteen).
int BlockParts(const std::vector<int>& labels, int c, int r, int found[kBrush * kBrush]) {
    int count = 0;
    for (int y = r; y < r + kBrush; ++y) {
        for (int x = c; x < c + kBrush; ++x) {
            const int value = labels[static_cast<std::size_t>(x + kGridSide * y)];
            if (value == 0 || std::find(found, found + count, value) != found + count) continue;
            found[count++] = value;
        }
    }
    return count;
}

// Opens walls that a pulled chest would catch on, never where `forbidden` holds: slivers and
// pillars thinner than twice kSmoothing between open cells and notches narrower than that (the
// open space closed by a square kSmoothing cells to each side), then the small wall islands
// left standing in the open, then wall corners jutting into the open, cut back a cell at a time
// toward 45 degrees.
void SmoothWalls(Cells& open, const Cells& forbidden) {
    const auto inside = [](int c, int r) { return c >= 0 && r >= 0 && c < kGridSide && r < kGridSide; };
    // Near: within kSmoothing cells (square) of an open cell.
    Cells near;
    for (int r = 0; r < kGridSide; ++r) {
        for (int c = 0; c < kGridSide; ++c) {
            if (open.At(c, r) == 0) continue;
            near.Fill(Rect{c - kSmoothing, r - kSmoothing, c + kSmoothing + 1, r + kSmoothing + 1}, 1);
        }
    }
    std::vector<std::pair<int, int>> opened;
    for (int r = 0; r < kGridSide; ++r) {
        for (int c = 0; c < kGridSide; ++c) {
            if (open.At(c, r) != 0 || forbidden.At(c, r) != 0) continue;
            bool closed = true;
            for (int y = r - kSmoothing; y <= r + kSmoothing && closed; ++y) {
                for (int x = c - kSmoothing; x <= c + kSmoothing && closed; ++x) closed = inside(x, y) && near.At(x, y) != 0;
            }
            if (closed) opened.emplace_back(c, r);
        }
    }
    for (const auto& cell : opened) open.At(cell.first, cell.second) = 1;
    // Small wall islands standing in the open (touching neither the border nor a guarded wall)
    // are pillars a chest gets caught behind: open them.
    std::vector<char> seen(static_cast<std::size_t>(kGridSide * kGridSide), 0);
    for (int start = 0; start < kGridSide * kGridSide; ++start) {
        if (seen[static_cast<std::size_t>(start)] != 0 || open.Values()[static_cast<std::size_t>(start)] != 0) continue;
        std::vector<int> island = {start};
        seen[static_cast<std::size_t>(start)] = 1;
        bool anchored = false;
        for (std::size_t i = 0; i < island.size(); ++i) {
            const int c = island[i] % kGridSide;
            const int r = island[i] / kGridSide;
            anchored = anchored || forbidden.At(c, r) != 0;
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : steps) {
                const int nc = c + s[0];
                const int nr = r + s[1];
                if (!inside(nc, nr)) continue;
                const int n = nc + kGridSide * nr;
                if (seen[static_cast<std::size_t>(n)] != 0 || open.At(nc, nr) != 0) continue;
                seen[static_cast<std::size_t>(n)] = 1;
                island.push_back(n);
            }
        }
        if (anchored || static_cast<int>(island.size()) > kIsland) continue;
        for (const int cell : island) open.Values()[static_cast<std::size_t>(cell)] = 1;
    }
    for (int pass = 0; pass < kChamfer; ++pass) {
        opened.clear();
        for (int r = 1; r < kGridSide - 1; ++r) {
            for (int c = 1; c < kGridSide - 1; ++c) {
                if (open.At(c, r) != 0 || forbidden.At(c, r) != 0) continue;
                int count = 0;
                for (int y = r - 1; y <= r + 1; ++y) {
                    for (int x = c - 1; x <= c + 1; ++x) count += open.At(x, y) != 0 ? 1 : 0;
                }
                // A straight wall shows three open neighbours, a jutting corner five or more.
                if (count >= 5) opened.emplace_back(c, r);
            }
        }
        for (const auto& cell : opened) open.At(cell.first, cell.second) = 1;
    }
}

// Joins every part to the part holding (startColumn, startRow) with corridors of the brush's
// width, drawn through cells where `allowed` holds.
constexpr int kPositions = kGridSide - kBrush + 1;

// The brush's positions (its top left cell) whose whole block lies where `allowed` holds.
std::vector<char> BrushPositions(const Cells& allowed) {
    std::vector<char> valid(static_cast<std::size_t>(kPositions * kPositions), 0);
    for (int r = 0; r < kPositions; ++r) {
        for (int c = 0; c < kPositions; ++c) {
            bool ok = true;
            for (int y = r; y < r + kBrush && ok; ++y) {
                for (int x = c; x < c + kBrush && ok; ++x) ok = allowed.At(x, y) != 0;
            }
            valid[static_cast<std::size_t>(c + kPositions * r)] = ok ? 1 : 0;
        }
    }
    return valid;
}

// Breadth first over the brush's valid positions (four neighbours) from every position that
// `start` accepts until one that `goal` accepts; `from` links each position reached to the one
// before it (-1 at a start, -2 where the search never came). The goal position, -1 for none.
template <typename Start, typename Goal>
int SearchBrush(const std::vector<char>& valid, Start start, Goal goal, std::vector<int>& from) {
    from.assign(static_cast<std::size_t>(kPositions * kPositions), -2);
    std::deque<int> queue;
    for (int p = 0; p < kPositions * kPositions; ++p) {
        if (valid[static_cast<std::size_t>(p)] == 0 || !start(p % kPositions, p / kPositions)) continue;
        from[static_cast<std::size_t>(p)] = -1;
        queue.push_back(p);
    }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int c = at % kPositions;
        const int r = at / kPositions;
        if (goal(c, r)) return at;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nc = c + s[0];
            const int nr = r + s[1];
            if (nc < 0 || nr < 0 || nc >= kPositions || nr >= kPositions) continue;
            const int n = nc + kPositions * nr;
            if (valid[static_cast<std::size_t>(n)] == 0 || from[static_cast<std::size_t>(n)] != -2) continue;
            from[static_cast<std::size_t>(n)] = at;
            queue.push_back(n);
        }
    }
    return -1;
}

bool JoinParts(Cells& open, const Cells& excluded, const Cells& allowed, int startColumn, int startRow) {
    const std::vector<char> valid = BrushPositions(allowed);
    std::vector<int> labels;
    for (;;) {
        const int parts = LabelParts(open, excluded, labels);
        const int main = labels[static_cast<std::size_t>(startColumn + kGridSide * startRow)];
        if (main == 0) {
            std::fprintf(stderr, "resgen: the players stand in a wall\n");
            return false;
        }
        if (parts <= 1) return true;
        const auto holds = [&](int c, int r, bool mainPart) {
            int found[kBrush * kBrush];
            const int count = BlockParts(labels, c, r, found);
            for (int i = 0; i < count; ++i) {
                if ((found[i] == main) == mainPart) return true;
            }
            return false;
        };
        std::vector<int> from;
        const int reached = SearchBrush(
            valid, [&](int c, int r) { return holds(c, r, true); }, [&](int c, int r) { return holds(c, r, false); }, from);
        if (reached < 0) {
            std::fprintf(stderr, "resgen: a part of a level cannot be reached by a corridor\n");
            return false;
        }
        bool carved = false;
        const auto carve = [&](const Rect& rect) {
            const Rect clipped = rect.Clipped(0, kGridSide);
            for (int y = clipped.r0; y < clipped.r1; ++y) {
                for (int x = clipped.c0; x < clipped.c1; ++x) {
                    if (open.At(x, y) == 0 && allowed.At(x, y) != 0) {
                        open.At(x, y) = 1;
                        carved = true;
                    }
                }
            }
        };
        for (int p = reached; p >= 0; p = from[static_cast<std::size_t>(p)]) {
            const int c = p % kPositions;
            const int r = p / kPositions;
            carve(Rect{c, r, c + kBrush, r + kBrush});
        }
        // Two parts that meet in open space too narrow to cross: widen the meeting place.
        for (int grow = 1; !carved && grow <= kBrush; ++grow) {
            const int c = reached % kPositions;
            const int r = reached / kPositions;
            carve(Rect{c, r, c + kBrush, r + kBrush}.Grown(grow));
        }
        if (!carved) {
            std::fprintf(stderr, "resgen: two parts of a level meet too narrowly to be joined\n");
            return false;
        }
    }
}

// Steps (four neighbours) a walker three cells wide takes over `open`, leaving out `excluded`,
// from any cell of `from` to any cell of `to`; -1 when no walk leads there.
int WalkSteps(const Cells& open, const Cells& excluded, const Rect& from, const Rect& to) {
    const auto walkable = [&](int c, int r) {
        for (int y = r - 1; y <= r + 1; ++y) {
            for (int x = c - 1; x <= c + 1; ++x) {
                if (x < 0 || y < 0 || x >= kGridSide || y >= kGridSide) return false;
                if (open.At(x, y) == 0 || excluded.At(x, y) != 0) return false;
            }
        }
        return true;
    };
    std::vector<int> steps(static_cast<std::size_t>(kGridSide * kGridSide), -1);
    std::deque<int> queue;
    const Rect start = from.Clipped(0, kGridSide);
    for (int r = start.r0; r < start.r1; ++r) {
        for (int c = start.c0; c < start.c1; ++c) {
            if (!walkable(c, r)) continue;
            steps[static_cast<std::size_t>(c + kGridSide * r)] = 0;
            queue.push_back(c + kGridSide * r);
        }
    }
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int c = at % kGridSide;
        const int r = at / kGridSide;
        if (to.Intersects(Rect{c, r, c + 1, r + 1})) return steps[static_cast<std::size_t>(at)];
        const int moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& m : moves) {
            const int nc = c + m[0];
            const int nr = r + m[1];
            if (!walkable(nc, nr) || steps[static_cast<std::size_t>(nc + kGridSide * nr)] >= 0) continue;
            steps[static_cast<std::size_t>(nc + kGridSide * nr)] = steps[static_cast<std::size_t>(at)] + 1;
            queue.push_back(nc + kGridSide * nr);
        }
    }
    return -1;
}

// Carves the shortest corridor of the brush's width from `from` to `to` through cells where
// `allowed` holds, when the walk between them over `open` is more than kDetour times as long.
void CarveShortcut(Cells& open, const Cells& excluded, const Cells& allowed, const Rect& from, const Rect& to) {
    const auto blockMeets = [](const Rect& rect) {
        return [&rect](int c, int r) { return Rect{c, r, c + kBrush, r + kBrush}.Intersects(rect); };
    };
    std::vector<int> previous;
    const int reached = SearchBrush(BrushPositions(allowed), blockMeets(from), blockMeets(to), previous);
    if (reached < 0) return;
    int length = 0;
    for (int p = previous[static_cast<std::size_t>(reached)]; p >= 0; p = previous[static_cast<std::size_t>(p)]) ++length;
    const int walk = WalkSteps(open, excluded, from, to);
    if (walk >= 0 && walk <= kDetour * (length + kBrush)) return;
    for (int p = reached; p >= 0; p = previous[static_cast<std::size_t>(p)]) {
        const int c = p % kPositions;
        const int r = p / kPositions;
        for (int y = r; y < r + kBrush; ++y) {
            for (int x = c; x < c + kBrush; ++x) open.At(x, y) = 1;
        }
    }
}

} // namespace

bool BuildLevelWalls(int playLevel, LevelWalls& out) {
    const LevelRows::LevelLayout layout = LevelRows::GetLevelLayout(LevelRows::FindLevelIndex(
        (std::string("level_") + std::to_string(playLevel)).c_str()));
    if (layout.level == nullptr) return false;

    std::vector<Placed> placed;
    std::vector<Gate> gates;
    for (const LevelRows::RowSpan<LevelRows::PlacedObject>& layer : layout.layers) {
        for (const LevelRows::PlacedObject& object : layer) {
            const LevelRows::SpriteRow* const row = object.Sprite();
            // Objects outside the map are templates the game clones, or parked out of play.
            if (row == nullptr || !InsideMap(*row)) continue;
            const bool gate = std::strcmp(row->className, "Gate") == 0;
            if (!gate && !StandsInLevel(row->className)) continue;
            int width = 0;
            int height = 0;
            if (!FrameSize(*row, width, height)) return false;
            if (gate) {
                const LevelRows::AnimationSet* const set = LevelRows::GetAnimationSet(row->animations);
                const bool inverted = std::strncmp(set->animations[0].name, "Gate", 4) != 0;
                Gate g{row, NumberAfter(row->name, "gate"), GateCells(*row, width, height), false, false};
                g.vertical = g.cells.r1 - g.cells.r0 > g.cells.c1 - g.cells.c0;
                g.closedAtStart = inverted ? !row->visible : row->visible;
                gates.push_back(g);
                continue;
            }
            if (IsEnemySpawner(row->className)) {
                width = std::max(width, kMinimumEnemy);
                height = std::max(height, kMinimumEnemy);
            }
            placed.push_back(Placed{row, RoleOf(row->className), FrameCells(*row, width, height)});
        }
    }
    // The level starts by toggling gate0, gate1, ... up to the first missing number.
    for (int number = 0;; ++number) {
        bool any = false;
        for (Gate& gate : gates) {
            if (gate.number != number) continue;
            gate.closedAtStart = !gate.closedAtStart;
            any = true;
        }
        if (!any) break;
    }

    const Placed* chest = nullptr;
    const Placed* goal = nullptr;
    const Placed* player = nullptr;
    for (const Placed& p : placed) {
        if (p.role == Role::Chest && chest == nullptr) chest = &p;
        if (p.role == Role::Goal && goal == nullptr) goal = &p;
        if (p.role == Role::Player && player == nullptr) player = &p;
    }
    if (player == nullptr) {
        std::fprintf(stderr, "resgen: level_%d places no player\n", playLevel);
        return false;
    }

    // The guard: the closed gate nearest the chest that can close a room round it.
    Guard guard;
    bool guarded = false;
    if (chest != nullptr) {
        std::vector<const Gate*> closed;
        for (const Gate& gate : gates) {
            if (gate.closedAtStart) closed.push_back(&gate);
        }
        const auto distance = [&](const Gate* g) {
            const float dc = g->cells.CentreColumn() - chest->frame.CentreColumn();
            const float dr = g->cells.CentreRow() - chest->frame.CentreRow();
            return dc * dc + dr * dr;
        };
        std::stable_sort(closed.begin(), closed.end(),
                         [&](const Gate* a, const Gate* b) { return distance(a) < distance(b); });
        for (const Gate* gate : closed) {
            if (TryGuard(*gate, gates, placed, *chest, goal, guard)) {
                guarded = true;
                break;
            }
        }
    }

    Cells open;
    Cells excluded;   // the guarded room and its door, kept apart while the rest is joined
    Cells forbidden;  // where nothing but the guard itself is carved
    forbidden.Fill(Rect{0, 0, kGridSide, 1}, 1);
    forbidden.Fill(Rect{0, kGridSide - 1, kGridSide, kGridSide}, 1);
    forbidden.Fill(Rect{0, 0, 1, kGridSide}, 1);
    forbidden.Fill(Rect{kGridSide - 1, 0, kGridSide, kGridSide}, 1);
    if (guarded) {
        forbidden.Fill(guard.room.Grown(1), 1);
        forbidden.Fill(guard.stack.Grown(1), 1);
        excluded.Fill(guard.room, 1);
        excluded.Fill(guard.door, 1);
    }
    const auto carve = [&](const Rect& rect) {
        const Rect clipped = rect.Clipped(1, kGridSide - 1);
        for (int r = clipped.r0; r < clipped.r1; ++r) {
            for (int c = clipped.c0; c < clipped.c1; ++c) {
                if (forbidden.At(c, r) == 0) open.At(c, r) = 1;
            }
        }
    };
    for (const Gate& gate : gates) {
        if (guarded && std::find(guard.gates.begin(), guard.gates.end(), &gate) != guard.gates.end()) continue;
        carve(gate.cells.Grown(kGateMargin));
    }
    for (const Placed& p : placed) {
        if (guarded && p.frame.Intersects(guard.room)) continue;
        carve(p.frame.Grown(kRoomMargin));
    }
    Rect hall;
    if (guarded) {
        open.Fill(guard.room, 1);
        open.Fill(guard.door, 1);
        open.Fill(guard.antechamber, 1);
        // Beyond the door, room for a player to walk round the chest as it comes out: the
        // antechamber twice as deep and wider to both sides, outside the guarded walls.
        const bool across = guard.gates.front()->vertical;
        hall = guard.antechamber;
        if (across) {
            if (hall.c1 <= guard.door.c0) hall.c0 -= kAntechamber;
            else hall.c1 += kAntechamber;
            hall.r0 -= kAntechamber;
            hall.r1 += kAntechamber;
        } else {
            if (hall.r1 <= guard.door.r0) hall.r0 -= kAntechamber;
            else hall.r1 += kAntechamber;
            hall.c0 -= kAntechamber;
            hall.c1 += kAntechamber;
        }
        carve(hall);
    }
    Cells allowed;
    for (int r = 0; r < kGridSide; ++r) {
        for (int c = 0; c < kGridSide; ++c) allowed.At(c, r) = forbidden.At(c, r) == 0 ? 1 : 0;
    }
    const int startColumn = static_cast<int>(player->frame.CentreColumn());
    const int startRow = static_cast<int>(player->frame.CentreRow());
    if (!JoinParts(open, excluded, allowed, startColumn, startRow)) {
        std::fprintf(stderr, "resgen: level_%d cannot be joined into one\n", playLevel);
        return false;
    }
    if (guarded && goal != nullptr && !goal->frame.Intersects(guard.room)) {
        CarveShortcut(open, excluded, allowed, hall, goal->frame);
    }
    SmoothWalls(open, forbidden);

    out.walls.assign(static_cast<std::size_t>(kGridSide * kGridSide), 1);
    for (int r = 0; r < kGridSide; ++r) {
        for (int c = 0; c < kGridSide; ++c) {
            if (open.At(c, r) != 0) out.walls[static_cast<std::size_t>(c + kGridSide * r)] = 0;
        }
    }
    return true;
}

} // namespace ResGen
