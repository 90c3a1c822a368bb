/*
 * Solves a batch of constraint rows by projected Gauss-Seidel sweeps; each row couples two rigid
 * bodies through a six-entry Jacobian row, three entries per body. SetSize sizes and clears the
 * rows before they are filled. Solve then builds the right-hand side, preloads a warm start,
 * scales each row and sweeps, writing impulses into each body's constraint accumulator. Solve
 * rescales the Jacobian, CFM and right-hand side in place, so every Solve needs freshly filled
 * rows. Save and Load carry only the iteration count, warm-start flag and relaxation.
 */
#include "Physics_ConstraintSolver.h"

#include "Internal_PhysicsFile.h"
#include "Physics_Engine.h"

#include <algorithm>

namespace Physics2D {

namespace {

// A warm start begins from this share of the last pass's multipliers.
constexpr float kWarmStartFactor = 0.9f;

// accumulator += scale * (row[0], row[1], row[2]).
void AddScaled(float* accumulator, const float* row, float scale) {
    accumulator[0] += scale * row[0];
    accumulator[1] += scale * row[1];
    accumulator[2] += scale * row[2];
}

// One body's share of the velocity right-hand side: V / h + M^-1 F.
void VelocityTerms(const RigidBody& body, float inverseStep, float* terms) {
    const MassProperties& mass = body.GetMassProperties();
    const float* const force = body.GetForceAccumulator();
    terms[0] = inverseStep * body.GetVelocity().x + mass.GetInverseMass() * force[0];
    terms[1] = inverseStep * body.GetVelocity().y + mass.GetInverseMass() * force[1];
    terms[2] = inverseStep * body.GetAngularVelocityInRadians() + mass.GetInverseInertia() * force[2];
}

} // namespace

void ConstraintSolver::SetMode(bool position) {
    mode_ = position;
    // The flag also goes to PhysicsEngine, so the engine's position-pass state follows the
    // solver's mode.
    PhysicsEngine::SetPositionPass(position);
}

bool ConstraintSolver::SetRowCount(unsigned rows) {
    rowCount_ = rows;
    // Storage never shrinks. The return tells SetSize whether the arrays were reallocated, which
    // already zeroed all of them.
    if (rowCapacity_ >= rows) return false;
    rowCapacity_ = rows;
    jacobian_.assign(rows * 6u, 0.0f);
    inverseMassRows_.assign(rows * 6u, 0.0f);
    // Destroying the old records lets go of their bodies.
    pairs_ = std::vector<BodyPair>(rows);
    for (std::vector<float>* array : {&bias_, &cfm_, &diagonal_, &rightHandSide_, &lowerBound_, &upperBound_, &multipliers_}) {
        array->assign(rows, 0.0f);
    }
    rowAccumulators_.assign(rows * 2u, nullptr);
    return true;
}

void ConstraintSolver::SetSize(unsigned rows, unsigned bodies) {
    const bool grown = SetRowCount(rows);
    bodyCount_ = bodies;
    if (bodyCapacity_ < bodies) {
        bodyCapacity_ = bodies;
        accumulators_.assign(bodies * 3u, 0.0f);
    }
    if (rows != 0) {
        std::fill_n(jacobian_.begin(), rows * 6u, 0.0f);
        std::fill_n(inverseMassRows_.begin(), rows * 6u, 0.0f);
        for (std::vector<float>* array : {&bias_, &cfm_, &lowerBound_, &upperBound_}) std::fill_n(array->begin(), rows, 0.0f);
        // Kept otherwise: a warm start begins from them.
        if (grown) std::fill_n(multipliers_.begin(), rows, 0.0f);
        for (unsigned i = 0; i < rows; ++i) {
            // A value of -1 means the row keeps its own bounds; a dependent row's bounds follow
            // another row's multiplier in Solve.
            pairs_[i].dependentRow = -1;
            pairs_[i].coefficient = 0.0f;
        }
    }
    // The whole array is cleared, including entries past the bodies in use, but only when bodies
    // is non-zero.
    if (bodies != 0) std::fill(accumulators_.begin(), accumulators_.end(), 0.0f);
}

void ConstraintSolver::ComputeRightHandSide() {
    const float inverseStep = PhysicsEngine::GetSimulationInverseStep();
    for (unsigned i = 0; i < rowCount_; ++i) {
        // Position mode drives only the bias; velocities and forces are left out.
        if (mode_) {
            rightHandSide_[i] = inverseStep * bias_[i];
            continue;
        }
        float terms[6] = {};
        VelocityTerms(*pairs_[i].body1, inverseStep, terms);
        VelocityTerms(*pairs_[i].body2, inverseStep, terms + 3);
        const float* const row = GetJacobianRow(i);
        float eta = 0.0f;
        for (int k = 0; k < 6; ++k) eta += row[k] * terms[k];
        // bias / h - J (V / h + M^-1 F)
        rightHandSide_[i] = inverseStep * bias_[i] - eta;
    }
}

void ConstraintSolver::ComputeInverseMassRows() {
    for (unsigned i = 0; i < rowCount_; ++i) {
        const float* const row = GetJacobianRow(i);
        float* const b = &inverseMassRows_[i * 6u];
        const MassProperties& mass1 = pairs_[i].body1->GetMassProperties();
        // Each b row is M^-1 J^T for its row. It is used both to preload and to update the
        // accumulators.
        const MassProperties& mass2 = pairs_[i].body2->GetMassProperties();
        b[0] = mass1.GetInverseMass() * row[0];
        b[1] = mass1.GetInverseMass() * row[1];
        b[2] = mass1.GetInverseInertia() * row[2];
        b[3] = mass2.GetInverseMass() * row[3];
        b[4] = mass2.GetInverseMass() * row[4];
        b[5] = mass2.GetInverseInertia() * row[5];
    }
}

void ConstraintSolver::ApplyWarmStart() {
    for (unsigned i = 0; i < rowCount_; ++i) {
        const float* const b = GetInverseMassRow(i);
        AddScaled(rowAccumulators_[2 * i], b, multipliers_[i]);
        AddScaled(rowAccumulators_[2 * i + 1], b + 3, multipliers_[i]);
    }
}

void ConstraintSolver::Solve() {
    const unsigned rows = rowCount_;
    if (rows == 0) return;
    for (unsigned i = 0; i < rows; ++i) {
        rowAccumulators_[2 * i] = pairs_[i].body1->GetConstraintAccumulator();
        rowAccumulators_[2 * i + 1] = pairs_[i].body2->GetConstraintAccumulator();
    }

    ComputeRightHandSide();
    const float inverseStep = PhysicsEngine::GetSimulationInverseStep();
    // From here on cfm_ holds CFM / h, and diagonal_ below is built from that value.
    for (unsigned i = 0; i < rows; ++i) cfm_[i] *= inverseStep;
    // This runs before the scaling below, so B comes from the unscaled Jacobian; only J and the
    // right-hand side carry the factor d.
    ComputeInverseMassRows();

    if (warmStart_) {
        // A multiplier of 10 from the last pass starts at 9.
        for (unsigned i = 0; i < rows; ++i) multipliers_[i] *= kWarmStartFactor;
        // Adds B times each multiplier to its two bodies' accumulators, so the sweeps start from
        // the warm-started impulses.
        ApplyWarmStart();
    } else {
        std::fill_n(multipliers_.begin(), rows, 0.0f);
    }

    // Each row is scaled by relaxation / (J B + CFM), so that a sweep's update is one product.
    for (unsigned i = 0; i < rows; ++i) {
        float* const row = GetJacobianRow(i);
        const float* const b = GetInverseMassRow(i);
        float dot = 0.0f;
        for (int k = 0; k < 6; ++k) dot += row[k] * b[k];
        const float sum = cfm_[i] + dot;
        // A row no body can answer (both immovable, or all zero) never changes.
        const float d = sum == 0.0f ? 0.0f : relaxation_ / sum;
        for (int k = 0; k < 6; ++k) row[k] *= d;
        rightHandSide_[i] *= d;
        diagonal_[i] = cfm_[i] * d;
    }

    for (std::uint32_t sweep = 0; sweep < iterations_; ++sweep) {
        for (unsigned j = 0; j < rows; ++j) {
            const float* const row = GetJacobianRow(j);
            const float* const b = GetInverseMassRow(j);
            float* const a1 = rowAccumulators_[2 * j];
            float* const a2 = rowAccumulators_[2 * j + 1];
            // With J already scaled by d, step is d times this row's residual, less the CFM share
            // of its current multiplier.
            float step = rightHandSide_[j] - multipliers_[j] * diagonal_[j];
            step -= row[1] * a1[1] + row[0] * a1[0] + row[2] * a1[2];
            step -= row[4] * a2[1] + row[3] * a2[0] + row[5] * a2[2];
            const int dependent = pairs_[j].dependentRow;
            // A dependent row gets symmetric bounds from the current multiplier of the row it
            // names. Coefficient 0.5 and multiplier 8 give bounds -4 to 4.
            if (dependent >= 0) {
                upperBound_[j] = multipliers_[dependent] * pairs_[j].coefficient;
                lowerBound_[j] = -upperBound_[j];
            }
            const float old = multipliers_[j];
            const float updated = old + step;
            float delta = step;
            // Written so that a NaN lands on the lower bound.
            if (!(lowerBound_[j] <= updated)) {
                multipliers_[j] = lowerBound_[j];
                delta = lowerBound_[j] - old;
            } else if (upperBound_[j] < updated) {
                multipliers_[j] = upperBound_[j];
                delta = upperBound_[j] - old;
            } else {
                multipliers_[j] = updated;
            }
            // Only the change that survived the clamp is added, so each accumulator moves by
            // exactly what the multiplier did.
            AddScaled(a1, b, delta);
            AddScaled(a2, b + 3, delta);
        }
    }
}

void ConstraintSolver::Save(Core::File* file) const {
    file->WriteValue(iterations_);
    // Warm start is written as one byte. ReadSettings reads iterations, this byte and relaxation
    // in the same order.
    file->WriteValue(static_cast<std::uint8_t>(warmStart_ ? 1 : 0));
    file->WriteValue(relaxation_);
}

bool ConstraintSolver::Load(Core::File* file) {
    Settings settings;
    if (!ReadSettings(file, settings)) return false;
    // Settings are applied only after all three values were read, so a short stream leaves the
    // solver unchanged.
    SetSettings(settings);
    return true;
}

bool ConstraintSolver::ReadSettings(Core::File* file, Settings& settings) {
    std::uint32_t iterations = 0;
    std::uint8_t warmStart = 0;
    float relaxation = 0.0f;
    if (!file->ReadValue(iterations) || !file->ReadValue(warmStart) || !file->ReadValue(relaxation)) return false;
    settings.iterations = iterations;
    settings.warmStart = warmStart != 0;
    settings.relaxation = relaxation;
    return true;
}

void ConstraintSolver::SetSettings(const Settings& settings) {
    iterations_ = settings.iterations;
    warmStart_ = settings.warmStart;
    relaxation_ = settings.relaxation;
}

} // namespace Physics2D
