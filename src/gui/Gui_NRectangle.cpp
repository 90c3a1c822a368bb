/*
 * Gives rectangles their script identity, clipping and file form. PushToLua lends the rectangle's
 * own address, while LuaPushNRectangle pushes a heap copy that the script owns.
 */
#include "Gui_NRectangle.h"

#include "Core_File.h"
#include "Core_ScriptHandles.h"
#include "Lua_Binding.h"

#include <algorithm>

namespace GUI {

// Rectangles are often members or locals: their script values turn stale here.
NRectangle::~NRectangle() { Core::ForgetScriptHandles(this, sizeof(*this)); }

int NRectangle::PushToLua(lua_State* state) { return LuaPushObject(state, this, "NRectangle"); }

bool Intersect(NRectangle& out, const NRectangle& a, const NRectangle& b) {
    const float left = std::max(a.left, b.left);
    const float bottom = std::max(a.bottom, b.bottom);
    out.left = left;
    out.bottom = bottom;
    // Example: a (0,0,10,10) and b (5,5,10,10) give (5,5,5,5), which is valid; with b at
    // (20,0,5,5) the width is min(10,25) - 20 = -10, so the result is invalid.
    out.width = std::min(a.GetRight(), b.GetRight()) - left;
    out.height = std::min(a.GetTop(), b.GetTop()) - bottom;
    return out.IsValid();
}

Core::File& operator<<(Core::File& file, const NRectangle& rectangle) {
    file.WriteValue(rectangle.left);
    file.WriteValue(rectangle.bottom);
    file.WriteValue(rectangle.width);
    file.WriteValue(rectangle.height);
    return file;
}

Core::File& operator>>(Core::File& file, NRectangle& rectangle) {
    float values[4] = {};
    for (float& value : values) {
        // A short read returns before the assignment, so a partly read record never changes the
        // rectangle.
        if (!file.ReadValue(value)) return file;
    }
    rectangle = NRectangle(values[0], values[1], values[2], values[3]);
    return file;
}

int LuaPushNRectangle(lua_State* state, const NRectangle& rectangle) {
    // The copy is on the heap so it can outlive the caller's value; the "NRectangle" release hook
    // deletes it.
    NRectangle* const copy = new (__FILE__, __LINE__) NRectangle(rectangle);
    return LuaPushOwnedObject(state, copy, "NRectangle");
}

} // namespace GUI
