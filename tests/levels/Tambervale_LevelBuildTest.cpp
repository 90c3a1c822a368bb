// The levels the factory builds from the tables, looked at right after the build and before
// anything starts: every level's frame, every object in table order with its class, values, HUD
// mark and collision object, the static collision files, the network roles, and the builds that
// build nothing or build again.

#include "Brackwell_Camera.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Network.h"
#include "Brackwell_ParticleEmitter.h"
#include "Brackwell_ParticleSystem.h"
#include "Brackwell_Sprite.h"
#include "Brackwell_Text.h"
#include "Brackwell_TileMap.h"
#include "Brackwell_Viewport.h"
#include "Collision_CollisionActor.h"
#include "Collision_DynamicObject.h"
#include "Collision_Engine.h"
#include "Collision_Layer.h"
#include "Collision_TileMap.h"
#include "FrameworkHarness.h"
#include "LevelExpectations.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace LevelRowsTest;
using FrameworkTest::FrameworkHarness;

// Copies the four channels of a framework colour into the test's own Color value, so ExpectColor
// can compare a built colour with a table colour channel by channel.
Color Channels(const Math::Color& c) { return Color{c.r, c.g, c.b, c.a}; }

// Remembers, at each OnLevelBuilt, the index and how many objects had been placed by then.
class HookedFactory : public MyLevelFactory {
public:
    // Records the level index and how many objects the factory had placed when the hook ran. The
    // first test compares that count with the full row count of the level, which shows the hook
    // fires only after the last object is placed.
    void OnLevelBuilt(std::uint32_t index) override { hooks.push_back({index, placedObjects.size()}); }

    // One entry per OnLevelBuilt call, in call order.
    struct Hook {
        std::uint32_t index;
        std::size_t placed;
    };
    // Grows by one entry per hook call. The first test expects exactly one entry per Build after
    // building every level once.
    std::vector<Hook> hooks;
};

// Each test gets its own harness and factory, and a game started at the start level with that
// factory, so built levels can register their collision objects in a live engine.
class LevelBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept as the derived type so tests can read the hook log as well as the factory's lists
        // of layers, cameras and placed objects.
        factory_ = new HookedFactory;
        game_ = &harness_.StartWith<Tambervale>(factory_, Tambervale::kStartLevel);
    }

    // Level `index` as the framework has it built after a switch, not started.
    Core::Pointer<Brackwell::Level> Build(std::uint32_t index) {
        // Reset runs before CreateLevel so the factory's lists describe only this build. The tests
        // index placedObjects position by position against AllObjects, and the out-of-range test
        // expects them empty after a build that makes nothing.
        factory_->Reset();
        return factory_->CreateLevel(index);
    }

    // The running game's collision engine. Built sprites, tile maps and layers are looked up here
    // by the collision id they carry.
    Collision2D::CollisionEngine& Collisions() { return *game_->GetCollisionEngine(); }

    FrameworkHarness harness_;
    HookedFactory* factory_ = nullptr;
    Tambervale* game_ = nullptr;
};

