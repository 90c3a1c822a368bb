/*
 * Runs a 2D rigid-body simulation over a 1-based table of bodies with reusable handles, plus
 * joints and contacts, and solves both of its passes with one ConstraintSolver. Update is the
 * velocity pass: active constraints build rows, bodies accumulate forces, the solver fills each
 * constrained body's accumulator, and bodies integrate. PostCollisionUpdate is the position pass:
 * it refreshes contacts through a callback, solves contacts and the joints linked to them with no
 * forces, and moves the poses directly. Step, scale, infinity and the static body are static
 * members that every instance shares.
 */
#include "Physics_Engine.h"

#include "Internal_PhysicsFile.h"

#include <algorithm>
#include <cfloat>

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::PhysicsEngine", &PhysicsEngine::Create);

// These values are shared by every engine; the constructor and Load overwrite some of them for all
// instances.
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
    // The step is capped at the maximum: a 0.05 s frame with the 0.02 default runs a 0.02 s step
    // with inverse 50. A zero frame gives an inverse of 0 instead of dividing by zero.
    simulationInverseStep = frameTime == 0.0f ? 0.0f : 1.0f / simulationStep;
}

float PhysicsEngine::GetMaximumSimulationStep() { return maximumSimulationStep; }

void PhysicsEngine::SetMaximumSimulationStep(float seconds) {
    // Zero, negative and NaN values all fail the test, so the cap stays positive.
    if (seconds > 0.0f) maximumSimulationStep = seconds;
}

void PhysicsEngine::SetScale(float scale) {
    // A zero scale is ignored, since velocities are divided by the scale when read back.
    if (scale != 0.0f) simulationScale = scale;
}

float PhysicsEngine::GetScale() { return simulationScale; }

float PhysicsEngine::GetEpsilon() { return epsilon; }

bool PhysicsEngine::IsPositionPass() { return positionPass; }

void PhysicsEngine::SetPositionPass(bool value) { positionPass = value; }

RigidBody* PhysicsEngine::GetStaticBody() { return staticBody; }

void PhysicsEngine::SetStaticBody(RigidBody* body) { staticBody = body; }


// ---- Construction and settings ----

PhysicsEngine::PhysicsEngine() {
    plusInfinity = FLT_MAX;
    // The static body has zero mass properties and is never placed in the body table. It takes the
    // place of any missing side of a joint or contact.
    staticBody_ = CORE_NEW RigidBody(MassProperties(0.0f, 0.0f, Math::Point2D()), RigidBody::IntegratorEuler,
                                     nullptr, nullptr, nullptr);
    // Constructing an engine replaces the static body that every engine sees with this one's.
    SetStaticBody(staticBody_.Get());
}

PhysicsEngine::~PhysicsEngine() {
    // Bodies and joints may outlive the engine through other holders; none may find a static
    // body that is gone.
    if (GetStaticBody() == staticBody_.Get()) SetStaticBody(nullptr);
}

void PhysicsEngine::SetAccuracy(unsigned n) {
    // An out-of-range accuracy is clamped, not refused; Load refuses saved sweep counts outside
    // the same range.
    solver_.SetIterations(static_cast<int>(std::clamp(n, kMinimumAccuracy, kMaximumAccuracy)));
}

// ---- Bodies ----

int PhysicsEngine::AddRigidBody(const Core::Pointer<RigidBody>& body) {
    // Handles are 1-based, so 0 means that no body was added.
    if (!body) return 0;
    body->UpdatePose(false);
    // Freed handles are reused last freed first: after freeing 2 and then 3, the next two adds get
    // 3 and then 2.
    if (!freeSlots_.empty()) {
        const std::uint32_t index = freeSlots_.back();
        rigidBodies_[index - 1] = body;
        freeSlots_.pop_back();
        return static_cast<int>(index);
    }
    rigidBodies_.push_back(body);
    return static_cast<int>(rigidBodies_.size());
}

int PhysicsEngine::CloneRigidBody(int index, void* callbackData) {
    const Core::Pointer<RigidBody> source = GetRigidBody(index);
    if (!source) return 0;
    return AddRigidBody(CORE_NEW RigidBody(*source, callbackData));
}

