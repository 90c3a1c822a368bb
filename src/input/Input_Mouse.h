#pragma once
// The mouse device, sampled once per frame: the cursor in window client pixels (origin at the
// bottom-left corner, y up), whether it moved, and three buttons with the key records of the
// keyboard.

#include "Core_Object.h"
#include "Math_Point2D.h"
#include "Input_KeyRecord.h"

#include <cstdint>
#include <vector>

namespace PAL {
class Window;
}

namespace Input {

constexpr int kMouseButtonCount = 3; // 0 left, 1 middle, 2 right

// One update's cursor movement, in screen pixels; it travels in replays as 20 bytes.
struct MouseEventRecord {
    std::int32_t previousX = 0;
    std::int32_t previousY = 0;
    bool moved = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
};
static_assert(sizeof(MouseEventRecord) == 20, "mouse event records travel as 20 bytes");

// The 28-byte snapshot of GetState and SetState: the left, middle and right button records
// (bytes 0 to 14), x and y as 32-bit little-endian (16, 20), in window (24), moved (25),
// cursor visible (26); bytes 15 and 27 are unused.
constexpr unsigned kMouseSnapshotSize = 28;

class Mouse : public Core::Object {
public:
    virtual void Update() = 0;
    // Client point with y up.
    virtual void SetPosition(int x, int y) = 0;
    // The integer position of GetPosition(int&, int&) as floats.
    Math::Point2D GetPosition() {
        int x = 0;
        int y = 0;
        GetPosition(x, y);
        return Math::Point2D(static_cast<float>(x), static_cast<float>(y));
    }
    virtual void GetPosition(int& x, int& y) = 0;
    virtual int GetPositionX() = 0;
    virtual int GetPositionY() = 0;
    virtual bool IsInWindow() = 0;
    virtual bool IsMoved() = 0;
    // Buttons other than 0, 1, 2 answer false.
    virtual bool IsPressed(int button) = 0;
    virtual bool IsTriggered(int button) = 0;
    virtual bool IsDown(int button) = 0;
    virtual bool IsUp(int button) = 0;
    virtual void ShowCursor(bool show) = 0;
    virtual bool IsCursorVisible() = 0;
    virtual void SetWindow(PAL::Window* window) = 0;
    virtual PAL::Window* GetWindow() = 0;
    virtual void Reset() = 0;
    virtual void SetState(const void* record, unsigned size) = 0;
    virtual void GetState(const void*& record, unsigned& size) = 0;
    virtual bool GetEvents(MouseEventRecord& event, std::vector<unsigned char>& buttons, std::vector<KeyRecord>& records) = 0;
    virtual void SetEvents(const MouseEventRecord& event, const std::vector<unsigned char>& buttons,
                           const std::vector<KeyRecord>& records) = 0;

    // The live mouse, null before one is created (no reference taken).
    static Mouse* GetInstance();

protected:
    static void SetInstance(Mouse* mouse);
};

} // namespace Input
