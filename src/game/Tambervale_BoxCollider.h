#pragma once
// An axis-aligned box centred on its owner's position (y points up).

#include "Tambervale_Collider.h"

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Entity* owner);

    // Width and height in pixels; the half extents follow.
    void SetSize(float newWidth, float newHeight);
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    float GetLeft() const { return x - width * 0.5f; }
    float GetRight() const { return x + width * 0.5f; }
    float GetTop() const { return y + height * 0.5f; }
    float GetBottom() const { return y - height * 0.5f; }

private:
    float height = 0.0f;
    float width = 0.0f;
};
