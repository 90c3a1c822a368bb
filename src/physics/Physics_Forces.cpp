#include "Physics_Forces.h"

#include "Internal_PhysicsFile.h"

namespace Physics2D {

Forces::~Forces() {
    for (Core::Pointer<Force>& slot : slots_) Release(slot);
}

void Forces::Release(Core::Pointer<Force>& slot) {
    if (!slot) return;
    // A force held on elsewhere (by a script) must not keep pointing at a body that may go.
    if (slot->body_ == owner_) slot->body_ = nullptr;
    slot = nullptr;
}

int Forces::Add(const Core::Pointer<Force>& force) {
    if (!force) return -1;
    force->SetBody(owner_);
    if (!freeIds_.empty()) {
        const std::uint32_t id = freeIds_.back();
        freeIds_.pop_back();
        slots_[id] = force;
        return static_cast<int>(id);
    }
    slots_.push_back(force);
    return static_cast<int>(slots_.size() - 1);
}

bool Forces::Remove(std::uint32_t id) {
    if (id >= slots_.size() || !slots_[id]) return false;
    Release(slots_[id]);
    freeIds_.push_back(id);
    return true;
}

bool Forces::RemoveAll() {
    for (std::uint32_t id = 0; id < slots_.size(); ++id) Remove(id);
    return true;
}

void Forces::UpdateForces(float step, float& forceX, float& forceY, float& torque) {
    for (std::uint32_t id = 0; id < slots_.size(); ++id) {
        Force* const force = slots_[id].Get();
        if (force == nullptr) continue;
        const bool alive = force->Update(step);
        forceX += force->GetEvaluatedForce().x;
        forceY += force->GetEvaluatedForce().y;
        torque += force->GetEvaluatedTorque();
        if (!alive) Remove(id);
    }
}

void Forces::Swap(Forces& other) {
    slots_.swap(other.slots_);
    freeIds_.swap(other.freeIds_);
}

void Forces::Save(Core::File* file) const {
    file->WriteValue(static_cast<std::uint32_t>(freeIds_.size()));
    for (auto id = freeIds_.rbegin(); id != freeIds_.rend(); ++id) file->WriteValue(*id);
    file->WriteValue(static_cast<std::uint32_t>(slots_.size()));
    for (const Core::Pointer<Force>& slot : slots_) file->WriteObject(slot.Get());
}

bool Forces::Load(Core::File* file) {
    std::uint32_t freeCount = 0;
    if (!Internal::ReadCount(file, freeCount, sizeof(std::uint32_t))) return false;
    std::vector<std::uint32_t> ids(freeCount);
    for (std::uint32_t& id : ids) {
        if (!file->ReadValue(id)) return false;
    }
    // Every slot takes at least its one-byte presence flag.
    std::uint32_t slotCount = 0;
    if (!Internal::ReadCount(file, slotCount, 1)) return false;
    Slots slots(slotCount);
    for (Core::Pointer<Force>& slot : slots) {
        Force* force = nullptr;
        if (!Internal::ReadNewObject(file, force)) return false;
        slot = force;
    }
    // Add stores into the slot of a free id: it must name a distinct free slot.
    std::vector<bool> listed(slotCount, false);
    for (const std::uint32_t id : ids) {
        if (id >= slotCount || slots[id] || listed[id]) {
            Internal::FailStream(file);
            return false;
        }
        listed[id] = true;
    }

    for (Core::Pointer<Force>& slot : slots_) Release(slot);
    slots_.swap(slots);
    for (Core::Pointer<Force>& slot : slots_) {
        if (slot) slot->body_ = owner_;
    }
    // The first id read is the next one reused: it goes on top of the stack.
    freeIds_.assign(ids.rbegin(), ids.rend());
    return true;
}

} // namespace Physics2D