TEST_F(LevelBuildTest, EveryLevelIsBuiltWithItsClassLayersCameraAndViewport) {
    // Builds every level in turn within one fixture, so each check also proves that a build leaves
    // nothing behind that spoils the next one.
    for (std::uint32_t index = 0; index < MyLevelFactory::kLevelsCount; ++index) {
        const LevelCase& expected = kLevels[index];
        SCOPED_TRACE(expected.name);
        const Core::Pointer<Brackwell::Level> level = Build(index);
        ASSERT_TRUE(level);
        EXPECT_EQ(factory_->GetLastBuildResult(), MyLevelFactory::BuildComplete);
        // The factory's level field must point at the same object the build returned.
        EXPECT_EQ(factory_->level, level.Get());
        EXPECT_EQ(level->GetName(), Core::String(expected.name));
        EXPECT_STREQ(level->GetClassName(), expected.className);
        EXPECT_EQ(level->GetClearBackBuffer(), expected.clear);
        // Only the menu sets a clear colour; the others keep the level's default.
        const Color clear = expected.clear ? Color{0.4f, 0.4f, 1.0f, 1.0f} : Color{0.0f, 0.0f, 0.0f, 1.0f};
        // The index is passed through as context, so a failing channel names the level.
        ExpectColor(Channels(level->GetClearColor()), clear, static_cast<int>(index));

        // ASSERT so the layer loop below never reads past the built layers.
        ASSERT_EQ(level->GetLayersCount(), static_cast<std::uint32_t>(expected.layerCount));
        for (int l = 0; l < expected.layerCount; ++l) {
            const LayerCase& want = expected.layers[l];
            const Brackwell::Layer* const layer = level->GetLayer(static_cast<std::uint32_t>(l));
            ASSERT_NE(layer, nullptr);
            // The factory's layer list and the level's layer list agree position by position.
            EXPECT_EQ(factory_->layers[static_cast<std::size_t>(l)], layer);
            EXPECT_EQ(layer->GetIndex(), l);
            EXPECT_EQ(layer->GetName(), Core::String(want.name));
            // The z order is checked through Bits against the table's stored zBits rather than by
            // float comparison.
            EXPECT_EQ(Bits(layer->GetZOrder()), want.zBits) << want.name;
            EXPECT_EQ(layer->GetPartitionOrigin().x, want.originX) << want.name;
            EXPECT_EQ(layer->GetPartitionOrigin().y, want.originY) << want.name;
            EXPECT_EQ(layer->GetPartitionWidth(), want.width) << want.name;
            EXPECT_EQ(layer->GetPartitionHeight(), want.height) << want.name;
            // Cell size, scale and rotation are the same on every layer and are not read from the
            // table.
            EXPECT_EQ(layer->GetPartitionCellSize(), 100);
            EXPECT_EQ(layer->GetScaleX(), 1.0f);
            EXPECT_EQ(layer->GetScaleY(), 1.0f);
            EXPECT_EQ(layer->GetRotation(), 0.0f);
        }

        // The camera stands on the last layer, whose z is the largest.
        const Brackwell::Camera* const camera = factory_->cameras[index];
        ASSERT_NE(camera, nullptr);
        EXPECT_STREQ(camera->GetClassName(), expected.cameraClass);
        EXPECT_EQ(camera->GetName(), Core::String(expected.cameraName));
        EXPECT_EQ(camera->GetPositionX(), expected.cameraX);
        EXPECT_EQ(camera->GetPositionY(), expected.cameraY);
        EXPECT_EQ(camera->GetFOV(), 45.0f);
        // For a level with three layers, this is layer 2.
        EXPECT_EQ(camera->GetLayer(), level->GetLayer(level->GetLayersCount() - 1));

        // Each level has exactly one 1280 x 720 viewport at the origin. It shows the camera
        // checked above, and only its clear colour comes from the table.
        ASSERT_EQ(level->GetViewportsCount(), 1u);
        const Brackwell::Viewport* const viewport = level->GetViewport(0);
        EXPECT_EQ(factory_->viewport, viewport);
        EXPECT_EQ(viewport->GetX(), 0);
        EXPECT_EQ(viewport->GetY(), 0);
        EXPECT_EQ(viewport->GetWidth(), 1280);
        EXPECT_EQ(viewport->GetHeight(), 720);
        EXPECT_EQ(viewport->GetCamera(), camera);
        ExpectColor(Channels(viewport->GetClearColor()), expected.viewport, static_cast<int>(index));

        // The hook comes last, with the builder's own index.
        ASSERT_FALSE(factory_->hooks.empty());
        EXPECT_EQ(factory_->hooks.back().index, index);
        // Equal to the whole level's row count, so no object is placed after the hook.
        EXPECT_EQ(factory_->hooks.back().placed, AllObjects(static_cast<int>(index)).size());
    }
    // One hook per Build call across the loop.
    EXPECT_EQ(factory_->hooks.size(), static_cast<std::size_t>(MyLevelFactory::kLevelsCount));
}

