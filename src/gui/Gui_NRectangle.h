#pragma once
// An axis-aligned rectangle in screen pixels, y up: the left and bottom edges, a width and a
// height. A small value type copied by value; its virtual table carries only the script hooks.
// Scripts see it as the userdata type "NRectangle".

#include "Math_Point2D.h"

struct lua_State;
class LuaScript;

namespace Core {
class File;
}

namespace GUI {

class NRectangle {
public:
    NRectangle() = default;
    NRectangle(float left_, float bottom_, float width_, float height_)
        : left(left_), bottom(bottom_), width(width_), height(height_) {}
    NRectangle(const NRectangle&) = default;
    NRectangle& operator=(const NRectangle&) = default;
    virtual ~NRectangle();

    virtual LuaScript* GetScript() { return nullptr; }
    // Pushes a userdata holding the rectangle's address (not a copy) with the metatable
    // "NRectangle".
    virtual int PushToLua(lua_State* state);

    float GetLeft() const { return left; }
    float GetBottom() const { return bottom; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    float GetRight() const { return left + width; }
    float GetTop() const { return bottom + height; }
    void SetLeft(float value) { left = value; }
    void SetBottom(float value) { bottom = value; }
    void SetWidth(float value) { width = value; }
    void SetHeight(float value) { height = value; }
    void SetPosition(const Math::Point2D& p) {
        left = p.x;
        bottom = p.y;
    }
    Math::Point2D GetPosition() const { return Math::Point2D(left, bottom); }

    // Every edge is inside, the right and top ones included.
    bool IsInside(float x, float y) const { return left <= x && x <= GetRight() && bottom <= y && y <= GetTop(); }
    // At least one pixel wide and high.
    bool IsValid() const { return width >= 1.0f && height >= 1.0f; }

    // The four values compared exactly.
    bool HasSameArea(const NRectangle& other) const {
        return left == other.left && bottom == other.bottom && width == other.width && height == other.height;
    }

    float left = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Always writes the overlap of a and b into out (a zero or negative width or height when they do
// not overlap) and returns whether it is valid.
bool Intersect(NRectangle& out, const NRectangle& a, const NRectangle& b);

// Left, bottom, width, height as 4-byte floats (16 bytes). A failed read leaves the rectangle
// as it was.
Core::File& operator<<(Core::File& file, const NRectangle& rectangle);
Core::File& operator>>(Core::File& file, NRectangle& rectangle);

// Pushes a new heap copy that the script owns (the collector frees it); returns 1.
int LuaPushNRectangle(lua_State* state, const NRectangle& rectangle);

} // namespace GUI
