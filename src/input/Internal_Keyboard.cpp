/*
 * Implements the keyboard over a KeyStateSource. In live mode, Update reads the held bits each
 * frame and, after a Reset, can wait for all keys to be let go. It then steps one KeyRecord per
 * virtual-key code and lists the changed ones for GetEvents. GetState packs the nonzero records
 * into 12-byte snapshot entries. A playback keyboard never samples; its records come from SetState
 * snapshots. SetEvents overwrites the records in either mode. Queries turn an engine key index
 * into a code with KeyIndexToVirtualKey before reading a flag.
 */
#include "Internal_Keyboard.h"

#include "Core_ByteOrder.h"

#include <cstdint>
#include <cstring>

namespace Input {

namespace {

constexpr int kFirstCountedKeyIndex = 6;   // below are the mouse buttons
constexpr int kFirstCountedVirtualKey = 6; // below are the mouse buttons and Cancel
constexpr int kSampledVirtualKeys = 255;   // code 255 is never sampled
constexpr unsigned char kHeldBit = 0x80;

// Characters of the punctuation keys (key indices 155 to 165), unshifted and shifted, on a
// US layout.
constexpr char kPunctuation[] = ";=,-./`[\\]'";
// Same order as kPunctuation, so one offset selects both characters of a key.
constexpr char kShiftedPunctuation[] = ":+<_>?~{|}\"";
// Indexed by digit: entry 0 is the shifted 0 key.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

} // namespace

// Does not register the process-wide instance; only CreateWithSource does.
KeyboardImp::KeyboardImp(int mode, std::unique_ptr<KeyStateSource> source) : mode_(mode), source_(std::move(source)) {}

KeyboardImp::~KeyboardImp() {
    // The process-wide keyboard must not outlive the object.
    if (GetInstance() == this) SetInstance(nullptr);
}

Core::Pointer<KeyboardImp> KeyboardImp::Create() { return CreateWithSource(CreateSystemKeyStateSource()); }

Core::Pointer<KeyboardImp> KeyboardImp::CreatePlayback() { return CreatePlaybackWithSource(CreateSystemKeyStateSource()); }

Core::Pointer<KeyboardImp> KeyboardImp::CreateWithSource(std::unique_ptr<KeyStateSource> source) {
    // Live keyboards become the process-wide instance.
    Core::Pointer<KeyboardImp> keyboard(CORE_NEW KeyboardImp(ModeLive, std::move(source)));
    SetInstance(keyboard.Get());
    return keyboard;
}

Core::Pointer<KeyboardImp> KeyboardImp::CreatePlaybackWithSource(std::unique_ptr<KeyStateSource> source) {
    // Playback keyboards are not registered as the instance.
    return Core::Pointer<KeyboardImp>(CORE_NEW KeyboardImp(ModePlayback, std::move(source)));
}

int KeyboardImp::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "KeyboardImp"); }

// While waiting, each update counts up. If any code 0 to 254 is still held within
// kReleaseWaitUpdates updates, it returns true so that Update skips sampling. Once all keys are
// up, or the count passes the limit, waiting ends and sampling resumes on that same update.
bool KeyboardImp::KeepWaiting(const unsigned char (&states)[kVirtualKeyCount]) {
    if (!waitingForRelease_) return false;
    ++waitCounter_;
    if (waitCounter_ <= kReleaseWaitUpdates) {
        for (int code = 0; code < kSampledVirtualKeys; ++code) {
            if ((states[code] & kHeldBit) != 0) return true;
        }
    }
    waitingForRelease_ = false;
    waitCounter_ = 0;
    return false;
}

void KeyboardImp::Update() {
    // Playback records come only from SetState and SetEvents.
    if (mode_ != ModeLive) return;
    unsigned char states[kVirtualKeyCount] = {};
    source_->ReadKeyStates(states);
    if (KeepWaiting(states)) return;
    changedKeys_.clear();
    changedRecords_.clear();
    for (int code = 0; code < kSampledVirtualKeys; ++code) {
        KeyRecord& record = records_[code];
        // A held key is listed on every update, not just when it goes down; a released one only on
        // its first up sample.
        if (SampleKeyRecord(record, (states[code] & kHeldBit) != 0)) {
            changedKeys_.push_back(static_cast<unsigned char>(code));
            changedRecords_.push_back(record);
        }
    }
}

const KeyRecord* KeyboardImp::RecordOfKey(int key) const {
    const int code = KeyIndexToVirtualKey(key);
    // Null for an index outside 0 to 195, which KeyFlag answers as false.
    return code >= 0 ? &records_[code] : nullptr;
}

bool KeyboardImp::KeyFlag(int key, unsigned char KeyRecord::*flag) const {
    const KeyRecord* const record = RecordOfKey(key);
    return record != nullptr && record->*flag != 0;
}

bool KeyboardImp::IsPressed(int key) { return KeyFlag(key, &KeyRecord::down); }

bool KeyboardImp::IsTriggered(int key) { return KeyFlag(key, &KeyRecord::triggered); }

// pressedThisUpdate is 1 only on the first update of a press, while IsPressed's down stays 1 for
// as long as the key is held.
bool KeyboardImp::IsDown(int key) { return KeyFlag(key, &KeyRecord::pressedThisUpdate); }

bool KeyboardImp::IsUp(int key) { return KeyFlag(key, &KeyRecord::released); }

bool KeyboardImp::AnyKey() {
    // Starts at code 6, so the mouse buttons and Cancel never count as a key.
    for (int code = kFirstCountedVirtualKey; code < kVirtualKeyCount; ++code) {
        if (records_[code].down != 0) return true;
    }
    return false;
}

