#pragma once
// Mass, moment of inertia and body-local centre of mass of a rigid body, with the inverses the
// solver and the integrators use. A zero mass or inertia has inverse 0: immovable that way.

#include "Math_Point2D.h"

namespace Core {
class File;
}

namespace Physics2D {

class MassProperties {
public:
    MassProperties() = default;
    MassProperties(float mass, float inertia, const Math::Point2D& centerOfMass);
    // Copies mass, inertia and centre and works the inverses out again.
    MassProperties(const MassProperties& other);
    // Copies all five values as they stand, inverses included.
    MassProperties& operator=(const MassProperties& other) = default;

    float GetMass() const { return mass_; }
    float GetInverseMass() const { return inverseMass_; }
    void SetMass(float mass);
    float GetInertia() const { return inertia_; }
    float GetInverseInertia() const { return inverseInertia_; }
    void SetInertia(float inertia);
    const Math::Point2D& GetCenterOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Math::Point2D& centerOfMass) { centerOfMass_ = centerOfMass; }

    // Mass, inverse mass, inertia, inverse inertia, centre x, centre y: six floats.
    void Save(Core::File* file) const;
    // Reads the six floats as stored (no recomputation); false and unchanged on a short stream.
    bool Load(Core::File* file);

private:
    float mass_ = 0.0f;
    float inverseMass_ = 0.0f;
    float inertia_ = 0.0f;
    float inverseInertia_ = 0.0f;
    Math::Point2D centerOfMass_;
};

} // namespace Physics2D
