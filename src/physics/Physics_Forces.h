#pragma once
// A body's forces: slots addressed by reusable integer ids (the id freed last is handed out
// first), updated once per step and summed into the body's force accumulator.

#include "Core_Object.h"
#include "Physics_Force.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Core {
class File;
}

namespace Physics2D {

class RigidBody;

class Forces {
public:
    using Slots = std::vector<Core::Pointer<Force>>;

    Forces() = default;
    // Detaches the forces it still holds from the owner.
    ~Forces();
    Forces(const Forces&) = delete;
    Forces& operator=(const Forces&) = delete;

    void SetOwner(RigidBody* owner) { owner_ = owner; }
    RigidBody* GetOwner() const { return owner_; }

    // Attaches the force to the owner and stores it; the id, or -1 for a null force.
    int Add(const Core::Pointer<Force>& force);
    // False, changing nothing, for an id beyond the slots or naming a free slot.
    bool Remove(std::uint32_t id);
    bool RemoveAll();

    // Updates every force in id order, adds its force and torque to the outputs (nothing clears
    // them first) and removes the forces that expired in this step.
    void UpdateForces(float step, float& forceX, float& forceY, float& torque);

    // Slot i holds the force with id i; a null slot is free.
    const Slots& GetSlots() const { return slots_; }

    // Exchanges slots and free ids with `other`; each keeps its owner.
    void Swap(Forces& other);

    // Free ids (a uint32 count, then the ids, the last freed first), then the slots (a uint32
    // count, then one object reference each, null for a free slot).
    void Save(Core::File* file) const;
    // Keeps nothing, fails the stream and returns false unless the record is whole and sound:
    // every slot null or a force of its own, every free id naming a distinct null slot. Loaded
    // forces are attached to the owner again, keeping their saved local points.
    bool Load(Core::File* file);

private:
    // Lets go of a force: it is detached when it still belongs to the owner.
    void Release(Core::Pointer<Force>& slot);

    Slots slots_;
    std::deque<std::uint32_t> freeIds_; // a stack: the back is reused first
    RigidBody* owner_ = nullptr;        // not counted: the owner holds the container
};

} // namespace Physics2D
