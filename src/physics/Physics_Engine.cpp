#include "Physics_Engine.h"

#include <cfloat>

namespace Physics2D {

float PhysicsEngine::plusInfinity = FLT_MAX;
float PhysicsEngine::simulationStep = 0.0f;
float PhysicsEngine::simulationInverseStep = 0.0f;
float PhysicsEngine::maximumSimulationStep = 0.02f;
float PhysicsEngine::simulationScale = 1.0f;
float PhysicsEngine::epsilon = 1e-10f;
bool PhysicsEngine::positionPass = false;
RigidBody* PhysicsEngine::staticBody = nullptr;

float PhysicsEngine::GetPlusInfinity() { return plusInfinity; }

float PhysicsEngine::GetMinusInfinity() { return -plusInfinity; }

float PhysicsEngine::GetSimulationStep() { return simulationStep; }

float PhysicsEngine::GetSimulationInverseStep() { return simulationInverseStep; }

void PhysicsEngine::SetSimulationStep(float frameTime) {
    simulationStep = frameTime;
    if (maximumSimulationStep < frameTime) simulationStep = maximumSimulationStep;
    simulationInverseStep = frameTime == 0.0f ? 0.0f : 1.0f / simulationStep;
}

float PhysicsEngine::GetMaximumSimulationStep() { return maximumSimulationStep; }

void PhysicsEngine::SetMaximumSimulationStep(float seconds) {
    if (seconds > 0.0f) maximumSimulationStep = seconds;
}

void PhysicsEngine::SetScale(float scale) {
    if (scale != 0.0f) simulationScale = scale;
}

float PhysicsEngine::GetScale() { return simulationScale; }

float PhysicsEngine::GetEpsilon() { return epsilon; }

bool PhysicsEngine::IsPositionPass() { return positionPass; }

void PhysicsEngine::SetPositionPass(bool value) { positionPass = value; }

RigidBody* PhysicsEngine::GetStaticBody() { return staticBody; }

void PhysicsEngine::SetStaticBody(RigidBody* body) { staticBody = body; }

} // namespace Physics2D
