// The recipes that build a layer's placed objects from its rows: animated objects (a sprite or a
// game class built from an animation list), texts, the tile map of a play level and the particle
// templates. Every recipe constructs its object, notes it among the placed objects, configures it
// in a fixed order, marks it as a HUD object on layer 0 and adds it to its layer. Missing images,
// fonts, grids and collision files are the business of the framework readers that open them; the
// recipes go on in every case.

#include "Tambervale_MyLevelFactory.h"

#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Network.h"
#include "Brackwell_ParticleEmitter.h"
#include "Brackwell_ParticleSystem.h"
#include "Brackwell_Sprite.h"
#include "Brackwell_SpriteAnimation.h"
#include "Brackwell_Text.h"
#include "Brackwell_TileBank.h"
#include "Brackwell_TileMap.h"
#include "Collision_DynamicObject.h"
#include "Collision_TileMap.h"
#include "Internal_RowValues.h"
#include "Tambervale_Ammo.h"
#include "Tambervale_AmmoSpawner.h"
#include "Tambervale_Blank.h"
#include "Tambervale_Bomb.h"
#include "Tambervale_BombParticle.h"
#include "Tambervale_Bullet.h"
#include "Tambervale_BulletParticle.h"
#include "Tambervale_EnemySpawner.h"
#include "Tambervale_Explosion.h"
#include "Tambervale_FPS.h"
#include "Tambervale_FastEnemy.h"
#include "Tambervale_Gate.h"
#include "Tambervale_Goal.h"
#include "Tambervale_Grid.h"
#include "Tambervale_Instructions.h"
#include "Tambervale_Player.h"
#include "Tambervale_Sign.h"
#include "Tambervale_SignText.h"
#include "Tambervale_SlowEnemy.h"
#include "Tambervale_Switch.h"
#include "Tambervale_TrapSpawner.h"
#include "Tambervale_TrapSwitch.h"
#include "Tambervale_Treasure.h"

#include <cstring>
#include <vector>