TEST_F(LevelBuildTest, EveryLayerReceivesItsRowsInOrderWithTheirClassesAndHudMarks) {
    std::size_t total = 0;
    for (std::uint32_t index = 0; index < MyLevelFactory::kLevelsCount; ++index) {
        SCOPED_TRACE(kLevels[index].name);
        const Core::Pointer<Brackwell::Level> level = Build(index);
        // The table rows in build order; position i here matches placedObjects[i].
        const std::vector<Found> rows = AllObjects(static_cast<int>(index));
        // ASSERT so the per-object loop below can index both lists by the same i.
        ASSERT_EQ(factory_->placedObjects.size(), rows.size());
        total += rows.size();

        // Class names are tallied per layer and the two tallies are compared as whole maps at the
        // end. A wrong class shows up as differing counts for that layer.
        std::map<int, std::map<std::string, int>> built;
        std::map<int, std::map<std::string, int>> wanted;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Brackwell::GameObject* const object = factory_->placedObjects[i];
            const Found& row = rows[i];
            SCOPED_TRACE(std::to_string(row.layer) + " #" + std::to_string(row.number) + " " + row.object->Name());
            EXPECT_EQ(object->GetName(), Core::String(row.object->Name()));
            ASSERT_NE(object->GetLayer(), nullptr);
            EXPECT_EQ(object->GetLayer()->GetIndex(), row.layer);
            ++built[row.layer][object->GetClassName()];
            ++wanted[row.layer][row.object->ClassName()];
            // Every object of the HUD layer carries the HUD mark, texts included; no other does.
            bool hud = false;
            // Only one of these casts can succeed. Particle systems match none of them, so they
            // keep hud false, which the HUD rule below allows because they never stand on layer 0.
            if (const auto* sprite = dynamic_cast<const Brackwell::Sprite*>(object)) hud = sprite->IsHUDObject();
            if (const auto* text = dynamic_cast<const Brackwell::Text*>(object)) hud = text->IsHUDObject();
            if (const auto* map = dynamic_cast<const Brackwell::TileMap*>(object)) hud = map->IsHUDObject();
            EXPECT_EQ(hud, row.layer == 0);
        }
        EXPECT_EQ(built, wanted);

        // Objects wait for the layer's next update; the camera waits on the last layer.
        for (std::uint32_t l = 0; l < level->GetLayersCount(); ++l) {
            // With three layers, only l == 2 holds the camera.
            const bool cameraLayer = l + 1 == level->GetLayersCount();
            // The camera counts as one pending addition of the last layer on top of that layer's
            // table rows.
            EXPECT_EQ(level->GetLayer(l)->GetPendingAdditionsCount(), Objects(static_cast<int>(index), static_cast<int>(l)).size + (cameraLayer ? 1 : 0))
                << "layer " << l;
        }
    }
    // The sum over every level; the content test checks the same total from the tables alone.
    EXPECT_EQ(total, 579u);
}

