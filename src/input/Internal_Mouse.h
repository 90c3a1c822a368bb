#pragma once
// The mouse: a live mouse samples its state source at every update; a playback mouse reports
// the snapshot it was given (SetState) and ignores the hardware.

#include "Input_Mouse.h"
#include "Input_MouseStateSource.h"

#include <memory>
#include <vector>

namespace Input {

class MouseImp : public Mouse {
public:
    enum Mode { ModeLive = 0, ModePlayback = 1 };

    // A live mouse over the system's cursor; it becomes the process-wide mouse.
    static Core::Pointer<MouseImp> Create();
    // A playback mouse; not registered.
    static Core::Pointer<MouseImp> CreatePlayback();
    // The same two over a source of the caller's.
    static Core::Pointer<MouseImp> CreateWithSource(std::unique_ptr<MouseStateSource> source);
    static Core::Pointer<MouseImp> CreatePlaybackWithSource(std::unique_ptr<MouseStateSource> source);

    ~MouseImp() override;
    // The script name is "MouseImp"; the script host registers its method table.
    int PushToLua(lua_State* state) override;

    void Update() override;
    void SetPosition(int x, int y) override;
    using Mouse::GetPosition;
    void GetPosition(int& x, int& y) override;
    int GetPositionX() override;
    int GetPositionY() override;
    bool IsInWindow() override;
    bool IsMoved() override { return moved_; }
    bool IsPressed(int button) override;
    bool IsTriggered(int button) override;
    bool IsDown(int button) override;
    bool IsUp(int button) override;
    void ShowCursor(bool show) override;
    bool IsCursorVisible() override;
    void SetWindow(PAL::Window* window) override;
    PAL::Window* GetWindow() override;
    void Reset() override;
    void SetState(const void* record, unsigned size) override;
    void GetState(const void*& record, unsigned& size) override;
    bool GetEvents(MouseEventRecord& event, std::vector<unsigned char>& buttons, std::vector<KeyRecord>& records) override;
    void SetEvents(const MouseEventRecord& event, const std::vector<unsigned char>& buttons,
                   const std::vector<KeyRecord>& records) override;

    int GetMode() const { return mode_; }

private:
    MouseImp(int mode, std::unique_ptr<MouseStateSource> source);

    // A flag of the button's record; false for a button other than 0, 1, 2.
    bool ButtonFlag(int button, unsigned char KeyRecord::*flag) const;
    // While waiting after a reset: true as long as the cursor moved since the last test or a
    // button is held.
    bool ReleaseTestWaits();
    bool ClientArea(int& x, int& y, int& width, int& height) const;

    unsigned char snapshot_[kMouseSnapshotSize] = {};
    KeyRecord buttons_[kMouseButtonCount];
    int mode_ = ModeLive;
    int previousX_ = 0; // screen pixels
    int previousY_ = 0;
    PAL::Window* window_ = nullptr;
    bool waitingForRelease_ = true;
    bool moved_ = false;
    int cursorX_ = 0; // screen pixels
    int cursorY_ = 0;
    std::vector<unsigned char> changedButtons_;
    std::vector<KeyRecord> changedRecords_;
    // The cursor position the release test last saw, taken at its first use.
    bool releaseTestStarted_ = false;
    int releaseTestX_ = 0;
    int releaseTestY_ = 0;
    std::unique_ptr<MouseStateSource> source_;
};

} // namespace Input
