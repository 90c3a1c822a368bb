// The script table of texts ("Text"): the GameObject rows, the script values, the string, the
// HUD flag and Clone.

#include "Brackwell_Text.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;

int SetText(Text* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetText(CheckText(s, 1));
    return 0;
}
int GetText(Text* o, lua_State* s) { return PushText(s, o->GetText()); }

const LuaMethodRow<Text> kTextRows[] = {
    {"SetText", &SetText},
    {"GetText", &GetText},
    {"SetHUDObject", &SetHUDObjectRow<Text>},
    {"IsHUDObject", &IsHUDObjectRow<Text>},
    {"Clone", &CloneRow<Text>},
    {nullptr, nullptr},
};

void BindTextTable(lua_State* state) {
    BindGameObjectRows(state, "Text", {BRACKWELL_ROWS_WITHOUT_RECORDS});
    BindNetworkDataRows(state, "Text");
    LuaBindMethods(state, "Text", kTextRows);
}

} // namespace

LUA_REGISTER_BINDING(&BindTextTable);

} // namespace Brackwell
