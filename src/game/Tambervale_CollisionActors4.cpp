// Collision actors 40 to 49: an enemy, goal and grid, ammunition spawners, the treasure, aims,
// key prompts and the player dialogs.

#include "Internal_CollisionActorRows.h"

namespace CollisionActorRows {

namespace {

// actor, animation, frame, {top, left, right, bottom}, flips
const FrameRow kFrames[] = {
    {40, 0, 0, {32.0f, -32.0f, 32.0f, -32.0f}, true}, // "enemy"
    {40, 0, 1, {32.0f, -32.0f, 32.0f, -32.0f}, true},
    {41, 0, 0, {32.0f, -26.0f, 26.0f, -32.0f}, true}, // "goal", "grid"
    {42, 0, 0, {16.0f, -16.0f, 16.0f, -16.0f}, true}, // "ammoSpawner", "ammoSpawnerR", "ammoSpawnerG", "ammoSpawnerB"
    {43, 0, 0, {27.0f, -32.0f, 32.0f, -27.0f}, true}, // "treasure"
    {44, 0, 0, {10.0f, -10.0f, 10.0f, -10.0f}, true}, // "aim2"
    {45, 0, 0, {10.0f, -10.0f, 10.0f, -10.0f}, true}, // "aim1"
    {46, 0, 0, {16.0f, -16.0f, 16.0f, -16.0f}, true}, // "key3"
    {47, 0, 0, {16.0f, -16.0f, 16.0f, -16.0f}, true}, // "keyU"
    {48, 0, 0, {16.0f, -16.0f, 16.0f, -16.0f}, true}, // "buttonA1", "buttonA2"
    {49, 0, 0, {27.0f, -27.0f, 27.0f, -27.0f}, true}, // "player1Dialog", "player2Dialog"
    {49, 0, 1, {27.0f, -27.0f, 27.0f, -27.0f}, true},
};

} // namespace

Part Part4() { return MakePart(kFrames); }

} // namespace CollisionActorRows
