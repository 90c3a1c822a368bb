#pragma once
// One moving body of the physics world: mass properties, state (centre-of-mass position,
// orientation, velocity, angular velocity), forces, the two integrators that advance velocity
// and position, the pose matrices derived from the state, and the callbacks that hand the pose
// to the body's owner. Orientation and angular velocity are stored in radians and cross the
// interface in degrees.

#include "Core_Object.h"
#include "Math_Matrix3x3.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"
#include "Physics_Forces.h"
#include "Physics_MassProperties.h"
#include "Physics_ODESolver.h"

#include <cstdint>

namespace Physics2D {

class RigidBody : public Core::Object {
public:
    // Told after each integration (pose) and after each position correction (old pose).
    using PoseCallback = void (*)(RigidBody* body, void* data);

    // Integrator kinds; any other value means Euler.
    enum IntegratorKind {
        IntegratorEuler = 0,
        IntegratorHeun = 1,
        IntegratorRungeKutta = 2,
        // No integrators: the body is never integrated.
        IntegratorNone = 3,
    };

    // An empty body without integrators, to be filled by Load.
    RigidBody();
    // At rest at the origin, unrotated; the pose matrices stay identity until the first
    // SetPosition, SetOrientation or pose update.
    RigidBody(const MassProperties& massProperties, std::int32_t integratorKind, PoseCallback poseCallback,
              PoseCallback oldPoseCallback, void* callbackData);
    // A copy of `source`'s mass, state, kind, callbacks and forces (clones with ids of their own),
    // with new integrators (Euler for the kind without any) and its own callback data.
    RigidBody(const RigidBody& source, void* callbackData);
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    // Copies the five values as they stand; the pose is not rebuilt.
    void SetMassProperties(const MassProperties& massProperties) { massProperties_ = massProperties; }
    MassProperties& GetMassProperties() { return massProperties_; }
    const MassProperties& GetMassProperties() const { return massProperties_; }
    std::int32_t GetIntegratorKind() const { return integratorKind_; }
    ODESolver* GetVelocityIntegrator() const { return velocityIntegrator_.Get(); }
    ODESolver* GetPositionIntegrator() const { return positionIntegrator_.Get(); }

    void SetVelocity(const Math::Vector2D& velocity);
    const Math::Vector2D& GetVelocity() const { return velocity_; }
    void SetAngularVelocity(float degreesPerSecond);
    float GetAngularVelocity() const;
    float GetAngularVelocityInRadians() const { return angularVelocity_; }
    // Both rebuild the pose matrices without telling the owner.
    void SetPosition(const Math::Point2D& position);
    const Math::Point2D& GetPosition() const { return position_; }
    void SetOrientation(float degrees);
    float GetOrientation() const;
    float GetOrientationInRadians() const { return orientation_; }
    // Moves the centre of mass by `offset` and turns the body by `radians`, without rebuilding
    // the pose (a position correction, followed by UpdatePose(true)).
    void MovePose(const Math::Vector2D& offset, float radians);

    // Body-local to world, rotation only, world to body-local.
    const Math::Matrix3x3& GetMatrix() const { return matrix_; }
    const Math::Matrix3x3& GetRotationMatrix() const { return rotationMatrix_; }
    const Math::Matrix3x3& GetInverseMatrix() const { return inverseMatrix_; }
    // The centre of mass in world coordinates.
    const Math::Point2D& GetCenterOfMass() const { return worldCenterOfMass_; }

    void SetPoseCallback(PoseCallback callback) { poseCallback_ = callback; }
    void SetOldPoseCallback(PoseCallback callback) { oldPoseCallback_ = callback; }
    void SetCallbackData(void* data) { callbackData_ = data; }
    void* GetCallbackData() const { return callbackData_; }

    // The force's id, or -1 for a null force; a negative time to live becomes 0 (never expires).
    std::int32_t AddForce(const Core::Pointer<Force>& force);
    bool RemoveForce(std::int32_t id);
    bool RemoveAllForces();
    Forces& GetForces() { return forces_; }

    // Sums the forces for a step of `step` seconds into the force accumulator, times the
    // simulation scale, and drops the forces that expired.
    void AccumulateForces(float step);
    // Force x, force y, torque of the current step.
    const float* GetForceAccumulator() const { return forceAccumulator_; }
    void ClearForceAccumulator();
    // The body's three-float row (x, y, angular velocity change per second) in the constraint
    // solver during a pass, else null.
    void SetConstraintAccumulator(float* accumulator) { constraintAccumulator_ = accumulator; }
    float* GetConstraintAccumulator() const { return constraintAccumulator_; }

    // Rebuilds the pose matrices, then tells the owner through the pose callback (old false) or
    // the old-pose callback (old true, or when no pose callback is set).
    void UpdatePose(bool old);
    // Advances velocity, then position, by one step of `step` seconds; a body without
    // integrators is left as it is.
    virtual void Integrate(float step);

    // The limit of |angular velocity| before scaling, radians per second, shared by every body.
    static float GetMaximumAngularSpeed();
    static void SetMaximumAngularSpeed(float radiansPerSecond);

    int PushToLua(lua_State* state) override;
    void Save(Core::File* file) override;
    // Keeps nothing and fails the stream unless the record is whole, its forces sound and its
    // integrators null or new integrators of three values each.
    void Load(Core::File* file) override;
    // True while Load runs: a reference back to the body from inside its own record must not
    // hold it, since releasing that hold would destroy the body under its Load.
    bool IsLoading() const { return loading_; }
    const char* GetClassName() const override { return "Physics2D::RigidBody"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

private:
    // The floats of the saved record between the forces and the integrator kind.
    static constexpr int kStateValues = 39;

    static void AccelerationDerivative(float time, const ODESolver::Vector& input, ODESolver::Vector& output,
                                       RigidBody* body);
    static void VelocityDerivative(float time, const ODESolver::Vector& input, ODESolver::Vector& output,
                                   RigidBody* body);
    void MakeIntegrators(std::int32_t kind);
    void SetIntegrators(ODESolver* velocityIntegrator, ODESolver* positionIntegrator);
    void RebuildPose();
    // Load's work, run with the loading flag set.
    void LoadRecord(Core::File* file);
    void PackState(float* values) const;
    void UnpackState(const float* values);

    Core::Pointer<ODESolver> velocityIntegrator_; // state: velocity x, y, angular velocity (radians/s)
    Core::Pointer<ODESolver> positionIntegrator_; // state: position x, y, orientation (radians)
    MassProperties massProperties_;
    std::int32_t integratorKind_ = IntegratorEuler;
    Forces forces_;
    float forceAccumulator_[3] = {0.0f, 0.0f, 0.0f};
    float* constraintAccumulator_ = nullptr;
    Math::Vector2D velocity_;
    float angularVelocity_ = 0.0f; // radians per second
    Math::Point2D position_;       // world position of the centre of mass
    float orientation_ = 0.0f;     // radians, counter-clockwise
    Math::Matrix3x3 rotationMatrix_;
    Math::Matrix3x3 matrix_;
    Math::Matrix3x3 inverseMatrix_;
    Math::Point2D worldCenterOfMass_;
    PoseCallback poseCallback_ = nullptr;
    PoseCallback oldPoseCallback_ = nullptr;
    void* callbackData_ = nullptr;
    bool loading_ = false;

    static float maximumAngularSpeed;
};

} // namespace Physics2D
