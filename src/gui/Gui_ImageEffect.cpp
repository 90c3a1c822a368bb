/*
 * Builds the single render pass used to draw GUI images and text, and keeps the one state that
 * changes after construction. The constructor sets every render state once and hands the finished
 * technique to the base effect. After that only Prepare touches the states, and it rewrites just
 * the filter. A mode given to SetFilterMode therefore reaches the texture unit on the next Prepare
 * call, which an image render context makes right before each draw.
 */
#include "Gui_ImageEffect.h"

#include "Renderer_AlphaBlendingState.h"
#include "Renderer_AlphaTestingState.h"
#include "Renderer_DepthBufferState.h"
#include "Renderer_LightingState.h"
#include "Renderer_Pass.h"
#include "Renderer_Technique.h"

namespace GUI {

// The texture unit state is the only one kept as a member, because Prepare changes its filter
// after construction.
ImageEffect::ImageEffect() : unitState_(CORE_NEW Renderer::TextureUnit0State) {
    unitState_->enabled = true;
    unitState_->environmentMode = Renderer::EnvironmentModulate;
    // filterMode_ is declared before unitState_, so its initializer has already run and this
    // copies FilterNearest.
    unitState_->filter = filterMode_;
    unitState_->wrapS = Renderer::WrapClampToEdge;
    unitState_->wrapT = Renderer::WrapClampToEdge;

    const Core::Pointer<Renderer::DepthBufferState> depth(CORE_NEW Renderer::DepthBufferState);
    depth->function = Renderer::CompareLess;
    depth->testEnabled = true;
    // Quads are still hidden by nearer depth values, but they write none of their own, so one GUI
    // quad never rejects another through the depth buffer.
    depth->writeEnabled = false;

    const Core::Pointer<Renderer::AlphaBlendingState> blending(CORE_NEW Renderer::AlphaBlendingState);
    blending->sourceFactor = Renderer::BlendSourceAlpha;
    blending->destinationFactor = Renderer::BlendOneMinusSourceAlpha;
    blending->enabled = true;

    // Fully transparent texels are discarded.
    const Core::Pointer<Renderer::AlphaTestingState> alphaTest(CORE_NEW Renderer::AlphaTestingState);
    alphaTest->function = Renderer::CompareNotEqual;
    alphaTest->reference = 0.0f;
    alphaTest->enabled = true;

    const Core::Pointer<Renderer::LightingState> lighting(CORE_NEW Renderer::LightingState);
    lighting->ambient = Math::Color(0.2f, 0.2f, 0.2f, 1.0f);
    lighting->localViewer = true;
    lighting->enabled = false;

    const Core::Pointer<Renderer::Pass> pass(CORE_NEW Renderer::Pass);
    pass->SetState(unitState_);
    pass->SetState(depth);
    pass->SetState(blending);
    pass->SetState(alphaTest);
    pass->SetState(lighting);
    const Core::Pointer<Renderer::Technique> technique(CORE_NEW Renderer::Technique);
    technique->AddPass(pass);
    technique->CollectStates();
    AddTechnique(technique);
}

ImageEffect::~ImageEffect() = default;

void ImageEffect::Prepare() { unitState_->filter = filterMode_; }

} // namespace GUI
