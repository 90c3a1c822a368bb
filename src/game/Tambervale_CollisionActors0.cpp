// Collision actors 0 to 9: the options screen, the fade overlay and the splash screen.

#include "Internal_CollisionActorRows.h"

namespace CollisionActorRows {

namespace {

// actor, animation, frame, {top, left, right, bottom}, flips
const FrameRow kFrames[] = {
    {0, 0, 0, {53.0f, -53.0f, 53.0f, -53.0f}, true},     // "gear"
    {1, 0, 0, {53.0f, -268.0f, 268.0f, -53.0f}, true},   // "exitBtn", "audioBtn", "fullscreenBtn"
    {2, 0, 0, {46.0f, -46.0f, 46.0f, -46.0f}, true},     // "fullscreenBox", "audioBox"
    {2, 0, 1, {46.0f, -46.0f, 46.0f, -46.0f}, true},
    {3, 0, 0, {0.0f, 0.0f, 1.0f, -1.0f}, true},          // "blank"
    {4, 0, 0, {360.0f, -640.0f, 640.0f, -360.0f}, true}, // "sprite0"
    {5, 0, 0, {222.0f, -762.0f, 762.0f, -222.0f}, true}, // "sprite1", "morvaneLogo"
    {6, 0, 0, {18.0f, -664.0f, 664.0f, -18.0f}, true},   // "sprite2"
    {7, 0, 0, {90.0f, -400.0f, 400.0f, -90.0f}, true},   // "brackwellLogo"
    {8, 0, 0, {384.0f, -512.0f, 512.0f, -384.0f}, true}, // "teamLogo_old"
    {9, 0, 0, {70.0f, -209.0f, 210.0f, -70.0f}, true},   // "teamLogo"
};

} // namespace

Part Part0() { return MakePart(kFrames); }

} // namespace CollisionActorRows