// Checks a built sprite against its table row, its collision object in the engine, and the
// factory's collision actor. The values test calls it for every sprite row.
void ExpectSpriteRow(const Brackwell::Sprite& sprite, const SpriteRow& row, const Collision2D::CollisionEngine& engine,
                     const MyLevelFactory& factory) {
    EXPECT_EQ(sprite.GetOpacity(), row.opacity);
    EXPECT_EQ(sprite.GetVisible(), row.visible);
    EXPECT_EQ(sprite.GetPositionX(), row.position.x);
    EXPECT_EQ(sprite.GetPositionY(), row.position.y);
    // Both sides go through Bits, so the built z must match the row's z exactly.
    EXPECT_EQ(Bits(sprite.GetZOrder()), Bits(row.z));
    EXPECT_EQ(sprite.GetScaleX(), row.scale.x);
    EXPECT_EQ(sprite.GetScaleY(), row.scale.y);
    // Rotation, lifetime, animation speed, vertical flip and starting animation are the same for
    // every sprite; the remaining values come from the row.
    EXPECT_EQ(sprite.GetRotationAngle(), 0.0f);
    EXPECT_EQ(sprite.GetLifeTime(), 0.0f);
    EXPECT_EQ(sprite.IsPlaying(), row.play);
    EXPECT_EQ(sprite.GetLoop(), row.loop);
    EXPECT_EQ(sprite.GetAnimationSpeed(), 1.0f);
    EXPECT_EQ(sprite.GetFlipHorizontal(), row.flipH);
    EXPECT_FALSE(sprite.GetFlipVertical());
    EXPECT_EQ(sprite.GetCurrentAnimationIndex(), 0);
    EXPECT_EQ(sprite.GetCurrentFrameIndex(), row.frame);
    EXPECT_EQ(sprite.GetCollisionActorIndex(), row.actor);

    // The row names its animation set by id, and the set gives each animation's sheet, frame
    // delays and column count.
    const AnimationSet& set = *GetAnimationSet(row.animations);
    // ASSERT so GetAnimation(a) below stays inside the built animations.
    ASSERT_EQ(sprite.GetAnimationsCount(), set.animationCount);
    for (int a = 0; a < set.animationCount; ++a) {
        const Animation& animation = set.animations[a];
        const Engine::SpriteAnimation* const built = sprite.GetAnimation(a);
        EXPECT_EQ(built->GetName(), Core::String(animation.name));
        ASSERT_EQ(sprite.GetFramesCount(a), animation.frameCount) << animation.name;
        for (int f = 0; f < animation.frameCount; ++f) {
            EXPECT_EQ(sprite.GetFrameDelay(a, f), animation.delays[f]) << animation.name;
            // Frame f shows the cell in column f mod columns, row f div columns.
            EXPECT_EQ(built->GetFrame(static_cast<std::uint32_t>(f))->column, f % animation.columns) << animation.name;
            EXPECT_EQ(built->GetFrame(static_cast<std::uint32_t>(f))->row, f / animation.columns) << animation.name;
        }
        // The sheet was found below the program's folder.
        EXPECT_GT(sprite.GetFrameWidth(a), 0) << animation.image;
    }

    // A sprite without a registered collision object gives a null result here, which the ASSERT
    // reports.
    const Collision2D::DynamicObject* const collision =
        engine.GetDynamicObject(static_cast<Collision2D::CollisionId>(sprite.GetCollisionId()));
    ASSERT_NE(collision, nullptr);
    // Only rows marked Shape get collision type true and update on idle; every other row gets
    // false for both.
    const bool shape = row.collision == Shape;
    EXPECT_EQ(collision->GetCollisionType(), shape);
    EXPECT_EQ(collision->GetUpdateOnIdle(), shape);
    // Thickness, tile-map bounding check, z and collision groups are fixed: every sprite collides
    // in group 0 and not in group 1.
    EXPECT_EQ(collision->GetCollisionThickness(), 4.0f);
    EXPECT_TRUE(collision->GetBoundingRectangleCheckingTileMap());
    EXPECT_EQ(collision->GetZCollision(), 0);
    EXPECT_TRUE(collision->GetCanCollid(0));
    EXPECT_FALSE(collision->GetCanCollid(1));
    // The starting collision frame is frame (0, 0) of the factory's actor at the row's actor
    // index, so a wrong actor index shows up here as well.
    EXPECT_EQ(collision->GetCurrentCollisionFrame(), factory.GetCollisionActor(row.actor)->GetFrame(0, 0));
}

void ExpectTextRow(const Brackwell::Text& text, const TextRow& row) {
    EXPECT_EQ(text.GetText(), Core::String(row.text));
    // Only the presence of a font is checked; the row's font name is printed on failure.
    EXPECT_NE(text.GetFont(), nullptr) << row.font;
    EXPECT_EQ(text.GetVisible(), row.visible);
    EXPECT_EQ(text.GetPositionX(), row.position.x);
    EXPECT_EQ(text.GetPositionY(), row.position.y);
    EXPECT_EQ(Bits(text.GetZOrder()), Bits(row.z));
    EXPECT_EQ(text.GetScaleX(), row.scale.x);
    EXPECT_EQ(text.GetScaleY(), row.scale.y);
    EXPECT_EQ(text.GetOpacity(), row.opacity);
    // Texts get no collision object, so their id stays 0.
    EXPECT_EQ(text.GetCollisionId(), 0);
}