bool PhysicsEngine::RemoveRigidBody(int index) {
    const Core::Pointer<RigidBody> body = GetRigidBody(index);
    if (!body) return false;
    // The slot is emptied rather than erased, so every other handle stays valid.
    rigidBodies_[static_cast<std::size_t>(index) - 1] = nullptr;
    // A joint on the removed body is rebound to the static body and prepared again, so it keeps
    // acting against a fixed anchor.
    for (const Core::Pointer<Joint>& joint : joints_) {
        if (joint->GetBody1() == body.Get()) {
            joint->SetBody1(staticBody_.Get());
        } else if (joint->GetBody2() == body.Get()) {
            joint->SetBody2(staticBody_.Get());
        } else {
            continue;
        }
        joint->Prepare();
    }
    // Contacts that touch the body are dropped outright instead of being rebound.
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [&body](const Core::Pointer<Contact>& contact) {
                                       return contact->GetBody1() == body.Get() || contact->GetBody2() == body.Get();
                                   }),
                    contacts_.end());
    freeSlots_.push_back(static_cast<std::uint32_t>(index));
    return true;
}

Core::Pointer<RigidBody> PhysicsEngine::GetRigidBody(int index) const {
    // The cast turns a negative handle into a huge one, so 0, negative handles and handles past
    // the end all give an empty pointer, as does a freed slot.
    const unsigned slot = static_cast<unsigned>(index);
    if (slot == 0 || slot > rigidBodies_.size()) return Core::Pointer<RigidBody>();
    return rigidBodies_[slot - 1];
}

bool PhysicsEngine::SetMassProperties(int index, const MassProperties& massProperties) {
    return WithBody(index, [&](RigidBody& body) { body.SetMassProperties(massProperties); });
}

bool PhysicsEngine::GetMassProperties(int index, MassProperties& massProperties) const {
    return WithBody(index, [&](RigidBody& body) { massProperties = body.GetMassProperties(); });
}

bool PhysicsEngine::SetRigidBodyPosition(int index, const Math::Point2D& position) {
    return WithBody(index, [&](RigidBody& body) { body.SetPosition(position); });
}

bool PhysicsEngine::SetRigidBodyOrientation(int index, float degrees) {
    return WithBody(index, [&](RigidBody& body) { body.SetOrientation(degrees); });
}

bool PhysicsEngine::SetRigidBodyVelocity(int index, const Math::Vector2D& velocity) {
    // Velocities are stored multiplied by the scale and read back divided by it. With scale 2,
    // setting (1, 0) stores (2, 0) and reading gives (1, 0) again. Angular velocity is not scaled.
    return WithBody(index, [&](RigidBody& body) { body.SetVelocity(velocity * simulationScale); });
}

bool PhysicsEngine::GetRigidBodyVelocity(int index, Math::Vector2D& velocity) const {
    return WithBody(index, [&](RigidBody& body) { velocity = body.GetVelocity() / simulationScale; });
}

bool PhysicsEngine::SetRigidBodyAngularVelocity(int index, float degreesPerSecond) {
    return WithBody(index, [&](RigidBody& body) { body.SetAngularVelocity(degreesPerSecond); });
}

bool PhysicsEngine::GetRigidBodyAngularVelocity(int index, float& degreesPerSecond) const {
    return WithBody(index, [&](RigidBody& body) { degreesPerSecond = body.GetAngularVelocity(); });
}

bool PhysicsEngine::GetRigidBodyCenterOfMass(int index, Math::Point2D& center) const {
    return WithBody(index, [&](RigidBody& body) { center = body.GetCenterOfMass(); });
}

bool PhysicsEngine::AddRigidBodyForce(int index, const Core::Pointer<Force>& force, int& id) {
    return WithBody(index, [&](RigidBody& body) { id = body.AddForce(force); });
}

bool PhysicsEngine::RemoveRigidBodyForce(int index, int id) {
    const Core::Pointer<RigidBody> body = GetRigidBody(index);
    // Returns false both for a missing body and for a force id that the body does not remove.
    return body && body->RemoveForce(id);
}

bool PhysicsEngine::RemoveAllRigidBodyForces(int index) {
    const Core::Pointer<RigidBody> body = GetRigidBody(index);
    return body && body->RemoveAllForces();
}

// ---- Joints and contacts ----

bool PhysicsEngine::AttachBodies(int body1, int body2, Joint& joint) const {
    const Core::Pointer<RigidBody> first = GetRigidBody(body1);
    const Core::Pointer<RigidBody> second = GetRigidBody(body2);
    // A missing handle on one side becomes the static body; the call is refused only when both
    // handles are missing.
    if (!first && !second) return false;
    joint.SetBody1(first ? first.Get() : staticBody_.Get());
    joint.SetBody2(second ? second.Get() : staticBody_.Get());
    return true;
}

