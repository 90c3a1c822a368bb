// The script table of cameras ("Camera"): the GameObject rows, the script values, the field of
// view, the keyboard flight, the active listener and Clone.

#include "Brackwell_Camera.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;


const LuaMethodRow<Camera> kCameraRows[] = {
    {"SetFOV", &SetRow<&Camera::SetFOV, Camera>},
    {"GetFOV", &GetRow<&Camera::GetFOV, Camera>},
    {"UpdateFromKeyboard", &DoRow<&Camera::UpdateFromKeyboard, Camera>},
    {"MakeActiveListener", &DoRow<&Camera::MakeActiveListener, Camera>},
    {"IsActiveListener", &GetRow<&Camera::IsActiveListener, Camera>},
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
