// The script types "Control", "Form", "Button" and "RadioButton": the methods a script calls on
// a control. Every type has the control's methods; a form has its own and no "UpdatePosition";
// a radio button takes only a point for "SetPosition" and can be checked. Results are only
// pushed where a method names one; a method that needs an argument and finds none does nothing.

#include "Gui_Form.h"
#include "Gui_HUD.h"
#include "Gui_RadioButton.h"
#include "Internal_ScriptArguments.h"
#include "Lua_Values.h"

namespace GUI {

namespace {

// Each Push helper pushes one value and returns 1, the number of results handed back to the
// script; the setters return 0.
int PushNumber(lua_State* state, float value) {
    lua_pushnumber(state, value);
    return 1;
}

// Converts to 1 or 0 for lua_pushboolean.
int PushBool(lua_State* state, bool value) {
    lua_pushboolean(state, value ? 1 : 0);
    return 1;
}

// Pushed with its length, so text that contains zero bytes arrives whole.
int PushText(lua_State* state, const Core::String& text) {
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}

// All four channels, alpha included, go through the engine's colour push.
int PushColor(lua_State* state, const Math::Color& c) {
    LuaPushColor(state, c.r, c.g, c.b, c.a);
    return 1;
}

// ---- Control ----

// One argument: a point table; two or more: the numbers x and y.
int SetPosition(Control* c, lua_State* state) {
    // With no arguments nothing happens. Example: SetPosition(10, 20) moves the control to (10,
    // 20), and SetPosition(p) reads the point table p.
    if (!HasArgument(state, 1)) return 0;
    // Only the presence of a second argument picks the form, so a point table followed by anything
    // else is read as two numbers.
    if (HasArgument(state, 2)) {
        const float x = CheckFloat(state, 1);
        const float y = CheckFloat(state, 2);
        c->SetPosition(Math::Point2D(x, y));
    } else {
        c->SetPosition(LuaToPoint2D(state, 1));
    }
    return 0;
}

int SetPositionX(Control* c, lua_State* state) {
    // Keeps the current y. Example: a control at (5, 7) given SetPositionX(12) moves to (12, 7).
    if (HasArgument(state, 1)) c->SetPosition(Math::Point2D(CheckFloat(state, 1), c->GetPosition().y));
    return 0;
}

int SetPositionY(Control* c, lua_State* state) {
    // Keeps the current x, the mirror of SetPositionX.
    if (HasArgument(state, 1)) c->SetPosition(Math::Point2D(c->GetPosition().x, CheckFloat(state, 1)));
    return 0;
}

int GetPosition(Control* c, lua_State* state) {
    LuaPushPoint2D(state, c->GetPosition().x, c->GetPosition().y);
    return 1;
}

int GetPositionX(Control* c, lua_State* state) { return PushNumber(state, c->GetPosition().x); }
int GetPositionY(Control* c, lua_State* state) { return PushNumber(state, c->GetPosition().y); }

int SetWidth(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetWidth(CheckFloat(state, 1));
    return 0;
}

int SetHeight(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetHeight(CheckFloat(state, 1));
    return 0;
}

int GetWidth(Control* c, lua_State* state) { return PushNumber(state, c->GetWidth()); }
int GetHeight(Control* c, lua_State* state) { return PushNumber(state, c->GetHeight()); }

int SetControlSize(Control* c, lua_State* state) {
    // Sets width and height together from one size value read from the first argument.
    if (HasArgument(state, 1)) c->SetControlSize(LuaToSize(state, 1));
    return 0;
}

int GetControlSize(Control* c, lua_State* state) {
    LuaPushSize(state, c->GetWidth(), c->GetHeight());
    return 1;
}

int SetSkin(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetSkin(CheckText(state, 1));
    return 0;
}

int GetSkin(Control* c, lua_State* state) { return PushText(state, c->GetSkin()); }

int SetText(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetText(CheckText(state, 1));
    return 0;
}

int GetText(Control* c, lua_State* state) { return PushText(state, c->GetText()); }

int SetVisible(Control* c, lua_State* state) {
    // Uses Lua truthiness: only nil and false hide the control, and a number 0 counts as true.
    if (HasArgument(state, 1)) c->SetVisible(lua_toboolean(state, 1) != 0);
    return 0;
}

int GetVisible(Control* c, lua_State* state) { return PushBool(state, c->IsVisible()); }

int SetFont(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetFont(CheckText(state, 1));
    return 0;
}

int GetFont(Control* c, lua_State* state) { return PushText(state, c->GetFontName()); }

int SetModulationColor(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetModulationColor(LuaToColor(state, 1));
    return 0;
}

int GetModulationColor(Control* c, lua_State* state) { return PushColor(state, c->GetModulationColor()); }

int SetTextModulationColor(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetTextColor(LuaToColor(state, 1));
    return 0;
}

int GetTextModulationColor(Control* c, lua_State* state) { return PushColor(state, c->GetTextColor()); }

int SetOpacity(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetOpacity(CheckFloat(state, 1));
    return 0;
}

// Returns the effective opacity, so the value read back may differ from the one SetOpacity was
// given.
int GetOpacity(Control* c, lua_State* state) { return PushNumber(state, c->GetEffectiveOpacity()); }

int SetEnabled(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetEnabled(lua_toboolean(state, 1) != 0);
    return 0;
}

int GetEnabled(Control* c, lua_State* state) { return PushBool(state, c->IsEnabled()); }

int SetName(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetName(CheckText(state, 1));
    return 0;
}

int GetName(Control* c, lua_State* state) { return PushText(state, c->GetName()); }

int SetTabStop(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetTabStop(lua_toboolean(state, 1) != 0);
    return 0;
}

int GetTabStop(Control* c, lua_State* state) { return PushBool(state, c->GetTabStop()); }

// The tab order is not sorted again here.
int SetTabIndex(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetTabIndex(LuaCheckInteger(state, 1));
    return 0;
}

// Pushed as an integer, unlike the other numbers in this file, which go out as floats.
int GetTabIndex(Control* c, lua_State* state) {
    lua_pushinteger(state, c->GetTabIndex());
    return 1;
}

int Destroy(Control* c, lua_State*) {
    // Hands the control to the HUD's destroy queue instead of destroying it during the call;
    // without a HUD nothing happens.
    if (HUD* const hud = HUD::GetInstance()) hud->QueueDestroy(c);
    return 0;
}

// Gives the absolute rectangle, while GetClientRectangle gives the client area.
int GetRectangle(Control* c, lua_State* state) { return LuaPushNRectangle(state, c->GetAbsoluteRectangle()); }
int GetClientRectangle(Control* c, lua_State* state) { return LuaPushNRectangle(state, c->GetClientRectangle()); }
int GetFocused(Control* c, lua_State* state) { return PushBool(state, c->IsFocused()); }

// Only the GUI's own objects: nothing else a script holds is known to be an engine object.
int SetUserData(Control* c, lua_State* state) {
    if (HasArgument(state, 1)) c->SetUserData(CheckControl(state, 1));
    return 0;
}

int GetUserData(Control* c, lua_State* state) { return PushOptional(state, c->GetUserData()); }

int AddControl(Control* c, lua_State* state) {
    // Reads the argument as a control and adds it as a child of c.
    if (HasArgument(state, 1)) c->AddControl(CheckControl(state, 1));
    return 0;
}

// By index (a number or a numeric string) or by name.
int GetControl(Control* c, lua_State* state) {
    if (!HasArgument(state, 1)) return 0;
    std::size_t index = 0;
    // ReadIndex is bounded by the child count. When it accepts the argument, that child is pushed;
    // otherwise only a string is tried as a name, and any other value pushes nothing.
    if (ReadIndex(state, 1, c->GetControlsCount(), index)) {
        return PushOptional(state, c->GetControl(static_cast<unsigned>(index)));
    }
    if (lua_type(state, 1) != LUA_TSTRING) return 0;
    // The type test above guarantees that lua_tostring is given a string.
    return PushOptional(state, c->FindControl(lua_tostring(state, 1)));
}

int GetParent(Control* c, lua_State* state) { return PushOptional(state, c->GetParent()); }
// The count is pushed as a float number.
int GetControlsCount(Control* c, lua_State* state) { return PushNumber(state, static_cast<float>(c->GetControlsCount())); }

int UpdatePosition(Control* c, lua_State*) {
    c->UpdatePosition();
    return 0;
}

// Every type's methods but "UpdatePosition", which a form lacks.
const LuaMethodRow<Control> kControlRows[] = {
    {"SetPosition", &SetPosition},
    {"SetPositionX", &SetPositionX},
    {"SetPositionY", &SetPositionY},
    {"GetPosition", &GetPosition},
    {"GetPositionX", &GetPositionX},
    {"GetPositionY", &GetPositionY},
    {"SetWidth", &SetWidth},
    {"SetHeight", &SetHeight},
    {"GetWidth", &GetWidth},
    {"GetHeight", &GetHeight},
    {"SetControlSize", &SetControlSize},
    {"GetControlSize", &GetControlSize},
    {"SetSkin", &SetSkin},
    {"GetSkin", &GetSkin},
    {"SetText", &SetText},
    {"GetText", &GetText},
    {"SetVisible", &SetVisible},
    {"GetVisible", &GetVisible},
    {"SetFont", &SetFont},
    {"GetFont", &GetFont},
    {"SetModulationColor", &SetModulationColor},
    {"GetModulationColor", &GetModulationColor},
    {"SetTextModulationColor", &SetTextModulationColor},
    {"GetTextModulationColor", &GetTextModulationColor},
    {"SetOpacity", &SetOpacity},
    {"GetOpacity", &GetOpacity},
    {"SetEnabled", &SetEnabled},
    {"GetEnabled", &GetEnabled},
    {"SetName", &SetName},
    {"GetName", &GetName},
    {"SetTabStop", &SetTabStop},
    {"GetTabStop", &GetTabStop},
    {"SetTabIndex", &SetTabIndex},
    {"GetTabIndex", &GetTabIndex},
    {"Destroy", &Destroy},
    {"GetRectangle", &GetRectangle},
    {"GetClientRectangle", &GetClientRectangle},
    {"GetFocused", &GetFocused},
    {"SetUserData", &SetUserData},
    {"GetUserData", &GetUserData},
    {"AddControl", &AddControl},
    {"GetControl", &GetControl},
    {"GetParent", &GetParent},
    {"GetControlsCount", &GetControlsCount},
    {nullptr, nullptr},
};

// Kept separate so that BindControlTypes can give UpdatePosition to every type except Form.
const LuaMethodRow<Control> kUpdatePositionRows[] = {
    {"UpdatePosition", &UpdatePosition},
    {nullptr, nullptr},
};

// ---- Form ----

int Close(Form* f, lua_State*) {
    // Runs the form's Close, which calls OnClose and queues the form for destruction.
    f->Close();
    return 0;
}

int SetModal(Form* f, lua_State* state) {
    // Form::SetModal does the HUD work, including clearing the modal flag of another form.
    if (HasArgument(state, 1)) f->SetModal(lua_toboolean(state, 1) != 0);
    return 0;
}

int GetModal(Form* f, lua_State* state) { return PushBool(state, f->IsModal()); }

int SetShowOnlyControls(Form* f, lua_State* state) {
    if (HasArgument(state, 1)) f->SetShowOnlyControls(lua_toboolean(state, 1) != 0);
    return 0;
}

int GetShowOnlyControls(Form* f, lua_State* state) { return PushBool(state, f->GetShowOnlyControls()); }

// A path that does not lie below the executable's directory is refused.
int SetPicture(Form* f, lua_State* state) {
    // SetPicture's success flag is not passed on, so the script gets no result either way.
    if (HasArgument(state, 1)) f->SetPicture(CheckText(state, 1));
    return 0;
}

int GetPicture(Form* f, lua_State* state) { return PushText(state, f->GetPicture()); }

int SetInactiveModulationColor(Form* f, lua_State* state) {
    if (HasArgument(state, 1)) f->SetInactiveModulationColor(LuaToColor(state, 1));
    return 0;
}

int GetInactiveModulationColor(Form* f, lua_State* state) { return PushColor(state, f->GetInactiveModulationColor()); }

int SetCloseButtonVisible(Form* f, lua_State* state) {
    if (HasArgument(state, 1)) f->SetCloseButtonVisible(lua_toboolean(state, 1) != 0);
    return 0;
}

int GetCloseButtonVisible(Form* f, lua_State* state) { return PushBool(state, f->GetCloseButtonVisible()); }

// One instance is made per Form setter through a member-function pointer, so every border setter
// shares this body.
template <void (Form::*Setter)(float)>
int SetBorder(Form* f, lua_State* state) {
    if (HasArgument(state, 1)) (f->*Setter)(CheckFloat(state, 1));
    return 0;
}

template <float (Form::*Getter)() const>
int GetBorder(Form* f, lua_State* state) {
    // Same pattern for the border getters, each pushing one number.
    return PushNumber(state, (f->*Getter)());
}

// Form-only methods; a form also gets every row of kControlRows.
const LuaMethodRow<Form> kFormRows[] = {
    {"Close", &Close},
    {"SetModal", &SetModal},
    {"GetModal", &GetModal},
    {"SetShowOnlyControls", &SetShowOnlyControls},
    {"GetShowOnlyControls", &GetShowOnlyControls},
    {"SetPicture", &SetPicture},
    {"GetPicture", &GetPicture},
    {"SetInactiveModulationColor", &SetInactiveModulationColor},
    {"GetInactiveModulationColor", &GetInactiveModulationColor},
    {"SetCloseButtonVisible", &SetCloseButtonVisible},
    {"GetCloseButtonVisible", &GetCloseButtonVisible},
    {"SetCaptionHeight", &SetBorder<&Form::SetCaptionHeight>},
    {"GetCaptionHeight", &GetBorder<&Form::GetCaptionHeight>},
    {"SetBottomBorderHeight", &SetBorder<&Form::SetBottomBorderHeight>},
    {"GetBottomBorderHeight", &GetBorder<&Form::GetBottomBorderHeight>},
    {"SetLeftBorderWidth", &SetBorder<&Form::SetLeftBorderWidth>},
    {"GetLeftBorderWidth", &GetBorder<&Form::GetLeftBorderWidth>},
    {"SetRightBorderWidth", &SetBorder<&Form::SetRightBorderWidth>},
    {"GetRightBorderWidth", &GetBorder<&Form::GetRightBorderWidth>},
    {nullptr, nullptr},
};

// ---- RadioButton ----

// Only the point form: a number reads as (0, 0).
int SetRadioPosition(RadioButton* r, lua_State* state) {
    // Only the first argument is read; any further ones are ignored.
    if (HasArgument(state, 1)) r->SetPosition(LuaToPoint2D(state, 1));
    return 0;
}

int SetChecked(RadioButton* r, lua_State* state) {
    // Uses Lua truthiness, as in SetVisible.
    if (HasArgument(state, 1)) r->SetChecked(lua_toboolean(state, 1) != 0);
    return 0;
}

int GetChecked(RadioButton* r, lua_State* state) { return PushBool(state, r->GetChecked()); }

const LuaMethodRow<RadioButton> kRadioButtonRows[] = {
    {"SetPosition", &SetRadioPosition},
    {"SetChecked", &SetChecked},
    {"GetChecked", &GetChecked},
    {nullptr, nullptr},
};

void BindControlTypes(lua_State* state) {
    // Each row table ends with a null entry that marks its end.
    for (const char* name : {"Control", "Form", "Button", "RadioButton"}) LuaBindMethods(state, name, kControlRows);
    // Form is left out, so a form's script has no UpdatePosition.
    for (const char* name : {"Control", "Button", "RadioButton"}) LuaBindMethods(state, name, kUpdatePositionRows);
    LuaBindMethods(state, "Form", kFormRows);
    // Bound after the shared rows, so RadioButton receives both tables, each with a SetPosition
    // entry.
    LuaBindMethods(state, "RadioButton", kRadioButtonRows);
}

LUA_REGISTER_BINDING(&BindControlTypes);

} // namespace

} // namespace GUI
