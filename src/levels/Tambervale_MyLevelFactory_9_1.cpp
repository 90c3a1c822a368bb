// "level_5", layer 1: the tile map, the templates, eight enemy spawners, gates 0, 1 (two objects)
// and 3 (a bridge) with their three switches, the pillars, the sign, the goal, 17 ammunition
// spawners, chest, Grid, players, aims, hints, dialogs and the two particle templates. No
// gate bears the number 2, so the Grid's toggling at start stops before the bridge.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

constexpr PlacedObject kRows[] = {
    // TileMapRow: name, class, folder, tile bank, rendering grid, collision grid, position, z, visible
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    // ParticleSystemRow: name, class, particle count, position, z, visible
    /*  1 */ TileMapRow{"grid", "Brackwell::TileMap", "\\Resources\\TileMaps\\level_5\\grid1168\\", "tileBank_grid.png", "rendering_grid.txt", "collision_grid.txt", {0.0f, 0.0f}, -0.01f, true},
    /*  2 */ SpriteRow{"bullet", "Bullet", {667.0f, -151.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bullet, true, true, 0, false, 33, Shape},
    /*  3 */ SpriteRow{"bomb", "Bomb", {742.0f, -170.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bomb, true, true, 0, false, 26, Shape},
    /*  4 */ SpriteRow{"explosion", "Explosion", {779.0f, -128.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Explosion, true, true, 0, false, 27, Shape},
    /*  5 */ SpriteRow{"treasureLabel", "Brackwell::Sprite", {1.0f, -95.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::XLabel, true, true, 0, false, 30, Box},
    /*  6 */ SpriteRow{"timerBarBG", "Brackwell::Sprite", {117.0f, -226.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBarBG, true, true, 0, false, 31, Box},
    /*  7 */ SpriteRow{"timerBar", "Brackwell::Sprite", {117.0f, -226.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBar, true, true, 0, false, 32, Box},
    /*  8 */ SpriteRow{"enemySpawner", "EnemySpawner", {2519.0f, 2827.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /*  9 */ SpriteRow{"enemySpawner", "EnemySpawner", {2684.0f, 2728.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 10 */ SpriteRow{"enemySpawner", "EnemySpawner", {1511.0f, 780.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 11 */ SpriteRow{"enemySpawner", "EnemySpawner", {1664.0f, 2737.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 12 */ SpriteRow{"enemySpawner01", "EnemySpawner", {796.0f, 2276.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 13 */ SpriteRow{"ammo", "Ammo", {597.0f, -139.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Orbs, false, false, 0, false, 28, Shape},
    /* 14 */ SpriteRow{"gate1", "Gate", {1696.0f, 2272.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateH4, false, false, 0, false, 51, Box},
    /* 15 */ SpriteRow{"switch1", "Switch", {2375.0f, 2706.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 16 */ SpriteRow{"gate1", "Gate", {1984.0f, 2144.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateV4, false, false, 0, false, 52, Box},
    /* 17 */ SpriteRow{"gate0", "Gate", {1280.0f, 2656.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateV4, false, false, 0, false, 52, Box},
    /* 18 */ SpriteRow{"switch0", "Switch", {419.0f, 1663.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 19 */ SpriteRow{"enemySpawner01", "EnemySpawner", {592.0f, 1634.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 20 */ SpriteRow{"sign0", "Sign", {-42.0f, -49.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Sign, true, true, 0, false, 50, Box},
    /* 21 */ SpriteRow{"gate3", "Gate", {2016.0f, 1536.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bridge8x4, true, true, 0, false, 54, Box},
    /* 22 */ SpriteRow{"pillar", "Brackwell::Sprite", {2087.0f, 1633.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 23 */ SpriteRow{"pillar", "Brackwell::Sprite", {2087.0f, 1456.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 24 */ SpriteRow{"pillar", "Brackwell::Sprite", {1945.0f, 1456.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 25 */ SpriteRow{"pillar", "Brackwell::Sprite", {1945.0f, 1633.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::BridgePillar, true, true, 0, false, 55, Box},
    /* 26 */ SpriteRow{"switch3", "Switch", {2671.0f, 1288.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 27 */ SpriteRow{"enemySpawner", "EnemySpawner", {2699.0f, 1365.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 28 */ SpriteRow{"enemySpawner", "EnemySpawner", {2235.0f, 623.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 29 */ SpriteRow{"enemy", "FastEnemy", {745.0f, -238.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::FastEnemy, true, true, 0, false, 38, Shape},
    /* 30 */ SpriteRow{"enemy", "SlowEnemy", {869.0f, -159.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::SlowEnemy, true, true, 0, false, 39, Shape},
    /* 31 */ SpriteRow{"enemy", "FastEnemy", {707.0f, -110.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::Enemy, true, true, 0, false, 40, Shape},
    /* 32 */ SpriteRow{"goal", "Goal", {515.0f, 1827.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true, Set::X, true, true, 0, false, 41, Shape},
    /* 33 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2447.0f, 789.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 34 */ SpriteRow{"treasure", "Treasure", {2528.0f, 2639.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Treasure, false, false, 0, false, 43, Shape},
    /* 35 */ SpriteRow{"grid", "Grid", {0.0f, 0.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::X, false, false, 0, false, 41, Shape},
    /* 36 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1532.0f, 2656.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 37 */ SpriteRow{"playerOne", "Player", {1365.0f, 647.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerBlue, false, false, 0, false, 21, Shape},
    /* 38 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1332.0f, 731.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 39 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1824.0f, 610.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 40 */ SpriteRow{"aim1", "Brackwell::Sprite", {299.0f, -139.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim1, true, true, 0, false, 45, Box},
    /* 41 */ SpriteRow{"aim2", "Brackwell::Sprite", {280.0f, -256.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim2, true, true, 0, false, 44, Box},
    /* 42 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1854.0f, 958.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 43 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {560.0f, 2041.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 44 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {765.0f, 2142.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 45 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {753.0f, 2406.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 46 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {595.0f, 1863.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 47 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1171.0f, 2524.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 48 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2275.0f, 2174.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 49 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1773.0f, 2744.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 50 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2719.0f, 2877.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 51 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2812.0f, 1690.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 52 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1999.0f, 1223.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 53 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2530.0f, 2317.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 54 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2569.0f, 1026.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 55 */ SpriteRow{"playerTwo", "Player", {1474.0f, 510.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerRed, false, false, 0, false, 22, Shape},
    /* 56 */ SpriteRow{"player1Dialog", "Brackwell::Sprite", {97.0f, -89.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 57 */ SpriteRow{"key3", "Brackwell::Sprite", {174.0f, -180.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::Key3, true, true, 0, false, 46, Box},
    /* 58 */ SpriteRow{"keyU", "Brackwell::Sprite", {235.0f, -169.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyU, true, true, 0, false, 47, Box},
    /* 59 */ SpriteRow{"buttonA1", "Brackwell::Sprite", {183.0f, -240.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 60 */ SpriteRow{"buttonA2", "Brackwell::Sprite", {318.0f, -181.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 61 */ SpriteRow{"player2Dialog", "Brackwell::Sprite", {194.0f, -76.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 62 */ ParticleSystemRow{"bulletParticle", "BulletParticle", 8, {0.0f, 3190.0f}, 0.0f, false},
    /* 63 */ ParticleSystemRow{"bombParticle", "BombParticle", 64, {0.0f, 3190.0f}, 0.0f, false},
};

} // namespace

// The span covers all 63 rows of kRows, which has static storage, so it stays valid after the call
// and every call returns the same rows. The actor column goes both to GetCollisionActor and to
// SetCollisionActorIndex; all 17 ammo spawners, for example, share actor 42. A Shape row such as
// enemy row 29 gets the shape collision type and idle updates, and a Box row such as gate row 14
// gets neither. The bullet, bomb, explosion, enemy and ammo templates are invisible and sit at
// negative y, while the map starts at (0, 0).
RowSpan<PlacedObject> LayerObjects_9_1() { return SpanOf(kRows); }

} // namespace LevelRows