Joint* PhysicsEngine::AddJoint(int body1, int body2, const Core::Pointer<Joint>& joint) {
    if (!joint || !AttachBodies(body1, body2, *joint)) return nullptr;
    // Poses are brought up to date before Prepare, so the joint measures from the bodies' current
    // placement.
    joint->GetBody1()->UpdatePose(false);
    joint->GetBody2()->UpdatePose(false);
    joint->Prepare();
    joints_.push_back(joint);
    return joint.Get();
}

void PhysicsEngine::RemoveJoint(Joint* joint) {
    const auto found = std::find(joints_.begin(), joints_.end(), joint);
    // Only the first matching entry is removed.
    if (found != joints_.end()) joints_.erase(found);
}

Contact* PhysicsEngine::AddContact(int body1, int body2, const Core::Pointer<Contact>& contact) {
    if (!contact || !AttachBodies(body1, body2, *contact)) return nullptr;
    // Prepare subtracts this stored position from the current one, so for a static side the
    // displacement is the static body's position measured from the origin.
    if (!GetRigidBody(body1)) contact->SetFirstBodyPosition(Math::Point2D());
    if (!GetRigidBody(body2)) contact->SetSecondBodyPosition(Math::Point2D());
    contact->Prepare();
    contacts_.push_back(contact);
    return contact.Get();
}

void PhysicsEngine::RemoveContact(Contact* contact) {
    // Every entry of this contact is removed.
    contacts_.erase(std::remove(contacts_.begin(), contacts_.end(), contact), contacts_.end());
}

// ---- Passes ----

void PhysicsEngine::CollectActiveConstraints(bool positionPass) {
    activeConstraints_.clear();
    if (!positionPass) {
        for (const Core::Pointer<Joint>& joint : joints_) {
            if (joint->IsActive()) activeConstraints_.push_back(joint);
        }
        for (const Core::Pointer<Contact>& contact : contacts_) {
            if (contact->IsActive()) activeConstraints_.emplace_back(contact);
        }
        return;
    }

    // In the position pass only contacts, and joints linked to them through a chain of bodies,
    // take part.
    connectedBodies_.clear();
    listedBodies_.clear();
    const auto connect = [this](RigidBody* body) {
        if (listedBodies_.insert(body).second) connectedBodies_.push_back(body);
    };
    for (const Core::Pointer<Contact>& contact : contacts_) {
        if (!contact->IsActive()) continue;
        connect(contact->GetBody1());
        connect(contact->GetBody2());
        activeConstraints_.emplace_back(contact);
    }
    // Draw in every joint with a body already reached; a joint that reaches a new body starts
    // the scan over, since earlier joints may hang on that body.
    listedJoints_.clear();
    bool restart = true;
    // Example: with a contact between A and B, then joints J1 (C, D) and J2 (B, C). The first scan
    // skips J1, takes J2 and reaches C. The second scan takes J1 and reaches D. The third finds
    // nothing new and ends the loop.
    while (restart) {
        restart = false;
        for (const Core::Pointer<Joint>& joint : joints_) {
            if (!joint->IsActive()) continue;
            RigidBody* const body1 = joint->GetBody1();
            RigidBody* const body2 = joint->GetBody2();
            const bool reached1 = listedBodies_.count(body1) != 0;
            const bool reached2 = listedBodies_.count(body2) != 0;
            if (!reached1 && !reached2) continue;
            // A joint with both bodies already reached is taken without a restart, and
            // listedJoints_ keeps any joint from being added twice across scans.
            if (listedJoints_.insert(joint.Get()).second) activeConstraints_.push_back(joint);
            if (reached1 != reached2) {
                connect(reached1 ? body2 : body1);
                restart = true;
                break;
            }
        }
    }
}

unsigned PhysicsEngine::CollectConstraintBodies() {
    constraintBodies_.clear();
    listedBodies_.clear();
    for (const Core::Pointer<Joint>& constraint : activeConstraints_) {
        // Bodies are numbered in first-seen order, the static body included. The k-th body gets
        // accumulator row k in BuildRows, and the returned count sizes the solver.
        for (RigidBody* const body : {constraint->GetBody1(), constraint->GetBody2()}) {
            if (listedBodies_.insert(body).second) constraintBodies_.emplace_back(body);
        }
    }
    return static_cast<unsigned>(constraintBodies_.size());
}

