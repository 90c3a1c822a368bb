#pragma once
// The keyboard: a live keyboard samples its key-state source at every update; a playback
// keyboard only takes snapshots (SetState) and change lists (SetEvents) of another one.

#include "Input_KeyStateSource.h"
#include "Input_Keyboard.h"
#include "Input_VirtualKey.h"

#include <memory>
#include <vector>

namespace Input {

class KeyboardImp : public Keyboard {
public:
    enum Mode { ModeLive = 0, ModePlayback = 1 };

    static constexpr unsigned kSnapshotEntrySize = 12;
    // After a reset, keys held longer than this many updates register anyway.
    static constexpr int kReleaseWaitUpdates = 120;
    static constexpr int kDefaultReplayStopKey = 22; // Escape

    // A live keyboard over the system's keys; it becomes the process-wide keyboard.
    static Core::Pointer<KeyboardImp> Create();
    // A playback keyboard; not registered.
    static Core::Pointer<KeyboardImp> CreatePlayback();
    // The same two over a source of the caller's.
    static Core::Pointer<KeyboardImp> CreateWithSource(std::unique_ptr<KeyStateSource> source);
    static Core::Pointer<KeyboardImp> CreatePlaybackWithSource(std::unique_ptr<KeyStateSource> source);

    ~KeyboardImp() override;
    // The script name is "KeyboardImp"; the script host registers its method table.
    int PushToLua(lua_State* state) override;

    void Update() override;
    bool IsPressed(int key) override;
    bool IsTriggered(int key) override;
    bool IsDown(int key) override;
    bool IsUp(int key) override;
    bool AnyKey() override;
    bool GetPressed(int& key) override;
    bool GetTriggered(int& key) override;
    char GetKeyAsChar(int key) override;
    void Reset() override;
    void StopWaitingForRelease() override;
    void SetState(const void* data, unsigned size) override;
    void GetState(const void*& data, unsigned& size) override;
    bool GetEvents(std::vector<unsigned char>& keys, std::vector<KeyRecord>& records) override;
    void SetEvents(const std::vector<unsigned char>& keys, const std::vector<KeyRecord>& records) override;

    // The key index that ends a replay.
    void SetReplayStopKey(int key) { replayStopKey_ = key; }
    int GetReplayStopKey() const { return replayStopKey_; }

    int GetMode() const { return mode_; }
    // The record of a virtual-key code (0 to 255).
    const KeyRecord& GetRecord(int virtualKey) const { return records_[virtualKey]; }

private:
    KeyboardImp(int mode, std::unique_ptr<KeyStateSource> source);

    // The record of an engine key index, or null outside the table.
    const KeyRecord* RecordOfKey(int key) const;
    bool KeyFlag(int key, unsigned char KeyRecord::*flag) const;
    bool FindFirstKey(unsigned char KeyRecord::*flag, int& key) const;
    // Counts one update of the wait after a reset; true while it goes on.
    bool KeepWaiting(const unsigned char (&states)[kVirtualKeyCount]);

    KeyRecord records_[kVirtualKeyCount];
    int mode_ = ModeLive;
    std::vector<unsigned char> changedKeys_;
    std::vector<KeyRecord> changedRecords_;
    int waitCounter_ = 0;
    bool waitingForRelease_ = true;
    int replayStopKey_ = kDefaultReplayStopKey;
    std::unique_ptr<KeyStateSource> source_;
    // The last snapshot GetState built; valid until its next call.
    unsigned char snapshot_[kVirtualKeyCount * kSnapshotEntrySize] = {};
};

} // namespace Input
