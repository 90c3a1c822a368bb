#pragma once
// Texturing of one texture unit: the shared settings of the eight unit kinds, which differ only
// in the unit they address. Two unit kinds are different kinds: a pass may hold one of each.

#include "Renderer_State.h"

namespace Renderer {

class TexturingState : public State {
public:
    TexturingState() = default;
    ~TexturingState() override;

    TexturingState* Clone() override = 0;
    void Apply(IRenderer* renderer) override = 0;
    void Capture(IRenderer* renderer) override = 0;
    // Coordinate generation and the target are not part of what a reset restores.
    void Reset() override;

    int environmentMode = EnvironmentDecal; // EnvironmentMode
    int filter = FilterNearest;             // TextureFilter
    int wrapS = WrapRepeat;                 // TextureWrap
    int wrapT = WrapRepeat;
    int parameter = 0; // carried along; no pipeline setting follows from it
    bool enabled = false;
    bool generateCoordinates = false;
    bool oneDimensional = false; // one-dimensional instead of two-dimensional target
};

class TextureUnit0State : public TexturingState {
public:
    TextureUnit0State() = default;
    ~TextureUnit0State() override;

    TextureUnit0State* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
};

class TextureUnit1State : public TexturingState {
public:
    TextureUnit1State() = default;
    ~TextureUnit1State() override;

    TextureUnit1State* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
};

class TextureUnit2State : public TexturingState {
public:
    TextureUnit2State() = default;
    ~TextureUnit2State() override;

    TextureUnit2State* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
};

class TextureUnit3State : public TexturingState {
public:
    TextureUnit3State() = default;
    ~TextureUnit3State() override;

    TextureUnit3State* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
};

class TextureUnit4State : public TexturingState {
public:
    TextureUnit4State() = default;
    ~TextureUnit4State() override;

    TextureUnit4State* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
};

class TextureUnit5State : public TexturingState {
public:
    TextureUnit5State() = default;
    ~TextureUnit5State() override;

    TextureUnit5State* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
};

class TextureUnit6State : public TexturingState {
public:
    TextureUnit6State() = default;
    ~TextureUnit6State() override;

    TextureUnit6State* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
};

class TextureUnit7State : public TexturingState {
public:
    TextureUnit7State() = default;
    ~TextureUnit7State() override;

    TextureUnit7State* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
};

} // namespace Renderer