void PhysicsEngine::PrepareSolver(unsigned bodies) {
    unsigned rows = 0;
    for (const Core::Pointer<Joint>& constraint : activeConstraints_) {
        rows += static_cast<unsigned>(constraint->CountRows());
    }
    // SetSize runs before the pair records are filled, since growing the arrays replaces them.
    solver_.SetSize(rows, bodies);
    ConstraintSolver::BodyPair* const pairs = solver_.GetBodyPairs();
    unsigned first = 0;
    // Rows are laid out in activeConstraints_ order. BuildRows walks the same order, so first
    // lands on the same row for each constraint in both loops.
    for (const Core::Pointer<Joint>& constraint : activeConstraints_) {
        const unsigned count = static_cast<unsigned>(constraint->GetRowCount());
        for (unsigned i = 0; i < count; ++i) {
            pairs[first + i].body1 = constraint->GetBody1();
            pairs[first + i].body2 = constraint->GetBody2();
            pairs[first + i].dependentRow = -1;
        }
        first += count;
    }
}

void PhysicsEngine::BuildRows() {
    ConstraintSolver::BodyPair* const pairs = solver_.GetBodyPairs();
    unsigned first = 0;
    for (const Core::Pointer<Joint>& constraint : activeConstraints_) {
        const int count = constraint->GetRowCount();
        if (count == 0) continue;
        // The constraint writes through a window that starts at row first, and the window is
        // closed before the next constraint's opens.
        constraint->BindRows(solver_, first);
        constraint->BuildRows();
        constraint->UnbindRows();
        // A constraint names its dependent rows by its own row numbers.
        for (int i = 0; i < count; ++i) {
            ConstraintSolver::BodyPair& pair = pairs[first + static_cast<unsigned>(i)];
            // Dependent rows arrive numbered within the constraint and are shifted into the pass:
            // a contact whose rows start at 4 and ties row 1 to row 0 ends with pair 5 depending
            // on row 4. A number outside the constraint's own rows drops the dependency.
            pair.dependentRow = pair.dependentRow >= 0 && pair.dependentRow < count
                                    ? pair.dependentRow + static_cast<int>(first)
                                    : -1;
        }
        first += static_cast<unsigned>(count);
    }
    // Accumulators are bound only after every row is built; Solve needs one on each row's bodies.
    for (unsigned k = 0; k < constraintBodies_.size(); ++k) {
        constraintBodies_[k]->SetConstraintAccumulator(solver_.GetAccumulator(k));
    }
}

void PhysicsEngine::Update(float dt) {
    SetSimulationStep(dt);
    CollectActiveConstraints(false);
    PrepareSolver(CollectConstraintBodies());
    for (const Core::Pointer<RigidBody>& body : rigidBodies_) {
        // Forces are accumulated before the rows are built and solved, since the velocity mode
        // solves under the applied forces.
        if (body) body->AccumulateForces(simulationStep);
    }
    BuildRows();
    solver_.Solve();
    for (const Core::Pointer<RigidBody>& body : rigidBodies_) {
        if (!body) continue;
        body->Integrate(simulationStep);
        // Each body drops its pointer into the solver's accumulator storage, which the next
        // SetSize may replace.
        body->SetConstraintAccumulator(nullptr);
    }
    // Bodies outside the table (the static body) hold no pointer into the solver either.
    for (const Core::Pointer<RigidBody>& body : constraintBodies_) body->SetConstraintAccumulator(nullptr);
    constraintBodies_.clear();
}

void PhysicsEngine::ReconcileContacts() {
    const RigidBody* const fixed = staticBody_.Get();
    std::uint32_t matched = 0;
    for (const Core::Pointer<Contact>& added : contacts_) {
        // The total cap is checked only before each new contact, while the inner loop caps the
        // matches for each new contact.
        if (matched >= maxMatchedContacts_) break;
        std::uint32_t matchedHere = 0;
        auto previous = previousContacts_.begin();
        while (previous != previousContacts_.end() && matchedHere < maxMatchesPerContact_) {
            const Contact& old = **previous;
            // A previous contact matches when it has the same first body or the same second body,
            // ignoring the static body. The sides are never compared crosswise.
            const bool shared = (added->GetBody1() == old.GetBody1() && added->GetBody1() != fixed) ||
                                (added->GetBody2() == old.GetBody2() && added->GetBody2() != fixed);
            if (!shared) {
                ++previous;
                continue;
            }
            (*previous)->Prepare();
            keptContacts_.push_back(*previous);
            // Erasing each match keeps any previous contact from being kept twice. The unmatched
            // ones are dropped when PostCollisionUpdate clears the list.
            previous = previousContacts_.erase(previous);
            ++matchedHere;
            ++matched;
        }
    }
}

