/*
 * Reset returns the glyph mesh to the same values a newly built context has, so the context can be
 * filled again for another string.
 */
#include "Engine_StringRenderContext.h"

namespace Engine {

StringRenderContext::~StringRenderContext() = default;

void StringRenderContext::Reset() {
    indices.clear();
    effect = nullptr;
    texture = nullptr;
    depth = 0.0f;
    worldMatrix = Math::Matrix4x4();
    textureMatrix = Math::Matrix4x4();
    vertices.clear();
    texCoords.clear();
    color = Math::Color();
    visible = true;
}

} // namespace Engine
