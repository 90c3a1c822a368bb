#pragma once
// The 2D physics engine. It owns the rigid bodies of a world, the joints and contacts between
// them and one constraint solver, and advances the world in two passes per frame: Update, the
// velocity pass before collision detection, sums forces, solves every active joint and contact
// and integrates the bodies; PostCollisionUpdate, the position pass after it, takes the frame's
// new contacts from the contact-list callback, carries over earlier contacts that share a body
// with a new one, and moves the bodies apart along the contact normals without changing their
// velocities.
//
// Bodies are addressed by 1-based handles into the body table; 0 means no body, and the handle
// freed last is the next one handed out. Linear velocities cross the interface in the
// framework's units (the engine works with them times the scale); positions, orientations in
// degrees and angular velocities in degrees per second pass unchanged.
//
// The engine also keeps the process-wide values: the step of the current pass, the scale, the
// integration zero threshold, the infinity of unbounded solver rows, the position-pass flag and
// the static body. Main thread only, no locks.

#include "Core_Object.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"
#include "Physics_ConstraintSolver.h"
#include "Physics_Contact.h"
#include "Physics_Force.h"
#include "Physics_Joint.h"
#include "Physics_MassProperties.h"
#include "Physics_RigidBody.h"

#include <cstdint>
#include <deque>
#include <list>
#include <unordered_set>
#include <vector>

namespace Physics2D {

class PhysicsEngine : public Core::Object {
public:
    // Adds the frame's contacts with AddContact; data is the one given with
    // SetContactListUpdateData.
    using ContactListCallback = void (*)(PhysicsEngine* engine, void* data);
    using BodyTable = std::vector<Core::Pointer<RigidBody>>;

    // No bodies, joints or contacts; the solver at 75 iterations. Creates the static body and
    // makes the engine-wide static-body reference name it.
    PhysicsEngine();
    // Clears the engine-wide static-body reference when it names this engine's static body.
    ~PhysicsEngine() override;
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    // ---- Settings ----

    // The solver's sweeps per pass: n, kept within kMinimumAccuracy .. kMaximumAccuracy.
    void SetAccuracy(unsigned n);
    static constexpr unsigned kMinimumAccuracy = 10u;
    // A count no game needs (it uses 150) and that still ends a pass: beyond it a setting or a
    // saved game could stall every frame.
    static constexpr unsigned kMaximumAccuracy = 10000u;
    unsigned GetAccuracy() const { return solver_.GetIterations(); }
    void SetContactListUpdate(ContactListCallback callback) { contactListUpdate_ = callback; }
    ContactListCallback GetContactListUpdate() const { return contactListUpdate_; }
    void SetContactListUpdateData(void* data) { contactListUpdateData_ = data; }
    void* GetContactListUpdateData() const { return contactListUpdateData_; }
    // Slot i holds the body of handle i + 1; freed slots are null.
    const BodyTable& GetRigidBodyList() const { return rigidBodies_; }

    // ---- Bodies ----

    // Tells the body's owner its pose, stores the body and returns its handle; 0 for null.
    int AddRigidBody(const Core::Pointer<RigidBody>& body);
    // Adds a copy of the body of `index` (state, kind, callbacks and forces) whose callback data
    // is `callbackData`; its handle, or 0 when the index names no body.
    int CloneRigidBody(int index, void* callbackData);
    // Frees the handle: the body's joints hold the static body in its place and are prepared
    // again, its contacts go. False when the index names no body.
    bool RemoveRigidBody(int index);
    // Null for 0, an index past the table or a freed slot.
    Core::Pointer<RigidBody> GetRigidBody(int index) const;

    // Per-handle accessors: false, leaving the output untouched, when the index names no body.
    bool SetMassProperties(int index, const MassProperties& massProperties);
    bool GetMassProperties(int index, MassProperties& massProperties) const;
    bool SetRigidBodyPosition(int index, const Math::Point2D& position);
    bool SetRigidBodyOrientation(int index, float degrees);
    // Velocities in the framework's units.
    bool SetRigidBodyVelocity(int index, const Math::Vector2D& velocity);
    bool GetRigidBodyVelocity(int index, Math::Vector2D& velocity) const;
    bool SetRigidBodyAngularVelocity(int index, float degreesPerSecond);
    bool GetRigidBodyAngularVelocity(int index, float& degreesPerSecond) const;
    // The centre of mass in world coordinates.
    bool GetRigidBodyCenterOfMass(int index, Math::Point2D& center) const;
    bool AddRigidBodyForce(int index, const Core::Pointer<Force>& force, int& id);
    bool RemoveRigidBodyForce(int index, int id);
    bool RemoveAllRigidBodyForces(int index);

    // ---- Joints and contacts ----

