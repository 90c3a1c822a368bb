// "level_2", layer 1: the templates, a switch and its gate (which stands below the map, outside
// the grid), the sign, goal and chest, the spawners, the Grid, the players, the hints and
// dialogs; the tile map comes after them, then the two particle templates.

#include "Internal_LevelLayers.h"

namespace LevelRows {

namespace {

// The layer's rows, private to this file. The tile map is row 1 and the particle rows come last,
// both at (0, 0). The sprite rows between them run in rising z. The only gate, gate0, is hidden
// and sits at y -574, above the map. Its switch0 is shown and sits at the far left, near sign0.
// Eight enemy spawners all carry the one name "enemySpawner01". Twelve ammo spawners are named
// "ammoSpawner", and of those only rows 17 and 33 are built shown. Only three enemy templates
// appear here, rows 12, 13 and 15, with the same positions and actors as in level_1.
constexpr PlacedObject kRows[] = {
    // TileMapRow: name, class, folder, tile bank, rendering grid, collision grid, position, z, visible
    // SpriteRow: name, class, position, z, scale, opacity, visible, animations, play, loop, frame, flipH,
    //            actor, collision
    // ParticleSystemRow: name, class, particle count, position, z, visible
    /*  1 */ TileMapRow{"grid", "Brackwell::TileMap", "\\Resources\\TileMaps\\level_2\\grid620\\", "tileBank_grid.png", "rendering_grid.txt", "collision_grid.txt", {0.0f, 0.0f}, 0.0f, true},
    /*  2 */ SpriteRow{"ammo", "Ammo", {597.0f, -139.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Orbs, false, false, 0, false, 28, Shape},
    /*  3 */ SpriteRow{"bullet", "Bullet", {667.0f, -151.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bullet, true, true, 0, false, 33, Shape},
    /*  4 */ SpriteRow{"bomb", "Bomb", {742.0f, -170.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Bomb, true, true, 0, false, 26, Shape},
    /*  5 */ SpriteRow{"explosion", "Explosion", {779.0f, -128.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::Explosion, true, true, 0, false, 27, Shape},
    /*  6 */ SpriteRow{"switch0", "Switch", {-141.0f, 1680.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Switch, false, false, 0, false, 36, Box},
    /*  7 */ SpriteRow{"gate0", "Gate", {992.0f, -574.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::GateH4, true, true, 0, false, 51, Box},
    /*  8 */ SpriteRow{"sign0", "Sign", {-50.0f, 1587.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::Sign, true, true, 0, false, 50, Box},
    /*  9 */ SpriteRow{"treasureLabel", "Brackwell::Sprite", {-8.0f, -142.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, true, Set::XLabel, true, true, 0, false, 30, Box},
    /* 10 */ SpriteRow{"timerBarBG", "Brackwell::Sprite", {13.0f, -312.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBarBG, true, true, 0, false, 31, Box},
    /* 11 */ SpriteRow{"timerBar", "Brackwell::Sprite", {13.0f, -312.0f}, 0.0f, {1.0f, 1.0f}, 1.0f, false, Set::TimerBar, true, true, 0, false, 32, Box},
    /* 12 */ SpriteRow{"enemy", "SlowEnemy", {869.0f, -159.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::SlowEnemy, true, true, 0, false, 39, Shape},
    /* 13 */ SpriteRow{"enemy", "FastEnemy", {707.0f, -110.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::Enemy, true, true, 0, false, 40, Shape},
    /* 14 */ SpriteRow{"goal", "Goal", {827.0f, 2619.0f}, 0.1f, {1.0f, 1.0f}, 1.0f, true, Set::X, true, true, 0, false, 41, Shape},
    /* 15 */ SpriteRow{"enemy", "FastEnemy", {745.0f, -238.0f}, 0.1f, {0.9f, 0.9f}, 1.0f, false, Set::FastEnemy, true, true, 0, false, 38, Shape},
    /* 16 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {937.0f, 2631.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 17 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {703.0f, 2640.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 18 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1023.0f, 2467.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 19 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {970.0f, 2232.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 20 */ SpriteRow{"treasure", "Treasure", {659.0f, 2985.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Treasure, false, false, 0, false, 43, Shape},
    /* 21 */ SpriteRow{"grid", "Grid", {0.0f, 0.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::X, false, false, 0, false, 41, Shape},
    /* 22 */ SpriteRow{"aim1", "Brackwell::Sprite", {-2.0f, -267.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim1, true, true, 0, false, 45, Box},
    /* 23 */ SpriteRow{"aim2", "Brackwell::Sprite", {-21.0f, -384.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::Aim2, true, true, 0, false, 44, Box},
    /* 24 */ SpriteRow{"playerOne", "Player", {189.0f, 2652.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerBlue, false, false, 0, false, 21, Shape},
    /* 25 */ SpriteRow{"playerTwo", "Player", {236.0f, 3013.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::PlayerRed, false, false, 0, false, 22, Shape},
    /* 26 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1463.0f, 2581.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 27 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1398.0f, 2952.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 28 */ SpriteRow{"enemySpawner01", "EnemySpawner", {978.0f, 2959.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 29 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1584.0f, 1576.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 30 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1381.0f, 1950.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 31 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1702.0f, 945.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 32 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1642.0f, 1291.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 33 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {498.0f, 2623.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, true, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 34 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {929.0f, 2024.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 35 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {911.0f, 1825.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 36 */ SpriteRow{"enemySpawner01", "EnemySpawner", {1449.0f, 2191.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::EnemySpawner, true, true, 0, false, 29, Box},
    /* 37 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1314.0f, 962.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 38 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1290.0f, 1095.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 39 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1235.0f, 1238.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 40 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1107.0f, 1422.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 41 */ SpriteRow{"ammoSpawner", "AmmoSpawner", {1031.0f, 1615.0f}, 0.2f, {1.0f, 1.0f}, 1.0f, false, Set::AmmoSpawner, true, true, 0, false, 42, Box},
    /* 42 */ SpriteRow{"buttonA1", "Brackwell::Sprite", {96.0f, -393.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 43 */ SpriteRow{"buttonA2", "Brackwell::Sprite", {166.0f, -412.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyA, true, true, 0, false, 48, Box},
    /* 44 */ SpriteRow{"player1Dialog", "Brackwell::Sprite", {106.0f, -253.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 45 */ SpriteRow{"player2Dialog", "Brackwell::Sprite", {222.0f, -260.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::TreasureFeedback, false, false, 0, false, 49, Box},
    /* 46 */ SpriteRow{"key3", "Brackwell::Sprite", {185.0f, -153.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::Key3, true, true, 0, false, 46, Box},
    /* 47 */ SpriteRow{"keyU", "Brackwell::Sprite", {257.0f, -165.0f}, 0.3f, {1.0f, 1.0f}, 1.0f, true, Set::KeyU, true, true, 0, false, 47, Box},
    /* 48 */ ParticleSystemRow{"bulletParticle", "BulletParticle", 8, {0.0f, 0.0f}, 0.0f, false},
    /* 49 */ ParticleSystemRow{"bombParticle", "BombParticle", 64, {0.0f, 0.0f}, 0.0f, false},
};

} // namespace

// Returns a RowSpan over kRows through SpanOf. The array has static storage duration, so the
// viewed rows outlive any caller. Its length comes from the initializer, so adding a row needs no
// other edit here. The players start near the bottom-left: playerOne at (189, 2652) and playerTwo
// at (236, 3013). The goal at (827, 2619), the treasure at (659, 2985) and a cluster of ammo
// spawners around x 500–1023 are all nearby. The hint and dialog sprites sit at negative y like
// the other HUD-side rows, with their own coordinates for this level.
RowSpan<PlacedObject> LayerObjects_6_1() { return SpanOf(kRows); }

} // namespace LevelRows
