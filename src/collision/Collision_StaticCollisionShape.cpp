/*
 * Clones each static shape as a tracked new copy that takes the class's next serial number.
 */
#include "Collision_StaticCollisionShape.h"

namespace Collision2D {

StaticCollisionCircle* StaticCollisionCircle::Clone() const { return CORE_NEW StaticCollisionCircle(*this); }

StaticCollisionLineSegment* StaticCollisionLineSegment::Clone() const {
    return CORE_NEW StaticCollisionLineSegment(*this);
}

} // namespace Collision2D
