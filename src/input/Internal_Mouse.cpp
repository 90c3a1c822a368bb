/*
 * Implements the live and playback mouse. A live mouse reads cursor position and button state from
 * its MouseStateSource at each Update and lists the buttons whose records changed for GetEvents.
 * After construction or Reset it skips updates while the release test says to wait. Positions are
 * kept in screen pixels and turned into client-area coordinates, with y counted up from the bottom
 * edge, through the window given to SetWindow. GetState packs button records, flags and position
 * into a byte snapshot; SetState on a playback mouse unpacks it, and the playback mouse then
 * answers position and flag queries from it.
 */
#include "Internal_Mouse.h"

#include "Core_ByteOrder.h"
#include "PAL_Window.h"

#include <cstring>

namespace Input {

namespace {

// The button records fill the snapshot from offset 0, kKeyRecordSize bytes each; these offsets
// hold the rest: x and y as little-endian 32-bit values, then three one-byte flags.
constexpr unsigned kXOffset = 16;
constexpr unsigned kYOffset = 20;
constexpr unsigned kInWindowOffset = 24;
constexpr unsigned kMovedOffset = 25;
constexpr unsigned kCursorVisibleOffset = 26;

// Low wins over high, so an empty client area (minimised) reads 0.
int Clamp(int value, int low, int high) {
    // Example for a client area of width 0: Clamp(5, 0, -1) first gives -1, then 0.
    if (value > high) value = high;
    if (value < low) value = low;
    return value;
}

} // namespace

// The first position is also stored as the previous one, so moved_ starts out measuring from the
// position at construction.
MouseImp::MouseImp(int mode, std::unique_ptr<MouseStateSource> source) : mode_(mode), source_(std::move(source)) {
    source_->GetCursorPosition(cursorX_, cursorY_);
    previousX_ = cursorX_;
    previousY_ = cursorY_;
}

MouseImp::~MouseImp() {
    // The process-wide mouse must not outlive the object.
    if (GetInstance() == this) SetInstance(nullptr);
}

Core::Pointer<MouseImp> MouseImp::Create() { return CreateWithSource(CreateSystemMouseStateSource()); }

Core::Pointer<MouseImp> MouseImp::CreatePlayback() { return CreatePlaybackWithSource(CreateSystemMouseStateSource()); }

Core::Pointer<MouseImp> MouseImp::CreateWithSource(std::unique_ptr<MouseStateSource> source) {
    // Only the live mouse is registered as the process-wide instance; the destructor clears the
    // registration if it still points here.
    Core::Pointer<MouseImp> mouse(CORE_NEW MouseImp(ModeLive, std::move(source)));
    SetInstance(mouse.Get());
    return mouse;
}

Core::Pointer<MouseImp> MouseImp::CreatePlaybackWithSource(std::unique_ptr<MouseStateSource> source) {
    return Core::Pointer<MouseImp>(CORE_NEW MouseImp(ModePlayback, std::move(source)));
}

int MouseImp::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "MouseImp"); }

// The first call stores the current position as its reference; later, any change is stored and
// makes this update wait, and so does any held button.
bool MouseImp::ReleaseTestWaits() {
    if (!releaseTestStarted_) {
        releaseTestStarted_ = true;
        releaseTestX_ = cursorX_;
        releaseTestY_ = cursorY_;
    }
    if (cursorX_ != releaseTestX_ || cursorY_ != releaseTestY_) {
        releaseTestX_ = cursorX_;
        releaseTestY_ = cursorY_;
        return true;
    }
    for (int button = 0; button < kMouseButtonCount; ++button) {
        if (source_->IsButtonHeld(button)) return true;
    }
    return false;
}

