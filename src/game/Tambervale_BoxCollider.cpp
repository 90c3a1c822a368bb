/*
 * Keeps the half extents that Collider::Overlaps reads in step with the box's size.
 */
#include "Tambervale_BoxCollider.h"

BoxCollider::BoxCollider(Entity* owner) : Collider(owner, kBox) {}

void BoxCollider::SetSize(float newWidth, float newHeight) {
    width = newWidth;
    height = newHeight;
    halfWidth = newWidth * 0.5f;
    halfHeight = newHeight * 0.5f;
}
