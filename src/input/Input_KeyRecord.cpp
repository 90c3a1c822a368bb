/*
 * Steps a key record by one held or not-held sample, and copies its five flags to and from bytes
 * in field order.
 */
#include "Input_KeyRecord.h"

namespace Input {

bool SampleKeyRecord(KeyRecord& record, bool held) {
    if (held) {
        record.down = 1;
        // While the key stays held, triggered and pressedThisUpdate are cleared, so they are 1
        // only on the first held sample of a press.
        if (record.previousDown != 0) {
            record.triggered = 0;
            record.pressedThisUpdate = 0;
        } else {
            record.triggered = 1;
            record.previousDown = 1;
            record.pressedThisUpdate = 1;
        }
        return true;
    }
    record.down = 0;
    // released copies previousDown, so it is 1 only on the first up sample after a held one. A
    // second up sample finds previousDown 0, clears released and returns false.
    record.released = record.previousDown;
    record.triggered = 0;
    record.previousDown = 0;
    record.pressedThisUpdate = 0;
    return record.released != 0;
}

KeyRecord KeyRecordFromBytes(const unsigned char* bytes) {
    KeyRecord record;
    // Any nonzero byte reads as 1.
    record.down = bytes[0] != 0 ? 1 : 0;
    record.triggered = bytes[1] != 0 ? 1 : 0;
    record.previousDown = bytes[2] != 0 ? 1 : 0;
    record.pressedThisUpdate = bytes[3] != 0 ? 1 : 0;
    record.released = bytes[4] != 0 ? 1 : 0;
    return record;
}

void KeyRecordToBytes(const KeyRecord& record, unsigned char* bytes) {
    // Written as stored; records built by sampling or KeyRecordFromBytes hold only 0 or 1.
    bytes[0] = record.down;
    bytes[1] = record.triggered;
    bytes[2] = record.previousDown;
    bytes[3] = record.pressedThisUpdate;
    bytes[4] = record.released;
}

} // namespace Input