void MouseImp::Update() {
    // A playback mouse is never sampled. The change lists are cleared only when sampling happens,
    // so while waiting GetEvents keeps returning the lists of the last sampled update.
    if (mode_ != ModeLive) return;
    if (waitingForRelease_) {
        if (ReleaseTestWaits()) return;
        waitingForRelease_ = false;
    }
    changedButtons_.clear();
    changedRecords_.clear();
    source_->GetCursorPosition(cursorX_, cursorY_);
    // The previous position is the one from the last sampled update, so moved_ means motion since
    // then.
    moved_ = cursorX_ != previousX_ || cursorY_ != previousY_;
    previousX_ = cursorX_;
    previousY_ = cursorY_;
    for (int button = 0; button < kMouseButtonCount; ++button) {
        KeyRecord& record = buttons_[button];
        // Button index and record are pushed together, so the two lists stay the same length and
        // match by position.
        if (SampleKeyRecord(record, source_->IsButtonHeld(button))) {
            changedButtons_.push_back(static_cast<unsigned char>(button));
            changedRecords_.push_back(record);
        }
    }
}

bool MouseImp::ClientArea(int& x, int& y, int& width, int& height) const {
    // False when no window is set or it gives no client rectangle; the callers then keep their
    // defaults.
    return window_ != nullptr && window_->GetClientRect(x, y, width, height);
}

// Takes client coordinates with y up from the bottom. Example: client top 100, height 480, y 0
// gives screen y 100 + 479 = 579, the bottom row.
void MouseImp::SetPosition(int x, int y) {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (!ClientArea(left, top, width, height)) return;
    cursorX_ = left + x;
    cursorY_ = top + (height - 1 - y);
    source_->SetCursorPosition(cursorX_, cursorY_);
}

void MouseImp::GetPosition(int& x, int& y) {
    x = 0;
    y = 0;
    if (mode_ == ModePlayback) {
        // The snapshot already holds client coordinates, as GetState wrote them.
        x = static_cast<int>(Core::ReadLittleU32(snapshot_ + kXOffset));
        y = static_cast<int>(Core::ReadLittleU32(snapshot_ + kYOffset));
        return;
    }
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (!ClientArea(left, top, width, height)) return;
    // Example: client left 50, top 100, size 640x480, cursor at screen (60, 579) gives x 10 and y
    // 479 - 479 = 0; positions outside the area are clamped to the nearest edge.
    x = Clamp(cursorX_ - left, 0, width - 1);
    y = Clamp(height - 1 - (cursorY_ - top), 0, height - 1);
}

int MouseImp::GetPositionX() {
    int x = 0;
    int y = 0;
    GetPosition(x, y);
    return x;
}

int MouseImp::GetPositionY() {
    int x = 0;
    int y = 0;
    GetPosition(x, y);
    return y;
}

bool MouseImp::IsInWindow() {
    if (mode_ == ModePlayback) return snapshot_[kInWindowOffset] != 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (!ClientArea(left, top, width, height)) return false;
    return cursorX_ >= left && cursorX_ < left + width && cursorY_ >= top && cursorY_ < top + height;
}

bool MouseImp::ButtonFlag(int button, unsigned char KeyRecord::*flag) const {
    return button >= 0 && button < kMouseButtonCount && buttons_[button].*flag != 0;
}

// IsPressed reads the held flag and IsDown the flag for a press in this update.
bool MouseImp::IsPressed(int button) { return ButtonFlag(button, &KeyRecord::down); }

bool MouseImp::IsTriggered(int button) { return ButtonFlag(button, &KeyRecord::triggered); }

bool MouseImp::IsDown(int button) { return ButtonFlag(button, &KeyRecord::pressedThisUpdate); }

bool MouseImp::IsUp(int button) { return ButtonFlag(button, &KeyRecord::released); }

void MouseImp::ShowCursor(bool show) {
    // Only a live mouse changes the system cursor; in playback the call does nothing.
    if (mode_ == ModeLive) source_->ShowCursor(show);
}

