/*
 * Drives one body through a step. AccumulateForces fills the force accumulator. Integrate copies
 * velocity and pose into the two integrators, steps velocity, zeroes tiny components and clamps
 * spin, steps position, then hands the new pose over through UpdatePose. The integrators call back
 * into the body through AccelerationDerivative and VelocityDerivative, which read the
 * accumulators, mass properties and current velocity rather than their input vectors. RebuildPose
 * derives the matrices and world centre from position and orientation. Save and Load carry mass,
 * forces, a 39-float state block, the kind and both integrators.
 */
#include "Physics_RigidBody.h"

#include "Internal_PhysicsFile.h"
#include "Math_Utilities.h"
#include "Physics_Engine.h"
#include "Physics_ODESolverEuler.h"
#include "Physics_ODESolverHeun.h"
#include "Physics_ODESolverRungeKuttaN4.h"

#include <cmath>

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::RigidBody", &RigidBody::Create);

namespace {

// Writes x and y, the first two state values of an integrator the body may not have.
void WriteLinearState(ODESolver* integrator, const Math::Vector2D& value) {
    // A body without integrators passes null here, so the setters still work on it.
    if (integrator == nullptr) return;
    ODESolver::Vector& state = integrator->GetState();
    state[0] = value.x;
    state[1] = value.y;
}

} // namespace

// 2 pi radians per second.
float RigidBody::maximumAngularSpeed = 6.2831855f;

// Points the force list back at this body; every constructor does this.
RigidBody::RigidBody() { forces_.SetOwner(this); }

RigidBody::RigidBody(const MassProperties& massProperties, std::int32_t integratorKind, PoseCallback poseCallback,
                     PoseCallback oldPoseCallback, void* callbackData)
    : massProperties_(massProperties), integratorKind_(integratorKind), poseCallback_(poseCallback),
      oldPoseCallback_(oldPoseCallback), callbackData_(callbackData) {
    forces_.SetOwner(this);
    // Runs after the member initialisers, so the integrators start from zero velocity at the
    // origin.
    MakeIntegrators(integratorKind);
}

RigidBody::RigidBody(const RigidBody& source, void* callbackData)
    : Core::Object(), massProperties_(source.massProperties_), integratorKind_(source.integratorKind_),
      velocity_(source.velocity_), angularVelocity_(source.angularVelocity_), position_(source.position_),
      orientation_(source.orientation_), poseCallback_(source.poseCallback_),
      oldPoseCallback_(source.oldPoseCallback_), callbackData_(callbackData) {
    forces_.SetOwner(this);
    // A copy is always integrated, whatever its kind.
    MakeIntegrators(source.integratorKind_ == IntegratorNone ? IntegratorEuler : source.integratorKind_);
    // The cloned forces take their body-local points from the copy's pose, which is the source's.
    RebuildPose();
    // Empty slots are skipped. Each clone goes through AddForce, so it gets a fresh id, and a
    // negative time to live becomes 0.
    for (const Core::Pointer<Force>& force : source.forces_.GetSlots()) {
        if (force) AddForce(force->Clone());
    }
}

void RigidBody::MakeIntegrators(std::int32_t kind) {
    // Three values each, the slots Integrate and the derivatives index 0 to 2: x, y, then the
    // angle.
    const ODESolver::Vector velocity = {velocity_.x, velocity_.y, angularVelocity_};
    const ODESolver::Vector position = {position_.x, position_.y, orientation_};
    switch (kind) {
    case IntegratorNone:
        SetIntegrators(nullptr, nullptr);
        break;
    case IntegratorHeun:
        SetIntegrators(CORE_NEW ODESolverHeun(&AccelerationDerivative, velocity, this),
                       CORE_NEW ODESolverHeun(&VelocityDerivative, position, this));
        break;
    case IntegratorRungeKutta:
        SetIntegrators(CORE_NEW ODESolverRungeKuttaN4(&AccelerationDerivative, velocity, this),
                       CORE_NEW ODESolverRungeKuttaN4(&VelocityDerivative, position, this));
        break;
    // Euler, and any value that is not a known kind.
    default:
        SetIntegrators(CORE_NEW ODESolverEuler(&AccelerationDerivative, velocity, this),
                       CORE_NEW ODESolverEuler(&VelocityDerivative, position, this));
        break;
    }
}

