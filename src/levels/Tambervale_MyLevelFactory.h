#pragma once
// Where Tambervale's ten levels come from: their names and indices, the collision actors built
// before every level, and the building of a level by index. The factory is a small interpreter
// over the level tables (Tambervale_LevelRows.h): one recipe makes a level's frame (level object,
// layers, camera, viewport) from its level row, and one recipe per kind of placed object builds
// each row of a layer's table in order, after which the layer reads its static collision file.
// The builders keep non-owning references to what they place while a level is built (its level,
// layers, viewport, cameras and placed objects); Reset drops them all before the game switches
// levels.
//
// Levels by index, as the level table lists them: 0 "options", 1 "credits", 2 "splash", 3 "menu",
// 4 to 9 "level_0" to "level_5".

#include "Brackwell_LevelFactory.h"
#include "Tambervale_CollisionActors.h"
#include "Renderer_TexturePreload.h"
#include "Tambervale_LevelRows.h"

#include <array>
#include <cstdint>
#include <memory>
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
        BuildNone = 0,      // nothing built yet, an index outside the levels, or no level class of
                            // the name the table gives (no level)
        BuildComplete = 1,  // the level with everything its tables place
    };

    MyLevelFactory();
    ~MyLevelFactory() override;

    // The level's name by index; null outside the levels.
    static const char* GetLevelName(std::uint32_t index);

    // ---- Brackwell::LevelFactory ----
    std::uint32_t GetLevelsCount() override { return kLevelsCount; }
    // Builds the collision actors (for every index, a valid one or not), then the level of the
    // index; null for an index outside the levels.
    Brackwell::Level* CreateLevel(std::uint32_t index) override;
    // Starts decoding and resampling the level's sprite sheets on worker threads; its build takes
    // them. Nothing without a renderer or for an index outside the levels.
    void PrepareLevel(std::uint32_t index) override;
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

    // Whether placed animated objects get a collision object now: always, except on the joining
    // side of a network game (that side's copies follow the host's).
    static bool MakesCollisionObjects();

    // ---- what the builders keep while a level is built (non-owning) ----
    Brackwell::Level* level = nullptr;
    std::array<Brackwell::Layer*, kLayersPerLevel> layers{};
    Brackwell::Viewport* viewport = nullptr;
    // One camera per level, by level index.
    std::array<Brackwell::Camera*, kLevelsCount> cameras{};
    // Every object placed by the builders, in the order they were placed.
    std::vector<Brackwell::GameObject*> placedObjects;

private:
    // The level frame of the row: the level object of its class, its layers, camera and
    // viewport; then each layer populated in layer order, then OnLevelBuilt.
    Brackwell::Level* BuildLevel(const LevelRows::LevelRow& row, const LevelRows::LevelLayout& layout);
    // The objects of layer `layerIndex` of the level being built, in table order, then the
    // layer's static collision file.
    void Populate(int layerIndex, LevelRows::RowSpan<LevelRows::PlacedObject> objects, const char* staticCollisionFile);
    // The sheet files the sprites of the first `layerCount` layers load, in the order they load them.
    static std::vector<Core::String> SpriteSheetPaths(const LevelRows::LevelLayout& layout, int layerCount);
    // The recipes, one per kind of row; each adds its object to `layer`. Layer 0 is the HUD layer,
    // whose objects carry the HUD mark.
    void BuildSprite(Brackwell::Layer& layer, int layerIndex, const LevelRows::SpriteRow& row);
    void BuildText(Brackwell::Layer& layer, int layerIndex, const LevelRows::TextRow& row);
    void BuildTileMap(Brackwell::Layer& layer, const LevelRows::TileMapRow& row);
    void BuildParticleSystem(Brackwell::Layer& layer, const LevelRows::ParticleSystemRow& row);

    std::array<Collision2D::CollisionActor*, CollisionActors::kCount> collisionActors_{};
    BuildResult lastBuild_ = BuildNone;
    // The sheets of the level PrepareLevel named (preparedIndex_) or of the last level built.
    // Kept until the next build: sprites take their sheets' sizes at once and the levels when
    // they are drawn, so the workers still resampling them must not be waited for at the end
    // of a build.
    std::unique_ptr<Renderer::TexturePreload> sheets_;
    static constexpr std::uint32_t kNoLevel = ~std::uint32_t{0};
    std::uint32_t preparedIndex_ = kNoLevel;
};
