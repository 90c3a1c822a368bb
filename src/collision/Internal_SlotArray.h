#pragma once
// One slot array of a collision layer: the objects of one kind by slot number (slot 0 is never
// used), the counter of slots used so far, the capacity and its growth step, and the slots
// whose objects were removed. The array owns its objects. It can be released (absent) while
// the counter keeps its value; an absent array holds no objects and grows anew on the next add.

#include "Core_File.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Collision2D {
namespace Internal {

template <typename T>
class SlotArray {
public:
    SlotArray(std::int32_t initialCapacity, std::int32_t growthStep)
        : capacity(initialCapacity), growth(growthStep) {
        Allocate();
    }

    bool IsPresent() const { return present_; }
    // The object in a slot; null for slot 0, an empty slot, a slot at or past the counter and
    // an absent array.
    T* Get(std::int64_t slot) const {
        if (!present_ || slot < 1 || slot >= number) return nullptr;
        return slots_[static_cast<std::size_t>(slot)].get();
    }

    // The slot the next add takes: the oldest free one when `reuse`, else the counter.
    std::int32_t NextSlot(bool reuse) const { return reuse && !freeSlots.empty() ? freeSlots.front() : number; }
    // Puts the object into NextSlot(reuse) and returns that slot; a slot from the counter
    // advances it, growing the capacity by the step when it is reached.
    std::int32_t Put(std::unique_ptr<T> object, bool reuse) {
        if (!present_) Allocate();
        const std::int32_t slot = NextSlot(reuse);
        if (reuse && !freeSlots.empty()) {
            freeSlots.erase(freeSlots.begin());
        } else {
            ++number;
            if (number >= capacity) {
                capacity += growth;
                slots_.resize(static_cast<std::size_t>(capacity));
            }
        }
        slots_[static_cast<std::size_t>(slot)] = std::move(object);
        return slot;
    }

    // Destroys the object of a slot and lists the slot as free; false for a slot without one.
    bool Remove(std::int64_t slot) {
        if (Get(slot) == nullptr) return false;
        slots_[static_cast<std::size_t>(slot)].reset();
        freeSlots.push_back(static_cast<std::int32_t>(slot));
        return true;
    }

    // Destroys every object and releases the array; the counter keeps its value and every slot
    // that held an object is listed free, so a saved layer names no object it cannot give back.
    void Release() {
        for (std::int32_t slot = 1; slot < number && present_; ++slot) {
            if (slots_[static_cast<std::size_t>(slot)]) freeSlots.push_back(slot);
        }
        slots_.clear();
        slots_.shrink_to_fit();
        present_ = false;
    }

    // Free slots (count, entries), capacity, counter, then each present object's record.
    bool SaveSlots(Core::File* file) const {
        file->WriteValue(static_cast<std::int32_t>(freeSlots.size()));
        for (const std::int32_t slot : freeSlots) file->WriteValue(slot);
        return !file->Failed();
    }
    template <typename SaveObject>
    bool SaveObjects(Core::File* file, SaveObject save) const {
        file->WriteValue(capacity);
        file->WriteValue(number);
        for (std::int32_t slot = 1; slot < number; ++slot) {
            if (const T* const object = Get(slot)) {
                if (!save(*object)) return false;
            }
        }
        return !file->Failed();
    }

    // Reads the free slots; a count the stream cannot hold is refused.
    bool LoadSlots(Core::File* file) {
        std::int32_t count = 0;
        if (!file->ReadValue(count) || count < 0 ||
            static_cast<std::uint64_t>(count) * sizeof(std::int32_t) > file->Remaining()) {
            return false;
        }
        freeSlots.assign(static_cast<std::size_t>(count), 0);
        for (std::int32_t& slot : freeSlots) file->ReadValue(slot);
        return !file->Failed();
    }
    // Reads capacity and counter (refused unless 1 <= counter < capacity <= maximumCapacity
    // and every free slot lies below the counter), allocates the array and fills every slot
    // below the counter that is not free with an object read by `load` (null: refused).
    template <typename LoadObject>
    bool LoadObjects(Core::File* file, std::int32_t maximumCapacity, LoadObject load) {
        std::int32_t readCapacity = 0;
        std::int32_t readNumber = 0;
        file->ReadValue(readCapacity);
        file->ReadValue(readNumber);
        if (file->Failed() || readNumber < 1 || readNumber >= readCapacity || readCapacity > maximumCapacity) {
            return false;
        }
        for (const std::int32_t slot : freeSlots) {
            if (slot < 1 || slot >= readNumber) return false;
        }
        capacity = readCapacity;
        number = readNumber;
        Allocate();
        std::vector<bool> empty(static_cast<std::size_t>(number), false);
        for (const std::int32_t slot : freeSlots) empty[static_cast<std::size_t>(slot)] = true;
        for (std::int32_t slot = 1; slot < number; ++slot) {
            if (empty[static_cast<std::size_t>(slot)]) continue;
            std::unique_ptr<T> object = load(slot);
            if (!object) return false;
            slots_[static_cast<std::size_t>(slot)] = std::move(object);
        }
        return true;
    }

    std::int32_t number = 1;  // slot counter: the next never-used slot
    std::int32_t capacity = 0;
    std::int32_t growth = 0;
    std::vector<std::int32_t> freeSlots;  // oldest first

private:
    void Allocate() {
        slots_.clear();
        slots_.resize(static_cast<std::size_t>(capacity));
        present_ = true;
    }

    std::vector<std::unique_ptr<T>> slots_;
    bool present_ = false;
};

} // namespace Internal
} // namespace Collision2D
