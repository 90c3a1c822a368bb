// Collision actors 20 to 29: ammunition indicators, players, pause dialog, projectiles,
// ammunition and enemy spawners.

#include "Internal_CollisionActorRows.h"

namespace CollisionActorRows {

namespace {

// actor, animation, frame, {top, left, right, bottom}, flips
const FrameRow kFrames[] = {
    {20, 0, 0, {10.0f, -10.0f, 10.0f, -10.0f}, true},     // "indicator01" to "indicator22"
    {20, 0, 1, {10.0f, -10.0f, 10.0f, -10.0f}, true},
    {20, 0, 2, {10.0f, -10.0f, 11.0f, -11.0f}, true},
    {20, 0, 3, {10.0f, -10.0f, 11.0f, -11.0f}, true},
    {21, 0, 0, {32.0f, -32.0f, 32.0f, -32.0f}, true},     // "p1", "playerOne"
    {22, 0, 0, {32.0f, -32.0f, 32.0f, -32.0f}, true},     // "p2", "playerTwo"
    {23, 0, 0, {42.0f, -228.0f, 228.0f, -42.0f}, true},   // "menuBtn"
    {23, 0, 1, {42.0f, -228.0f, 228.0f, -42.0f}, true},
    {23, 0, 2, {42.0f, -228.0f, 228.0f, -42.0f}, true},
    {23, 0, 3, {42.0f, -228.0f, 228.0f, -42.0f}, true},
    {24, 0, 0, {42.0f, -228.0f, 228.0f, -42.0f}, true},   // "resumeBtn"
    {24, 0, 1, {42.0f, -228.0f, 228.0f, -42.0f}, true},
    {24, 0, 2, {42.0f, -228.0f, 228.0f, -42.0f}, true},
    {24, 0, 3, {42.0f, -228.0f, 228.0f, -42.0f}, true},
    {25, 0, 0, {153.0f, -271.0f, 271.0f, -153.0f}, true}, // "pauseDialog"
    {25, 0, 1, {153.0f, -271.0f, 271.0f, -153.0f}, true},
    {26, 0, 0, {12.0f, -12.0f, 12.0f, -12.0f}, true},     // "bomb"
    {27, 0, 0, {32.0f, -32.0f, 32.0f, -32.0f}, true},     // "explosion", segments below
    {27, 0, 1, {32.0f, -32.0f, 32.0f, -32.0f}, true},
    {27, 0, 2, {32.0f, -32.0f, 32.0f, -32.0f}, true},
    {28, 0, 0, {12.0f, -12.0f, 12.0f, -12.0f}, true},     // "ammo"
    {28, 1, 0, {12.0f, -12.0f, 12.0f, -12.0f}, true},
    {28, 2, 0, {12.0f, -12.0f, 12.0f, -12.0f}, true},
    {29, 0, 0, {19.0f, -25.0f, 25.0f, -19.0f}, true},     // "enemySpawner", "enemySpawner01"
};

// The explosion's outline: top, left side, right side, bottom, in every frame.
// actor, animation, frame, a, b, user id, flips
const SegmentRow kSegments[] = {
    {27, 0, 0, {-32.0f, 32.0f}, {31.0f, 32.0f}, 0, true},
    {27, 0, 0, {-32.0f, -30.0f}, {-32.0f, 32.0f}, 0, true},
    {27, 0, 0, {31.0f, 32.0f}, {31.0f, -30.0f}, 0, true},
    {27, 0, 0, {31.0f, -30.0f}, {-32.0f, -30.0f}, 0, true},
    {27, 0, 1, {-32.0f, 32.0f}, {31.0f, 32.0f}, 0, true},
    {27, 0, 1, {-32.0f, -30.0f}, {-32.0f, 32.0f}, 0, true},
    {27, 0, 1, {31.0f, 32.0f}, {31.0f, -30.0f}, 0, true},
    {27, 0, 1, {31.0f, -30.0f}, {-32.0f, -30.0f}, 0, true},
    {27, 0, 2, {-32.0f, 32.0f}, {31.0f, 32.0f}, 0, true},
    {27, 0, 2, {-32.0f, -30.0f}, {-32.0f, 32.0f}, 0, true},
    {27, 0, 2, {31.0f, 32.0f}, {31.0f, -30.0f}, 0, true},
    {27, 0, 2, {31.0f, -30.0f}, {-32.0f, -30.0f}, 0, true},
};

} // namespace

Part Part2() { return MakePart(kFrames, kSegments); }

} // namespace CollisionActorRows
