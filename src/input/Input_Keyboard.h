#pragma once
// The keyboard device, sampled once per frame into one record per key. Queries take engine key
// indices (0 to 195); snapshots, change lists and SetEvents carry virtual-key codes.

#include "Core_Object.h"
#include "Input_KeyRecord.h"

#include <vector>

namespace Input {

class Keyboard : public Core::Object {
public:
    virtual void Update() = 0;
    // Indices outside 0 to 195 answer false (or 0 for a character).
    virtual bool IsPressed(int key) = 0;
    virtual bool IsTriggered(int key) = 0;
    virtual bool IsDown(int key) = 0;
    virtual bool IsUp(int key) = 0;
    virtual bool AnyKey() = 0;
    virtual bool GetPressed(int& key) = 0;
    virtual bool GetTriggered(int& key) = 0;
    virtual char GetKeyAsChar(int key) = 0;
    virtual void Reset() = 0;
    virtual void StopWaitingForRelease() = 0;
    // Snapshots: 12-byte entries {down, triggered, previousDown, pressedThisUpdate, released,
    // three zero bytes, virtual-key code as 32-bit little-endian}.
    virtual void SetState(const void* data, unsigned size) = 0;
    virtual void GetState(const void*& data, unsigned& size) = 0;
    virtual bool GetEvents(std::vector<unsigned char>& keys, std::vector<KeyRecord>& records) = 0;
    virtual void SetEvents(const std::vector<unsigned char>& keys, const std::vector<KeyRecord>& records) = 0;

    // The live keyboard, null before one is created (no reference taken).
    static Keyboard* GetInstance();

protected:
    static void SetInstance(Keyboard* keyboard);
};

} // namespace Input
