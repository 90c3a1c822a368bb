// A control's frame: how the raw mouse and keyboard state of the frame become the control's
// events (enter, leave, hover, move, press, release, click, double click, Tab and Enter), the
// activation of a form by a press, the hover cursor and the modal capture.
//
// The control under the mouse, the pressed control and the modal control are those the GUI
// manager determined at the end of its previous update.

#include "Gui_Control.h"

#include "Gui_CursorManager.h"
#include "Gui_HUD.h"
#include "Gui_RadioButton.h"
#include "Input_Keyboard.h"
#include "Input_Mouse.h"

namespace GUI {

namespace {

// Engine key indices.
constexpr int kTabKey = 7;
constexpr int kEnterKey = 9;

// Returns false when there is no keyboard instance, so the Tab and Enter shortcuts do nothing
// without one.
bool KeyTriggered(int key) {
    Input::Keyboard* const keyboard = Input::Keyboard::GetInstance();
    return keyboard != nullptr && keyboard->IsTriggered(key);
}

// The first of the left, middle and right buttons for which the query holds, or -1.
int FirstButton(bool (Input::Mouse::*query)(int), int first, int second, int third) {
    Input::Mouse* const mouse = Input::Mouse::GetInstance();
    if (mouse == nullptr) return -1;
    // The buttons are tested in the order they are passed, so when several qualify the earlier one
    // wins; every caller here passes left, middle, right.
    for (const int button : {first, second, third}) {
        if ((mouse->*query)(button)) return button;
    }
    return -1;
}

} // namespace

// Runs once per frame for each control, in this order: its own input events, then OnUpdate, then
// each child's whole Update, then its own Draw, so a parent draws after its children have updated
// and drawn.
void Control::Update(float dt) {
    zCounter += 1.0f;
    BringToFront();
    ProcessPendingRemovals();
    // Done on the first update rather than at construction, so focus and radio selection see
    // whatever children exist by then.
    if (firstUpdatePending_) {
        FocusFirst();
        EnsureRadioSelection(*this);
        firstUpdatePending_ = false;
    }
    // Must come before the enter, leave, hover and move checks below, which all read the
    // mouseOver_ and mousePosition_ it refreshes.
    UpdateMouseState();

    HUD* const hud = HUD::GetInstance();
    // Tab moves focus only inside the active top-level form.
    if (IsTopLevel() && IsActiveForm() && KeyTriggered(kTabKey)) FocusNext();
    // Enter clicks the focused control only if it accepts keyboard clicks and no modal control
    // blocks it.
    if (!IsBlocked() && focused_ && keyboardClick_ && KeyTriggered(kEnterKey)) OnClick();

    const bool underMouse = IsUnderMouse();
    Control* const pressedControl = hud != nullptr ? hud->GetPressedControl() : nullptr;
    const bool pressedHere = pressedControl == this;
    // While another control holds the press, this one gets no enter, leave, hover, move or press.
    const bool free = pressedHere || pressedControl == nullptr;
    if (underMouse && free) ApplyHoverCursor();
    // mouseEntered_ latches, so OnMouseEnter fires once per entry. mouseOver_ is false while a
    // direct child is under the mouse, so moving onto a child counts as leaving the parent.
    if (underMouse && free && !IsBlocked() && mouseOver_ && !mouseEntered_) {
        mouseEntered_ = true;
        OnMouseEnter();
    }
    // There is no underMouse test here: leaving is exactly the case where the mouse is no longer
    // over the control.
    if (free && !IsBlocked() && !mouseOver_ && mouseEntered_) {
        mouseEntered_ = false;
        OnMouseLeave();
    }
    if (underMouse && free) {
        CheckMouseHover();
        CheckMouseMove();
        CheckMousePress();
    }

    // While a click is pending, dt accumulates; once it passes doubleClickMaxTime_, the pending
    // click is dropped. With a maximum of 0.5 s at 60 frames per second, about 30 frames after a
    // click the next release counts as a new single click.
    if (timeSinceClick_ > doubleClickMaxTime_) {
        clickPending_ = false;
        timeSinceClick_ = 0.0f;
    } else if (clickPending_) {
        timeSinceClick_ += dt;
    }
    // Only the control holding the press checks for the release, so a release outside it still
    // ends its press.
    if (pressedHere) CheckMouseRelease();
    // Saved after the hover and move checks, so those compare this frame's position with the
    // previous frame's.
    previousMousePosition_ = mousePosition_;

    OnUpdate(dt);
    UpdateChildren(dt);
    Draw(dt);
}

bool Control::IsBlocked() const {
    const HUD* const hud = HUD::GetInstance();
    const Control* const modal = hud != nullptr ? hud->GetModalControl() : nullptr;
    if (modal == nullptr) return false;
    // The modal control's whole subtree stays usable, however deep.
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        // Example: with a modal form M, a button in a panel in M walks button, panel, M and is not
        // blocked. A control in another form reaches a null parent and is blocked.
        if (c == modal) return false;
    }
    return true;
}

void Control::UpdateMouseState() {
    // Only direct children are compared with the HUD's control under the mouse.
    mouseOver_ = IsUnderMouse() && !HasChildUnderMouse();
    mousePosition_ = GetMousePosition();
}

bool Control::HasChildUnderMouse() const {
    const HUD* const hud = HUD::GetInstance();
    if (hud == nullptr || hud->GetControlUnderMouse() == nullptr || !IsVisible()) return false;
    for (const Core::Pointer<Control>& child : children_) {
        if (child == hud->GetControlUnderMouse()) return true;
    }
    return false;
}

