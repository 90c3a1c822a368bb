/*
 * A State holding the colours a lit surface reflects and emits, plus its shininess; construction
 * takes all values explicitly, and Reset writes its own fixed set.
 */
#pragma once
// The material of lit surfaces, on front and back faces alike.

#include "Math_Color.h"
#include "Renderer_State.h"

namespace Renderer {

class Material : public State {
public:
    // With no default constructor declared, each Material is built from explicit values or copied
    // from another.
    Material(float ambientR, float ambientG, float ambientB, float ambientA, float diffuseR, float diffuseG,
             float diffuseB, float diffuseA, float specularR, float specularG, float specularB, float specularA,
             float emissionR, float emissionG, float emissionB, float emissionA, float shininess);
    ~Material() override;

    Material* Clone() override;
    void Apply(IRenderer* renderer) override;
    void Capture(IRenderer* renderer) override;
    void Reset() override;

    Math::Color ambient;
    Math::Color diffuse;
    Math::Color specular;
    Math::Color emission;
    float shininess = 0.0f;
};

} // namespace Renderer
