/*
 * Turns a light object into the flat record the renderer uploads, choosing the kind by dynamic
 * type. The shared colours and on switch are copied first; each subclass branch then fills only
 * the fields its kind uses, leaving the rest at the LightParameters defaults.
 */
#include "Renderer_Light.h"

namespace Renderer {

Light::~Light() = default;
DirectionalLight::~DirectionalLight() = default;
PointLight::~PointLight() = default;
SpotLight::~SpotLight() = default;

bool MakeLightParameters(const Light& light, LightParameters& parameters) {
    // Cleared first, so fields an earlier call filled, such as a spot's cutoff, cannot leak into a
    // directional record.
    parameters = LightParameters();
    parameters.ambient = light.ambient;
    parameters.diffuse = light.diffuse;
    parameters.specular = light.specular;
    parameters.enabled = light.enabled;
    if (const auto* directional = dynamic_cast<const DirectionalLight*>(&light)) {
        parameters.kind = LightParameters::KindDirectional;
        parameters.direction = directional->direction;
        return true;
    }
    if (const auto* point = dynamic_cast<const PointLight*>(&light)) {
        parameters.kind = LightParameters::KindPoint;
        parameters.position = point->position;
        parameters.constantAttenuation = point->constantAttenuation;
        parameters.linearAttenuation = point->linearAttenuation;
        parameters.quadraticAttenuation = point->quadraticAttenuation;
        return true;
    }
    if (const auto* spot = dynamic_cast<const SpotLight*>(&light)) {
        parameters.kind = LightParameters::KindSpot;
        parameters.position = spot->position;
        parameters.direction = spot->direction;
        parameters.exponent = spot->exponent;
        parameters.cutoff = spot->cutoff;
        parameters.constantAttenuation = spot->constantAttenuation;
        parameters.linearAttenuation = spot->linearAttenuation;
        parameters.quadraticAttenuation = spot->quadraticAttenuation;
        return true;
    }
    // A plain Light or an unknown subclass gets here; the record still holds its colours and
    // switch, with the default directional kind.
    return false;
}

} // namespace Renderer
