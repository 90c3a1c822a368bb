#pragma once
// The content of Tambervale's ten levels as constant tables: one row per placed object, in the
// order in which the level factory builds them and adds them to their layer, one file per level
// and layer (Tambervale_MyLevelFactory_<level>_<layer>.cpp). The factory runs one recipe per
// kind of row; the resource generator compiles the same tables to write the files the levels
// read, so the tables use nothing but plain values and depend on no engine library.
//
// Positions are in layer units with y up; on a HUD layer (layer 0) they are pixel offsets from
// the middle of the viewport. Paths are engine-style, relative to the program's directory.

#include <cstddef>
#include <cstdint>

namespace LevelRows {

// A constant view of rows: a table, or a part of one.
template <typename Row>
struct RowSpan {
    const Row* data = nullptr;
    std::size_t size = 0;

    constexpr const Row* begin() const { return data; }
    constexpr const Row* end() const { return data + size; }
    constexpr const Row& operator[](std::size_t index) const { return data[index]; }
    constexpr bool empty() const { return size == 0; }
};

template <typename Row, std::size_t N>
constexpr RowSpan<Row> SpanOf(const Row (&rows)[N]) {
    return RowSpan<Row>{rows, N};
}

struct Point {
    float x;
    float y;
};

struct Scale {
    float x;
    float y;
};

// r, g, b, a from 0 to 1.
struct Color {
    float r;
    float g;
    float b;
    float a;
};

// ---------------------------------------------------------------------------------------------
// Animation sets: the animations an animated object is built with, in animation-index order.

// One animation: a sheet cut into columns x rows equal cells; frame i shows the cell in column
// i mod columns and row i div columns, so a sheet with more cells than delays never shows the
// cells past the last delay.
struct Animation {
    static constexpr int kMaxFrames = 6;

    const char* name;   // the animation's name, which the game switches animations by
    const char* image;  // file name below kAnimationFolder
    int columns;
    int rows;
    int frameCount;
    float delays[kMaxFrames];  // seconds, one per frame

    constexpr RowSpan<float> Delays() const { return RowSpan<float>{delays, static_cast<std::size_t>(frameCount)}; }
};

// Every set of the game. A set belongs to one collision actor: entry `actor` of the factory's
// collision actor table holds one collision animation per animation of the set.
enum class AnimationSetId : int {
    Gear, SettingBtn, CheckBox, Blank, Background, MorvaneRedLogo, CopyRight, BrackwellLogo, TeamLogo, Hollowfen,
    Controller, Start, Options, Credits, Quit, GameLogo, PauseMenu, HUD, HealthBar, Combo,
    OrbIndicator, PlayerBlue, PlayerRed, MenuBtn, ResumeBtn, LoseScreen, Bomb, Explosion, Orbs, EnemySpawner,
    XLabel, TimerBarBG, TimerBar, Bullet, Instruction, Trap, Switch, GateV8, FastEnemy, SlowEnemy,
    Enemy, X, AmmoSpawner, Treasure, Aim2, Aim1, Key3, KeyU, KeyA, TreasureFeedback,
    Sign, GateH4, GateV4, GateH8, Bridge8x4, BridgePillar,
};
using Set = AnimationSetId;

struct AnimationSet {
    static constexpr int kMaxAnimations = 3;

    AnimationSetId id;
    int actor;  // collision actor index
    int animationCount;
    Animation animations[kMaxAnimations];

