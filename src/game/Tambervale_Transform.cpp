/*
 * Moves an entity by whole pixels against the grid. Move adds the request to the carried
 * fractions, rounds each axis to whole steps and walks horizontally, then vertically, one pixel at
 * a time, stopping an axis at the first blocking contact.
 */
#include "Tambervale_Transform.h"

#include "Tambervale_Collider.h"
#include "Tambervale_Entity.h"
#include "Tambervale_GridCollider.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond the 3,200-pixel map; keeps a wild move from stepping for ever.
constexpr float kMaxStepsPerMove = 65536.0f;

} // namespace

Transform::Transform(Entity* owner) : Component(owner) {
    if (owner != nullptr) {
        x = owner->GetPositionX();
        y = owner->GetPositionY();
    }
}

// Steps come from floor, so they are whole and subtracting one reaches exactly zero; a blocked
// step keeps x and y at the last free pixel.
float Transform::StepAxis(float steps, bool horizontal) {
    Collider* const mover = GetOwnerCollider();
    step = steps > 0.0f ? 1 : -1;
    steps = std::clamp(steps, -kMaxStepsPerMove, kMaxStepsPerMove);
    const float delta = static_cast<float>(step);
    while (steps != 0.0f) {
        const float nextX = horizontal ? x + delta : x;
        const float nextY = horizontal ? y : y + delta;
        if (mover != nullptr) {
            mover->SetPosition(nextX, nextY);
            if (mover->FindBlocker(GridCollider::kBlocking) != nullptr) break;
        }
        if (horizontal) {
            x = nextX;
        } else {
            y = nextY;
        }
        steps -= delta;
    }
    return horizontal ? x : y;
}

void Transform::Move(float dx, float dy) {
    if (owner == nullptr) return;
    // A move that is not a number would never end its steps.
    if (!std::isfinite(dx)) dx = 0.0f;
    if (!std::isfinite(dy)) dy = 0.0f;
    x = owner->GetPositionX();
    y = owner->GetPositionY();
    remainderX += dx;
    remainderY += dy;
    // Rounds to nearest and keeps the fraction: dx 0.6 twice gives 1 step (remainder -0.4), then 0
    // steps (remainder 0.2).
    const float stepsX = std::floor(remainderX + 0.5f);
    const float stepsY = std::floor(remainderY + 0.5f);
    remainderX -= stepsX;
    remainderY -= stepsY;
    StepAxis(stepsX, true);
    StepAxis(stepsY, false);
    owner->SetPositionXY(x, y);
}