bool MouseImp::IsCursorVisible() {
    if (mode_ == ModePlayback) return snapshot_[kCursorVisibleOffset] != 0;
    return source_->IsCursorShowing();
}

void MouseImp::SetWindow(PAL::Window* window) {
    if (mode_ == ModeLive) window_ = window;
}

PAL::Window* MouseImp::GetWindow() { return mode_ == ModeLive ? window_ : nullptr; }

// Clears all button records and takes the current position as both current and previous, then
// restarts the release wait, so a button held across the reset registers only after the wait ends.
void MouseImp::Reset() {
    if (mode_ != ModeLive) return;
    moved_ = false;
    source_->GetCursorPosition(cursorX_, cursorY_);
    previousX_ = cursorX_;
    previousY_ = cursorY_;
    for (KeyRecord& record : buttons_) record = KeyRecord();
    waitingForRelease_ = true;
}

void MouseImp::SetState(const void* record, unsigned size) {
    // A null pointer or a snapshot of any other size is ignored and the old state stays.
    if (mode_ != ModePlayback || record == nullptr || size != kMouseSnapshotSize) return;
    std::memcpy(snapshot_, record, kMouseSnapshotSize);
    moved_ = snapshot_[kMovedOffset] != 0;
    for (int button = 0; button < kMouseButtonCount; ++button) {
        buttons_[button] = KeyRecordFromBytes(snapshot_ + button * kKeyRecordSize);
    }
}

// Only a live mouse fills the snapshot, so IsCursorVisible, IsInWindow and GetPosition read the
// source and window here, not the buffer. The returned pointer points into this object and is
// overwritten by the next call.
void MouseImp::GetState(const void*& record, unsigned& size) {
    record = nullptr;
    size = 0;
    if (mode_ != ModeLive) return;
    for (int button = 0; button < kMouseButtonCount; ++button) {
        KeyRecordToBytes(buttons_[button], snapshot_ + button * kKeyRecordSize);
    }
    snapshot_[kCursorVisibleOffset] = IsCursorVisible() ? 1 : 0;
    snapshot_[kInWindowOffset] = IsInWindow() ? 1 : 0;
    snapshot_[kMovedOffset] = moved_ ? 1 : 0;
    int x = 0;
    int y = 0;
    GetPosition(x, y);
    Core::WriteLittleU32(snapshot_ + kXOffset, static_cast<std::uint32_t>(x));
    Core::WriteLittleU32(snapshot_ + kYOffset, static_cast<std::uint32_t>(y));
    record = snapshot_;
    size = kMouseSnapshotSize;
}

bool MouseImp::GetEvents(MouseEventRecord& event, std::vector<unsigned char>& buttons, std::vector<KeyRecord>& records) {
    event.previousX = previousX_;
    event.previousY = previousY_;
    event.moved = moved_;
    event.x = cursorX_;
    event.y = cursorY_;
    // The output vectors are written only when buttons changed; otherwise they keep the caller's
    // contents, while the event is always filled.
    if (changedButtons_.empty()) return moved_;
    buttons = changedButtons_;
    records = changedRecords_;
    return true;
}

void MouseImp::SetEvents(const MouseEventRecord& event, const std::vector<unsigned char>& buttons,
                         const std::vector<KeyRecord>& records) {
    // Works in either mode. Every button record is cleared before the listed ones are applied, so
    // a button missing from the lists reads as up with no flags.
    cursorX_ = event.x;
    cursorY_ = event.y;
    moved_ = cursorX_ != previousX_ || cursorY_ != previousY_;
    previousX_ = cursorX_;
    previousY_ = cursorY_;
    for (KeyRecord& record : buttons_) record = KeyRecord();
    // The lists come from replays: a button past the three records, or without a record, is
    // dropped.
    const std::size_t count = buttons.size() < records.size() ? buttons.size() : records.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (buttons[i] < kMouseButtonCount) buttons_[buttons[i]] = records[i];
    }
}

} // namespace Input