void PhysicsEngine::PostCollisionUpdate(float dt) {
    SetSimulationStep(dt);
    // The solver switches to position mode for this pass and back at its end.
    solver_.SetMode(true);
    previousContacts_.assign(contacts_.begin(), contacts_.end());
    contacts_.clear();
    // The list is emptied first, so contacts added through AddContact during the callback become
    // the new list.
    if (contactListUpdate_ != nullptr) contactListUpdate_(this, contactListUpdateData_);

    keptContacts_.clear();
    ReconcileContacts();
    // Kept previous contacts are appended after the new ones.
    contacts_.insert(contacts_.end(), keptContacts_.begin(), keptContacts_.end());
    previousContacts_.clear();

    CollectActiveConstraints(true);
    PrepareSolver(CollectConstraintBodies());
    // No forces act in this pass.
    for (const Core::Pointer<RigidBody>& body : rigidBodies_) {
        if (body) body->ClearForceAccumulator();
    }
    BuildRows();
    solver_.Solve();

    // The solver left M^-1 J^T lambda per unit step squared: the correction is h^2 times it.
    const float h2 = simulationStep * simulationStep;
    // Example: a 0.02 s step gives h2 = 0.0004, so an accumulator of (10, 0, 5) moves the body by
    // (0.004, 0) with a third component of 0.002.
    for (const Core::Pointer<RigidBody>& body : constraintBodies_) {
        const float* const change = body->GetConstraintAccumulator();
        if (change == nullptr) continue;
        body->MovePose(Math::Vector2D(h2 * change[0], h2 * change[1]), h2 * change[2]);
        // UpdatePose(true) follows each move, so the contacts measured below see the new
        // transforms.
        body->UpdatePose(true);
        body->SetConstraintAccumulator(nullptr);
    }
    for (const Core::Pointer<Contact>& contact : contacts_) {
        // Every contact is measured again after the move. Prepare refreshes the displacements, and
        // ComputePenetration compares the new transforms against the tracked points from
        // BuildRows.
        contact->Prepare();
        contact->SetPenetration(contact->ComputePenetration());
    }
    solver_.SetMode(false);
}

// Reset keeps the static body, the solver settings and the engine-wide values.
void PhysicsEngine::Reset() {
    rigidBodies_.clear();
    freeSlots_.clear();
    constraintBodies_.clear();
    joints_.clear();
    contacts_.clear();
    connectedBodies_.clear();
    keptContacts_.clear();
    previousContacts_.clear();
    activeConstraints_.clear();
}

int PhysicsEngine::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "PhysicsEngine"); }

// ---- Saved games ----

void PhysicsEngine::Save(Core::File* file) {
    // Record order: base object, tag, static body, free handles top of stack first, the body table
    // with its empty slots, constraint bodies, joints, solver settings, the two contact caps, and
    // finally the engine-wide floats. Contacts are not written.
    Core::Object::Save(file);
    file->WriteValue(kSaveTag);
    file->WriteObject(staticBody_.Get());
    file->WriteValue(static_cast<std::uint32_t>(freeSlots_.size()));
    for (auto index = freeSlots_.rbegin(); index != freeSlots_.rend(); ++index) file->WriteValue(*index);
    file->WriteValue(static_cast<std::uint32_t>(rigidBodies_.size()));
    for (const Core::Pointer<RigidBody>& body : rigidBodies_) file->WriteObject(body.Get());
    file->WriteValue(static_cast<std::uint32_t>(constraintBodies_.size()));
    for (const Core::Pointer<RigidBody>& body : constraintBodies_) file->WriteObject(body.Get());
    file->WriteValue(static_cast<std::uint32_t>(joints_.size()));
    for (const Core::Pointer<Joint>& joint : joints_) file->WriteObject(joint.Get());
    solver_.Save(file);
    file->WriteValue(maxMatchedContacts_);
    file->WriteValue(maxMatchesPerContact_);
    const float values[kEngineValues] = {plusInfinity,          simulationStep,  simulationInverseStep,
                                         maximumSimulationStep, simulationScale, epsilon};
    Internal::WriteFloats(file, values, kEngineValues);
}

// Everything is read into this record before any of it is applied, so a failed load leaves the
// engine as it was.
struct PhysicsEngine::LoadedRecord {
    Core::Pointer<RigidBody> staticBody;
    std::vector<std::uint32_t> freeSlots; // the last freed first
    BodyTable bodies;
    std::vector<Core::Pointer<RigidBody>> constraintBodies;
    std::vector<Core::Pointer<Joint>> joints;
};

