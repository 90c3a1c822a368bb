// The script type "NRectangle": the methods a script calls on a rectangle userdata. Each works
// on the rectangle behind the userdata in place; setters without their arguments do nothing.

#include "Gui_NRectangle.h"
#include "Gui_Size.h"
#include "Lua_Binding.h"
#include "Lua_Values.h"

namespace GUI {

namespace {

// The one metatable name used by the binding, the release hook and the argument checks in
// Intersect.
const char* const kScriptName = "NRectangle";

// Arguments are read from index 1, so the stack height counts only the arguments.
bool HasArguments(lua_State* state, int count) { return lua_gettop(state) >= count; }

int PushNumber(lua_State* state, float value) {
    lua_pushnumber(state, value);
    return 1;
}

int PushBool(lua_State* state, bool value) {
    lua_pushboolean(state, value ? 1 : 0);
    return 1;
}

// Resets all four fields to 0 in place; the userdata still points at the same rectangle.
int Zeroize(NRectangle* r, lua_State*) {
    *r = NRectangle();
    return 0;
}

int SetPosition(NRectangle* r, lua_State* state) {
    if (HasArguments(state, 1)) r->SetPosition(LuaToPoint2D(state, 1));
    return 0;
}

int GetPosition(NRectangle* r, lua_State* state) {
    LuaPushPoint2D(state, r->left, r->bottom);
    return 1;
}

// A non-table argument gives a 0 x 0 size, which still overwrites the width and height.
int SetSize(NRectangle* r, lua_State* state) {
    if (!HasArguments(state, 1)) return 0;
    const Size size = LuaToSize(state, 1);
    r->width = size.width;
    r->height = size.height;
    return 0;
}

int GetSize(NRectangle* r, lua_State* state) {
    LuaPushSize(state, r->width, r->height);
    return 1;
}

// One instance per field member pointer, so the four setters share this body; the script number is
// narrowed to float.
template <float NRectangle::*Field>
int SetField(NRectangle* r, lua_State* state) {
    if (HasArguments(state, 1)) r->*Field = static_cast<float>(LuaCheckNumber(state, 1));
    return 0;
}

template <float NRectangle::*Field>
int GetField(NRectangle* r, lua_State* state) {
    return PushNumber(state, r->*Field);
}

int GetRight(NRectangle* r, lua_State* state) { return PushNumber(state, r->GetRight()); }
int GetTop(NRectangle* r, lua_State* state) { return PushNumber(state, r->GetTop()); }

// Edges count as inside: (0,0,10,10) contains (10,10). With fewer than two coordinates nothing is
// returned, not false.
int IsInside(NRectangle* r, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const float x = static_cast<float>(LuaCheckNumber(state, 1));
    const float y = static_cast<float>(LuaCheckNumber(state, 2));
    return PushBool(state, r->IsInside(x, y));
}

int IsValid(NRectangle* r, lua_State* state) { return PushBool(state, r->IsValid()); }

// Moves without resizing: (2,3,4,5) translated by (1,-1) becomes (3,2,4,5).
int Translate(NRectangle* r, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    const float dx = static_cast<float>(LuaCheckNumber(state, 1));
    const float dy = static_cast<float>(LuaCheckNumber(state, 2));
    r->left += dx;
    r->bottom += dy;
    return 0;
}

// The overlap of the two arguments, valid or not, as a new rectangle the script owns.
int IntersectMethod(NRectangle*, lua_State* state) {
    if (!HasArguments(state, 2)) return 0;
    // The rectangle the method is called on is ignored; both operands come from the arguments, and
    // if either is not a rectangle there is no result.
    const auto* const a = static_cast<const NRectangle*>(LuaTestObject(state, 1, kScriptName));
    const auto* const b = static_cast<const NRectangle*>(LuaTestObject(state, 2, kScriptName));
    if (a == nullptr || b == nullptr) return 0;
    NRectangle out;
    Intersect(out, *a, *b);
    // An empty overlap is pushed as well, so a script has to call IsValid on the result.
    return LuaPushNRectangle(state, out);
}

const LuaMethodRow<NRectangle> kMethods[] = {
    {"LuaZeroize", &Zeroize},
    {"SetPosition", &SetPosition},
    {"GetPosition", &GetPosition},
    {"SetSize", &SetSize},
    {"GetSize", &GetSize},
    {"SetLeft", &SetField<&NRectangle::left>},
    {"SetBottom", &SetField<&NRectangle::bottom>},
    {"SetWidth", &SetField<&NRectangle::width>},
    {"SetHeight", &SetField<&NRectangle::height>},
    {"GetLeft", &GetField<&NRectangle::left>},
    {"GetBottom", &GetField<&NRectangle::bottom>},
    {"GetWidth", &GetField<&NRectangle::width>},
    {"GetHeight", &GetField<&NRectangle::height>},
    {"GetRight", &GetRight},
    {"GetTop", &GetTop},
    {"IsInside", &IsInside},
    {"IsValid", &IsValid},
    {"Translate", &Translate},
    {"Intersect", &IntersectMethod},
    {nullptr, nullptr},
};

// Deletes the heap rectangle behind a userdata the script owns, such as one made by
// LuaPushNRectangle.
void ReleaseRectangle(void* rectangle) { delete static_cast<NRectangle*>(rectangle); }

void BindRectangleTable(lua_State* state) {
    LuaBindMethods(state, kScriptName, kMethods);
    LuaBindRelease(state, kScriptName, &ReleaseRectangle);
}

LUA_REGISTER_BINDING(&BindRectangleTable);

} // namespace

} // namespace GUI
