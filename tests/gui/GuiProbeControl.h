#pragma once
// A control that counts the calls of its hooks and focus operations, with a client area inset
// like a form's when asked for one.

#include "Gui_Control.h"

namespace GuiTest {

class ProbeControl : public GUI::Control {
public:
    ProbeControl(float x, float y, float width, float height) : Control(Math::Point2D(x, y), GUI::Size(width, height)) {}

    void OnFontChanged() override { ++fontChanges; }
    void OnSkinChanged() override { ++skinChanges; }
    void OnEnabledChanged() override { ++enabledChanges; }
    void OnOpacityChanged() override { ++opacityChanges; }
    void SetFocus() override {
        ++focusCalls;
        Control::SetFocus();
    }
    void KillFocus() override {
        ++killCalls;
        Control::KillFocus();
    }
    Math::Point2D GetClientOffset() const override { return Math::Point2D(inset, inset); }
    void UpdateClientRectangle() override {
        clientRectangle_ = GUI::NRectangle(absoluteRectangle_.left + inset, absoluteRectangle_.bottom + inset,
                                           absoluteRectangle_.width - 2 * inset, absoluteRectangle_.height - 2 * inset);
    }

    // Makes the tree loop behind AddControl's back (for saving a hostile stream).
    void ForceChild(GUI::Control* child) { children_.emplace_back(child); }
    void DropChildren() { children_.clear(); }

    float inset = 0.0f; // pixels on every side
    int fontChanges = 0;
    int skinChanges = 0;
    int enabledChanges = 0;
    int opacityChanges = 0;
    int focusCalls = 0;
    int killCalls = 0;
};

} // namespace GuiTest