bool KeyboardImp::FindFirstKey(unsigned char KeyRecord::*flag, int& key) const {
    // Starts past the mouse-button indices and returns the lowest matching index. Indices in this
    // range always have a record, so the dereference has a target.
    for (int index = kFirstCountedKeyIndex; index < kKeyIndexCount; ++index) {
        if (RecordOfKey(index)->*flag != 0) {
            key = index;
            return true;
        }
    }
    return false;
}

bool KeyboardImp::GetPressed(int& key) { return FindFirstKey(&KeyRecord::down, key); }

bool KeyboardImp::GetTriggered(int& key) { return FindFirstKey(&KeyRecord::triggered, key); }

char KeyboardImp::GetKeyAsChar(int key) {
    // Indices 131 and 132 map through the table to codes 0xA0 and 0xA1, LeftShift and RightShift.
    const bool shift = IsPressed(131) || IsPressed(132);
    // Through the table, index 7 is Tab, 9 is Return, 27 is Space, 43 to 52 are the digits and 53
    // to 78 the letters.
    if (key == 7) return '\t';
    if (key == 9) return '\n';
    if (key == 27) return ' ';
    if (key >= 43 && key <= 52) return shift ? kShiftedDigits[key - 43] : static_cast<char>('0' + (key - 43));
    if (key >= 53 && key <= 78) {
        const bool caps = source_->IsToggled(VirtualKey::CapsLock);
        // Shift inverts Caps Lock: with both on, letters come out lowercase.
        const bool upper = shift ? !caps : caps;
        return static_cast<char>((upper ? 'A' : 'a') + (key - 53));
    }
    // Indices 83 to 92 are Numpad0 to Numpad9; without Num Lock they give no character.
    if (key >= 83 && key <= 92) return source_->IsToggled(VirtualKey::NumLock) ? static_cast<char>('0' + (key - 83)) : 0;
    switch (key) {
    case 93: return '*';
    case 94: return '+';
    case 96: return '-';
    case 98: return '/';
    case 97: return source_->IsToggled(VirtualKey::NumLock) ? '.' : 0;
    default: break;
    }
    if (key >= 155 && key <= 165) return shift ? kShiftedPunctuation[key - 155] : kPunctuation[key - 155];
    return 0;
}

void KeyboardImp::Reset() {
    for (KeyRecord& record : records_) record = KeyRecord();
    // The next live Update then waits for every key to be let go before sampling again.
    waitingForRelease_ = true;
}

void KeyboardImp::StopWaitingForRelease() {
    waitingForRelease_ = false;
    waitCounter_ = 0;
}

void KeyboardImp::SetState(const void* data, unsigned size) {
    if (mode_ != ModePlayback) return;
    // Reset clears all records, so codes absent from the snapshot end up all-zero.
    Reset();
    if (data == nullptr) return;
    const auto* const bytes = static_cast<const unsigned char*>(data);
    // A trailing partial entry is ignored: a size of 30 reads two entries.
    for (unsigned entry = 0; entry < size / kSnapshotEntrySize; ++entry) {
        const unsigned char* const e = bytes + entry * kSnapshotEntrySize;
        const std::uint32_t code = Core::ReadLittleU32(e + 8);
        // Snapshots come from peers: a code past the table is dropped.
        if (code >= static_cast<std::uint32_t>(kVirtualKeyCount)) continue;
        records_[code] = KeyRecordFromBytes(e);
    }
}

void KeyboardImp::GetState(const void*& data, unsigned& size) {
    data = nullptr;
    size = 0;
    if (mode_ != ModeLive) return;
    unsigned entries = 0;
    for (int code = 0; code < kVirtualKeyCount; ++code) {
        const KeyRecord& record = records_[code];
        // All-zero records are left out of the snapshot.
        if ((record.down | record.triggered | record.previousDown | record.pressedThisUpdate | record.released) == 0) continue;
        // snapshot_ is reused, so each call overwrites the data handed out by the previous one.
        unsigned char* const e = snapshot_ + entries * kSnapshotEntrySize;
        std::memset(e, 0, kSnapshotEntrySize);
        KeyRecordToBytes(record, e);
        // code is below 256, so one byte suffices; the memset leaves bytes 9 to 11 zero,
        // completing the 32-bit little-endian value.
        e[8] = static_cast<unsigned char>(code);
        ++entries;
    }
    // With no entries, data stays null and size stays 0.
    if (entries == 0) return;
    data = snapshot_;
    size = entries * kSnapshotEntrySize;
}

bool KeyboardImp::GetEvents(std::vector<unsigned char>& keys, std::vector<KeyRecord>& records) {
    // Copies the lists of the last sampled update; returns false when none was listed.
    if (changedKeys_.empty()) return false;
    keys = changedKeys_;
    records = changedRecords_;
    return true;
}

void KeyboardImp::SetEvents(const std::vector<unsigned char>& keys, const std::vector<KeyRecord>& records) {
    // Every record is cleared first, so keys missing from the lists end up all-zero.
    for (KeyRecord& record : records_) record = KeyRecord();
    // The lists come from replays: a key without a record is dropped.
    const std::size_t count = keys.size() < records.size() ? keys.size() : records.size();
    // keys[i] is an unsigned char, so it always lies within the 256 records.
    for (std::size_t i = 0; i < count; ++i) records_[keys[i]] = records[i];
}

} // namespace Input
