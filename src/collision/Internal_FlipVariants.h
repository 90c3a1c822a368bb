#pragma once
// Helpers shared by everything that keeps one value per flip variant (frame rectangles and
// frame shapes): picking one, and saving or loading the four in their fixed order.

#include "Collision_GeometricCollision.h"
#include "Core_File.h"

namespace Collision2D {
namespace Internal {

template <typename Value>
const Value& PickVariant(FlipVariant variant, const Value& noFlip, const Value& hvFlip, const Value& hFlip,
                         const Value& vFlip) {
    switch (variant) {
    case HVFlip: return hvFlip;
    case HFlip: return hFlip;
    case VFlip: return vFlip;
    case NoFlip: break;
    }
    return noFlip;
}

// NoFlip, HVFlip, HFlip, VFlip, each with its own Save.
template <typename Value>
bool SaveVariants(Core::File* file, const Value& noFlip, const Value& hvFlip, const Value& hFlip,
                  const Value& vFlip) {
    noFlip.Save(file);
    hvFlip.Save(file);
    hFlip.Save(file);
    vFlip.Save(file);
    return !file->Failed();
}

// Reads the four in the saved order; they change only when all four were read.
template <typename Value>
bool LoadVariants(Core::File* file, Value& noFlip, Value& hvFlip, Value& hFlip, Value& vFlip) {
    Value read[4];
    for (Value& value : read) {
        if (!value.Load(file)) return false;
    }
    noFlip = read[0];
    hvFlip = read[1];
    hFlip = read[2];
    vFlip = read[3];
    return true;
}

} // namespace Internal
} // namespace Collision2D
