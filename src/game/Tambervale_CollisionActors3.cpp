// Collision actors 30 to 39: the goal's timer, bullets, instructions, spawners, switches, a
// gate and enemies.

#include "Internal_CollisionActorRows.h"

namespace CollisionActorRows {

namespace {

// actor, animation, frame, {top, left, right, bottom}, flips
const FrameRow kFrames[] = {
    {30, 0, 0, {29.0f, -13.0f, 13.0f, -30.0f}, true},     // "treasureLabel"
    {31, 0, 0, {8.0f, -28.0f, 28.0f, -8.0f}, true},       // "timerBarBG"
    {32, 0, 0, {5.0f, -25.0f, 25.0f, -5.0f}, true},       // "timerBar"
    {33, 0, 0, {6.0f, -6.0f, 6.0f, -6.0f}, true},         // "bullet"
    {34, 0, 0, {161.0f, -279.0f, 279.0f, -161.0f}, true}, // "instructionKeyboard"
    {34, 0, 1, {161.0f, -279.0f, 280.0f, -162.0f}, true},
    {35, 0, 0, {24.0f, -32.0f, 32.0f, -24.0f}, true},     // "enemySpawner", "trapSpawner2" to "trapSpawner4"
    {36, 0, 0, {15.0f, -16.0f, 16.0f, -15.0f}, true},     // "switch0" to "switch3", "trapSwitch2" to "trapSwitch4"
    {36, 0, 1, {15.0f, -16.0f, 16.0f, -15.0f}, true},
    {37, 0, 0, {128.0f, -32.0f, 32.0f, -128.0f}, true},   // "gate0"
    {38, 0, 0, {32.0f, -32.0f, 32.0f, -32.0f}, true},     // "enemy"
    {38, 0, 1, {32.0f, -32.0f, 32.0f, -32.0f}, true},
    {39, 0, 0, {32.0f, -32.0f, 32.0f, -32.0f}, true},     // "enemy"
    {39, 0, 1, {32.0f, -32.0f, 32.0f, -32.0f}, true},
};

} // namespace

Part Part3() { return MakePart(kFrames); }

} // namespace CollisionActorRows
