/*
 * Reset copy-assigns a default-constructed context, returning every field to its initializer.
 */
#include "Engine_TextRenderContext.h"

namespace Engine {

TextRenderContext::~TextRenderContext() = default;

void TextRenderContext::Reset() { *this = TextRenderContext(); }

} // namespace Engine