void ExpectTileMapRow(const Brackwell::TileMap& map, const TileMapRow& row, const Collision2D::CollisionEngine& engine) {
    // The grid read result is checked first; the row's folder is printed when it fails.
    EXPECT_EQ(map.GetGridResult(), Brackwell::TileMap::GridRead) << row.folder;
    // Every tile map is 100 x 100 cells at the origin, and only its z comes from the row.
    EXPECT_EQ(map.GetColumnsCount(), 100);
    EXPECT_EQ(map.GetRowsCount(), 100);
    EXPECT_TRUE(map.GetVisible());
    EXPECT_EQ(Bits(map.GetZOrder()), Bits(row.z));
    EXPECT_EQ(map.GetPositionX(), 0.0f);
    EXPECT_EQ(map.GetPositionY(), 0.0f);
    // The dynamic_cast yields null unless the engine holds a tile-map collision object under that
    // id, and the ASSERT below reports that case.
    const auto* const collision = dynamic_cast<const Collision2D::TileMap*>(
        engine.GetCollisionObject(static_cast<Collision2D::CollisionId>(map.GetCollisionId())));
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->GetZCollision(), 0);
}

void ExpectParticleRow(const Brackwell::GameObject& object, const ParticleSystemRow& row) {
    // Particle systems are built hidden and without collision objects.
    EXPECT_FALSE(object.GetVisible());
    EXPECT_EQ(object.GetPositionX(), row.position.x);
    EXPECT_EQ(object.GetPositionY(), row.position.y);
    EXPECT_EQ(object.GetCollisionId(), 0);
    const auto* const system = dynamic_cast<const Brackwell::ParticleSystem*>(&object);
    ASSERT_NE(system, nullptr);
    // The fixed emitter and colour values are looked up by the row's class name, so both particle
    // classes share this check.
    const ParticleSettings& s = *GetParticleSettings(row.className);
    EXPECT_EQ(system->GetParticleCount(), static_cast<std::uint32_t>(row.particleCount));
    EXPECT_EQ(system->GetBoundingSize(), 256.0f);
    // The emitter must be a point emitter spreading over the full 0 to 360 degrees.
    const auto* const emitter = dynamic_cast<const Brackwell::PointEmitter*>(system->GetEmitter());
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetMinAngle(), 0.0f);
    EXPECT_EQ(emitter->GetMaxAngle(), 360.0f);
    EXPECT_TRUE(system->GetRecycleParticles());
    EXPECT_TRUE(system->GetDestroyIfNotRecycling());
    EXPECT_EQ(system->GetEmissionRateMin(), s.emissionRateMin);
    EXPECT_EQ(system->GetEmissionRateMax(), s.emissionRateMax);
    EXPECT_EQ(system->GetSrcBlendFactor(), 6);
    EXPECT_EQ(system->GetDstBlendFactor(), 7);
    // Context 0 here; the surrounding trace names the level and object.
    ExpectColor(Channels(system->GetParticleStartingColorMin()), s.startColorMin, 0);
    ExpectColor(Channels(system->GetParticleStartingColorMax()), s.startColorMax, 0);
    ExpectColor(Channels(system->GetParticleEndingColorMin()), s.endColorMin, 0);
    ExpectColor(Channels(system->GetParticleEndingColorMax()), s.endColorMax, 0);
    EXPECT_EQ(system->GetParticleLifeTimeMin(), s.lifeTimeMin);
    EXPECT_EQ(system->GetParticleLifeTimeMax(), s.lifeTimeMax);
    EXPECT_EQ(system->GetParticleSpeedMin(), s.speedMin);
    EXPECT_EQ(system->GetParticleSpeedMax(), s.speedMax);
    EXPECT_EQ(system->GetParticleDirection(), 0);
    // Only the x of the minimum and the y of the maximum ending scale are compared.
    EXPECT_EQ(system->GetParticleEndingScaleMin().x, s.endScaleMin.x);
    EXPECT_EQ(system->GetParticleEndingScaleMax().y, s.endScaleMax.y);
    EXPECT_EQ(system->GetParticleRotationSpeedMin(), 0.0f);
    EXPECT_TRUE(system->GetUseLocalCoordinates());
}

