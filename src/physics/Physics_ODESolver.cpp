/*
 * Holds what every integrator shares: the stage update Advance that subclasses call inside Step,
 * and one record format. That record is state, result, time, then each subclass's work vectors,
 * fetched in order through GetWorkVectorCount and GetWorkVector. Load reads every vector into
 * locals first. It swaps them in only after all have arrived and match the result's length, so a
 * short or mismatched record leaves the solver as it was.
 */
#include "Physics_ODESolver.h"

#include "Internal_PhysicsFile.h"

#include <cstdint>

namespace Physics2D {

namespace {

// The integrators' work vectors never exceed this many: state, result and four stages.
constexpr int kMaximumVectors = 6;

void WriteVector(Core::File* file, const ODESolver::Vector& values) {
    // The 32-bit count comes before the floats, the layout ReadVector reads back.
    file->WriteValue(static_cast<std::uint32_t>(values.size()));
    Internal::WriteFloats(file, values.data(), static_cast<int>(values.size()));
}

bool ReadVector(Core::File* file, ODESolver::Vector& values) {
    std::uint32_t count = 0;
    if (!Internal::ReadCount(file, count, sizeof(float))) return false;
    values.resize(count);
    return Internal::ReadFloats(file, values.data(), static_cast<int>(count));
}

} // namespace

ODESolver::ODESolver(DerivativeFunction derivative, const Vector& start, RigidBody* body)
    : derivative_(derivative), state_(start), result_(start), body_(body) {}

// The loop runs over result_'s length, not target's, so slope, base and target must each hold at
// least that many values.
void ODESolver::Advance(Vector& target, const Vector& slope, const Vector& base, double factor) const {
    for (std::size_t i = 0; i < result_.size(); ++i) {
        target[i] = static_cast<float>(factor * slope[i] + base[i]);
    }
}

void ODESolver::Save(Core::File* file) {
    Core::Object::Save(file);
    WriteVector(file, state_);
    WriteVector(file, result_);
    file->WriteValue(time_);
    for (int i = 0; i < GetWorkVectorCount(); ++i) WriteVector(file, GetWorkVector(i));
}

void ODESolver::Load(Core::File* file) {
    Core::Object::Load(file);
    const int workCount = GetWorkVectorCount();
    Vector loaded[kMaximumVectors];
    float time = 0.0f;
    bool ok = ReadVector(file, loaded[0]) && ReadVector(file, loaded[1]) && file->ReadValue(time);
    for (int i = 0; ok && i < workCount; ++i) ok = ReadVector(file, loaded[2 + i]);
    // A short stream returns here before any swap, leaving every member untouched.
    if (!ok) return;
    // Every step walks all vectors over the result's length.
    for (int i = 0; i < 2 + workCount; ++i) {
        // Each vector is compared with the result because Advance and the Step loops index every
        // vector up to the result's size. For example, a 3-value result with a 2-value state fails
        // the stream.
        if (loaded[i].size() != loaded[1].size()) {
            Internal::FailStream(file);
            return;
        }
    }
    // Swapping hands over the loaded buffers without copying; the old contents leave with the
    // locals on return.
    state_.swap(loaded[0]);
    result_.swap(loaded[1]);
    time_ = time;
    for (int i = 0; i < workCount; ++i) GetWorkVector(i).swap(loaded[2 + i]);
}

} // namespace Physics2D
