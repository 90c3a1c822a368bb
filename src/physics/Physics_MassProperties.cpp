/*
 * Keeps a body's mass and inertia alongside their reciprocals, working each reciprocal out again
 * whenever a constructor or setter takes a new value. Save writes all six floats as one record.
 * Load puts the stored inverses back exactly as read rather than recomputing them.
 */
#include "Physics_MassProperties.h"

#include "Internal_PhysicsFile.h"

namespace Physics2D {

namespace {

// Zero maps to 0 rather than infinity, so forces cannot move a body of mass 0. Any other value,
// negative included, gets its plain reciprocal: 4 gives 0.25.
float InverseOrZero(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }

} // namespace

MassProperties::MassProperties(float mass, float inertia, const Math::Point2D& centerOfMass)
    : mass_(mass), inverseMass_(InverseOrZero(mass)), inertia_(inertia), inverseInertia_(InverseOrZero(inertia)),
      centerOfMass_(centerOfMass) {}

MassProperties::MassProperties(const MassProperties& other)
    : MassProperties(other.mass_, other.inertia_, other.centerOfMass_) {}

void MassProperties::SetMass(float mass) {
    mass_ = mass;
    inverseMass_ = InverseOrZero(mass);
}

void MassProperties::SetInertia(float inertia) {
    inertia_ = inertia;
    inverseInertia_ = InverseOrZero(inertia);
}

void MassProperties::Save(Core::File* file) const {
    const float record[6] = {mass_, inverseMass_, inertia_, inverseInertia_, centerOfMass_.x, centerOfMass_.y};
    Internal::WriteFloats(file, record, 6);
}

bool MassProperties::Load(Core::File* file) {
    float record[6] = {};
    if (!Internal::ReadFloats(file, record, 6)) return false;
    mass_ = record[0];
    inverseMass_ = record[1];
    inertia_ = record[2];
    inverseInertia_ = record[3];
    centerOfMass_ = Math::Point2D(record[4], record[5]);
    return true;
}

} // namespace Physics2D
