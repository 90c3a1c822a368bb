#pragma once
// The walking enemy. It patrols a square ring of cells around the spawner that released it and,
// once a player comes within 256 pixels or a shot hits it, chases the nearer player along a path
// of its own AStar. It hurts a player it touches and is pushed slightly away meanwhile.
// FastEnemy and SlowEnemy are the same enemy with other health and speed.
//
// Enemies in play are clones of invisible templates named "enemy"; a template stays inactive
// (its visibility decides at start) and never moves.

#include "AStar.h"
#include "Tambervale_Entity.h"
#include "Tambervale_Hittable.h"

#include <cstdint>
#include <memory>
#include <vector>

class Grid;
class Player;
class Spawner;
class Treasure;

class Enemy : public Entity, public Hittable {
public:
    static constexpr float kChaseDistance = 256.0f;
    // A chase plan that found no way to its target is not tried again before this many ms, so an
    // enemy near an unreachable player does not search the whole grid every frame.
    static constexpr std::uint32_t kReplanWaitMs = 500;

    explicit Enemy(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Enemy();
    // The entity part; the copy's OnStart builds the rest.
    Enemy(const Enemy& other);
    ~Enemy() override;

    static Core::Object* Create();

    Enemy* Clone() override;
    const char* GetClassName() const override { return "Enemy"; }
    int GetSize() const override { return static_cast<int>(sizeof(Enemy)); }

    // Queued for removal, then the spawner is told (once, however often it is destroyed).
    void Destroy() override;
    // Colliders (34 x 34 reporting contacts, then the solid 32 x 32), health 6 and speed 1, the
    // players, the grid and a path finder.
    void OnStart() override;
    void OnEnd() override;
    void Update(float dt) override;
    void OnCollisionExit(Collider* other) override;
    void OnCollisionStay(Collider* other) override;

    // A shot: one health less, chase the nearer player, destroyed at 0 or less.
    void Hit() override;
    void SetSpawner(Spawner* owner) { spawner = owner; }
    // Back to patrolling; the path and the target stay.
    void StopChasing() { chasing = false; }

    // The ring offsets of the eight patrol points in visiting order (x, y in cells).
    static const std::int32_t kPatrolOffsets[8][2];

    std::int32_t GetHealth() const { return health; }
    std::int32_t GetSpeed() const { return speed; }
    bool IsChasing() const { return chasing; }
    bool IsTouchingPlayer() const { return touchingPlayer; }
    Player* GetTarget() const { return target; }
    Spawner* GetSpawner() const { return spawner; }
    std::int32_t GetPatrolStep() const { return patrolStep; }
    std::int32_t GetCellX() const { return cellX; }
    std::int32_t GetCellY() const { return cellY; }
    const std::vector<AStarNode>& GetPath() const { return path; }
    // The node the enemy walks to next (null when the path is empty or used up).
    const AStarNode* GetNextNode() const { return pathCursor > 0 && pathCursor <= path.size() ? &path[pathCursor - 1] : nullptr; }

protected:
    // Whether a player is less than 256 pixels away.
    bool IsPlayerNear() const;
    // playerTwo when strictly nearer than playerOne, else playerOne.
    Player* NearestPlayer() const;
    void PlanChase();
    void PlanPatrol();
    void ClearPath();
    float DistanceTo(const Player* player) const;

    std::int32_t health = 6;
    std::int32_t speed = 1;
    std::unique_ptr<AStar> pathFinder;
    Spawner* spawner = nullptr;   // not owned
    Player* target = nullptr;     // not owned
    Grid* grid = nullptr;         // not owned
    Treasure* treasure = nullptr; // not owned
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    std::vector<AStarNode> path; // goal first, start last
    std::size_t pathCursor = 0;  // one past the next node; moves toward the front
    std::int32_t targetCellX = 0;
    std::int32_t targetCellY = 0;
    std::int32_t patrolRadius = 1;
    std::int32_t patrolStep = 0;
    bool chasing = false;
    Player* playerTwo = nullptr; // not owned
    Player* playerOne = nullptr; // not owned
    std::int32_t lastNodeX = 0;
    bool touchingPlayer = false;
    // Patrol centre of an enemy without a spawner: its cell at start.
    std::int32_t homeCellX = 0;
    std::int32_t homeCellY = 0;
    // While set, no chase is planned before replanTime.
    bool replanWait = false;
    std::uint32_t replanTime = 0;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
