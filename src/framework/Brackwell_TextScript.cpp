// The script table of texts ("Text"): the GameObject rows, the script values, the string, the
// HUD flag and Clone.

#include "Brackwell_Text.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;


const LuaMethodRow<Text> kTextRows[] = {
    {"SetText", &SetRow<&Text::SetText, Text>},
    {"GetText", &GetRow<&Text::GetText, Text>},
    {"SetHUDObject", &SetRow<&Text::SetHUDObject, Text>},
    {"IsHUDObject", &GetRow<&Text::IsHUDObject, Text>},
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
