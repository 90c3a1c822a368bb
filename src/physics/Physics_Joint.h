#pragma once
// The base of every constraint between two rigid bodies: the two bodies, the joint's row counts
// and activity, and, while the engine builds a pass, the views on the joint's block of solver
// rows. Each kind fills its rows with Jacobian entries, biases, constraint force mixing (CFM)
// and bounds for the constraint solver.
//
// A row's Jacobian is (linear x, y and angular of the first body; the same of the second body).
// Biases are targets of J V after the step: a bias of errorReduction / h times an error closes
// that share of the error in one step of h seconds.

#include "Core_Object.h"
#include "Math_Vector2D.h"
#include "Physics_ConstraintSolver.h"
#include "Physics_RigidBody.h"

#include <cstdint>

namespace Physics2D {

class Joint : public Core::Object {
public:
    // Kind numbers, saved with the joint; nothing reads them.
    enum Kind {
        KindNail = 1,
        KindHinge = 2,
        KindSpring = 3,
        KindSlider = 4,
        KindFixed = 5,
        KindAngularMotor = 6,
        KindContact = 7,
    };

    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;
    ~Joint() override;

    RigidBody* GetBody1() const { return body1_.Get(); }
    RigidBody* GetBody2() const { return body2_.Get(); }
    // The engine attaches the bodies; a missing one is the engine's static body.
    void SetBody1(RigidBody* body) { body1_ = body; }
    void SetBody2(RigidBody* body) { body2_ = body; }

    // The joint takes part in passes only while active.
    bool IsActive() const { return active_ != 0; }
    void SetActive(bool active) { active_ = active ? 1 : 0; }

    std::int32_t GetKind() const { return kind_; }
    std::int32_t GetMaxRows() const { return maxRows_; }
    std::int32_t GetRowCount() const { return rowCount_; }
    float GetErrorReduction() const { return errorReduction_; }

    // Takes the bodies' current pose as the joint's rest pose. The engine runs it when the joint
    // is added and when one of its bodies leaves the engine.
    virtual void Prepare() {}
    // Sets and returns the rows of the coming pass.
    virtual std::int32_t CountRows();
    // Fills the joint's rows, bound with BindRows.
    virtual void BuildRows() = 0;

    // Points the joint's row views at the solver's rows from firstRow on, for one BuildRows.
    void BindRows(ConstraintSolver& solver, unsigned firstRow);
    void UnbindRows();

    // True while Load runs (see RigidBody::IsLoading).
    bool IsLoading() const { return loading_; }

    int PushToLua(lua_State* state) override;
    // kind, maxRows, rowCount (uint32 each), active (uint8), errorReduction (float32), the
    // engine-wide position-pass flag (uint8), the flag byte (uint8), both bodies as object
    // references; then the class's own fields.
    void Save(Core::File* file) final;
    // Reads the same, the position-pass flag into the engine-wide value. Keeps nothing and fails
    // the stream unless the record is whole, maxRows is within the rows the class builds,
    // rowCount within maxRows + 1, and each body null or a rigid body.
    void Load(Core::File* file) final;

protected:
    Joint() = default;
    Joint(std::int32_t kind, std::int32_t maxRows, float errorReduction, std::uint8_t baseFlag);

    // The most rows the class builds in a pass (with an active limit).
    virtual std::int32_t GetRowLimit() const = 0;
    // The class's own fields after the base record. LoadFields reads them all and keeps them
    // only when every one arrived.
    virtual void SaveFields(Core::File* file) const = 0;
    virtual bool LoadFields(Core::File* file) = 0;

    // Row writers for BuildRows; rows from rowCount on are not the joint's and are left alone.
    void SetJacobian(int row, const Math::Vector2D& linear1, float angular1, const Math::Vector2D& linear2,
                     float angular2);
    // J = (0, 0; 1; 0, 0; -1): the first body's angular velocity minus the second's.
    void SetAngularJacobian(int row);
    void SetBias(int row, float bias);
    void SetCFM(int row, float cfm);
    void SetBounds(int row, float lower, float upper);
    // The row's multiplier is bounded by coefficient times the multiplier of `dependentRow`, a
    // row of this joint; the engine turns it into a solver row.
    void SetDependentRow(int row, int dependentRow, float coefficient);

    // The body is the engine's static body (the engine-wide reference).
    static bool IsStatic(const RigidBody* body);
    // a.x b.y - a.y b.x.
    static float Cross(const Math::Vector2D& a, const Math::Vector2D& b) { return a.x * b.y - a.y * b.x; }
    // Second orientation minus first, degrees.
    float GetRelativeOrientation() const;

    std::int32_t kind_ = 0;
    std::int32_t maxRows_ = 0;
    std::int32_t rowCount_ = 0;
    std::uint8_t active_ = 1;
    float errorReduction_ = 0.0f;
    std::uint8_t baseFlag_ = 0;
    Core::Pointer<RigidBody> body1_;
    Core::Pointer<RigidBody> body2_;

private:
    bool HasRow(int row) const { return row >= 0 && row < rowCount_ && jacobian_ != nullptr; }

    // Views on the solver's arrays at the joint's first row, set only during BuildRows.
    float* jacobian_ = nullptr; // 6 floats per row
    float* bias_ = nullptr;
    float* cfm_ = nullptr;
    float* lowerBound_ = nullptr;
    float* upperBound_ = nullptr;
    ConstraintSolver::BodyPair* bodyPairs_ = nullptr;
    bool loading_ = false;
};

} // namespace Physics2D
