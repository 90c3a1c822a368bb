#include "Gui_HUD.h"

#include "Gui_Control.h"
#include "Gui_Cursor.h"
#include "Gui_CursorManager.h"
#include "Gui_Graphics.h"
#include "Gui_ResourcePath.h"
#include "Input_Mouse.h"
#include "Lua_Binding.h"

#include <algorithm>

namespace GUI {

namespace {

HUD* s_instance = nullptr;

} // namespace

HUD::HUD() : graphics_(std::make_unique<Graphics>()), cursorManager_(CORE_NEW CursorManager) {
    s_instance = this;
    Graphics::SetInstance(graphics_.get());
    if (Input::Mouse* const mouse = Input::Mouse::GetInstance()) mouse->ShowCursor(false);
    defaultCursor_ = CORE_NEW Cursor(GetCursorPath("Arrow.png"));
    defaultCursor_->SetHotspot(Math::Point2D(0.0f, 32.0f));
}

HUD::~HUD() {
    // Controls released below must not call back into a manager that is going away.
    if (s_instance == this) s_instance = nullptr;
    if (Graphics::GetInstance() == graphics_.get()) Graphics::SetInstance(nullptr);
    defaultCursor_ = nullptr;
    cursorManager_ = nullptr;
    destroyQueue_.clear();
    allControls_.clear();
    removedForms_.clear();
    forms_.clear();
    graphics_.reset();
}

int HUD::PushToLua(lua_State* state) { return LuaPushObject(state, this, "HUD"); }

HUD* HUD::GetInstance() { return s_instance; }

void HUD::SetModalControl(Control* control) {
    frontForm_ = control;
    activeForm_ = control;
    modalControl_ = control;
}

void HUD::RegisterControl(Control* control) { allControls_.push_back(control); }

void HUD::UnregisterControl(Control* control) {
    allControls_.remove(control);
    ForgetControl(control);
}

void HUD::ForgetControl(Control* control) {
    for (Control** pointer : {&activeForm_, &activeControl_, &focusedControl_, &pressedControl_, &controlUnderMouse_,
                              &frontForm_, &modalControl_}) {
        if (*pointer == control) *pointer = nullptr;
    }
}

void HUD::RemoveForm(Control* control) {
    removedForms_.emplace_back(control);
    UnregisterControl(control);
}

void HUD::QueueDestroy(Control* control) {
    if (control != nullptr) destroyQueue_.push_back(control);
}

void HUD::ControlDestroyed(Control* control) {
    UnregisterControl(control);
    destroyQueue_.remove(control);
}

Control* HUD::HasActiveTopLevelForm() const {
    Control* best = nullptr;
    for (Control* const control : allControls_) {
        if (control->GetParent() != nullptr || !control->IsEnabled() || !control->IsVisible()) continue;
        if (best == nullptr || control->GetZ() > best->GetZ()) best = control;
    }
    return best;
}

Control* HUD::FindForm(const Core::String& name) const {
    for (const Core::Pointer<Control>& form : forms_) {
        if (form->GetName() == name) return form.Get();
    }
    return nullptr;
}

} // namespace GUI
