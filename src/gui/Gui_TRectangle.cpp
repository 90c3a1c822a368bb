/*
 * Implements a rectangle that carries per-corner texture coordinates. Both constructors set the
 * unflipped whole-texture mapping. Save and Load stream the base rectangle followed by the four
 * corners' u and v. ClipTRectangle trims a rectangle to a clip region and slides its texture
 * coordinates in proportion to what was cut.
 */
#include "Gui_TRectangle.h"

#include "Core_File.h"
#include "Lua_Binding.h"

namespace GUI {

namespace {

// Corners run 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left, so u rises from corner 0 to
// 1 and v from corner 0 to 3.
void SetWholeTexture(Math::Point2D (&texCoords)[TRectangle::kCornerCount]) {
    texCoords[0] = Math::Point2D(0.0f, 0.0f);
    texCoords[1] = Math::Point2D(1.0f, 0.0f);
    texCoords[2] = Math::Point2D(1.0f, 1.0f);
    texCoords[3] = Math::Point2D(0.0f, 1.0f);
}

} // namespace

TRectangle::TRectangle(float left_, float bottom_, float width_, float height_)
    : NRectangle(left_, bottom_, width_, height_) {
    SetWholeTexture(texCoords);
}

TRectangle::TRectangle(const NRectangle& rectangle) : NRectangle(rectangle) { SetWholeTexture(texCoords); }

int TRectangle::PushToLua(lua_State* state) {
    // Pushed with the base type's name, so scripts see and use it as a plain NRectangle.
    return LuaPushObject(state, static_cast<NRectangle*>(this), "NRectangle");
}

void TRectangle::Save(Core::File* file) const {
    *file << static_cast<const NRectangle&>(*this);
    for (const Math::Point2D& t : texCoords) {
        file->WriteValue(t.x);
        file->WriteValue(t.y);
    }
}

void TRectangle::Load(Core::File* file) {
    // All twelve floats are read into this buffer before any field is assigned, so a read that
    // fails partway returns with the rectangle exactly as it was.
    float values[4 + 2 * kCornerCount] = {};
    for (float& value : values) {
        if (!file->ReadValue(value)) return;
    }
    left = values[0];
    bottom = values[1];
    width = values[2];
    height = values[3];
    // Corner k takes values 4+2k and 5+2k, matching the order Save writes.
    for (int k = 0; k < kCornerCount; ++k) texCoords[k] = Math::Point2D(values[4 + 2 * k], values[5 + 2 * k]);
}

Core::File& operator<<(Core::File& file, const TRectangle& rectangle) {
    rectangle.Save(&file);
    return file;
}

Core::File& operator>>(Core::File& file, TRectangle& rectangle) {
    rectangle.Load(&file);
    return file;
}

// Example: source left 0, width 100, u from 0 to 1, clipped to left 25. Then cutLeft is 0.25 and
// cutRight is 0, so the u values become 0.25 and 1. With a mirrored source (u from 1 to 0, du -1)
// they become 0.75 and 0.
bool ClipTRectangle(TRectangle& out, const TRectangle& source, const NRectangle& clip) {
    NRectangle r;
    if (!Intersect(r, source, clip)) return false;
    // Copied first: out may be the source itself.
    const Math::Point2D t[TRectangle::kCornerCount] = {source.texCoords[0], source.texCoords[1], source.texCoords[2],
                                                       source.texCoords[3]};
    // Texture spans along x (corners 0 to 1) and y (corners 0 to 3); negative when mirrored.
    const float du = t[1].x - t[0].x;
    const float dv = t[3].y - t[0].y;
    // Fractions of the source cut off each side. A valid overlap comes from a source at least
    // one pixel wide and high, so the divisions never see zero.
    const float cutLeft = (r.left - source.left) / source.width;
    const float cutBottom = (r.bottom - source.bottom) / source.height;
    const float cutRight = (source.GetRight() - r.GetRight()) / source.width;
    const float cutTop = (source.GetTop() - r.GetTop()) / source.height;
    // Written only after every cut has been taken from source, which out may alias.
    out.left = r.left;
    out.bottom = r.bottom;
    out.width = r.width;
    out.height = r.height;
    // Left corners move inward by cutLeft, right corners by cutRight, bottom corners by cutBottom
    // and top corners by cutTop, each scaled by the signed span.
    out.texCoords[0] = Math::Point2D(t[0].x + cutLeft * du, t[0].y + cutBottom * dv);
    out.texCoords[1] = Math::Point2D(t[1].x - cutRight * du, t[1].y + cutBottom * dv);
    out.texCoords[2] = Math::Point2D(t[2].x - cutRight * du, t[2].y - cutTop * dv);
    out.texCoords[3] = Math::Point2D(t[3].x + cutLeft * du, t[3].y - cutTop * dv);
    return true;
}

} // namespace GUI
