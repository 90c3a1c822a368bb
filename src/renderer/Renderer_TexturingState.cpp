/*
 * Holds the shared reset of the texture-unit kinds and their operations, with each unit kind wired
 * to its own renderer Set and Get.
 */
#include "Renderer_TexturingState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

TexturingState::~TexturingState() = default;

// Set field by field, since an abstract TexturingState cannot be constructed and assigned as the
// other kinds do.
void TexturingState::Reset() {
    environmentMode = EnvironmentDecal;
    filter = FilterNearest;
    wrapS = WrapRepeat;
    wrapT = WrapRepeat;
    parameter = 0;
    enabled = false;
}

// Each unit kind gets its own Clone, so a copy keeps its unit and therefore its kind in a pass or
// a technique.
RENDERER_STATE_OPERATIONS(TextureUnit0State, SetTextureUnit0State, GetTextureUnit0State)
RENDERER_STATE_OPERATIONS(TextureUnit1State, SetTextureUnit1State, GetTextureUnit1State)
RENDERER_STATE_OPERATIONS(TextureUnit2State, SetTextureUnit2State, GetTextureUnit2State)
RENDERER_STATE_OPERATIONS(TextureUnit3State, SetTextureUnit3State, GetTextureUnit3State)
RENDERER_STATE_OPERATIONS(TextureUnit4State, SetTextureUnit4State, GetTextureUnit4State)
RENDERER_STATE_OPERATIONS(TextureUnit5State, SetTextureUnit5State, GetTextureUnit5State)
RENDERER_STATE_OPERATIONS(TextureUnit6State, SetTextureUnit6State, GetTextureUnit6State)
RENDERER_STATE_OPERATIONS(TextureUnit7State, SetTextureUnit7State, GetTextureUnit7State)

} // namespace Renderer
