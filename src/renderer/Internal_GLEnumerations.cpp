/*
 * Maps the engine's integer render-state values to OpenGL enumerants. Most mappings index a fixed
 * table through Lookup, which returns a per-function fallback for any value outside the table. The
 * rest use explicit comparisons or a switch. VerticesForPrimitives pairs with ToGLPrimitive to
 * size a draw from its primitive count.
 */
#include "Internal_GLEnumerations.h"

#include "Renderer_IRenderer.h"
#include "Renderer_State.h"

namespace Renderer {

namespace {

template <int N>
GLenum Lookup(const GLenum (&table)[N], int value, GLenum fallback) {
    // Both bounds are checked, so a negative value falls back as well: with the 8-entry comparison
    // table, both -1 and 8 yield the fallback.
    return value >= 0 && value < N ? table[value] : fallback;
}

} // namespace

GLenum ToGLComparison(int function) {
    // Entry i must hold the OpenGL constant for engine value i, so reordering either the table or
    // the engine's values changes every mapping.
    static const GLenum table[] = {GL_NEVER,   GL_LESS,   GL_EQUAL,    GL_LEQUAL,
                                   GL_GREATER, GL_GEQUAL, GL_NOTEQUAL, GL_ALWAYS};
    return Lookup(table, function, GL_NEVER);
}

GLenum ToGLBlendFactor(int factor) {
    static const GLenum table[] = {GL_ZERO,          GL_ONE,          GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                   GL_DST_COLOR,     GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                   GL_SRC_ALPHA_SATURATE};
    return Lookup(table, factor, GL_ZERO);
}

GLenum ToGLStencilOperation(int operation) {
    static const GLenum table[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return Lookup(table, operation, GL_KEEP);
}

bool ToGLPrimitive(int kind, GLenum& mode) {
    switch (kind) {
    case PrimitivePoints: mode = GL_POINTS; return true;
    case PrimitiveLines: mode = GL_LINES; return true;
    case PrimitiveLineStrip: mode = GL_LINE_STRIP; return true;
    case PrimitiveTriangles: mode = GL_TRIANGLES; return true;
    case PrimitiveTriangleStrip: mode = GL_TRIANGLE_STRIP; return true;
    case PrimitiveTriangleFan: mode = GL_TRIANGLE_FAN; return true;
    default: return false;
    }
}

// Strips share vertices between neighbours: a line strip of 3 segments needs 4 vertices, and a
// triangle strip or fan of 5 triangles needs 7.
int VerticesForPrimitives(int kind, int count) {
    switch (kind) {
    case PrimitiveLines: return 2 * count;
    case PrimitiveLineStrip: return count + 1;
    case PrimitiveTriangles: return 3 * count;
    case PrimitiveTriangleStrip:
    case PrimitiveTriangleFan: return count + 2;
    // Points take one vertex each, and any other kind, known or not, also returns count unchanged.
    default: return count;
    }
}

GLenum ToGLFillMode(int mode) {
    if (mode == FillPoints) return GL_POINT;
    return mode == FillLines ? GL_LINE : GL_FILL;
}

GLenum ToGLFogMode(int mode) {
    if (mode == FogLinear) return GL_LINEAR;
    return mode == FogExponential ? GL_EXP : GL_EXP2;
}

GLenum ToGLEnvironmentMode(int mode) {
    static const GLenum table[] = {GL_REPLACE, GL_DECAL, GL_MODULATE, GL_BLEND};
    return Lookup(table, mode, GL_BLEND);
}

GLenum ToGLWrap(int wrap) {
    static const GLenum table[] = {GL_REPEAT, GL_CLAMP, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
    return Lookup(table, wrap, GL_CLAMP);
}

GLenum ToGLMagnificationFilter(int filter) { return filter == FilterLinear ? GL_LINEAR : GL_NEAREST; }

GLenum ToGLMinificationFilter(int filter, bool mipmaps) {
    if (filter == FilterNearest) return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    // With mipmaps, linear filtering also blends between levels, so one filter value sets both the
    // within-level and the across-level filtering.
    if (filter == FilterLinear) return mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    return GL_NEAREST;
}

} // namespace Renderer