TEST_F(LevelBuildTest, EveryObjectCarriesTheValuesOfItsRow) {
    for (std::uint32_t index = 0; index < MyLevelFactory::kLevelsCount; ++index) {
        const Core::Pointer<Brackwell::Level> level = Build(index);
        const std::vector<Found> rows = AllObjects(static_cast<int>(index));
        ASSERT_EQ(factory_->placedObjects.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Brackwell::GameObject* const object = factory_->placedObjects[i];
            const PlacedObject& row = *rows[i].object;
            SCOPED_TRACE(std::string(kLevels[index].name) + " layer " + std::to_string(rows[i].layer) + " #" +
                         std::to_string(rows[i].number) + " " + row.Name());
            // Dispatches on the row's kind. The cast to a reference throws std::bad_cast if the
            // built object has another class, and gtest reports that as a failure of this test.
            switch (row.Kind()) {
            case ObjectKind::Sprite:
                ExpectSpriteRow(dynamic_cast<const Brackwell::Sprite&>(*object), *row.Sprite(), Collisions(), *factory_);
                break;
            case ObjectKind::Text: ExpectTextRow(dynamic_cast<const Brackwell::Text&>(*object), *row.Text()); break;
            case ObjectKind::TileMap:
                ExpectTileMapRow(dynamic_cast<const Brackwell::TileMap&>(*object), *row.TileMap(), Collisions());
                break;
            case ObjectKind::ParticleSystem: ExpectParticleRow(*object, *row.ParticleSystem()); break;
            }
        }
    }
}

TEST_F(LevelBuildTest, StoppedStartFramesAndSecondAnimationsStayAsBuilt) {
    // Level 4 is used for its HUD buttons, combo bars and explosion.
    const Core::Pointer<Brackwell::Level> level = Build(4);
    // Layer 0 is the HUD layer.
    const Brackwell::Layer* const hud = level->GetLayer(0);
    // Play false before the start frame: "resumeBtn" shows frame 1 and stands still.
    const auto* const resume = dynamic_cast<const Brackwell::Sprite*>(hud->FindGameObject("resumeBtn"));
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->GetCurrentFrameIndex(), 1);
    EXPECT_FALSE(resume->IsPlaying());
    // Two animations of different sheets: the bar starts on the first.
    const auto* const combo = dynamic_cast<const Brackwell::Sprite*>(hud->FindGameObject("comboBar1"));
    ASSERT_NE(combo, nullptr);
    // The bar starts on animation 0, which has one frame; animation 1 has six.
    EXPECT_EQ(combo->GetCurrentAnimationName(), Core::String("ComboNone"));
    EXPECT_EQ(combo->GetFramesCount(0), 1);
    EXPECT_EQ(combo->GetFramesCount(1), 6);
    // Three delays on a 2 x 2 sheet: three frames, the fourth cell never shown.
    const auto* const explosion =
        dynamic_cast<const Brackwell::Sprite*>(level->GetLayer(1)->FindGameObject("explosion"));
    ASSERT_NE(explosion, nullptr);
    ASSERT_EQ(explosion->GetFramesCount(0), 3);
    // Frame 2 on two columns: column 2 % 2 = 0, row 2 / 2 = 1.
    const Engine::SpriteFrame* const last = explosion->GetAnimation(0)->GetFrame(2);
    EXPECT_EQ(last->column, 0);
    EXPECT_EQ(last->row, 1);
}

TEST_F(LevelBuildTest, EachLayerReadsTheStaticCollisionFileOfItsLevelAndPlace) {
    int segments = 0;
    for (std::uint32_t index = 0; index < MyLevelFactory::kLevelsCount; ++index) {
        const Core::Pointer<Brackwell::Level> level = Build(index);
        // The layout row lists each layer's static collision file as a path relative to the
        // program's folder.
        const LevelRow& row = *GetLevelLayout(static_cast<int>(index)).level;
        for (int l = 0; l < row.layerCount; ++l) {
            SCOPED_TRACE(row.layers[l].staticCollisionFile);
            // The same file read into a fresh layer gives the same shapes.
            const Core::Pointer<Brackwell::Layer> probe = new Brackwell::Layer(0.0f);
            // The path joins the program directory and the row's relative file name, in the same
            // way the build is expected to.
            EXPECT_EQ(probe->ReadInformation_StaticCollision(Brackwell::Game::GetDirectory() + row.layers[l].staticCollisionFile),
                      Brackwell::Layer::StaticCollisionRead);
            // The built layer's collision layer, found through the id it carries.
            const Collision2D::CollisionLayer* const built = Collisions().GetLayer(level->GetLayer(static_cast<std::uint32_t>(l))->GetCollisionId());
            const Collision2D::CollisionLayer* const read = Collisions().GetLayer(probe->GetCollisionId());
            ASSERT_NE(built, nullptr);
            // Only the segment and circle counts are compared, not the shapes themselves.
            EXPECT_EQ(built->GetStaticLineSegmentsNumber(), read->GetStaticLineSegmentsNumber());
            EXPECT_EQ(built->GetStaticCirclesNumber(), read->GetStaticCirclesNumber());
            segments += built->GetStaticLineSegmentsNumber();
        }
    }
    // The play layers' walls come from their files.
    EXPECT_GT(segments, 0);
}