// The Core::Pointer members take hold of both. Function and body are set on each, so integrators
// from Load, which carry neither, end up wired to this body.
void RigidBody::SetIntegrators(ODESolver* velocityIntegrator, ODESolver* positionIntegrator) {
    velocityIntegrator_ = velocityIntegrator;
    positionIntegrator_ = positionIntegrator;
    if (velocityIntegrator_) {
        velocityIntegrator_->SetFunction(&AccelerationDerivative);
        velocityIntegrator_->SetBody(this);
    }
    if (positionIntegrator_) {
        positionIntegrator_->SetFunction(&VelocityDerivative);
        positionIntegrator_->SetBody(this);
    }
}

void RigidBody::SetVelocity(const Math::Vector2D& velocity) {
    velocity_ = velocity;
    WriteLinearState(velocityIntegrator_.Get(), velocity);
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    // Stored in radians: 90 degrees per second becomes about 1.5708. The value also goes into the
    // velocity integrator's angular slot.
    angularVelocity_ = degreesPerSecond * Math::kDegreesToRadians;
    if (velocityIntegrator_) velocityIntegrator_->GetState()[2] = angularVelocity_;
}

float RigidBody::GetAngularVelocity() const { return angularVelocity_ * Math::kRadiansToDegrees; }

void RigidBody::SetPosition(const Math::Point2D& position) {
    position_ = position;
    // Integrate rewrites this slot before each step, but writing here keeps the integrator in step
    // between steps.
    WriteLinearState(positionIntegrator_.Get(), position);
    RebuildPose();
}

void RigidBody::SetOrientation(float degrees) {
    orientation_ = degrees * Math::kDegreesToRadians;
    if (positionIntegrator_) positionIntegrator_->GetState()[2] = orientation_;
    RebuildPose();
}

float RigidBody::GetOrientation() const { return orientation_ * Math::kRadiansToDegrees; }

// Only position and orientation change; the matrices and world centre stay stale until UpdatePose.
void RigidBody::MovePose(const Math::Vector2D& offset, float radians) {
    position_ += offset;
    orientation_ += radians;
}

std::int32_t RigidBody::AddForce(const Core::Pointer<Force>& force) {
    // A null force returns -1 before the list is touched.
    if (!force) return -1;
    if (force->GetTimeToLive() < 0.0f) force->SetTimeToLive(0.0f);
    return forces_.Add(force);
}

// A negative id fails here, before the cast to unsigned could turn it into a large id.
bool RigidBody::RemoveForce(std::int32_t id) { return id >= 0 && forces_.Remove(static_cast<std::uint32_t>(id)); }

bool RigidBody::RemoveAllForces() { return forces_.RemoveAll(); }

void RigidBody::AccumulateForces(float step) {
    ClearForceAccumulator();
    forces_.UpdateForces(step, forceAccumulator_[0], forceAccumulator_[1], forceAccumulator_[2]);
    // All three sums, torque included, are multiplied by the engine scale. For example, scale 2
    // turns a push of 5 into 10.
    const float scale = PhysicsEngine::GetScale();
    for (float& value : forceAccumulator_) value *= scale;
}

void RigidBody::ClearForceAccumulator() {
    for (float& value : forceAccumulator_) value = 0.0f;
}

void RigidBody::RebuildPose() {
    const Math::Point2D& c = massProperties_.GetCenterOfMass();
    // Rotation takes degrees, so the stored radians go back through degrees.
    rotationMatrix_ = Math::Matrix3x3::Rotation(orientation_ * Math::kRadiansToDegrees);
    // A local point q lands on position + R (q - c): the local centre of mass on the position.
    matrix_ = Math::Matrix3x3::Translation(position_.x - c.x, position_.y - c.y) * Math::Matrix3x3::Translation(c.x, c.y) *
              rotationMatrix_ * Math::Matrix3x3::Translation(-c.x, -c.y);
    // The inverse maps world points back to body-local ones.
    Math::Matrix3x3::Inverse(matrix_, inverseMatrix_);
    // matrix_ sends local c to position_, so this equals position_ up to rounding.
    worldCenterOfMass_ = matrix_ * c;
}

