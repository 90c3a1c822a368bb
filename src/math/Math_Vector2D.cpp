/*
 * Serialisation and the normalising copy of Vector2D. Save and operator<< write the two floats
 * through the float stream helpers. Load and operator>> read them back, and the vector changes
 * only when both floats were read.
 */
#include "Math_Vector2D.h"

#include "Core_File.h"
#include "Internal_FloatStream.h"
#include "Math_Utilities.h"

#include <cmath>

namespace Math {

void Vector2D::Save(Core::File* file) const {
    if (file != nullptr) *file << *this;
}

bool Vector2D::Load(Core::File* file) {
    // Seeded with the current values, which are written back to x and y only after a successful
    // read.
    float values[2] = {x, y};
    if (file == nullptr || !Internal::ReadFloats(*file, values, 2)) return false;
    x = values[0];
    y = values[1];
    return true;
}

Vector2D GetNormalized(const Vector2D& v) {
    Vector2D result;
    const float length = v.Length();
    // An exact zero test, so very short vectors still become unit length.
    if (length != 0.0f) result = Vector2D(v.x / length, v.y / length);
    return result;
}

Core::File& operator<<(Core::File& file, const Vector2D& v) {
    const float values[2] = {v.x, v.y};
    Internal::WriteFloats(file, values, 2);
    return file;
}

Core::File& operator>>(Core::File& file, Vector2D& v) {
    v.Load(&file);
    return file;
}

} // namespace Math
