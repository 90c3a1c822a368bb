#pragma once
// A skinned check mark of which at most one per parent is checked: checking one unchecks its
// checked siblings. Its skin has ten frames, five states each unchecked and checked (focused,
// normal, disabled, hover, pressed). It draws no text and ignores mouse and click events while
// it is disabled.

#include "Gui_EventList.h"
#include "Internal_SkinnedControl.h"

namespace GUI {

class RadioButton : public SkinnedControl {
public:
    // Skin frames; the checked ones follow at kCheckedOffset.
    enum Frame { FrameFocused = 0, FrameNormal = 1, FrameDisabled = 2, FrameHover = 3, FramePressed = 4 };
    static constexpr unsigned kCheckedOffset = 5;

    // 13 x 13 at (0, 0), unchecked, with the default radio button skin. While the GUI manager
    // loads a saved state only the bare control is built: Load supplies the rest.
    RadioButton();
    ~RadioButton() override;

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    void Save(Core::File* file) override;
    // Reads the saved radio button back. A skin image the stream leaves out is replaced by an
    // empty one that draws nothing.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "GUI::RadioButton"; }
    int GetSize() const override { return static_cast<int>(sizeof(RadioButton)); }

    // Checks the radio button, then fires its event.
    void OnClick() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseUp(const MouseEventArgs& args) override;
    void OnMouseDown(const MouseEventArgs& args) override;
    void Draw(float dt) override;
    void OnEnabledChanged() override;
    void SetFocus() override;
    void KillFocus() override;
    // Fires the CheckedChanged list with the radio button as sender.
    virtual void OnCheckedChanged();

    // Checking an unchecked radio button fires CheckedChanged, then unchecks its checked
    // siblings; unchecking fires nothing.
    void SetChecked(bool checked);
    bool GetChecked() const { return checked_; }
    EventList& GetCheckedChangedList() { return checkedChanged_; }

private:
    // Shows the frame of the state, checked or not.
    void ShowFrame(Frame frame);

    EventList checkedChanged_;
    bool checked_ = false;
};

// The first effectively enabled radio button child of the control is checked when none of its
// radio button children is; run by a control's first update.
void EnsureRadioSelection(Control& parent);

} // namespace GUI
