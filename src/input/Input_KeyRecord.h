#pragma once
// The five-byte state record of a key or mouse button, the layout that snapshots, replays and
// network messages carry.

#include <cstddef>

namespace Input {

struct KeyRecord {
    unsigned char down = 0;              // held at this update
    unsigned char triggered = 0;         // went down at this update
    unsigned char previousDown = 0;      // was down at the previous update
    unsigned char pressedThisUpdate = 0; // set and cleared with triggered by sampling
    unsigned char released = 0;          // went up at this update
};
static_assert(sizeof(KeyRecord) == 5, "key records travel as five bytes");

constexpr std::size_t kKeyRecordSize = sizeof(KeyRecord);

// Applies one sample of a key or button to its record. True when the record is to be listed
// among the update's changes: the key is held, or it has just been let go. `released` is not
// touched while the key is held.
bool SampleKeyRecord(KeyRecord& record, bool held);

// A record read from outside (a snapshot, a replay, a peer) with every flag made 0 or 1.
KeyRecord KeyRecordFromBytes(const unsigned char* bytes);
void KeyRecordToBytes(const KeyRecord& record, unsigned char* bytes);

} // namespace Input
