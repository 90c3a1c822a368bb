// The script table of viewports ("Viewport"): rectangle, clear colour, camera, name and
// background. Sizes and places given as integers are rounded to the nearest integer, places
// given through SetPosition and its halves truncated toward zero; sizes stay at least 0.

#include "Brackwell_Camera.h"
#include "Brackwell_Viewport.h"
#include "Internal_ScriptBindings.h"

#include <cmath>

namespace Brackwell {

namespace {

using namespace Internal;

// A number argument rounded to the nearest integer; outside the 32-bit range it raises.
std::int32_t CheckRounded(lua_State* s, int index) {
    // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    const double value = std::round(static_cast<double>(LuaCheckNumber(s, index)));
    // The negated test also catches NaN, which fails both comparisons, so the cast below only ever
    // sees values in range.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) LuaArgumentError(s, index, "32-bit integer");
    return static_cast<std::int32_t>(value);
}

// A coordinate of a point table truncated toward zero, within the 32-bit range.
std::int32_t Truncated(float value) {
    // For example, 3.9 gives 3 and -3.9 gives -3.
    const double t = std::trunc(static_cast<double>(value));
    // Unlike CheckRounded, a value out of range or NaN gives 0 rather than an error.
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) return 0;
    return static_cast<std::int32_t>(t);
}

// All four values are required; with fewer the call is ignored.
int Set(Viewport* o, lua_State* s) {
    if (!HasArguments(s, 4)) return 0;
    o->Set(CheckRounded(s, 1), CheckRounded(s, 2), CheckRounded(s, 3), CheckRounded(s, 4));
    return 0;
}
// Pushes x, y, width and height in that order as four results.
int Get(Viewport* o, lua_State* s) {
    PushNumber(s, o->GetX());
    PushNumber(s, o->GetY());
    PushNumber(s, o->GetWidth());
    PushNumber(s, o->GetHeight());
    return 4;
}
int SetWidth(Viewport* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetWidth(CheckRounded(s, 1));
    return 0;
}
int SetHeight(Viewport* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetHeight(CheckRounded(s, 1));
    return 0;
}
int SetPosition(Viewport* o, lua_State* s) {
    Math::Point2D p;
    // A point table at position 1 is tried first, and two integers after that. A single argument
    // that is not a point does nothing.
    if (HasArguments(s, 1) && ReadPoint(s, 1, p)) {
        o->SetPosition(Truncated(p.x), Truncated(p.y));
    } else if (HasArguments(s, 2)) {
        // Plain integers go through CheckInt unrounded, as the file's header says.
        o->SetPosition(CheckInt(s, 1), CheckInt(s, 2));
    }
    return 0;
}
int SetPositionX(Viewport* o, lua_State* s) {
    // Only x changes; y is read back and kept.
    if (HasArguments(s, 1)) o->SetPosition(CheckInt(s, 1), o->GetY());
    return 0;
}
int SetPositionY(Viewport* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetPosition(o->GetX(), CheckInt(s, 1));
    return 0;
}
// Pushed as a point of floats, the shape SetPosition accepts.
int GetPosition(Viewport* o, lua_State* s) {
    return PushPoint(s, Math::Point2D(static_cast<float>(o->GetX()), static_cast<float>(o->GetY())));
}
int SetClearColor(Viewport* o, lua_State* s) {
    Math::Color c;
    // A value that does not read as a colour leaves the clear colour unchanged.
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetClearColor(c);
    return 0;
}
int SetCamera(Viewport* o, lua_State* s) {
    // The camera is held through the viewport's counted pointer.
    if (HasArguments(s, 1)) o->SetCamera(CheckObject<Camera>(s, 1, "Camera"));
    return 0;
}
int GetCamera(Viewport* o, lua_State* s) { return PushObject(s, o->GetCamera()); }

// GetPositionX and GetPositionY bind GetX and GetY directly.
const LuaMethodRow<Viewport> kViewportRows[] = {
    {"GetWidth", &GetRow<&Viewport::GetWidth, Viewport>},
    {"GetHeight", &GetRow<&Viewport::GetHeight, Viewport>},
    {"Set", &Set},
    {"Get", &Get},
    {"SetWidth", &SetWidth},
    {"SetHeight", &SetHeight},
    {"SetPosition", &SetPosition},
    {"SetPositionX", &SetPositionX},
    {"SetPositionY", &SetPositionY},
    {"GetPosition", &GetPosition},
    {"GetPositionX", &GetRow<&Viewport::GetX, Viewport>},
    {"GetPositionY", &GetRow<&Viewport::GetY, Viewport>},
    {"SetClearColor", &SetClearColor},
    {"GetClearColor", &GetRow<&Viewport::GetClearColor, Viewport>},
    {"SetCamera", &SetCamera},
    {"GetCamera", &GetCamera},
    {"SetName", &SetRow<&Viewport::SetName, Viewport>},
    {"GetName", &GetRow<&Viewport::GetName, Viewport>},
    {"SetBackground", &SetRow<&Viewport::SetBackground, Viewport>},
    {"GetBackground", &GetRow<&Viewport::GetBackground, Viewport>},
    {nullptr, nullptr},
};

void BindViewportTable(lua_State* state) { LuaBindMethods(state, "Viewport", kViewportRows); }

} // namespace

LUA_REGISTER_BINDING(&BindViewportTable);

} // namespace Brackwell