bool PhysicsEngine::ReadRecord(Core::File* file, LoadedRecord& loaded) {
    std::uint32_t tag = 0;
    if (!file->ReadValue(tag)) return false;
    RigidBody* body = nullptr;
    if (!Internal::ReadSharedObject(file, body)) return false;
    loaded.staticBody = body;
    if (!body) {
        Internal::FailStream(file);
        return false;
    }

    std::uint32_t count = 0;
    if (!Internal::ReadCount(file, count, sizeof(std::uint32_t))) return false;
    loaded.freeSlots.resize(count);
    for (std::uint32_t& index : loaded.freeSlots) {
        if (!file->ReadValue(index)) return false;
    }
    // Every object reference takes at least its one-byte presence flag.
    if (!Internal::ReadCount(file, count, 1)) return false;
    loaded.bodies.resize(count);
    for (Core::Pointer<RigidBody>& slot : loaded.bodies) {
        if (!Internal::ReadSharedObject(file, body)) return false;
        slot = body;
    }
    // AddRigidBody stores into the slot of a free handle: each must name a distinct free slot.
    std::vector<bool> listed(loaded.bodies.size(), false);
    for (const std::uint32_t index : loaded.freeSlots) {
        // Example: a table of three with slot 2 empty accepts the free list {2}. The list {1}
        // fails because slot 1 holds a body, and {2, 2} fails on the repeat.
        if (index == 0 || index > loaded.bodies.size() || loaded.bodies[index - 1] || listed[index - 1]) {
            Internal::FailStream(file);
            return false;
        }
        listed[index - 1] = true;
    }

    if (!Internal::ReadCount(file, count, 1)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!Internal::ReadSharedObject(file, body)) return false;
        loaded.constraintBodies.emplace_back(body);
        if (!body) {
            Internal::FailStream(file);
            return false;
        }
    }
    if (!Internal::ReadCount(file, count, 1)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        Joint* joint = nullptr;
        if (!Internal::ReadSharedObject(file, joint)) return false;
        loaded.joints.emplace_back(joint);
        // A pass builds every joint's rows from both bodies.
        if (!joint || !joint->GetBody1() || !joint->GetBody2()) {
            Internal::FailStream(file);
            return false;
        }
    }
    // The rest is plain values: once they are there, nothing after this point can fail.
    if (file->Remaining() < kSolverBytes + 2 * sizeof(std::uint32_t) + kEngineValues * sizeof(float)) {
        Internal::FailStream(file);
        return false;
    }
    return true;
}

void PhysicsEngine::Load(Core::File* file) {
    Core::Object::Load(file);
    LoadedRecord loaded;
    // Every failure returns before Reset, so the engine changes only on a complete, checked
    // record.
    if (!ReadRecord(file, loaded)) return;
    float values[kEngineValues] = {};
    ConstraintSolver::Settings settings;
    std::uint32_t maxMatched = 0;
    std::uint32_t maxPerContact = 0;
    if (!ConstraintSolver::ReadSettings(file, settings) || !file->ReadValue(maxMatched) ||
        !file->ReadValue(maxPerContact) || !Internal::ReadFloats(file, values, kEngineValues)) {
        return;
    }
    // A sweep count SetAccuracy could never have left (0xFFFFFFFF took minutes per pass).
    if (settings.iterations < kMinimumAccuracy || settings.iterations > kMaximumAccuracy) {
        Internal::FailStream(file);
        return;
    }

    Reset();
    solver_.SetSettings(settings);
    staticBody_ = loaded.staticBody;
    SetStaticBody(staticBody_.Get());
    // The first handle read is the next one reused: it goes on top of the stack.
    freeSlots_.assign(loaded.freeSlots.rbegin(), loaded.freeSlots.rend());
    rigidBodies_.swap(loaded.bodies);
    constraintBodies_.swap(loaded.constraintBodies);
    joints_.swap(loaded.joints);
    maxMatchedContacts_ = maxMatched;
    maxMatchesPerContact_ = maxPerContact;
    // These are static members, so loading one engine changes the step, scale and infinity that
    // every engine uses.
    plusInfinity = values[0];
    simulationStep = values[1];
    simulationInverseStep = values[2];
    maximumSimulationStep = values[3];
    simulationScale = values[4];
    epsilon = values[5];
}

Core::Object* PhysicsEngine::Create() { return CORE_NEW PhysicsEngine; }

} // namespace Physics2D
