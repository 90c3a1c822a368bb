// "level_1", layer 1: the tile map, the templates, seven enemy and 23 ammunition spawners, the
// sign, goal and chest, the Grid, the players with their aims, the input hints and dialogs, and
// the two particle templates at (0, 3190).

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

// The layer's rows, built at compile time and kept private to this file by the unnamed namespace.
// The sprite rows run in rising z (0.0, then 0.1, 0.2, 0.3). Only the tile map and the two
// particle rows, all at z 0.0, fall outside that order. Rows 2–5 and 18–20 are hidden templates
// parked above the map at negative y. The aims, key hints, dialogs, label and timer bars also sit
// at negative y. Names repeat: five rows are "enemySpawner", two "enemySpawner01" and twenty-one
// plain "ammoSpawner", so a name alone does not pick out one object.
constexpr PlacedObject kRows[] = {
    // TileMapRow: name, class, folder, tile bank, rendering grid, collision grid, position, z, visible
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    // ParticleSystemRow: name, class, particle count, position, z, visible
    /*  1 */ TileMapRow{"grid", "Brackwell::TileMap", "\\Resources\\TileMaps\\level_1\\grid148\\", "tileBank_grid.png", "rendering_grid.txt", "collision_grid.txt", {0.0f, 0.0f}, 0.0f, true},
    /*  2 */ SpriteRow{"ammo", "Ammo", {597.0f, -139.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Orbs, false, false, 0, false, 28, Shape},
    /*  3 */ SpriteRow{"bullet", "Bullet", {667.0f, -151.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bullet, true, true, 0, false, 33, Shape},
    /*  4 */ SpriteRow{"bomb", "Bomb", {742.0f, -170.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bomb, true, true, 0, false, 26, Shape},
    /*  5 */ SpriteRow{"explosion", "Explosion", {779.0f, -128.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Explosion, true, true, 0, false, 27, Shape},
    /*  6 */ SpriteRow{"enemySpawner", "EnemySpawner", {1531.0f, 1092.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /*  7 */ SpriteRow{"enemySpawner01", "EnemySpawner", {674.0f, 2247.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /*  8 */ SpriteRow{"enemySpawner", "EnemySpawner", {2466.0f, 1861.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /*  9 */ SpriteRow{"sign0", "Sign", {-249.0f, 1780.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Sign, true, true, 0, false, 50, Box},
    /* 10 */ SpriteRow{"enemySpawner", "EnemySpawner", {1490.0f, 681.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 11 */ SpriteRow{"enemySpawner", "EnemySpawner", {1917.0f, 948.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 12 */ SpriteRow{"treasureLabel", "Brackwell::Sprite", {1.0f, -95.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::XLabel, true, true, 0, false, 30, Box},
    /* 13 */ SpriteRow{"timerBarBG", "Brackwell::Sprite", {117.0f, -226.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBarBG, true, true, 0, false, 31, Box},
    /* 14 */ SpriteRow{"timerBar", "Brackwell::Sprite", {117.0f, -226.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBar, true, true, 0, false, 32, Box},
    /* 15 */ SpriteRow{"enemySpawner", "EnemySpawner", {1910.0f, 1594.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 16 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1829.0f, 2670.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 17 */ SpriteRow{"goal", "Goal", {658.0f, 1166.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true, Set::X, true, true, 0, false, 41, Shape},
    /* 18 */ SpriteRow{"enemy", "FastEnemy", {707.0f, -110.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::Enemy, true, true, 0, false, 40, Shape},
    /* 19 */ SpriteRow{"enemy", "FastEnemy", {745.0f, -238.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::FastEnemy, true, true, 0, false, 38, Shape},
    /* 20 */ SpriteRow{"enemy", "SlowEnemy", {869.0f, -159.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::SlowEnemy, true, true, 0, false, 39, Shape},
    /* 21 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {840.0f, 1675.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 22 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {700.0f, 1676.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 23 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1327.0f, 1612.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 24 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {768.0f, 1677.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 25 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1328.0f, 1519.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 26 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1171.0f, 2524.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 27 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2270.0f, 2224.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 28 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1183.0f, 2625.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 29 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2317.0f, 1153.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 30 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2639.0f, 1881.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 31 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1081.0f, 1130.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 32 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2308.0f, 1641.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 33 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1862.0f, 1772.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 34 */ SpriteRow{"aim1", "Brackwell::Sprite", {299.0f, -139.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim1, true, true, 0, false, 45, Box},
    /* 35 */ SpriteRow{"aim2", "Brackwell::Sprite", {280.0f, -256.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim2, true, true, 0, false, 44, Box},
    /* 36 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1401.0f, 985.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 37 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1268.0f, 572.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 38 */ SpriteRow{"grid", "Grid", {0.0f, 0.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::X, false, false, 0, false, 41, Shape},
    /* 39 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {140.0f, 619.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 40 */ SpriteRow{"playerOne", "Player", {897.0f, 1506.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerBlue, false, false, 0, false, 21, Shape},
    /* 41 */ SpriteRow{"playerTwo", "Player", {1053.0f, 1441.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerRed, false, false, 0, false, 22, Shape},
    /* 42 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1729.0f, 1038.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 43 */ SpriteRow{"treasure", "Treasure", {2654.0f, 1789.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Treasure, false, false, 0, false, 43, Shape},
    /* 44 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2065.0f, 1994.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 45 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2669.0f, 1621.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 46 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {2495.0f, 1359.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 47 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {1992.0f, 601.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 48 */ SpriteRow{"ammoSpawnerG", "AmmoSpawner", {2131.0f, 704.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 49 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {811.0f, 1070.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 50 */ SpriteRow{"buttonA2", "Brackwell::Sprite", {318.0f, -181.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 51 */ SpriteRow{"player2Dialog", "Brackwell::Sprite", {194.0f, -76.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 52 */ SpriteRow{"player1Dialog", "Brackwell::Sprite", {97.0f, -89.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 53 */ SpriteRow{"key3", "Brackwell::Sprite", {174.0f, -180.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::Key3, true, true, 0, false, 46, Box},
    /* 54 */ SpriteRow{"keyU", "Brackwell::Sprite", {235.0f, -169.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyU, true, true, 0, false, 47, Box},
    /* 55 */ SpriteRow{"buttonA1", "Brackwell::Sprite", {183.0f, -240.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 56 */ ParticleSystemRow{"bulletParticle", "BulletParticle", 8, {0.0f, 3190.0f}, 0.0f, false},
    /* 57 */ ParticleSystemRow{"bombParticle", "BombParticle", 64, {0.0f, 3190.0f}, 0.0f, false},
};

} // namespace

// Returns a RowSpan over kRows through SpanOf. kRows has static storage duration, so the rows the
// span points at live for the whole run. The compiler counts the array's length from its
// initializer, so adding or removing a row here needs no count edited by hand. Columns follow the
// kind of object. Each spawner of one class shares one actor number: 29 for EnemySpawner and 42
// for AmmoSpawner. The goal and the Grid both use Set::X with actor 41. Moving things such as the
// templates, players, goal and treasure collide as Shape, while static fixtures collide as Box.
RowSpan<PlacedObject> LayerObjects_5_1() { return SpanOf(kRows); }

} // namespace LevelRows
