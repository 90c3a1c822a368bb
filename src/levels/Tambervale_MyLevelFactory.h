#pragma once
// Where Tambervale's ten levels come from: their names and indices, the collision actors built
// before every level, and the building of a level by index. The level builders keep non-owning
// references to what they place while a level is built (its level, layers, viewport, cameras
// and placed objects); Reset drops them all before the game switches levels.
//
// Levels by index, as the level table lists them: 0 "options", 1 "credits", 2 "splash", 3 "menu",
// 4 to 9 "level_0" to "level_5". A level whose builder does not exist yet is built as an empty
// level of its name and of the class the table names (a plain level while that class does not
// exist), and GetLastBuildResult says so.

#include "Brackwell_LevelFactory.h"
#include "Tambervale_CollisionActors.h"
#include "Tambervale_LevelRows.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Brackwell {
class Camera;
class GameObject;
class Layer;
class Level;
class Viewport;
}

namespace Collision2D {
class CollisionActor;
}

class MyLevelFactory : public Brackwell::LevelFactory {
public:
    static constexpr std::uint32_t kLevelsCount = LevelRows::kLevelCount;
    static constexpr int kLayersPerLevel = 3;

    // What the last CreateLevel gave.
    enum BuildResult {
        BuildNone = 0,      // nothing built yet, or an index outside the levels (no level)
        BuildComplete = 1,  // the level with everything its builder places
        BuildEmpty = 2,     // no builder for that index yet: an empty level of its name and class
    };

    // Builds one level through the factory's references; the factory adds nothing of its own.
    using LevelBuilder = Brackwell::Level* (*)(MyLevelFactory& factory);

    MyLevelFactory();
    ~MyLevelFactory() override;

    // The level's name by index; null outside the levels.
    static const char* GetLevelName(std::uint32_t index);

    // ---- Brackwell::LevelFactory ----
    std::uint32_t GetLevelsCount() override { return kLevelsCount; }
    // Builds the collision actors, then the level (null for an index outside the levels), then
    // calls OnLevelBuilt.
    Brackwell::Level* CreateLevel(std::uint32_t index) override;
    // Exact, case-sensitive comparison with the ten names; false leaves index untouched.
    bool GetLevelIndex(const Core::String& name, std::uint32_t& index) override;
    // Drops every reference the builders keep; the collision-actor table stays (the game
    // releases the actors themselves).
    void Reset() override;

    // Builds actors 0 to 55 in index order, hands each to the game's collision assets and notes
    // it in the actor table. Without a game no actor is kept.
    void CreateCollisionActors();
    // Actor `index` of the level being built; null outside 0 .. 55 or before the actors exist.
    Collision2D::CollisionActor* GetCollisionActor(int index) const;

    BuildResult GetLastBuildResult() const { return lastBuild_; }

    // ---- what the builders keep while a level is built (non-owning) ----
    Brackwell::Level* level = nullptr;
    std::array<Brackwell::Layer*, kLayersPerLevel> layers{};
    Brackwell::Viewport* viewport = nullptr;
    // One camera per level, by level index.
    std::array<Brackwell::Camera*, kLevelsCount> cameras{};
    // Every object placed by the builders, in the order they were placed.
    std::vector<Brackwell::GameObject*> placedObjects;

private:
    std::array<Collision2D::CollisionActor*, CollisionActors::kCount> collisionActors_{};
    BuildResult lastBuild_ = BuildNone;
};
