// Collision actors 50 to 55: signs, gates and pillars.

#include "Internal_CollisionActorRows.h"

namespace CollisionActorRows {

namespace {

// actor, animation, frame, {top, left, right, bottom}, flips
const FrameRow kFrames[] = {
    {50, 0, 0, {14.0f, -16.0f, 16.0f, -14.0f}, true},   // "sign0"
    {51, 0, 0, {32.0f, -64.0f, 64.0f, -32.0f}, true},   // "gate0", "gate1"
    {52, 0, 0, {64.0f, -32.0f, 32.0f, -64.0f}, true},   // "gate0", "gate1", "gate2"
    {53, 0, 0, {32.0f, -128.0f, 128.0f, -32.0f}, true}, // "gate1", "gate2", "gate3"
    {54, 0, 0, {128.0f, -64.0f, 64.0f, -128.0f}, true}, // "gate0", "gate3"
    {55, 0, 0, {32.0f, -8.0f, 8.0f, -32.0f}, true},     // "pillar"
};

} // namespace

Part Part5() { return MakePart(kFrames); }

} // namespace CollisionActorRows
