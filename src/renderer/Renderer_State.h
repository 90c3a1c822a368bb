#pragma once
// A render-state object: one piece of the fixed-function pipeline state that moves in both
// directions between itself and the renderer. One class per kind; passes apply them before a
// draw, techniques capture and restore them around it, and the renderer keeps one of each kind
// as its record of the current pipeline state.
//
// States are built in code and never saved: they keep Core::Object's class name, size and
// empty Save and Load, and are not registered by name.

#include "Core_Object.h"

namespace Renderer {

class IRenderer;

class State : public Core::Object {
public:
    State() = default;
    ~State() override;

    // The root makes a new plain State; every kind makes a copy of itself.
    State* Clone() override;
    // Hands the state to the renderer's Set operation of its kind. The state is not changed.
    virtual void Apply(IRenderer* renderer);
    // Overwrites every setting with the renderer's recorded value of its kind.
    virtual void Capture(IRenderer* renderer);
    // The kind's reset values.
    virtual void Reset();
};

// Values of the int enumerations that states carry.
enum Comparison { CompareNever, CompareLess, CompareEqual, CompareLessOrEqual, CompareGreater,
                  CompareGreaterOrEqual, CompareNotEqual, CompareAlways };
enum BlendFactor { BlendZero, BlendOne, BlendSourceColor, BlendOneMinusSourceColor, BlendDestinationColor,
                   BlendOneMinusDestinationColor, BlendSourceAlpha, BlendOneMinusSourceAlpha,
                   BlendDestinationAlpha, BlendOneMinusDestinationAlpha, BlendSourceAlphaSaturate };
enum EnvironmentMode { EnvironmentReplace, EnvironmentDecal, EnvironmentModulate, EnvironmentBlend };
enum TextureFilter { FilterNearest, FilterLinear };
enum TextureWrap { WrapRepeat, WrapClamp, WrapClampToEdge, WrapClampToBorder };
enum StencilOperation { StencilKeep, StencilZero, StencilReplace, StencilIncrement, StencilDecrement,
                        StencilInvert };
enum ShadingModel { ShadingFlat, ShadingSmooth };
enum FillMode { FillPoints, FillLines, FillSolid };
enum FogMode { FogLinear, FogExponential, FogSquaredExponential };
enum CulledFace { CullBack, CullFront };

} // namespace Renderer

// Defines a kind's destructor, its Clone (tracked under the kind's own source file) and its
// Apply and Capture through the renderer's Set and Get operation of the kind.
#define RENDERER_STATE_OPERATIONS(Kind, SetOperation, GetOperation)          \
    Kind::~Kind() = default;                                                 \
    Kind* Kind::Clone() { return new (__FILE__, __LINE__) Kind(*this); }     \
    void Kind::Apply(IRenderer* renderer) { renderer->SetOperation(*this); } \
    void Kind::Capture(IRenderer* renderer) { renderer->GetOperation(*this); }