void RigidBody::UpdatePose(bool old) {
    RebuildPose();
    // The old-pose callback runs when old is true or no pose callback is set. With neither
    // callback set, nobody is told.
    if (!old && poseCallback_ != nullptr) {
        poseCallback_(this, callbackData_);
    } else if (oldPoseCallback_ != nullptr) {
        oldPoseCallback_(this, callbackData_);
    }
}

// Time and input are ignored. The slope is the accumulated force times inverse mass, and the
// torque times inverse inertia, so every Runge-Kutta stage sees the same value. With mass 0 forces
// give 0, but a constraint row is still added.
void RigidBody::AccelerationDerivative(float, const ODESolver::Vector&, ODESolver::Vector& output, RigidBody* body) {
    const MassProperties& mass = body->massProperties_;
    output[0] = mass.GetInverseMass() * body->forceAccumulator_[0];
    output[1] = mass.GetInverseMass() * body->forceAccumulator_[1];
    output[2] = mass.GetInverseInertia() * body->forceAccumulator_[2];
    if (const float* constraint = body->constraintAccumulator_) {
        output[0] += constraint[0];
        output[1] += constraint[1];
        output[2] += constraint[2];
    }
}

// Input is ignored as well. The position slope is the body's velocity, already stepped, zeroed and
// clamped before the position step runs.
void RigidBody::VelocityDerivative(float, const ODESolver::Vector&, ODESolver::Vector& output, RigidBody* body) {
    output[0] = body->velocity_.x;
    output[1] = body->velocity_.y;
    output[2] = body->angularVelocity_;
}

void RigidBody::Integrate(float step) {
    // Both integrators must exist; otherwise the whole step, pose callback included, is skipped.
    if (!velocityIntegrator_ || !positionIntegrator_) return;
    // The integrators start from the body's state, so that neither the zeroing below nor a
    // position correction between steps is undone by what the integrators kept.
    ODESolver::Vector& velocityState = velocityIntegrator_->GetState();
    WriteLinearState(velocityIntegrator_.Get(), velocity_);
    velocityState[2] = angularVelocity_;
    ODESolver::Vector& positionState = positionIntegrator_->GetState();
    WriteLinearState(positionIntegrator_.Get(), position_);
    positionState[2] = orientation_;

    velocityIntegrator_->Step(step);
    // velocityState refers to the integrator's state vector, which Step overwrites with the
    // stepped values.
    velocity_ = Math::Vector2D(velocityState[0], velocityState[1]);
    angularVelocity_ = velocityState[2];
    const float epsilon = PhysicsEngine::GetEpsilon();
    // Components within epsilon of zero become exactly 0.
    if (std::fabs(velocity_.x) <= epsilon) velocity_.x = 0.0f;
    if (std::fabs(velocity_.y) <= epsilon) velocity_.y = 0.0f;
    if (std::fabs(angularVelocity_) <= epsilon) angularVelocity_ = 0.0f;

    // The limit grows with the engine scale. With scale 1 and the default 2 pi, spin is held
    // within about ±6.283 radians per second.
    const float limit = PhysicsEngine::GetScale() * maximumAngularSpeed;
    if (angularVelocity_ < -limit || angularVelocity_ > limit) {
        // The limit passes through degrees, as every angle the body hands out does.
        const float degrees = angularVelocity_ < -limit ? -limit * Math::kRadiansToDegrees : limit * Math::kRadiansToDegrees;
        angularVelocity_ = degrees * Math::kDegreesToRadians;
        // Written back so that the integrator's saved state matches the clamped value.
        velocityState[2] = angularVelocity_;
    }

    // The position moves by the velocity as zeroed and clamped above.
    positionIntegrator_->Step(step);
    position_ = Math::Point2D(positionState[0], positionState[1]);
    orientation_ = positionState[2];
    // false selects the pose callback.
    UpdatePose(false);
}

float RigidBody::GetMaximumAngularSpeed() { return maximumAngularSpeed; }

