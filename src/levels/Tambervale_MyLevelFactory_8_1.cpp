// "level_4", layer 1: the tile map, the templates, the sign, four gates (two of them bridges,
// drawn with "Bridge_8x4" and built shown) with their switches and the eight pillars around
// the bridges, the goal, spawners, chest, Grid, players, aims, hints and dialogs, and the two
// particle templates at (0, 3190).

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

// The layer's rows, private to this file. The sprite rows run in rising z, and the particle rows
// at (0, 3190) come last at z 0.0. gate0 and gate3 use Bridge8x4 with actor 54. Each has four
// pillars (Set::BridgePillar, actor 55) at the same offsets from its gate. For gate0 at (2112,
// 1632), 71 left and 69 right give x 2041 and 2181, and 81 up and 96 down give y 1551 and 1728.
// gate3 at (2784, 1184) gives 2713, 2853, 1103 and 1280 the same way. Moving a bridge therefore
// means shifting its four pillars by the same amount.
constexpr PlacedObject kRows[] = {
    // TileMapRow: name, class, folder, tile bank, rendering grid, collision grid, position, z, visible
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    // ParticleSystemRow: name, class, particle count, position, z, visible
    /*  1 */ TileMapRow{"grid", "Brackwell::TileMap", "\\Resources\\TileMaps\\level_4\\grid1167\\", "tileBank_grid.png", "rendering_grid.txt", "collision_grid.txt", {0.0f, 0.0f}, 0.0f, true},
    /*  2 */ SpriteRow{"ammo", "Ammo", {597.0f, -139.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Orbs, false, false, 0, false, 28, Shape},
    /*  3 */ SpriteRow{"bullet", "Bullet", {667.0f, -151.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bullet, true, true, 0, false, 33, Shape},
    /*  4 */ SpriteRow{"bomb", "Bomb", {742.0f, -170.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bomb, true, true, 0, false, 26, Shape},
    /*  5 */ SpriteRow{"explosion", "Explosion", {779.0f, -128.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Explosion, true, true, 0, false, 27, Shape},
    /*  6 */ SpriteRow{"sign0", "Sign", {-31.0f, -38.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Sign, true, true, 0, false, 50, Box},
    /*  7 */ SpriteRow{"treasureLabel", "Brackwell::Sprite", {1.0f, -95.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::XLabel, true, true, 0, false, 30, Box},
    /*  8 */ SpriteRow{"timerBarBG", "Brackwell::Sprite", {117.0f, -226.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBarBG, true, true, 0, false, 31, Box},
    /*  9 */ SpriteRow{"timerBar", "Brackwell::Sprite", {117.0f, -226.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBar, true, true, 0, false, 32, Box},
    /* 10 */ SpriteRow{"gate0", "Gate", {2112.0f, 1632.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Bridge8x4, true, true, 0, false, 54, Box},
    /* 11 */ SpriteRow{"switch0", "Switch", {1622.0f, 1006.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 12 */ SpriteRow{"pillar", "Brackwell::Sprite", {2181.0f, 1728.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 13 */ SpriteRow{"pillar", "Brackwell::Sprite", {2183.0f, 1551.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 14 */ SpriteRow{"pillar", "Brackwell::Sprite", {2041.0f, 1728.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 15 */ SpriteRow{"pillar", "Brackwell::Sprite", {2041.0f, 1551.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 16 */ SpriteRow{"switch2", "Switch", {977.0f, 2156.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 17 */ SpriteRow{"gate2", "Gate", {2400.0f, 1792.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateV4, true, true, 0, false, 52, Box},
    /* 18 */ SpriteRow{"gate1", "Gate", {1600.0f, 896.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateH8, true, true, 0, false, 53, Box},
    /* 19 */ SpriteRow{"switch1", "Switch", {1073.0f, 999.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 20 */ SpriteRow{"pillar", "Brackwell::Sprite", {2713.0f, 1280.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 21 */ SpriteRow{"gate3", "Gate", {2784.0f, 1184.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Bridge8x4, true, true, 0, false, 54, Box},
    /* 22 */ SpriteRow{"pillar", "Brackwell::Sprite", {2853.0f, 1280.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 23 */ SpriteRow{"pillar", "Brackwell::Sprite", {2713.0f, 1103.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 24 */ SpriteRow{"pillar", "Brackwell::Sprite", {2855.0f, 1103.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 25 */ SpriteRow{"switch3", "Switch", {2610.0f, 784.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 26 */ SpriteRow{"enemy", "FastEnemy", {745.0f, -238.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::FastEnemy, true, true, 0, false, 38, Shape},
    /* 27 */ SpriteRow{"enemy", "SlowEnemy", {869.0f, -159.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::SlowEnemy, true, true, 0, false, 39, Shape},
    /* 28 */ SpriteRow{"enemy", "FastEnemy", {707.0f, -110.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::Enemy, true, true, 0, false, 40, Shape},
    /* 29 */ SpriteRow{"goal", "Goal", {853.0f, 1079.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true, Set::X, true, true, 0, false, 41, Shape},
    /* 30 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {950.0f, 1205.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 31 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2444.0f, 2156.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 32 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2988.0f, 166.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 33 */ SpriteRow{"enemySpawner", "EnemySpawner", {1531.0f, 1092.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 34 */ SpriteRow{"treasure", "Treasure", {2648.0f, 1767.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Treasure, false, false, 0, false, 43, Shape},
    /* 35 */ SpriteRow{"grid", "Grid", {0.0f, 0.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::X, false, false, 0, false, 41, Shape},
    /* 36 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {2496.0f, 777.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 37 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1162.0f, 2138.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 38 */ SpriteRow{"aim2", "Brackwell::Sprite", {280.0f, -256.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim2, true, true, 0, false, 44, Box},
    /* 39 */ SpriteRow{"aim1", "Brackwell::Sprite", {299.0f, -139.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim1, true, true, 0, false, 45, Box},
    /* 40 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {629.0f, 158.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 41 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1243.0f, 459.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 42 */ SpriteRow{"enemySpawner", "EnemySpawner", {2761.0f, 1900.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 43 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1734.0f, 637.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 44 */ SpriteRow{"playerOne", "Player", {2686.0f, 802.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerBlue, false, false, 0, false, 21, Shape},
    /* 45 */ SpriteRow{"enemySpawner", "EnemySpawner", {1502.0f, 632.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 46 */ SpriteRow{"enemySpawner", "EnemySpawner", {2243.0f, 767.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 47 */ SpriteRow{"enemySpawner", "EnemySpawner", {2808.0f, 1670.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 48 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {2128.0f, 628.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 49 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {484.0f, 964.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 50 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1753.0f, 2642.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 51 */ SpriteRow{"enemySpawner", "EnemySpawner", {1503.0f, 1424.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 52 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {812.0f, 2127.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 53 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1196.0f, 2333.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 54 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1203.0f, 1807.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 55 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1340.0f, 2527.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 56 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2293.0f, 2294.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 57 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1976.0f, 2530.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 58 */ SpriteRow{"ammoSpawnerB", "AmmoSpawner", {2483.0f, 1050.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 59 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2244.0f, 1928.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 60 */ SpriteRow{"playerTwo", "Player", {3035.0f, 1273.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerRed, false, false, 0, false, 22, Shape},
    /* 61 */ SpriteRow{"player2Dialog", "Brackwell::Sprite", {194.0f, -76.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 62 */ SpriteRow{"player1Dialog", "Brackwell::Sprite", {97.0f, -89.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 63 */ SpriteRow{"key3", "Brackwell::Sprite", {174.0f, -180.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::Key3, true, true, 0, false, 46, Box},
    /* 64 */ SpriteRow{"keyU", "Brackwell::Sprite", {235.0f, -169.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyU, true, true, 0, false, 47, Box},
    /* 65 */ SpriteRow{"buttonA1", "Brackwell::Sprite", {183.0f, -240.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 66 */ SpriteRow{"buttonA2", "Brackwell::Sprite", {318.0f, -181.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 67 */ ParticleSystemRow{"bulletParticle", "BulletParticle", 8, {0.0f, 3190.0f}, 0.0f, false},
    /* 68 */ ParticleSystemRow{"bombParticle", "BombParticle", 64, {0.0f, 3190.0f}, 0.0f, false},
};

} // namespace

// Returns a RowSpan over kRows through SpanOf. The array's static storage keeps the rows valid
// after the call. Here every gate is built playing and looping. The two bridges are shown, while
// gate1 (GateH8, actor 53) and gate2 (GateV4, actor 52) are hidden. Each switchN shares its number
// with gateN. Names repeat: eight enemy spawners go by "enemySpawner" or "enemySpawner01".
// Seventeen ammo spawners include two named "ammoSpawnerR" and one "ammoSpawnerB". The players
// start apart, at (2686, 802) and (3035, 1273). The first enemy spawner reuses (1531, 1092), the
// spot level_1 uses.
RowSpan<PlacedObject> LayerObjects_8_1() { return SpanOf(kRows); }

} // namespace LevelRows
