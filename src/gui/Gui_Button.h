#pragma once
// A skinned push button with a centred text label. It shows one frame of its skin per state
// (normal, pressed, hover, disabled, focused) and ignores mouse and click events while it is
// disabled. Forms use one as their close button.

#include "Internal_SkinnedControl.h"

#include <cstdint>

namespace GUI {

class Button : public SkinnedControl {
public:
    enum State { StateNormal = 0, StatePressed = 1, StateHover = 2, StateDisabled = 3, StateFocused = 4 };

    // 75 x 25 at (0, 0) with the default button skin and font. While the GUI manager loads a
    // saved state only the bare control is built: Load supplies the rest.
    Button();
    ~Button() override;

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    void Save(Core::File* file) override;
    // Reads the saved button back. A skin image the stream leaves out is replaced by an empty
    // one that draws nothing.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "GUI::Button"; }
    int GetSize() const override { return static_cast<int>(sizeof(Button)); }

    void OnClick() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseUp(const MouseEventArgs& args) override;
    void OnMouseDown(const MouseEventArgs& args) override;
    void Draw(float dt) override;
    void OnEnabledChanged() override;
    // Shows the focused frame, except while the button is being pressed with the left button.
    void SetFocus() override;
    void KillFocus() override;

    // Shows the frame that belongs to the state.
    void ApplyStateFrame();
    int GetState() const { return state_; }
    void SetNormalFrame(int frame) { normalFrame_ = frame; }
    void SetPressedFrame(int frame) { pressedFrame_ = frame; }
    void SetHoverFrame(int frame) { hoverFrame_ = frame; }
    void SetDisabledFrame(int frame) { disabledFrame_ = frame; }
    void SetFocusedFrame(int frame) { focusedFrame_ = frame; }

private:
    std::int32_t normalFrame_ = 0;
    std::int32_t pressedFrame_ = 1;
    std::int32_t hoverFrame_ = 2;
    std::int32_t disabledFrame_ = 4;
    std::int32_t focusedFrame_ = 3;
    std::int32_t state_ = StateNormal;
};

} // namespace GUI