TEST_F(LevelBuildTest, OnlyTheJoiningSideOfANetworkGameBuildsWithoutCollisionObjects) {
    struct Case {
        bool networkGame;
        bool server;
        bool spritesCollide;
    };
    // Single player, network server and network client. Only the client expects sprites without
    // collision objects.
    const Case cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        // Prints both flags as 0 or 1.
        SCOPED_TRACE(std::to_string(c.networkGame) + std::to_string(c.server));
        // The role must be set before Build, because the build reads it when deciding whether to
        // create collision objects.
        game_->GetNetworkEngine()->SetSessionRole(c.networkGame, c.server);
        // Level 7 is rebuilt once per case.
        const Core::Pointer<Brackwell::Level> level = Build(7);
        const std::vector<Found> rows = AllObjects(7);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Brackwell::GameObject* const object = factory_->placedObjects[i];
            const PlacedObject& row = *rows[i].object;
            if (row.Kind() == ObjectKind::Sprite) {
                EXPECT_EQ(object->GetCollisionId() != 0, c.spritesCollide) << row.Name();
                // The actor index is given on every side.
                EXPECT_EQ(dynamic_cast<const Brackwell::Sprite*>(object)->GetCollisionActorIndex(), row.Sprite()->actor);
            }
            // The walls are the same on every side.
            if (row.Kind() == ObjectKind::TileMap) {
                // Tile maps get a collision object in every role.
                EXPECT_NE(object->GetCollisionId(), 0);
            }
        }
    }
    // Puts the game back in single-player role after the cases.
    game_->GetNetworkEngine()->SetSessionRole(false, false);
}

TEST_F(LevelBuildTest, AnIndexPastTheLevelsBuildsOnlyTheActorsAndARebuildMakesEverythingAnew) {
    const Core::Pointer<Brackwell::Level> first = Build(6);
    // A copy of the pointers, because the next Build resets the factory's list.
    const std::vector<Brackwell::GameObject*> firstObjects = factory_->placedObjects;
    Collision2D::CollisionActor* const firstActor = factory_->GetCollisionActor(0);
    // Both indexes are past the last level; the largest uint32_t value shows there is no
    // wrap-around into a valid index.
    for (const std::uint32_t index : {10u, 0xFFFFFFFFu}) {
        EXPECT_EQ(Build(index), nullptr) << index;
        EXPECT_EQ(factory_->GetLastBuildResult(), MyLevelFactory::BuildNone);
        // Even a build that makes no level replaces collision actor 0, so the actors are created
        // anew on every build.
        EXPECT_NE(factory_->GetCollisionActor(0), firstActor) << index;
        EXPECT_TRUE(factory_->placedObjects.empty());
    }
    // A restart builds every object again; the previous level's objects are left alone.
    const Core::Pointer<Brackwell::Level> second = Build(6);
    ASSERT_EQ(factory_->placedObjects.size(), firstObjects.size());
    for (std::size_t i = 0; i < firstObjects.size(); ++i) {
        // Every object is a new instance, while each stays on the same layer index as its
        // counterpart.
        EXPECT_NE(factory_->placedObjects[i], firstObjects[i]);
        // The first level's objects can still be read, because first still holds that level.
        EXPECT_EQ(firstObjects[i]->GetLayer()->GetIndex(), factory_->placedObjects[i]->GetLayer()->GetIndex());
    }
    EXPECT_NE(second.Get(), first.Get());
}

} // namespace