    constexpr RowSpan<Animation> Animations() const {
        return RowSpan<Animation>{animations, static_cast<std::size_t>(animationCount)};
    }
};

constexpr int kAnimationSetCount = 56;

// The set of `id`; null for a value outside the catalogue.
const AnimationSet* GetAnimationSet(AnimationSetId id);
// The whole catalogue, in AnimationSetId order.
RowSpan<AnimationSet> GetAnimationSets();

// ---------------------------------------------------------------------------------------------
// Placed objects, one row type per recipe.

// How an animated object's collision object is tested: Box by its bounding rectangle only and
// not while idle; Shape by its geometry, also while idle.
enum CollisionKind : int { Box, Shape };

// An animated object: Brackwell::Sprite or a game class built from an animation list.
struct SpriteRow {
    const char* name;
    const char* className;  // "Brackwell::Sprite", "Blank", "Player", ...
    Point position;
    float z;
    Scale scale;
    float opacity;
    bool visible;
    AnimationSetId animations;
    bool play;
    bool loop;
    int frame;  // start frame of animation 0, set after Play
    bool flipH;
    int actor;  // collision actor index, also given to SetCollisionActorIndex
    CollisionKind collision;
};

// A text object: Brackwell::Text, FPS or SignText.
struct TextRow {
    const char* name;
    const char* className;
    const char* text;  // exactly as shown, spaces and line breaks included
    const char* font;  // folder F: the font is kFontFolder + F + "\" + F
    Point position;
    float z;
    Scale scale;
    float opacity;
    bool visible;
};

// The tile map of a play level, with its collision tile map.
struct TileMapRow {
    const char* name;
    const char* className;
    const char* folder;  // ends in a backslash
    const char* tileBank;
    const char* renderingGrid;
    const char* collisionGrid;
    Point position;
    float z;
    bool visible;
};

// A hidden particle system that the game clones; its settings are those of its class
// (GetParticleSettings).
struct ParticleSystemRow {
    const char* name;
    const char* className;  // "BulletParticle" or "BombParticle"
    int particleCount;
    Point position;
    float z;
    bool visible;
};

enum class ObjectKind : int { Sprite, Text, TileMap, ParticleSystem };

// One row of a layer's table: a row of one of the four kinds.
class PlacedObject {
public:
    constexpr PlacedObject(const SpriteRow& row) : kind_(ObjectKind::Sprite), sprite_(row) {}
    constexpr PlacedObject(const TextRow& row) : kind_(ObjectKind::Text), text_(row) {}
    constexpr PlacedObject(const TileMapRow& row) : kind_(ObjectKind::TileMap), tileMap_(row) {}
    constexpr PlacedObject(const ParticleSystemRow& row) : kind_(ObjectKind::ParticleSystem), particleSystem_(row) {}

    constexpr ObjectKind Kind() const { return kind_; }
    // The row of its kind; null when the object is of another kind.
    constexpr const SpriteRow* Sprite() const { return kind_ == ObjectKind::Sprite ? &sprite_ : nullptr; }
    constexpr const TextRow* Text() const { return kind_ == ObjectKind::Text ? &text_ : nullptr; }
    constexpr const TileMapRow* TileMap() const { return kind_ == ObjectKind::TileMap ? &tileMap_ : nullptr; }
    constexpr const ParticleSystemRow* ParticleSystem() const {
        return kind_ == ObjectKind::ParticleSystem ? &particleSystem_ : nullptr;
    }