void RigidBody::SetMaximumAngularSpeed(float radiansPerSecond) { maximumAngularSpeed = radiansPerSecond; }

int RigidBody::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "RigidBody"); }

// Fills 39 floats in this order: 3 force, 3 velocity, 3 pose, three matrices of 9, 2 for the world
// centre, and 1 for the shared maximum speed.
void RigidBody::PackState(float* values) const {
    int n = 0;
    for (const float value : forceAccumulator_) values[n++] = value;
    values[n++] = velocity_.x;
    values[n++] = velocity_.y;
    values[n++] = angularVelocity_;
    values[n++] = position_.x;
    values[n++] = position_.y;
    values[n++] = orientation_;
    for (const Math::Matrix3x3* m : {&rotationMatrix_, &matrix_, &inverseMatrix_}) {
        for (const float value : m->m) values[n++] = value;
    }
    values[n++] = worldCenterOfMass_.x;
    values[n++] = worldCenterOfMass_.y;
    // The static shared by every body is saved with each one.
    values[n++] = maximumAngularSpeed;
}

void RigidBody::UnpackState(const float* values) {
    int n = 0;
    for (float& value : forceAccumulator_) value = values[n++];
    velocity_ = Math::Vector2D(values[n], values[n + 1]);
    angularVelocity_ = values[n + 2];
    position_ = Math::Point2D(values[n + 3], values[n + 4]);
    orientation_ = values[n + 5];
    n += 6;
    for (Math::Matrix3x3* m : {&rotationMatrix_, &matrix_, &inverseMatrix_}) {
        for (float& value : m->m) value = values[n++];
    }
    worldCenterOfMass_ = Math::Point2D(values[n], values[n + 1]);
    // Loading any body overwrites the limit for every body.
    maximumAngularSpeed = values[n + 2];
}

// This order is the one LoadRecord reads back.
void RigidBody::Save(Core::File* file) {
    Core::Object::Save(file);
    massProperties_.Save(file);
    forces_.Save(file);
    float values[kStateValues] = {};
    PackState(values);
    Internal::WriteFloats(file, values, kStateValues);
    file->WriteValue(integratorKind_);
    file->WriteObject(velocityIntegrator_.Get());
    file->WriteObject(positionIntegrator_.Get());
}

void RigidBody::Load(Core::File* file) {
    Core::Object::Load(file);
    // The flag brackets LoadRecord so that IsLoading reports true for objects read from inside
    // this record.
    loading_ = true;
    LoadRecord(file);
    loading_ = false;
}

// Everything is read into locals first, so each early return leaves the body as it was.
void RigidBody::LoadRecord(Core::File* file) {
    MassProperties massProperties;
    if (!massProperties.Load(file)) return;
    Forces forces;
    forces.SetOwner(this);
    if (!forces.Load(file)) return;
    float values[kStateValues] = {};
    std::int32_t kind = 0;
    if (!Internal::ReadFloats(file, values, kStateValues) || !file->ReadValue(kind)) return;
    ODESolver* velocity = nullptr;
    if (!Internal::ReadNewObject(file, velocity)) return;
    // Holding each new integrator at once means an early return releases it.
    const Core::Pointer<ODESolver> velocityHeld(velocity);
    ODESolver* position = nullptr;
    if (!Internal::ReadNewObject(file, position)) return;
    const Core::Pointer<ODESolver> positionHeld(position);
    // Integration reads and writes three state values of each.
    for (const ODESolver* integrator : {velocity, position}) {
        // Null integrators pass. Any length other than 3 would be indexed past its end by
        // Integrate and the derivatives.
        if (integrator != nullptr && integrator->GetState().size() != 3) {
            Internal::FailStream(file);
            return;
        }
    }

    // Commit starts here, only after every read and check has passed.
    massProperties_ = massProperties;
    forces_.Swap(forces);
    UnpackState(values);
    integratorKind_ = kind;
    // Rebinds function and body, which a solver's own Load does not restore.
    SetIntegrators(velocity, position);
}

Core::Object* RigidBody::Create() { return CORE_NEW RigidBody; }

} // namespace Physics2D
