// The script type "HUD": what a script may ask of the GUI manager. Missing or wrong arguments do
// nothing and give no result.

#include "Gui_Form.h"
#include "Gui_HUD.h"
#include "Internal_ScriptArguments.h"

#include <iterator>

namespace GUI {

namespace {

int ShowCursor(HUD* hud, lua_State* state) {
    if (HasArgument(state, 1)) hud->ShowCursor(lua_toboolean(state, 1) != 0);
    return 0;
}

int IsCursorVisible(HUD* hud, lua_State* state) {
    lua_pushboolean(state, hud->IsCursorVisible() ? 1 : 0);
    return 1;
}

int AddForm(HUD* hud, lua_State* state) {
    if (!HasArgument(state, 1)) return 0;
    if (void* const address = LuaTestObject(state, 1, "Form")) {
        hud->AddForm(dynamic_cast<Form*>(static_cast<Core::Object*>(address)));
    }
    return 0;
}

// By position in the top-level list (a number or a numeric string) or by name.
int GetForm(HUD* hud, lua_State* state) {
    if (!HasArgument(state, 1)) return 0;
    const auto& forms = hud->GetForms();
    std::size_t index = 0;
    if (ReadIndex(state, 1, forms.size(), index)) {
        return std::next(forms.begin(), static_cast<std::ptrdiff_t>(index))->Get()->PushToLua(state);
    }
    if (lua_type(state, 1) != LUA_TSTRING) return 0;
    return PushOptional(state, hud->FindForm(lua_tostring(state, 1)));
}

int IsLoading(HUD* hud, lua_State* state) {
    lua_pushboolean(state, hud->IsLoading() ? 1 : 0);
    return 1;
}

const LuaMethodRow<HUD> kHudRows[] = {
    {"ShowCursor", &ShowCursor},
    {"IsCursorVisible", &IsCursorVisible},
    {"AddForm", &AddForm},
    {"GetForm", &GetForm},
    {"IsLoading", &IsLoading},
    {nullptr, nullptr},
};

void BindHud(lua_State* state) { LuaBindMethods(state, "HUD", kHudRows); }

LUA_REGISTER_BINDING(&BindHud);

} // namespace

} // namespace GUI
