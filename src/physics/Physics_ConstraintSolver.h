#pragma once
// The physics engine's row solver. For one pass it holds constraint rows, each coupling two
// bodies through a six-float Jacobian row (linear x, y and angular of body 1, the same of body 2),
// and finds the row multipliers by projected Gauss-Seidel iteration with bounds, constraint force
// mixing (CFM), over-relaxation and an optional warm start. It applies nothing itself: it leaves
// each body's velocity change per second, M^-1 J^T lambda, in the three-float accumulator row the
// body's constraint accumulator points at. Velocity mode solves for velocities under the applied
// forces; position mode solves the row biases alone.

#include "Core_Object.h"
#include "Physics_RigidBody.h"

#include <cstdint>
#include <vector>

namespace Core {
class File;
}

namespace Physics2D {

class ConstraintSolver {
public:
    struct BodyPair {
        Core::Pointer<RigidBody> body1;
        Core::Pointer<RigidBody> body2;
        // -1, or the row whose multiplier bounds this one: |lambda| <= coefficient * lambda(row).
        int dependentRow = -1;
        float coefficient = 0.0f;
    };

    ConstraintSolver() = default;
    ConstraintSolver(const ConstraintSolver&) = delete;
    ConstraintSolver& operator=(const ConstraintSolver&) = delete;

    // Gauss-Seidel sweeps per solve.
    void SetIterations(int n) { iterations_ = static_cast<std::uint32_t>(n); }
    unsigned GetIterations() const { return iterations_; }
    bool IsWarmStart() const { return warmStart_; }
    float GetRelaxation() const { return relaxation_; }

    // Position mode when true; the engine-wide position-pass flag follows it.
    void SetMode(bool position);
    bool IsPositionMode() const { return mode_; }

    // Makes room for `rows` rows; true when the row arrays had to grow (their contents, pair
    // records and multipliers included, are then new).
    bool SetRowCount(unsigned rows);
    // Prepares a pass of `rows` rows over `bodies` bodies: the rows' Jacobians, biases, CFM and
    // bounds zeroed, pair extras reset, every accumulator zeroed. The multipliers of the last pass
    // stay in place unless the arrays grew.
    void SetSize(unsigned rows, unsigned bodies);
    unsigned GetRowCount() const { return rowCount_; }
    unsigned GetBodyCount() const { return bodyCount_; }

    // Row storage for the constraints that fill a pass; rows are contiguous from 0 to the row count.
    float* GetJacobianRow(unsigned row) { return &jacobian_[row * 6u]; }
    const float* GetInverseMassRow(unsigned row) const { return &inverseMassRows_[row * 6u]; }
    float* GetBias() { return bias_.data(); }
    float* GetCFM() { return cfm_.data(); }
    float* GetLowerBound() { return lowerBound_.data(); }
    float* GetUpperBound() { return upperBound_.data(); }
    float* GetMultipliers() { return multipliers_.data(); }
    BodyPair* GetBodyPairs() { return pairs_.data(); }
    // The three-float row of the k-th body of the pass.
    float* GetAccumulator(unsigned body) { return &accumulators_[body * 3u]; }

    // Solves the current rows. Every row's bodies must have their constraint accumulator set.
    void Solve();

    // The saved settings: iterations (uint32), warm start (uint8), relaxation (float32), 9 bytes.
    struct Settings {
        std::uint32_t iterations = 75;
        bool warmStart = false;
        float relaxation = 1.0f;
    };
    void Save(Core::File* file) const;
    // False, unchanged, on a short stream.
    bool Load(Core::File* file);
    // Reads a settings record without applying it; false on a short stream.
    static bool ReadSettings(Core::File* file, Settings& settings);
    void SetSettings(const Settings& settings);

private:
    void ComputeRightHandSide();
    void ComputeInverseMassRows();
    void ApplyWarmStart();

    std::uint32_t iterations_ = 75;
    bool warmStart_ = false;
    float relaxation_ = 1.0f;
    std::vector<float> jacobian_;        // rows x 6
    std::vector<float> inverseMassRows_; // rows x 6: M^-1 J^T row by row
    std::uint32_t rowCount_ = 0;
    std::uint32_t rowCapacity_ = 0;
    std::vector<BodyPair> pairs_;
    std::vector<float> bias_;
    std::vector<float> cfm_;
    std::vector<float> diagonal_;
    std::vector<float> rightHandSide_;
    std::vector<float> lowerBound_;
    std::vector<float> upperBound_;
    std::vector<float> multipliers_;
    std::vector<float*> rowAccumulators_; // rows x 2: the accumulators of body 1 and body 2
    std::vector<float> accumulators_;     // bodies x 3
    std::uint32_t bodyCount_ = 0;
    std::uint32_t bodyCapacity_ = 0;
    bool mode_ = false;
};

} // namespace Physics2D
