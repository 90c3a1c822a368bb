/*
 * Drives the walking enemy. OnStart adds its colliders, looks up the players, grid and treasure by
 * name, and builds an AStar on that grid. Each active Update turns the position into 32-pixel
 * cells. It plans a chase or the next patrol point whenever the path is empty, and otherwise walks
 * the path node by node from the back. touchingPlayer, set by the collision callbacks, freezes all
 * of this. SavePlay and LoadPlay share one field order.
 */
#include "Tambervale_Enemy.h"

#include "Core_Object.h"
#include "Math_Vector2D.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_Grid.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_Player.h"
#include "Tambervale_Spawner.h"
#include "Tambervale_Transform.h"
#include "Tambervale_Treasure.h"

#include <cmath>
#include <iterator>
#include <limits>

CORE_REGISTER_CLASS("Enemy", &Enemy::Create);

namespace {

// Floors rather than truncates, so 70 px gives 2 and -10 px gives -1 before CellIndexOf; Update
// compares these cells with path nodes.
std::int32_t CellOf(float pixels) { return GridCollider::CellIndexOf(std::floor(pixels / 32.0f)); }

bool IsPlayerName(const Core::String& name) { return name == "playerOne" || name == "playerTwo"; }

} // namespace

// Neighbouring entries, last to first included, differ by one step on one axis, so patrol points
// follow the square ring.
const std::int32_t Enemy::kPatrolOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