namespace {

using Animations = std::vector<Core::Pointer<Brackwell::SpriteAnimation>>;

// ---- the classes a row may name, each with its constructor ----

template <typename T>
Brackwell::Sprite* MakeSprite(const Animations& animations) {
    // Each instantiation has the same signature, so the class table can hold any of them as one
    // plain function pointer and hand back the new object as a base Sprite.
    return CORE_NEW T(animations);
}

// Pairs the class name a row may give with the constructor that builds it; FindClass looks entries
// up by that name.
struct SpriteClass {
    const char* name;
    Brackwell::Sprite* (*make)(const Animations& animations);
};

// Names are compared with strcmp, so they are case-sensitive and must match in full, namespace
// included, as with "Brackwell::Sprite". A class name absent here, such as the tile map row's
// "Brackwell::TileMap", makes BuildSprite return without creating anything; tile maps reach
// BuildTileMap through the row kind instead.
const SpriteClass kSpriteClasses[] = {
    {"Brackwell::Sprite", &MakeSprite<Brackwell::Sprite>},
    {"Ammo", &MakeSprite<Ammo>},
    {"AmmoSpawner", &MakeSprite<AmmoSpawner>},
    {"Blank", &MakeSprite<Blank>},
    {"Bomb", &MakeSprite<Bomb>},
    {"Bullet", &MakeSprite<Bullet>},
    {"EnemySpawner", &MakeSprite<EnemySpawner>},
    {"Explosion", &MakeSprite<Explosion>},
    {"FastEnemy", &MakeSprite<FastEnemy>},
    {"Gate", &MakeSprite<Gate>},
    {"Goal", &MakeSprite<Goal>},
    {"Grid", &MakeSprite<Grid>},
    {"Instructions", &MakeSprite<Instructions>},
    {"Player", &MakeSprite<Player>},
    {"Sign", &MakeSprite<Sign>},
    {"SlowEnemy", &MakeSprite<SlowEnemy>},
    {"Switch", &MakeSprite<Switch>},
    {"TrapSpawner", &MakeSprite<TrapSpawner>},
    {"TrapSwitch", &MakeSprite<TrapSwitch>},
    {"Treasure", &MakeSprite<Treasure>},
};

template <typename T>
Brackwell::Text* MakeText(const Core::String& text, const Core::String& fontPath) {
    // The text and the full font path are passed on unchanged; BuildText builds the path before
    // this is called.
    return CORE_NEW T(text, fontPath);
}

struct TextClass {
    const char* name;
    Brackwell::Text* (*make)(const Core::String& text, const Core::String& fontPath);
};

// Only these three names can build a text row; any other class name leaves the row unbuilt.
const TextClass kTextClasses[] = {
    {"Brackwell::Text", &MakeText<Brackwell::Text>},
    {"FPS", &MakeText<FPS>},
    {"SignText", &MakeText<SignText>},
};

// The particle classes are particle systems built from a texture, a particle count, a bounding
// size and a gravity.
template <typename T>
Brackwell::ParticleSystem* MakeParticleSystem(const Core::String& texture, std::uint32_t count, float boundingSize,
                                              const Math::Vector2D& gravity) {
    return CORE_NEW T(texture, count, boundingSize, gravity);
}

struct ParticleClass {
    const char* name;
    Brackwell::ParticleSystem* (*make)(const Core::String& texture, std::uint32_t count, float boundingSize,
                                       const Math::Vector2D& gravity);
};

// A particle class name is looked up twice, here and in GetParticleSettings, and
// BuildParticleSystem needs both lookups to succeed.
const ParticleClass kParticleClasses[] = {
    {"BulletParticle", &MakeParticleSystem<BulletParticle>},
    {"BombParticle", &MakeParticleSystem<BombParticle>},
};

// A linear scan that returns the first entry whose name matches, or nullptr when none does; name
// must not be null, since it goes straight to strcmp.
template <typename Class, std::size_t N>
const Class* FindClass(const Class (&classes)[N], const char* name) {
    for (const Class& entry : classes) {
        if (std::strcmp(entry.name, name) == 0) return &entry;
    }
    return nullptr;
}

using LevelRows::ToColor;
using LevelRows::ToPoint;
using LevelRows::ToVector;

// The resource below the program's folder; the folder is asked for anew for every path.
Core::String ProgramPath(const char* relative) { return Brackwell::Game::GetDirectory() + relative; }

} // namespace

// True when there is no game instance, no network engine or no network game, and in a network game
// only on the server, so a client gets sprites without collision objects. BuildSprite asks again
// for every sprite.
bool MyLevelFactory::MakesCollisionObjects() {
    Brackwell::Game* const game = Brackwell::Game::GetInstance();
    const Brackwell::QorNet* const network = game != nullptr ? game->GetNetworkEngine() : nullptr;
    if (network == nullptr || !network->IsNetworkGame()) return true;
    return network->IsServer();
}

// The layer index is not range-checked against layers. Objects are built and added in the order
// the span gives them. Only the sprite and text recipes receive the layer index, the one value
// that decides the HUD flag.
void MyLevelFactory::Populate(int layerIndex, LevelRows::RowSpan<LevelRows::PlacedObject> objects,
                              const char* staticCollisionFile) {
    Brackwell::Layer& layer = *layers[static_cast<std::size_t>(layerIndex)];
    for (const LevelRows::PlacedObject& object : objects) {
        switch (object.Kind()) {
        case LevelRows::ObjectKind::Sprite: BuildSprite(layer, layerIndex, *object.Sprite()); break;
        case LevelRows::ObjectKind::Text: BuildText(layer, layerIndex, *object.Text()); break;
        case LevelRows::ObjectKind::TileMap: BuildTileMap(layer, *object.TileMap()); break;
        case LevelRows::ObjectKind::ParticleSystem: BuildParticleSystem(layer, *object.ParticleSystem()); break;
        }
    }
    // Every layer reads its file, also one without objects; a missing file adds nothing.
    layer.ReadInformation_StaticCollision(ProgramPath(staticCollisionFile));
}

