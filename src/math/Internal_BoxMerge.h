#pragma once
// The box merge shared by MergeBoundingBoxes and MergeBoundingBoxPair.

#include "Math_BoundingBox.h"

#include <cstddef>

namespace Math {
namespace Internal {

// The merge over count boxes; count must be at least 1.
BoundingBox MergeBoxes(const BoundingBox* boxes, std::size_t count, float margin);

} // namespace Internal
} // namespace Math