Enemy::Enemy(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Entity(animations) {}

Enemy::Enemy() = default;

Enemy::Enemy(const Enemy& other) : Entity(other), health(other.health), speed(other.speed), spawner(other.spawner) {}

Enemy::~Enemy() = default;

Core::Object* Enemy::Create() { return CORE_NEW Enemy; }

Enemy* Enemy::Clone() { return CORE_NEW Enemy(*this); }

void Enemy::Destroy() {
    // A bomb and a bullet can both kill the enemy in one frame: the spawner counts one death.
    if (IsDestroyed()) return;
    Brackwell::Sprite::Destroy();
    if (spawner != nullptr) spawner->ChildDestroyed();
}

void Enemy::OnStart() {
    Entity::OnStart();
    // Added before the body; OnCollisionExit finds it again as the collider that reports contacts.
    std::unique_ptr<BoxCollider> sensor(CORE_NEW BoxCollider(this));
    sensor->SetSize(34.0f, 34.0f);
    sensor->SetReportsContacts(true);
    AddComponent(std::move(sensor));
    std::unique_ptr<BoxCollider> body(CORE_NEW BoxCollider(this));
    body->SetSize(32.0f, 32.0f);
    AddComponent(std::move(body));
    cellX = CellOf(GetPositionX());
    cellY = CellOf(GetPositionY());
    homeCellX = cellX;
    homeCellY = cellY;
    health = 6;
    speed = 1;
    patrolStep = 0;
    patrolRadius = 1;
    lastNodeX = 0;
    chasing = false;
    touchingPlayer = false;
    target = nullptr;
    replanWait = false;
    // Any lookup may yield null; every later use checks, and a missing player counts as infinitely
    // far.
    playerTwo = FindObject<Player>("playerTwo");
    playerOne = FindObject<Player>("playerOne");
    grid = FindObject<Grid>("grid");
    treasure = FindObject<Treasure>("treasure");
    pathFinder.reset(new AStar(grid));
    ClearPath();
}

void Enemy::OnEnd() {
    Entity::OnEnd();
    pathFinder.reset();
    ClearPath();
}

float Enemy::DistanceTo(const Player* player) const {
    // Infinity makes a missing player never near and never nearer than a present one.
    if (player == nullptr) return std::numeric_limits<float>::infinity();
    return std::hypot(player->GetPositionX() - GetPositionX(), player->GetPositionY() - GetPositionY());
}

bool Enemy::IsPlayerNear() const {
    return DistanceTo(playerOne) < kChaseDistance || DistanceTo(playerTwo) < kChaseDistance;
}

Player* Enemy::NearestPlayer() const {
    if (playerOne == nullptr) return playerTwo;
    // A tie goes to playerOne; with playerTwo missing, its infinite distance also keeps playerOne.
    return DistanceTo(playerTwo) < DistanceTo(playerOne) ? playerTwo : playerOne;
}

void Enemy::ClearPath() {
    path.clear();
    pathCursor = 0;
}

void Enemy::PlanChase() {
    ClearPath();
    target = NearestPlayer();
    if (target == nullptr || pathFinder == nullptr) return;
    targetCellX = CellOf(target->GetPositionX());
    targetCellY = CellOf(target->GetPositionY());
    const bool blocked = grid == nullptr || grid->IsBlocked(targetCellY, targetCellX);
    if (!blocked) {
        path = pathFinder->FindPath(cellX, cellY, targetCellX, targetCellY);
        // The cursor starts past the back, so the first node walked to is the last element.
        pathCursor = path.size();
        if (!path.empty()) {
            replanWait = false;
            return;
        }
        // An empty search result ends the chase, so Update patrols while the wait runs.
        chasing = false;
    }
    // No way to the target: wait before searching again.
    replanWait = true;
    // A blocked target cell skips the search and leaves chasing set, so the enemy stands still
    // until kReplanWaitMs have passed.
    replanTime = GameClock::Now();
}

void Enemy::PlanPatrol() {
    ClearPath();
    const std::int32_t centreX = spawner != nullptr ? CellOf(spawner->GetPositionX()) : homeCellX;
    const std::int32_t centreY = spawner != nullptr ? CellOf(spawner->GetPositionY()) : homeCellY;
    // Example: centre (10, 5), radius 1 and step 0 give reach 3 and the point (7, 2).
    const std::int32_t reach = 3 * patrolRadius;
    const std::int32_t pointX = centreX + kPatrolOffsets[patrolStep][0] * reach;
    const std::int32_t pointY = centreY + kPatrolOffsets[patrolStep][1] * reach;
    if (grid != nullptr && pathFinder != nullptr && !grid->IsBlocked(pointY, pointX)) {
        path = pathFinder->FindPath(cellX, cellY, pointX, pointY);
        pathCursor = path.size();
    }
    // Advanced even when the point was blocked or not searched, so the next empty-path frame tries
    // the next ring point.
    patrolStep = (patrolStep + 1) % 8;
}

void Enemy::Update(float dt) {
    if (!active) return;
    Entity::Update(dt);
    // While a player is touched no planning or walking happens; the push in OnCollisionStay is the
    // only movement.
    if (touchingPlayer) return;
    cellX = CellOf(GetPositionX());
    cellY = CellOf(GetPositionY());
    // Chase plans are held back only while replanWait is set and kReplanWaitMs have not passed
    // since replanTime.
    const bool mayPlanChase = !replanWait || GameClock::HasPassed(replanTime, kReplanWaitMs);
    // A near player or an alarmed treasure starts a chase, which lasts until a search comes back
    // empty or StopChasing is called.
    if (!chasing && mayPlanChase && (IsPlayerNear() || (treasure != nullptr && treasure->IsAlarmed()))) {
        chasing = true;
        PlanChase();
    }
    // Nothing to walk: plan now and return, so walking begins next frame.
    if (path.empty()) {
        if (chasing && mayPlanChase) {
            PlanChase();
        } else if (!chasing) {
            PlanPatrol();
        }
        return;
    }
    if (pathCursor == 0) {
        ClearPath();
        return;
    }
    const AStarNode node = path[pathCursor - 1];
    if (target != nullptr) {
        SetFlipHorizontal(target->GetPositionX() < GetPositionX());
    } else {
        SetFlipHorizontal(node.x < lastNodeX);
    }
    if (transform != nullptr) {
        // Steps by the sign of each cell difference: with an adjacent node and speed 1 the enemy
        // moves 1 unit per frame on each differing axis.
        transform->Move(static_cast<float>((node.x - cellX) * speed), static_cast<float>((node.y - cellY) * speed));
    }
    // Uses the cells from before this move, so a node counts as reached on the frame after the
    // enemy enters it.
    if (cellX == node.x && cellY == node.y) {
        lastNodeX = node.x;
        --pathCursor;
    }
    if (chasing && target != nullptr) {
        const std::int32_t nowX = CellOf(target->GetPositionX());
        const std::int32_t nowY = CellOf(target->GetPositionY());
        // Replans once the target is more than 3 cells from the planned cell on either axis:
        // planned (10, 4), now (14, 4) replans.
        if (std::abs(nowX - targetCellX) > 3 || std::abs(nowY - targetCellY) > 3) PlanChase();
    }
}

void Enemy::Hit() {
    --health;
    chasing = true;
    PlanChase();
    if (health <= 0) Destroy();
}

void Enemy::OnCollisionStay(Collider* other) {
    if (!IsPlayerName(other->GetOwnerName())) return;
    Player* const player = dynamic_cast<Player*>(other->GetOwner());
    if (player == nullptr) return;
    touchingPlayer = true;
    Math::Vector2D away(player->GetPositionX() - GetPositionX(), player->GetPositionY() - GetPositionY());
    // Moves 0.1 units away from the player and hurts it on every call: a player straight to the
    // right gives a move of (-0.1, 0).
    away.Normalize();
    if (transform != nullptr) transform->Move(-away.x * 0.1f, -away.y * 0.1f);
    player->Hurt();
}

void Enemy::OnCollisionExit(Collider* other) {
    if (!IsPlayerName(other->GetOwnerName())) return;
    // Another player may still touch the enemy (the leaving one is already off the list).
    touchingPlayer = false;
    // Only own colliders reporting contacts are scanned, here the 34 x 34 sensor; a player name
    // still in its touching list keeps the freeze.
    for (const std::unique_ptr<Component>& component : components) {
        const Collider* const own = dynamic_cast<const Collider*>(component.get());
        if (own == nullptr || !own->ReportsContacts()) continue;
        for (const Collider* const touching : own->GetTouching()) {
            if (IsPlayerName(touching->GetOwnerName())) touchingPlayer = true;
        }
    }
}

void Enemy::SavePlay(Core::File* file) const {
    Entity::SavePlay(file);
    // The order must match LoadPlay field for field; a 3-node path adds 1 + 15 + 1 values after
    // the links.
    for (const std::int32_t value : {health, cellX, cellY, targetCellX, targetCellY, lastNodeX, homeCellX, homeCellY,
                                     speed, patrolRadius, patrolStep}) {
        file->WriteValue(value);
    }
    PlayRecord::WriteFlag(file, chasing);
    PlayRecord::WriteFlag(file, touchingPlayer);
    PlayRecord::WriteFlag(file, replanWait);
    file->WriteValue(replanTime);
    PlayRecord::WriteLink(file, spawner);
    PlayRecord::WriteLink(file, target);
    file->WriteValue(static_cast<std::int32_t>(path.size()));
    for (const AStarNode& node : path) {
        for (const std::int32_t value : {node.x, node.y, node.f, node.g, node.h}) file->WriteValue(value);
    }
    file->WriteValue(static_cast<std::int32_t>(pathCursor));
}

bool Enemy::LoadPlay(Core::File* file) {
    if (!Entity::LoadPlay(file)) return false;
    // Cells far off the map still read (a search from there finds nothing); what indexes or
    // multiplies is held to what play makes of it.
    for (std::int32_t* const value : {&health, &cellX, &cellY, &targetCellX, &targetCellY, &lastNodeX, &homeCellX,
                                      &homeCellY}) {
        if (!PlayRecord::ReadInt(file, *value, -kLargestLoadedCount, kLargestLoadedCount)) return false;
    }
    if (!PlayRecord::ReadInt(file, speed, 0, kLargestLoadedSpeed) ||
        !PlayRecord::ReadInt(file, patrolRadius, 0, kLargestLoadedSpeed) ||
        !PlayRecord::ReadInt(file, patrolStep, 0, static_cast<std::int32_t>(std::size(kPatrolOffsets)) - 1)) {
        return false;
    }
    if (!PlayRecord::ReadFlag(file, chasing) || !PlayRecord::ReadFlag(file, touchingPlayer) ||
        !PlayRecord::ReadFlag(file, replanWait) || !PlayRecord::ReadTime(file, replanTime)) {
        return false;
    }
    Spawner* loadedSpawner = nullptr;
    Player* loadedTarget = nullptr;
    if (!PlayRecord::ReadLink(file, loadedSpawner) || !PlayRecord::ReadLink(file, loadedTarget)) return false;
    // A copy of the saved frame keeps the spawner its maker set when its own is not found yet.
    if (loadedSpawner != nullptr) spawner = loadedSpawner;
    target = loadedTarget;
    // A path never holds more nodes than the grid has cells.
    std::int32_t nodes = 0;
    if (!PlayRecord::ReadInt(file, nodes, 0, kLargestLoadedPath)) return false;
    std::vector<AStarNode> loadedPath(static_cast<std::size_t>(nodes));
    for (AStarNode& node : loadedPath) {
        for (std::int32_t* const value : {&node.x, &node.y, &node.f, &node.g, &node.h}) {
            if (!PlayRecord::ReadInt(file, *value, -kLargestLoadedCount, kLargestLoadedCount)) return false;
        }
    }
    std::int32_t cursor = 0;
    // Bounded by the node count, so Update's path[pathCursor - 1] stays inside the loaded path.
    if (!PlayRecord::ReadInt(file, cursor, 0, nodes)) return false;
    path = std::move(loadedPath);
    pathCursor = static_cast<std::size_t>(cursor);
    return true;
}