// Builds each path the same way BuildSprite does, so the list names the same image files. Repeats
// are kept: each of the 17 ammo spawner rows adds its set's images again. layout.layers must hold
// at least layerCount entries, and rows whose Sprite() is null, or whose set is unknown, add
// nothing.
std::vector<Core::String> MyLevelFactory::SpriteSheetPaths(const LevelRows::LevelLayout& layout, int layerCount) {
    std::vector<Core::String> paths;
    for (int layerIndex = 0; layerIndex < layerCount; ++layerIndex) {
        for (const LevelRows::PlacedObject& object : layout.layers[layerIndex]) {
            const LevelRows::SpriteRow* const row = object.Sprite();
            if (row == nullptr) continue;
            const LevelRows::AnimationSet* const set = LevelRows::GetAnimationSet(row->animations);
            if (set == nullptr) continue;
            for (const LevelRows::Animation& animation : set->Animations()) {
                paths.push_back(ProgramPath(LevelRows::kAnimationFolder) + animation.image);
            }
        }
    }
    return paths;
}

void MyLevelFactory::BuildSprite(Brackwell::Layer& layer, int layerIndex, const LevelRows::SpriteRow& row) {
    const SpriteClass* const spriteClass = FindClass(kSpriteClasses, row.className);
    const LevelRows::AnimationSet* const set = LevelRows::GetAnimationSet(row.animations);
    // Both lookups must succeed; otherwise nothing is made, recorded or added to the layer.
    if (spriteClass == nullptr || set == nullptr) return;

    // Each animation gets only its own delays; the object keeps what it needs of the
    // animations, so the list goes when the recipe returns.
    Animations animations;
    // One buffer serves every animation: assign replaces its contents on each pass, and the clear
    // after each construction empties it again.
    std::vector<float> delays;
    for (const LevelRows::Animation& animation : set->Animations()) {
        delays.assign(animation.Delays().begin(), animation.Delays().end());
        const Core::Pointer<Brackwell::SpriteAnimation> made = CORE_NEW Brackwell::SpriteAnimation(
            ProgramPath(LevelRows::kAnimationFolder) + animation.image, animation.columns, animation.rows, delays);
        made->SetName(animation.name);
        animations.push_back(made);
        delays.clear();
    }
    // The class constructor receives every animation of the set, in the set's order.
    Brackwell::Sprite* const sprite = spriteClass->make(animations);
    // Recorded in placedObjects as soon as it exists, before any setting and before it joins the
    // layer.
    placedObjects.push_back(sprite);

    // Registered while the object still stands at its construction point; SetPosition below
    // moves the object and its collision object together.
    if (MakesCollisionObjects()) {
        // The same flag drives both the collision type and the idle update, so a Shape row gets
        // true for both and a Box row gets false for both.
        const bool shape = row.collision == LevelRows::Shape;
        Collision2D::DynamicObject* const collision = CORE_NEW Collision2D::DynamicObject;
        // The same row.actor is stored on the sprite below, so the collision data and the sprite's
        // actor index always agree.
        collision->AddCollisionData(GetCollisionActor(row.actor), 0, 0);
        collision->SetCollisionType(shape);
        collision->SetCollisionThickness(LevelRows::kCollisionThickness);
        collision->SetBoundingRectangleCheckingTileMap(LevelRows::kCheckTileMapWithBoundingRectangle);
        collision->SetZCollision(static_cast<std::uint8_t>(LevelRows::kZCollision));
        // Collision is enabled for the very z level set on the line above.
        collision->SetCanCollid(static_cast<std::uint8_t>(LevelRows::kZCollision), true);
        collision->SetUpdateOnIdle(shape);
        sprite->AddCollision(collision, layer.GetCollisionId());
    }

    // Play comes before the start frame: stopping puts the animation back on frame 0.
    sprite->SetName(row.name);
    sprite->SetCollisionActorIndex(row.actor);
    sprite->SetOpacity(row.opacity);
    sprite->Play(row.play);
    sprite->SetPosition(ToPoint(row.position));
    // Every sprite starts on the same animation index, while the frame comes from the row.
    sprite->SetCurrentAnimationIndex(LevelRows::kStartAnimation, false);
    sprite->SetCurrentFrameIndex(row.frame, false);
    sprite->SetLoop(row.loop);
    sprite->SetAnimationSpeed(LevelRows::kAnimationSpeed);
    sprite->SetFlipHorizontal(row.flipH);
    sprite->SetFlipVertical(LevelRows::kFlipVertical);
    sprite->SetLifeTime(LevelRows::kLifeTime);
    sprite->SetVisible(row.visible);
    sprite->SetRotationAngle(LevelRows::kRotationAngle);
    sprite->SetScale(row.scale.x, row.scale.y);
    sprite->SetCenter(ToPoint(LevelRows::kCenter));
    sprite->SetZOrder(row.z);
    // Only layer 0 marks objects as HUD; the same rows placed on any other layer stay world
    // objects.
    if (layerIndex == 0) sprite->SetHUDObject(true);
    layer.AddGameObject(sprite, false);
}