    // Attaches the bodies of the two handles (a missing one is the static body), tells both
    // bodies' owners their pose, prepares the joint and keeps it. Null, adding nothing, for a
    // null joint or when neither handle names a body.
    Joint* AddJoint(int body1, int body2, const Core::Pointer<Joint>& joint);
    // Drops the first entry holding the joint, if any.
    void RemoveJoint(Joint* joint);
    // As AddJoint for a contact of the current frame; a missing side's body position becomes
    // (0, 0). The frame's contact-list callback calls it, with 0 as the second handle for a
    // contact against static scenery.
    Contact* AddContact(int body1, int body2, const Core::Pointer<Contact>& contact);
    // Drops every entry holding the contact.
    void RemoveContact(Contact* contact);
    const std::vector<Core::Pointer<Joint>>& GetJoints() const { return joints_; }
    // The new contacts of the last position pass, then the ones carried over.
    const std::vector<Core::Pointer<Contact>>& GetContacts() const { return contacts_; }

    // ---- Passes ----

    // The velocity pass over a frame of dt seconds (the step is capped at the maximum step).
    void Update(float dt);
    // The position pass over a frame of dt seconds; calls the contact-list callback.
    void PostCollisionUpdate(float dt);
    // Drops every body, joint and contact; settings, callback, static body and solver stay.
    void Reset();

    int PushToLua(lua_State* state) override;
    // Tag 245, the static body, the free handles (count, then the last freed first), the body
    // table (count, then one object reference per slot, null when free), the constraint bodies
    // and the joints (a count and object references each), the solver's settings, the two
    // carry-over caps and the six engine-wide values. Contacts are not saved.
    void Save(Core::File* file) override;
    // Reads the same; the engine-wide values and static-body reference take the loaded ones.
    // Keeps nothing and fails the stream unless the record is whole and sound: counts within
    // the data, the static body a rigid body, each table slot null or a rigid body, the free
    // handles distinct and naming free slots, constraint bodies rigid bodies, each joint a joint
    // with both bodies, the solver's sweeps within the range SetAccuracy keeps.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Physics2D::PhysicsEngine"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();

    // ---- Engine-wide values ----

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
    // At most this many previous contacts are carried over in one position pass (checked before
    // each new contact), and at most this many for one new contact.
    static constexpr std::uint32_t kMaxMatchedContacts = 500;
    static constexpr std::uint32_t kMaxMatchesPerContact = 25;
    static constexpr std::uint32_t kSaveTag = 245;
    // The saved solver settings (iterations, warm start, relaxation) and engine-wide values.
    static constexpr std::uint64_t kSolverBytes = 9;
    static constexpr int kEngineValues = 6;

    // Fills activeConstraints_ for a pass: the velocity pass takes every active joint, then every
    // active contact; the position pass takes the active contacts, then every active joint
    // linked to one of their bodies directly or through other joints.
    void CollectActiveConstraints(bool positionPass);
    // Lists each body of the active constraints once, in order; returns how many.
    unsigned CollectConstraintBodies();
    // Counts the rows of every active constraint, sizes the solver and fills its body pairs.
    void PrepareSolver(unsigned bodies);
    // Lets every active constraint build its rows and points each constraint body at its
    // accumulator row.
    void BuildRows();
    // Carries previous contacts that share a body (not the static body) with a new one over into
    // keptContacts_.
    void ReconcileContacts();
    // Attaches the bodies of the two handles to the joint, the static body for a missing one.
    // False, attaching nothing, when neither handle names a body.
    bool AttachBodies(int body1, int body2, Joint& joint) const;
    // Runs action(body) on the body of the handle; false, running nothing, when there is none.
    template <typename Action>
    bool WithBody(int index, Action&& action) const {
        const Core::Pointer<RigidBody> body = GetRigidBody(index);
        if (!body) return false;
        action(*body);
        return true;
    }
    // Reads the record into `loaded`; false, with the stream failed, when it is not sound.
    struct LoadedRecord;
    bool ReadRecord(Core::File* file, LoadedRecord& loaded);

    ContactListCallback contactListUpdate_ = nullptr;
    void* contactListUpdateData_ = nullptr;
    Core::Pointer<RigidBody> staticBody_;
    BodyTable rigidBodies_;
    std::deque<std::uint32_t> freeSlots_; // a stack: the back is reused first
    std::vector<Core::Pointer<RigidBody>> constraintBodies_;
    std::vector<Core::Pointer<Joint>> joints_;
    std::vector<Core::Pointer<Contact>> contacts_;
    std::list<Core::Pointer<Contact>> previousContacts_; // during reconciliation only
    std::vector<Core::Pointer<Joint>> activeConstraints_; // in row order
    std::vector<RigidBody*> connectedBodies_;             // reached while collecting the position pass
    std::vector<Core::Pointer<Contact>> keptContacts_;
    ConstraintSolver solver_;
    std::uint32_t maxMatchedContacts_ = kMaxMatchedContacts;
    std::uint32_t maxMatchesPerContact_ = kMaxMatchesPerContact;
    // Scratch sets of the collection steps, kept to reuse their storage.
    std::unordered_set<const RigidBody*> listedBodies_;
    std::unordered_set<const Joint*> listedJoints_;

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
