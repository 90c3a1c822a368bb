#pragma once
// Clips, sprites and collision actors for the tests of the framework's drawables, over the
// generated colour-coded sheet beside the executable.

#include "Brackwell_Sprite.h"
#include "Brackwell_SpriteAnimation.h"
#include "Collision_CollisionActor.h"
#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "PAL_FileSystem.h"

#include <vector>

namespace FrameworkTest {

// 128 x 64 pixels, 4 x 2 frames of 32 x 32; frame i has its own colour with a white strip over its
// left 8 pixel columns (see the resource generator).
inline Core::String FrameSheetPath() {
    return Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Animations\\test\\Frames4x2.png";
}

// A clip of the 4 x 2 sheet with one frame per delay (seconds).
inline Core::Pointer<Brackwell::SpriteAnimation> MakeClip(const std::vector<float>& delays, const char* name = "clip") {
    Core::Pointer<Brackwell::SpriteAnimation> clip = new Brackwell::SpriteAnimation(FrameSheetPath(), 4, 2, delays);
    clip->SetName(name);
    return clip;
}

inline Core::Pointer<Brackwell::Sprite> MakeSprite(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& clips) {
    return Core::Pointer<Brackwell::Sprite>(new Brackwell::Sprite(clips));
}

// A collision actor of `animations` animations with `frames` frames each; frame f of every
// animation has the rectangle (top 10 + f, left -8, right 4, bottom -10 - f).
inline Collision2D::CollisionActor* MakeActor(int animations, int frames) {
    Collision2D::CollisionActor* const actor = new Collision2D::CollisionActor;
    for (int a = 0; a < animations; ++a) {
        Collision2D::CollisionAnimation* const animation = new Collision2D::CollisionAnimation;
        for (int f = 0; f < frames; ++f) {
            Collision2D::CollisionFrame* const frame = new Collision2D::CollisionFrame;
            const float grow = static_cast<float>(f);
            frame->SetBoundingRectangle(Collision2D::QorRect(10.0f + grow, -8.0f, 4.0f, -10.0f - grow), true);
            animation->AddCollisionFrame(frame);
        }
        actor->AddCollisionAnimation(animation);
    }
    return actor;
}

} // namespace FrameworkTest