    // The fields every kind has.
    constexpr const char* Name() const;
    constexpr const char* ClassName() const;

private:
    ObjectKind kind_;
    union {
        SpriteRow sprite_;
        TextRow text_;
        TileMapRow tileMap_;
        ParticleSystemRow particleSystem_;
    };
};

constexpr const char* PlacedObject::Name() const {
    switch (kind_) {
    case ObjectKind::Sprite: return sprite_.name;
    case ObjectKind::Text: return text_.name;
    case ObjectKind::TileMap: return tileMap_.name;
    case ObjectKind::ParticleSystem: return particleSystem_.name;
    }
    return nullptr;
}

constexpr const char* PlacedObject::ClassName() const {
    switch (kind_) {
    case ObjectKind::Sprite: return sprite_.className;
    case ObjectKind::Text: return text_.className;
    case ObjectKind::TileMap: return tileMap_.className;
    case ObjectKind::ParticleSystem: return particleSystem_.className;
    }
    return nullptr;
}

// The settings of the particle systems the game clones when a bullet or a bomb ends. Each
// pair is a lower and an upper limit from which every particle draws its own value.
struct ParticleSettings {
    const char* className;
    float boundingSize;     // side of the square around the system taken as its bounds
    Point gravity;          // acceleration of every particle
    Point emitterPosition;  // the point emitter that replaces the constructor's emitter
    float emitterAngleMin;  // degrees
    float emitterAngleMax;
    bool recycleParticles;
    float emissionRateMin;  // particles per second
    float emissionRateMax;
    int srcBlendFactor;  // renderer codes: 6 source alpha
    int dstBlendFactor;  // 7 one minus source alpha
    Color startColorMin;
    Color startColorMax;
    Color endColorMin;
    Color endColorMax;
    float lifeTimeMin;  // seconds
    float lifeTimeMax;
    float speedMin;
    float speedMax;
    int directionMode;  // 0: each particle turned along its motion
    Scale startScaleMin;
    Scale startScaleMax;
    Scale endScaleMin;
    Scale endScaleMax;
    bool useLocalCoordinates;
    float warmUp;  // seconds simulated ahead
};

// The settings of `className`; null for a class that is no particle system of the levels.
const ParticleSettings* GetParticleSettings(const char* className);

// ---------------------------------------------------------------------------------------------
// Levels: the frame of each level (its layers, camera and viewport) and its layers' objects.

// The layer's collision area and the cell size of its partition grid.
struct CollisionArea {
    Point origin;
    int width;
    int height;
    int cellSize;
};

struct LayerRow {
    const char* name;
    float z;
    CollisionArea collision;
    const char* staticCollisionFile;  // read after the layer's objects, even with none
};

struct CameraRow {
    const char* className;  // "Brackwell::Camera" or "MainCamera"
    const char* name;
    Point position;
    float fieldOfView;  // degrees
};

// Layers 1 and 2 get scale (1, 1) and rotation 0; layer 0, the HUD layer, neither.
constexpr int kMaxLayerCount = 3;

struct LevelRow {
    int index;
    const char* name;
    const char* className;
    bool clearBackBuffer;
    Color clearColor;  // used only where clearBackBuffer is set
    int layerCount;    // the camera stands on the last layer
    LayerRow layers[kMaxLayerCount];
    CameraRow camera;
    Color viewportClearColor;
};

// A level with the objects of each of its layers.
struct LevelLayout {
    const LevelRow* level = nullptr;  // null for an index outside the table
    RowSpan<PlacedObject> layers[kMaxLayerCount];
};

constexpr int kLevelCount = 10;

// Level `index` (0 to kLevelCount - 1) with its layers' objects; an empty layout otherwise.
LevelLayout GetLevelLayout(int index);
// The index of the level named `name`, compared exactly; -1 when no level bears it.
int FindLevelIndex(const char* name);

// ---------------------------------------------------------------------------------------------
// Constants every recipe shares and the tables do not repeat.

constexpr const char* kAnimationFolder = "\\Resources\\Animations\\";
constexpr const char* kFontFolder = "\\Resources\\Fonts\\";
constexpr const char* kParticleTexture = "\\Resources\\ParticleSystems\\Particle_Texture.png";

// Every placed object.
constexpr float kRotationAngle = 0.0f;
constexpr Point kCenter = {0.0f, 0.0f};
constexpr float kLifeTime = 0.0f;
// Animated objects.
constexpr float kAnimationSpeed = 1.0f;
constexpr int kStartAnimation = 0;
constexpr bool kFlipVertical = false;
constexpr float kCollisionThickness = 4.0f;
constexpr bool kCheckTileMapWithBoundingRectangle = true;
constexpr int kZCollision = 0;
// Tile maps: 100 x 100 tiles, the collision map's bounding rectangle (top, left, right, bottom).
constexpr int kTileMapColumns = 100;
constexpr int kTileMapRows = 100;
constexpr float kTileMapBounds[4] = {3200.0f, 0.0f, 3200.0f, 0.0f};
// Level frames: every viewport covers the window.
constexpr int kViewportX = 0;
constexpr int kViewportY = 0;
constexpr int kViewportWidth = 1280;
constexpr int kViewportHeight = 720;

} // namespace LevelRows
