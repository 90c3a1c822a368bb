/*
 * Implements the machinery every joint shares. CountRows reports the row count, and BindRows
 * points the joint's views into the solver arrays for one build. While bound, the protected
 * setters write only rows the joint owns. Save and Load move the base record followed by the
 * subclass's fields. Load keeps every value in locals and commits only after the subclass's fields
 * have also read, so a bad record leaves the joint's base values and bodies as they were.
 */
#include "Physics_Joint.h"

#include "Internal_PhysicsFile.h"
#include "Physics_Engine.h"

namespace Physics2D {

Joint::Joint(std::int32_t kind, std::int32_t maxRows, float errorReduction, std::uint8_t baseFlag)
    : kind_(kind), maxRows_(maxRows), errorReduction_(errorReduction), baseFlag_(baseFlag) {}

Joint::~Joint() = default;

std::int32_t Joint::CountRows() {
    // The base joint always uses all maxRows; JointNail overrides this to add a limit row.
    rowCount_ = maxRows_;
    return rowCount_;
}

void Joint::BindRows(ConstraintSolver& solver, unsigned firstRow) {
    // Each view is offset by firstRow, so row 0 in the setters is the joint's first solver row.
    // The Jacobian comes from the solver's own row lookup, while the other arrays are offset by
    // one entry per row.
    jacobian_ = solver.GetJacobianRow(firstRow);
    bias_ = solver.GetBias() + firstRow;
    cfm_ = solver.GetCFM() + firstRow;
    lowerBound_ = solver.GetLowerBound() + firstRow;
    upperBound_ = solver.GetUpperBound() + firstRow;
    bodyPairs_ = solver.GetBodyPairs() + firstRow;
}

void Joint::UnbindRows() {
    // With jacobian_ cleared, HasRow is false, so any setter called outside a bound build does
    // nothing.
    jacobian_ = nullptr;
    bias_ = nullptr;
    cfm_ = nullptr;
    lowerBound_ = nullptr;
    upperBound_ = nullptr;
    bodyPairs_ = nullptr;
}

void Joint::SetJacobian(int row, const Math::Vector2D& linear1, float angular1, const Math::Vector2D& linear2,
                        float angular2) {
    if (!HasRow(row)) return;
    // Row r starts at float 6 * r: row 2 covers jacobian_[12] to jacobian_[17].
    float* const j = jacobian_ + 6 * row;
    j[0] = linear1.x;
    j[1] = linear1.y;
    j[2] = angular1;
    j[3] = linear2.x;
    j[4] = linear2.y;
    j[5] = angular2;
}

void Joint::SetAngularJacobian(int row) { SetJacobian(row, Math::Vector2D(), 1.0f, Math::Vector2D(), -1.0f); }

void Joint::SetBias(int row, float bias) {
    if (HasRow(row)) bias_[row] = bias;
}

void Joint::SetCFM(int row, float cfm) {
    if (HasRow(row)) cfm_[row] = cfm;
}

void Joint::SetBounds(int row, float lower, float upper) {
    if (!HasRow(row)) return;
    lowerBound_[row] = lower;
    upperBound_[row] = upper;
}

void Joint::SetDependentRow(int row, int dependentRow, float coefficient) {
    if (!HasRow(row)) return;
    bodyPairs_[row].dependentRow = dependentRow;
    bodyPairs_[row].coefficient = coefficient;
}

bool Joint::IsStatic(const RigidBody* body) { return body == PhysicsEngine::GetStaticBody(); }

float Joint::GetRelativeOrientation() const {
    // Subtracting in double keeps precision when both orientations are large; only the difference
    // is narrowed to float.
    return static_cast<float>(static_cast<double>(body2_->GetOrientation()) - body1_->GetOrientation());
}

int Joint::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Joint"); }

void Joint::Save(Core::File* file) {
    Core::Object::Save(file);
    file->WriteValue(kind_);
    file->WriteValue(maxRows_);
    file->WriteValue(rowCount_);
    file->WriteValue(active_);
    file->WriteValue(errorReduction_);
    // The flag is engine-wide, so every joint record carries a copy of the same value.
    file->WriteValue(static_cast<std::uint8_t>(PhysicsEngine::IsPositionPass() ? 1 : 0));
    file->WriteValue(baseFlag_);
    file->WriteObject(body1_.Get());
    file->WriteObject(body2_.Get());
    SaveFields(file);
}

void Joint::Load(Core::File* file) {
    Core::Object::Load(file);
    loading_ = true;
    std::int32_t kind = 0;
    std::int32_t maxRows = 0;
    std::int32_t rowCount = 0;
    std::uint8_t active = 0;
    float errorReduction = 0.0f;
    std::uint8_t positionPass = 0;
    std::uint8_t baseFlag = 0;
    RigidBody* body1 = nullptr;
    RigidBody* body2 = nullptr;
    // The && chain stops at the first failed read, so later values stay zero and are never used.
    bool ok = file->ReadValue(kind) && file->ReadValue(maxRows) && file->ReadValue(rowCount) &&
              file->ReadValue(active) && file->ReadValue(errorReduction) && file->ReadValue(positionPass) &&
              file->ReadValue(baseFlag);
    // The engine sizes the solver from these and the build writes the class's rows only.
    if (ok && (maxRows < 0 || maxRows > GetRowLimit() || rowCount < 0 || rowCount > maxRows + 1)) {
        Internal::FailStream(file);
        ok = false;
    }
    // The bodies are read only if the header passed the range check.
    ok = ok && Internal::ReadSharedObject(file, body1) && Internal::ReadSharedObject(file, body2);
    // The bodies are not held before the class's fields arrived: a failed read lets go of nothing.
    if (ok && LoadFields(file)) {
        kind_ = kind;
        maxRows_ = maxRows;
        rowCount_ = rowCount;
        active_ = active;
        errorReduction_ = errorReduction;
        // Each successful joint Load overwrites the engine-wide flag, so the last joint loaded
        // decides it.
        PhysicsEngine::SetPositionPass(positionPass != 0);
        baseFlag_ = baseFlag;
        body1_ = body1;
        body2_ = body2;
    } else {
        // New bodies read for this joint go with it; bodies held elsewhere keep their holders.
        const Core::Pointer<RigidBody> dropped1(body1);
        const Core::Pointer<RigidBody> dropped2(body2);
    }
    // Cleared on both paths, so IsLoading is false after success or failure.
    loading_ = false;
}

} // namespace Physics2D
