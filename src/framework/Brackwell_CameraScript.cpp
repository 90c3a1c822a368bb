// The script table of cameras ("Camera"): the GameObject rows, the script values, the field of
// view, the keyboard flight, the active listener and Clone.

#include "Brackwell_Camera.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;

int SetFOV(Camera* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetFOV(CheckFloat(s, 1));
    return 0;
}
int GetFOV(Camera* o, lua_State* s) { return PushNumber(s, o->GetFOV()); }
int UpdateFromKeyboard(Camera* o, lua_State*) {
    o->UpdateFromKeyboard();
    return 0;
}
int MakeActiveListener(Camera* o, lua_State*) {
    o->MakeActiveListener();
    return 0;
}
int IsActiveListener(Camera* o, lua_State* s) { return PushBool(s, o->IsActiveListener()); }

const LuaMethodRow<Camera> kCameraRows[] = {
    {"SetFOV", &SetFOV},
    {"GetFOV", &GetFOV},
    {"UpdateFromKeyboard", &UpdateFromKeyboard},
    {"MakeActiveListener", &MakeActiveListener},
    {"IsActiveListener", &IsActiveListener},
    {"Clone", &CloneRow<Camera>},
    {nullptr, nullptr},
};

void BindCameraTable(lua_State* state) {
    BindGameObjectRows(state, "Camera", {BRACKWELL_ROWS_WITHOUT_RECORDS});
    BindNetworkDataRows(state, "Camera");
    LuaBindMethods(state, "Camera", kCameraRows);
}

} // namespace

LUA_REGISTER_BINDING(&BindCameraTable);

} // namespace Brackwell