void MyLevelFactory::BuildText(Brackwell::Layer& layer, int layerIndex, const LevelRows::TextRow& row) {
    const TextClass* const textClass = FindClass(kTextClasses, row.className);
    // Without a matching class nothing is made or recorded.
    if (textClass == nullptr) return;
    // The font is named without extension: <folder>\F\F.
    const Core::String font = ProgramPath(LevelRows::kFontFolder) + row.font + "\\" + row.font;
    Brackwell::Text* const text = textClass->make(row.text, font);
    // Unlike sprites, texts get no collision object, whatever the network side.
    placedObjects.push_back(text);
    text->SetName(row.name);
    text->SetPosition(ToPoint(row.position));
    text->SetLifeTime(LevelRows::kLifeTime);
    text->SetVisible(row.visible);
    text->SetRotationAngle(LevelRows::kRotationAngle);
    text->SetScale(row.scale.x, row.scale.y);
    text->SetCenter(ToPoint(LevelRows::kCenter));
    text->SetOpacity(row.opacity);
    text->SetZOrder(row.z);
    if (layerIndex == 0) text->SetHUDObject(true);
    layer.AddGameObject(text, false);
}

void MyLevelFactory::BuildTileMap(Brackwell::Layer& layer, const LevelRows::TileMapRow& row) {
    // Every file of the map resolves below this one folder. For the level_5 row, the rendering
    // grid becomes the program folder + "\Resources\TileMaps\level_5\grid1168\" +
    // "rendering_grid.txt".
    const Core::String folder = ProgramPath(row.folder);
    const Core::Pointer<Brackwell::TileBank> bank = CORE_NEW Brackwell::TileBank(folder + row.tileBank);
    // The map's size in tiles comes from constants, not from the row, so every tile map row gets
    // the same column and row counts.
    Brackwell::TileMap* const map = CORE_NEW Brackwell::TileMap(LevelRows::kTileMapColumns, LevelRows::kTileMapRows,
                                                                 bank, folder + row.renderingGrid);
    placedObjects.push_back(map);
    map->SetPosition(ToPoint(row.position));
    map->SetName(row.name);
    map->SetLifeTime(LevelRows::kLifeTime);
    map->SetVisible(row.visible);
    map->SetRotationAngle(LevelRows::kRotationAngle);
    // Scale and opacity are fixed here; a tile map row carries neither.
    map->SetScale(1.0f, 1.0f);
    map->SetCenter(ToPoint(LevelRows::kCenter));
    map->SetOpacity(1.0f);
    map->SetZOrder(row.z);

    // The collision map is made on every side of a network game: walls are the same everywhere.
    Collision2D::TileMap* const collision = CORE_NEW Collision2D::TileMap;
    // The collision grid is read from the same folder as the rendering grid.
    collision->ReadInformation(folder + row.collisionGrid);
    collision->SetBoundingRectangle(LevelRows::kTileMapBounds[0], LevelRows::kTileMapBounds[1],
                                    LevelRows::kTileMapBounds[2], LevelRows::kTileMapBounds[3]);
    // Placed at the row's position, the same point given to the drawn map.
    collision->SetPosition(ToPoint(row.position));
    collision->SetZCollision(static_cast<std::uint8_t>(LevelRows::kZCollision));
    map->AddCollision(collision, layer.GetCollisionId());
    layer.AddGameObject(map, false);
}

