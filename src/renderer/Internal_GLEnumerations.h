#pragma once
// The engine's render-state enumerations as OpenGL constants. Each is a table, not an offset
// from a first constant: the engine's order of comparisons is not OpenGL's.

#include <GL/gl.h>

namespace Renderer {

// 0 and every unknown value GL_NEVER.
GLenum ToGLComparison(int function);
// 0 and every unknown value GL_ZERO.
GLenum ToGLBlendFactor(int factor);
// 0 and every unknown value GL_KEEP.
GLenum ToGLStencilOperation(int operation);
// False for kind 3 and every unknown kind: such a draw issues nothing.
bool ToGLPrimitive(int kind, GLenum& mode);
// Vertices a draw of `count` primitives of the kind uses.
int VerticesForPrimitives(int kind, int count);
// Unknown values GL_FILL.
GLenum ToGLFillMode(int mode);
// Unknown values GL_EXP2.
GLenum ToGLFogMode(int mode);
// Unknown values GL_BLEND.
GLenum ToGLEnvironmentMode(int mode);
// Unknown values GL_CLAMP.
GLenum ToGLWrap(int wrap);
// Unknown values GL_NEAREST for both.
GLenum ToGLMagnificationFilter(int filter);
GLenum ToGLMinificationFilter(int filter, bool mipmaps);

} // namespace Renderer
