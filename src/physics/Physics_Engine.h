#pragma once
// The physics engine's process-wide values: the step of the current pass, the scale between the
// framework's units and the engine's, the integration zero threshold, the infinity of unbounded
// solver rows, the position-pass flag and the engine's static body. Bodies, the solver, joints
// and contacts read them; the engine's passes write them. Main thread only, no locks.

namespace Physics2D {

class RigidBody;

class PhysicsEngine {
public:
    // Limit of an unbounded solver row (the largest finite float) and its negation.
    static float GetPlusInfinity();
    static float GetMinusInfinity();

    // Step of the current or last pass and its inverse, in seconds and 1/seconds.
    static float GetSimulationStep();
    static float GetSimulationInverseStep();
    // Sets both from a frame time in seconds: the step is the frame time capped at the maximum
    // step; the inverse step is 0 when the frame time itself is 0.
    static void SetSimulationStep(float frameTime);

    // Upper bound of the step, seconds. Values that are not greater than 0 are ignored.
    static float GetMaximumSimulationStep();
    static void SetMaximumSimulationStep(float seconds);

    // Engine velocity units per framework unit. 0 is ignored (a NaN is stored).
    static void SetScale(float scale);
    static float GetScale();

    // Integration zeroes velocity components whose magnitude is at most this.
    static float GetEpsilon();

    // True while the position pass builds and solves.
    static bool IsPositionPass();
    static void SetPositionPass(bool positionPass);

    // The immovable body that stands in for a missing body of a joint or contact.
    static RigidBody* GetStaticBody();
    static void SetStaticBody(RigidBody* body);

private:
    static float plusInfinity;
    static float simulationStep;
    static float simulationInverseStep;
    static float maximumSimulationStep;
    static float simulationScale;
    static float epsilon;
    static bool positionPass;
    static RigidBody* staticBody;
};

} // namespace Physics2D
