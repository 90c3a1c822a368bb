// "level_3", layer 1: the tile map, the templates, four switch and gate pairs, the sign, three
// trap-switch groups with their trap spawners, the goal with its companions, the players,
// the spawners, chest and Grid, aims, hints, dialogs and the two particle templates.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

// The layer's rows, private to this file. The tile map alone has z -0.01, so it lies below every
// row at z 0.0. The sprite rows then run in rising z. switch0 to switch3 pair with gate0 to gate3
// by their number. The gates use GateH4 (actor 51), GateV4 (52) or GateH8 (53), and all are hidden
// and not playing. The trap groups are linked only by their name suffix. Group 4 has one
// TrapSwitch and two TrapSpawners. Groups 2 and 3 each have two switches and four spawners.
constexpr PlacedObject kRows[] = {
    // TileMapRow: name, class, folder, tile bank, rendering grid, collision grid, position, z, visible
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    // ParticleSystemRow: name, class, particle count, position, z, visible
    /*  1 */ TileMapRow{"grid", "Brackwell::TileMap", "\\Resources\\TileMaps\\level_3\\grid623\\", "tileBank_grid.png", "rendering_grid.txt", "collision_grid.txt", {0.0f, 0.0f}, -0.01f, true},
    /*  2 */ SpriteRow{"bullet", "Bullet", {667.0f, -151.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bullet, true, true, 0, false, 33, Shape},
    /*  3 */ SpriteRow{"bomb", "Bomb", {742.0f, -170.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bomb, true, true, 0, false, 26, Shape},
    /*  4 */ SpriteRow{"explosion", "Explosion", {779.0f, -128.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Explosion, true, true, 0, false, 27, Shape},
    /*  5 */ SpriteRow{"switch0", "Switch", {1324.0f, 283.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /*  6 */ SpriteRow{"gate0", "Gate", {864.0f, 771.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateH4, false, false, 0, false, 51, Box},
    /*  7 */ SpriteRow{"sign0", "Sign", {2913.0f, 2617.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Sign, true, true, 0, false, 50, Box},
    /*  8 */ SpriteRow{"ammo", "Ammo", {597.0f, -139.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Orbs, false, false, 0, false, 28, Shape},
    /*  9 */ SpriteRow{"switch1", "Switch", {880.0f, 310.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 10 */ SpriteRow{"gate1", "Gate", {1632.0f, 288.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateV4, false, false, 0, false, 52, Box},
    /* 11 */ SpriteRow{"switch2", "Switch", {612.0f, 2231.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 12 */ SpriteRow{"gate2", "Gate", {1570.0f, 2401.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateH8, false, false, 0, false, 53, Box},
    /* 13 */ SpriteRow{"switch3", "Switch", {2021.0f, 1909.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 14 */ SpriteRow{"gate3", "Gate", {1600.0f, 2464.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateH8, false, false, 0, false, 53, Box},
    /* 15 */ SpriteRow{"trapSwitch4", "TrapSwitch", {2659.0f, 590.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 16 */ SpriteRow{"trapSpawner4", "TrapSpawner", {2490.0f, 331.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 17 */ SpriteRow{"trapSpawner4", "TrapSpawner", {2934.0f, 448.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 18 */ SpriteRow{"trapSpawner2", "TrapSpawner", {652.0f, 2530.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 19 */ SpriteRow{"trapSpawner2", "TrapSpawner", {514.0f, 2368.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 20 */ SpriteRow{"trapSwitch2", "TrapSwitch", {853.0f, 2455.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 21 */ SpriteRow{"trapSwitch2", "TrapSwitch", {731.0f, 2334.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 22 */ SpriteRow{"trapSpawner2", "TrapSpawner", {593.0f, 2452.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 23 */ SpriteRow{"trapSpawner2", "TrapSpawner", {712.0f, 2607.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 24 */ SpriteRow{"trapSpawner3", "TrapSpawner", {2248.0f, 1760.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 25 */ SpriteRow{"trapSpawner3", "TrapSpawner", {2184.0f, 1675.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 26 */ SpriteRow{"trapSwitch3", "TrapSwitch", {1943.0f, 1818.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 27 */ SpriteRow{"treasureLabel", "Brackwell::Sprite", {13.0f, -307.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::XLabel, true, true, 0, false, 30, Box},
    /* 28 */ SpriteRow{"timerBarBG", "Brackwell::Sprite", {42.0f, -141.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBarBG, true, true, 0, false, 31, Box},
    /* 29 */ SpriteRow{"timerBar", "Brackwell::Sprite", {42.0f, -141.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBar, true, true, 0, false, 32, Box},
    /* 30 */ SpriteRow{"trapSpawner3", "TrapSpawner", {2065.0f, 1481.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 31 */ SpriteRow{"trapSpawner3", "TrapSpawner", {2128.0f, 1597.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 32 */ SpriteRow{"trapSwitch3", "TrapSwitch", {1840.0f, 1695.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 33 */ SpriteRow{"enemy", "FastEnemy", {707.0f, -110.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::Enemy, true, true, 0, false, 40, Shape},
    /* 34 */ SpriteRow{"goal", "Goal", {3132.0f, 2576.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true, Set::X, true, true, 0, false, 41, Shape},
    /* 35 */ SpriteRow{"enemy", "FastEnemy", {745.0f, -238.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::FastEnemy, true, true, 0, false, 38, Shape},
    /* 36 */ SpriteRow{"enemy", "SlowEnemy", {869.0f, -159.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::SlowEnemy, true, true, 0, false, 39, Shape},
    /* 37 */ SpriteRow{"playerOne", "Player", {3050.0f, 2546.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerBlue, false, false, 0, false, 21, Shape},
    /* 38 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {884.0f, 1152.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 39 */ SpriteRow{"enemySpawner", "EnemySpawner", {1249.0f, 2238.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 40 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2775.0f, 2571.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 41 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2190.0f, 553.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 42 */ SpriteRow{"enemySpawner", "EnemySpawner", {1668.0f, 2110.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 43 */ SpriteRow{"enemySpawner", "EnemySpawner", {1461.0f, 269.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 44 */ SpriteRow{"enemySpawner", "EnemySpawner", {718.0f, 300.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 45 */ SpriteRow{"enemySpawner", "EnemySpawner", {2279.0f, 652.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 46 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1239.0f, 1723.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 47 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {770.0f, 2045.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 48 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1103.0f, 2387.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 49 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {701.0f, 2667.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 50 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1837.0f, 2058.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 51 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1891.0f, 2604.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 52 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2226.0f, 1926.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 53 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2293.0f, 921.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 54 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2860.0f, 1728.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 55 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2819.0f, 1249.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 56 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2910.0f, 820.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 57 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2820.0f, 334.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 58 */ SpriteRow{"treasure", "Treasure", {1562.0f, 2265.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Treasure, false, false, 0, false, 43, Shape},
    /* 59 */ SpriteRow{"grid", "Grid", {0.0f, 0.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::X, false, false, 0, false, 41, Shape},
    /* 60 */ SpriteRow{"enemySpawner", "EnemySpawner", {1744.0f, 2607.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 61 */ SpriteRow{"aim1", "Brackwell::Sprite", {206.0f, -40.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim1, true, true, 0, false, 45, Box},
    /* 62 */ SpriteRow{"aim2", "Brackwell::Sprite", {187.0f, -157.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim2, true, true, 0, false, 44, Box},
    /* 63 */ SpriteRow{"playerTwo", "Player", {3064.0f, 2620.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerRed, false, false, 0, false, 22, Shape},
    /* 64 */ SpriteRow{"player2Dialog", "Brackwell::Sprite", {222.0f, -260.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 65 */ SpriteRow{"key3", "Brackwell::Sprite", {189.0f, -384.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::Key3, true, true, 0, false, 46, Box},
    /* 66 */ SpriteRow{"keyU", "Brackwell::Sprite", {313.0f, -440.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyU, true, true, 0, false, 47, Box},
    /* 67 */ SpriteRow{"buttonA1", "Brackwell::Sprite", {62.0f, -457.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 68 */ SpriteRow{"buttonA2", "Brackwell::Sprite", {152.0f, -479.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 69 */ SpriteRow{"player1Dialog", "Brackwell::Sprite", {106.0f, -253.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 70 */ ParticleSystemRow{"bulletParticle", "BulletParticle", 8, {0.0f, 0.0f}, 0.0f, false},
    /* 71 */ ParticleSystemRow{"bombParticle", "BombParticle", 64, {0.0f, 0.0f}, 0.0f, false},
};

} // namespace

// Returns a RowSpan over kRows through SpanOf. The static array keeps the rows alive for the whole
// run. A TrapSwitch row differs from a Switch row only in its class: both use Set::Switch, actor
// 36 and Box, and both are shown and not playing. Every TrapSpawner is shown and playing, with
// actor 35. The level starts at the bottom-right: the players at (3050, 2546) and (3064, 2620)
// stand by the goal at (3132, 2576) and sign0 at (2913, 2617). playerTwo is row 63, apart from
// playerOne at row 37. Six enemy spawners and fifteen ammo spawners are spread across the map.
RowSpan<PlacedObject> LayerObjects_7_1() { return SpanOf(kRows); }

} // namespace LevelRows