void Control::ApplyHoverCursor() {
    // A blocked or disabled control, or one with a direct child under the mouse, leaves the
    // current cursor unchanged.
    if (IsBlocked() || !IsEnabled() || !mouseOver_) return;
    const HUD* const hud = HUD::GetInstance();
    if (hud != nullptr && hud->GetCursorManager() != nullptr) hud->GetCursorManager()->SetCursor(hoverCursor_);
}

void Control::CheckMouseHover() {
    // Hover fires on every frame the mouse rests on the control, not just once.
    if (!IsBlocked() && mouseOver_ && previousMousePosition_ == mousePosition_) OnMouseHover();
}

void Control::CheckMouseMove() {
    if (IsBlocked() || !mouseOver_ || previousMousePosition_ == mousePosition_) return;
    Input::Mouse* const mouse = Input::Mouse::GetInstance();
    MouseEventArgs args;
    // Left wins over right, and right wins over middle; with none of them held, the arguments keep
    // their default button.
    if (mouse != nullptr && mouse->IsPressed(MouseEventArgs::ButtonLeft)) {
        args.button = MouseEventArgs::ButtonLeft;
    } else if (mouse != nullptr && mouse->IsDown(MouseEventArgs::ButtonRight)) {
        args.button = MouseEventArgs::ButtonRight;
    } else if (mouse != nullptr && mouse->IsDown(MouseEventArgs::ButtonMiddle)) {
        args.button = MouseEventArgs::ButtonMiddle;
    }
    args.x = mousePosition_.x;
    args.y = mousePosition_.y;
    OnMouseMove(args);
}

void Control::CheckMousePress() {
    if (!mouseOver_) return;
    const int button = FirstButton(&Input::Mouse::IsDown, MouseEventArgs::ButtonLeft, MouseEventArgs::ButtonMiddle,
                                   MouseEventArgs::ButtonRight);
    if (button < 0) return;
    // A press on a blocked control only makes the modal form flash. pressed_ stays unset, so no
    // click can follow.
    if (IsBlocked()) {
        if (HUD* const hud = HUD::GetInstance()) hud->FlashModalForm();
        return;
    }
    pressed_ = true;
    MouseEventArgs args;
    args.button = button;
    args.x = mousePosition_.x;
    args.y = mousePosition_.y;
    OnMouseDown(args);
}

void Control::CheckMouseRelease() {
    if (IsBlocked() || !pressed_) return;
    const int button = FirstButton(&Input::Mouse::IsUp, MouseEventArgs::ButtonLeft, MouseEventArgs::ButtonMiddle,
                                   MouseEventArgs::ButtonRight);
    if (button < 0) return;
    pressed_ = false;
    // mouseEntered_ is still set only if the mouse has not left the control since the press, so a
    // release outside gives no click.
    if (mouseEntered_) {
        // Example with a minimum of 0.05 s and a maximum of 0.5 s: a release 0.2 s after a click
        // gives a double click and clears the pending state, so a third quick release is a single
        // click again.
        if (clickPending_ && doubleClickMinTime_ <= timeSinceClick_ && timeSinceClick_ <= doubleClickMaxTime_) {
            clickPending_ = false;
            OnDoubleClick();
            OnDoubleClickEnd();
        } else {
            clickPending_ = true;
            OnClick();
            OnClickEnd();
        }
        // The timer restarts at every release inside the control and measures the gap to the next
        // one.
        timeSinceClick_ = 0.0f;
    }
    MouseEventArgs args;
    args.button = button;
    args.x = mousePosition_.x;
    args.y = mousePosition_.y;
    // Also when the release happened outside the control.
    OnMouseUp(args);
}

void Control::OnMouseDown(const MouseEventArgs& args) {
    HUD* const hud = HUD::GetInstance();
    // A child passes its tab index to its parent; the focus change is applied only when
    // SetTabPosition reports a change.
    if (parent_ != nullptr) {
        if (parent_->SetTabPosition(tabIndex_)) parent_->ApplyFocusChange();
    } else if (hud != nullptr && hud->GetFocusedControl() != nullptr) {
        hud->GetFocusedControl()->OnExternalMouseDown();
    }
    ActivateForm();
    // A top-level control restores the child it last marked active; a child records itself as its
    // parent's active child.
    if (parent_ == nullptr) {
        RestoreActiveChild();
    } else {
        MarkActive();
    }
    events_[EventMouseDown].FireMouse(this, args);
}

void Control::ActivateForm() {
    HUD* const hud = HUD::GetInstance();
    if (hud == nullptr) return;
    Control* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    // Pressing inside the form that is already active changes no focus.
    if (root == hud->GetActiveForm()) return;
    if (hud->HasActiveTopLevelForm() != nullptr) hud->SetFrontForm(root);
    // The previous form loses focus before the new root is made active and given focus.
    if (hud->GetActiveForm() != nullptr) hud->GetActiveForm()->KillFocus();
    hud->SetActiveForm(root);
    root->SetFocus();
}

void Control::MarkActive() {
    if (!IsEnabled() || !IsVisible()) return;
    if (HUD* const hud = HUD::GetInstance()) hud->SetActiveControl(this);
    // Remembered so that RestoreActiveChild can bring it back when the parent is pressed.
    if (parent_ != nullptr) parent_->activeChild_ = this;
}

void Control::RestoreActiveChild() {
    if (activeChild_ == nullptr) return;
    for (const Core::Pointer<Control>& child : children_) {
        if (child != activeChild_) continue;
        child->MarkActive();
        return;
    }
    // The remembered child is no longer among the children, so the stale reference is cleared.
    activeChild_ = nullptr;
}

void Control::UpdateChildren(float dt) {
    // By index and holding each child: a handler may add children while they are updated.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const Core::Pointer<Control> child = children_[i];
        child->Update(dt);
    }
}

} // namespace GUI
