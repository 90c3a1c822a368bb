// Collision actors 10 to 19: the splash screen, the main menu and the heads-up display.

#include "Internal_CollisionActorRows.h"

namespace CollisionActorRows {

namespace {

// actor, animation, frame, {top, left, right, bottom}, flips
const FrameRow kFrames[] = {
    {10, 0, 0, {384.0f, -512.0f, 512.0f, -384.0f}, true}, // "controllerLogo"
    {11, 0, 0, {167.0f, -350.0f, 350.0f, -167.0f}, true}, // "start"
    {11, 1, 0, {167.0f, -350.0f, 350.0f, -167.0f}, true},
    {12, 0, 0, {167.0f, -350.0f, 350.0f, -167.0f}, true}, // "options"
    {12, 1, 0, {167.0f, -350.0f, 350.0f, -167.0f}, true},
    {13, 0, 0, {167.0f, -350.0f, 350.0f, -167.0f}, true}, // "credits"
    {13, 1, 0, {167.0f, -350.0f, 350.0f, -167.0f}, true},
    {14, 0, 0, {167.0f, -350.0f, 350.0f, -167.0f}, true}, // "quit"
    {14, 1, 0, {167.0f, -350.0f, 350.0f, -167.0f}, true},
    {15, 0, 0, {148.0f, -207.0f, 208.0f, -148.0f}, true}, // "Logo"
    {16, 0, 0, {295.0f, -314.0f, 314.0f, -295.0f}, true}, // "pauseBG"
    {17, 0, 0, {32.0f, -87.0f, 87.0f, -32.0f}, true},     // "playerOneHUD", "playerTwoHUD"
    {18, 0, 0, {12.0f, -60.0f, 60.0f, -12.0f}, true},     // "healthBar1", "healthBar2"
    {19, 0, 0, {12.0f, -60.0f, 60.0f, -12.0f}, true},     // "comboBar1", "comboBar2"
    {19, 1, 0, {12.0f, -60.0f, 60.0f, -12.0f}, true},
    {19, 1, 1, {12.0f, -60.0f, 60.0f, -12.0f}, true},
    {19, 1, 2, {12.0f, -60.0f, 60.0f, -12.0f}, true},
    {19, 1, 3, {12.0f, -60.0f, 60.0f, -12.0f}, true},
    {19, 1, 4, {12.0f, -60.0f, 60.0f, -12.0f}, true},
    {19, 1, 5, {12.0f, -60.0f, 60.0f, -12.0f}, true},
};

} // namespace

Part Part1() { return MakePart(kFrames); }

} // namespace CollisionActorRows
