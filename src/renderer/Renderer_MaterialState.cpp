/*
 * Builds a material from seventeen scalars, four RGBA values per colour then shininess, and pairs
 * it with the renderer's material Set and Get.
 */
#include "Renderer_MaterialState.h"

#include "Renderer_IRenderer.h"

namespace Renderer {

Material::Material(float ambientR, float ambientG, float ambientB, float ambientA, float diffuseR, float diffuseG,
                   float diffuseB, float diffuseA, float specularR, float specularG, float specularB,
                   float specularA, float emissionR, float emissionG, float emissionB, float emissionA,
                   float shininess_)
    : ambient(ambientR, ambientG, ambientB, ambientA),
      diffuse(diffuseR, diffuseG, diffuseB, diffuseA),
      specular(specularR, specularG, specularB, specularA),
      emission(emissionR, emissionG, emissionB, emissionA),
      shininess(shininess_) {}

RENDERER_STATE_OPERATIONS(Material, SetMaterial, GetMaterial)

void Material::Reset() {
    // Not the renderer's initial material: a reset material has a black diffuse colour.
    ambient = Math::Color(0.2f, 0.2f, 0.2f, 1.0f);
    // Material declares no default constructor, so the reset values are written one by one instead
    // of being copied from Material().
    diffuse = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    specular = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    // Black emission: the surface adds no light of its own.
    emission = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    shininess = 0.0f;
}

} // namespace Renderer