void MyLevelFactory::BuildParticleSystem(Brackwell::Layer& layer, const LevelRows::ParticleSystemRow& row) {
    const ParticleClass* const particleClass = FindClass(kParticleClasses, row.className);
    const LevelRows::ParticleSettings* const settings = LevelRows::GetParticleSettings(row.className);
    // Both the constructor and the settings are looked up by the same class name, and a row
    // lacking either is skipped.
    if (particleClass == nullptr || settings == nullptr) return;

    // A point emitter whose position and angle range come only from the class settings, so every
    // row of one class emits alike.
    const Core::Pointer<Brackwell::PointEmitter> emitter = CORE_NEW Brackwell::PointEmitter(
        ToPoint(settings->emitterPosition), settings->emitterAngleMin, settings->emitterAngleMax);
    // All particle classes share one texture. The row supplies only the particle count, such as 8
    // for bullets and 64 for bombs, cast to an unsigned count; bounding size and gravity come from
    // the settings.
    Brackwell::ParticleSystem* const system =
        particleClass->make(ProgramPath(LevelRows::kParticleTexture), static_cast<std::uint32_t>(row.particleCount),
                            settings->boundingSize, Math::Vector2D(settings->gravity.x, settings->gravity.y));
    placedObjects.push_back(system);
    system->SetEmitter(emitter.Get());

    system->SetName(row.name);
    system->SetLifeTime(LevelRows::kLifeTime);
    system->SetZOrder(row.z);
    // Unlike the other recipes, position is given as separate x and y values rather than through
    // ToPoint.
    system->SetPositionXY(row.position.x, row.position.y);
    system->SetRotationAngle(LevelRows::kRotationAngle);
    system->SetScale(1.0f, 1.0f);
    system->SetCenter(ToPoint(LevelRows::kCenter));
    system->SetVisible(row.visible);

    // From here to the end every behaviour value comes from the per-class settings; none is taken
    // from the row.
    system->SetRecycleParticles(settings->recycleParticles);
    system->SetEmissionRate(settings->emissionRateMin, settings->emissionRateMax);
    system->SetSrcBlendFactor(settings->srcBlendFactor);
    system->SetDstBlendFactor(settings->dstBlendFactor);
    system->SetParticleStartingColor(ToColor(settings->startColorMin), ToColor(settings->startColorMax));
    system->SetParticleEndingColor(ToColor(settings->endColorMin), ToColor(settings->endColorMax));
    system->SetParticleLifeTime(settings->lifeTimeMin, settings->lifeTimeMax);
    system->SetParticleSpeed(settings->speedMin, settings->speedMax);
    system->SetParticleDirection(settings->directionMode);
    system->SetParticleStartingScale(ToVector(settings->startScaleMin), ToVector(settings->startScaleMax));
    system->SetParticleEndingScale(ToVector(settings->endScaleMin), ToVector(settings->endScaleMax));
    system->SetUseLocalCoordinates(settings->useLocalCoordinates);
    // WarmUp is called after every setting above and before the system joins the layer.
    system->WarmUp(settings->warmUp);
    layer.AddGameObject(system, false);
}
