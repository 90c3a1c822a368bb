#pragma once
// A rectangle that also carries one texture coordinate per corner: 0 bottom-left,
// 1 bottom-right, 2 top-right, 3 top-left. To scripts it is an "NRectangle".

#include "Gui_NRectangle.h"

namespace GUI {

class TRectangle : public NRectangle {
public:
    static constexpr int kCornerCount = 4;

    // Both constructors map the whole texture, unflipped: (0, 0), (1, 0), (1, 1), (0, 1).
    TRectangle() : TRectangle(0.0f, 0.0f, 0.0f, 0.0f) {}
    TRectangle(float left_, float bottom_, float width_, float height_);
    explicit TRectangle(const NRectangle& rectangle);

    int PushToLua(lua_State* state) override;

    void SetTexCoord(int corner, float u, float v) { texCoords[corner] = Math::Point2D(u, v); }

    // The four values of the rectangle, then u and v of corners 0 to 3 (48 bytes). A failed read
    // leaves the rectangle as it was.
    void Save(Core::File* file) const;
    void Load(Core::File* file);

    Math::Point2D texCoords[kCornerCount];
};

Core::File& operator<<(Core::File& file, const TRectangle& rectangle);
Core::File& operator>>(Core::File& file, TRectangle& rectangle);

// Cuts source down to its overlap with clip and moves the texture coordinates along linearly,
// so a mirrored source stays mirrored. False, with out untouched, when the overlap is not valid.
bool ClipTRectangle(TRectangle& out, const TRectangle& source, const NRectangle& clip);

} // namespace GUI
