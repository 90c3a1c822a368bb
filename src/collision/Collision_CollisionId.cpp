/*
 * Defines the engine-wide sub-step limit, starting at its default.
 */
#include "Collision_CollisionId.h"

namespace Collision2D {

int MaximumInterpolationValue = DefaultMaximumInterpolationValue;

} // namespace Collision2D
