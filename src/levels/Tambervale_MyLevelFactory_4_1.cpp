// "level_0", layer 1: the tile map, eight hints, the templates the game clones (parked below the
// map), the spawners, switch and gate, goal and chest, the Grid, the players with their aims,
// the input hints and the chest dialogs, and the two particle templates.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

// Populate builds these rows one by one in table order, through the recipe for each row's kind, so
// moving a row changes the order in placedObjects and the order in which SpriteSheetPaths lists
// sheets. This is layer 1, so no row here gets the HUD mark. The actor column indexes the table
// that GetCollisionActor reads (0 to 55), and rows may share one: every AmmoSpawner uses 42, the
// five Trap spawners 35, and Goal and Grid both 41. Names repeat too (nine "text0", six
// "enemySpawner"). The invisible templates sit at negative y, below the map's positive
// coordinates.
constexpr PlacedObject kRows[] = {
    // TileMapRow: name, class, folder, tile bank, rendering grid, collision grid, position, z, visible
    // TextRow: name, class, text, font, position, z, scale, opacity, visible
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    // ParticleSystemRow: name, class, particle count, position, z, visible
    /*  1 */ TileMapRow{"grid", "Brackwell::TileMap", "\\Resources\\TileMaps\\level_0\\grid953\\", "tileBank_grid.png", "rendering_grid.txt", "collision_grid.txt", {0.0f, 0.0f}, -0.01f, true},
    /*  2 */ TextRow{"text0", "Brackwell::Text", "Collect  orbs  to  shoot  enemies.", "DefaultFont", {1875.0f, 1279.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  3 */ TextRow{"text0", "Brackwell::Text", "Push  chest  to  X  to  win.", "DefaultFont", {2387.0f, 1501.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  4 */ TextRow{"text0", "Brackwell::Text", "Collect  same  colors   for  combo.", "DefaultFont", {1870.0f, 1242.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  5 */ TextRow{"text0", "Brackwell::Text", "Danger  on  the  left!!", "DefaultFont", {1318.0f, 1559.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  6 */ TextRow{"text0", "Brackwell::Text", "Treasure  to  the  right.", "DefaultFont", {2085.0f, 1645.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  7 */ TextRow{"text0", "Brackwell::Text", "Combos give extra bullets and heal you.", "DefaultFont", {1846.0f, 1205.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  8 */ TextRow{"text0", "Brackwell::Text", "SECRET ARENA!!!!!!", "DefaultFont", {2206.0f, 2517.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /*  9 */ TextRow{"text0", "Brackwell::Text", "This opens the gate.", "DefaultFont", {1612.0f, 1556.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true},
    /* 10 */ SpriteRow{"bomb", "Bomb", {742.0f, -170.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bomb, true, true, 0, false, 26, Shape},
    /* 11 */ SpriteRow{"explosion", "Explosion", {779.0f, -128.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Explosion, true, true, 0, false, 27, Shape},
    /* 12 */ SpriteRow{"ammo", "Ammo", {597.0f, -139.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Orbs, false, false, 0, false, 28, Shape},
    /* 13 */ SpriteRow{"enemySpawner", "EnemySpawner", {1191.0f, 1579.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 14 */ SpriteRow{"treasureLabel", "Brackwell::Sprite", {13.0f, -307.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::XLabel, true, true, 0, false, 30, Box},
    /* 15 */ SpriteRow{"timerBarBG", "Brackwell::Sprite", {42.0f, -141.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBarBG, true, true, 0, false, 31, Box},
    /* 16 */ SpriteRow{"timerBar", "Brackwell::Sprite", {42.0f, -141.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBar, true, true, 0, false, 32, Box},
    /* 17 */ SpriteRow{"bullet", "Bullet", {667.0f, -151.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bullet, true, true, 0, false, 33, Shape},
    /* 18 */ SpriteRow{"instructionKeyboard", "Instructions", {1987.0f, 1091.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Instruction, false, false, 0, false, 34, Box},
    /* 19 */ SpriteRow{"enemySpawner", "EnemySpawner", {2073.0f, 2455.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 20 */ SpriteRow{"enemySpawner", "EnemySpawner", {2446.0f, 2165.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 21 */ SpriteRow{"enemySpawner", "EnemySpawner", {2069.0f, 2185.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 22 */ SpriteRow{"enemySpawner", "EnemySpawner", {2260.0f, 2310.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 23 */ SpriteRow{"enemySpawner", "EnemySpawner", {2459.0f, 2463.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Trap, true, true, 0, false, 35, Box},
    /* 24 */ SpriteRow{"switch0", "Switch", {1672.0f, 1624.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /* 25 */ SpriteRow{"gate0", "Gate", {2304.0f, 1568.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateV8, false, false, 0, false, 37, Box},
    /* 26 */ SpriteRow{"enemy", "FastEnemy", {745.0f, -238.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::FastEnemy, true, true, 0, false, 38, Shape},
    /* 27 */ SpriteRow{"enemy", "SlowEnemy", {869.0f, -159.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::SlowEnemy, true, true, 0, false, 39, Shape},
    /* 28 */ SpriteRow{"enemy", "FastEnemy", {707.0f, -110.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::Enemy, true, true, 0, false, 40, Shape},
    /* 29 */ SpriteRow{"goal", "Goal", {2511.0f, 1564.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true, Set::X, true, true, 0, false, 41, Shape},
    /* 30 */ SpriteRow{"ammoSpawnerB", "AmmoSpawner", {1738.0f, 2102.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 31 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {1736.0f, 2232.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 32 */ SpriteRow{"ammoSpawnerG", "AmmoSpawner", {1738.0f, 2362.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 33 */ SpriteRow{"treasure", "Treasure", {2419.0f, 1564.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Treasure, false, false, 0, false, 43, Shape},
    /* 34 */ SpriteRow{"grid", "Grid", {0.0f, 0.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::X, false, false, 0, false, 41, Shape},
    /* 35 */ SpriteRow{"ammoSpawnerB", "AmmoSpawner", {1868.0f, 2102.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 36 */ SpriteRow{"playerOne", "Player", {1805.0f, 1002.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerBlue, false, false, 0, false, 21, Shape},
    /* 37 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {1868.0f, 2232.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 38 */ SpriteRow{"playerTwo", "Player", {2169.0f, 1002.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerRed, false, false, 0, false, 22, Shape},
    /* 39 */ SpriteRow{"aim2", "Brackwell::Sprite", {187.0f, -157.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim2, true, true, 0, false, 44, Box},
    /* 40 */ SpriteRow{"ammoSpawnerB", "AmmoSpawner", {2094.0f, 1345.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 41 */ SpriteRow{"ammoSpawnerB", "AmmoSpawner", {1999.0f, 1345.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 42 */ SpriteRow{"ammoSpawnerB", "AmmoSpawner", {1890.0f, 1345.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 43 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {1888.0f, 1475.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 44 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {1999.0f, 1475.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 45 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {2094.0f, 1475.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 46 */ SpriteRow{"ammoSpawnerG", "AmmoSpawner", {1890.0f, 1605.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 47 */ SpriteRow{"ammoSpawnerG", "AmmoSpawner", {1999.0f, 1605.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 48 */ SpriteRow{"ammoSpawnerG", "AmmoSpawner", {2094.0f, 1605.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 49 */ SpriteRow{"aim1", "Brackwell::Sprite", {206.0f, -40.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim1, true, true, 0, false, 45, Box},
    /* 50 */ SpriteRow{"ammoSpawnerG", "AmmoSpawner", {1868.0f, 2362.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 51 */ SpriteRow{"ammoSpawnerB", "AmmoSpawner", {1806.0f, 2102.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 52 */ SpriteRow{"ammoSpawnerR", "AmmoSpawner", {1806.0f, 2232.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 53 */ SpriteRow{"ammoSpawnerG", "AmmoSpawner", {1806.0f, 2362.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 54 */ SpriteRow{"key3", "Brackwell::Sprite", {189.0f, -384.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::Key3, true, true, 0, false, 46, Box},
    /* 55 */ SpriteRow{"keyU", "Brackwell::Sprite", {313.0f, -440.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyU, true, true, 0, false, 47, Box},
    /* 56 */ SpriteRow{"buttonA1", "Brackwell::Sprite", {62.0f, -457.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 57 */ SpriteRow{"buttonA2", "Brackwell::Sprite", {152.0f, -479.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 58 */ SpriteRow{"player1Dialog", "Brackwell::Sprite", {106.0f, -253.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 59 */ SpriteRow{"player2Dialog", "Brackwell::Sprite", {222.0f, -260.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 60 */ ParticleSystemRow{"bulletParticle", "BulletParticle", 8, {0.0f, 0.0f}, 0.0f, false},
    /* 61 */ ParticleSystemRow{"bombParticle", "BombParticle", 64, {0.0f, 0.0f}, 0.0f, false},
};

} // namespace

// This is the row list for level index 4 ("level_0"), layer 1, and it covers every row of kRows.
// kRows has static storage duration, so none of its rows is freed when the call returns.
RowSpan<PlacedObject> LayerObjects_4_1() { return SpanOf(kRows); }

} // namespace LevelRows
