#pragma once
// Pixel-stepped movement that stops at obstacles. Each Move adds to a sub-pixel remainder,
// takes its whole pixels one at a time (x first, then y, so a diagonal slides along a wall) and
// tests every step with the owner's current collider against the passive colliders of active
// entities and the grid's cells of value 1 and 2. Steps a blocker refuses are dropped.

#include "Tambervale_Component.h"

#include <cstdint>

class Transform : public Component {
public:
    explicit Transform(Entity* owner);

    // dx, dy in pixels (speeds are pixels per frame). Without a current collider nothing blocks.
    void Move(float dx, float dy);

    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetRemainderX() const { return remainderX; }
    float GetRemainderY() const { return remainderY; }
    std::int32_t GetStep() const { return step; }
    // A loaded game's sub-pixel remainders and last step; the position comes from the owner.
    void Restore(float newRemainderX, float newRemainderY, std::int32_t newStep) {
        remainderX = newRemainderX;
        remainderY = newRemainderY;
        step = newStep;
    }

private:
    // Takes whole steps along one axis; returns the position reached.
    float StepAxis(float steps, bool horizontal);

    float x = 0.0f;
    float y = 0.0f;
    float remainderX = 0.0f;
    float remainderY = 0.0f;
    std::int32_t step = 0;
};
