#pragma once
// Lights the renderer uploads to OpenGL's eight fixed-function lights, and the record it
// uploads from. The renderer tells the kinds apart by their dynamic type.

#include "Core_Object.h"
#include "Math_Color.h"
#include "Math_Vector3D.h"

namespace Renderer {

class Light : public Core::Object {
public:
    ~Light() override;

    Math::Color ambient{0.0f, 0.0f, 0.0f, 1.0f};
    Math::Color diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    Math::Color specular{1.0f, 1.0f, 1.0f, 1.0f};
    bool enabled = false;
};

class DirectionalLight : public Light {
public:
    ~DirectionalLight() override;

    Math::Vector3D direction{0.0f, 0.0f, -1.0f}; // the way the light travels
};

class PointLight : public Light {
public:
    ~PointLight() override;

    Math::Vector3D position;
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;
    float quadraticAttenuation = 0.0f;
};

class SpotLight : public Light {
public:
    ~SpotLight() override;

    Math::Vector3D position;
    Math::Vector3D direction{0.0f, 0.0f, -1.0f};
    float exponent = 0.0f;
    float cutoff = 180.0f; // degrees
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;
    float quadraticAttenuation = 0.0f;
};

// One OpenGL light as the renderer uploads it; the defaults are what a removed light gets.
struct LightParameters {
    enum Kind { KindPoint = 0, KindSpot = 1, KindDirectional = 2 };

    int kind = KindDirectional;
    Math::Color ambient{0.0f, 0.0f, 0.0f, 1.0f};
    Math::Color diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    Math::Color specular{1.0f, 1.0f, 1.0f, 1.0f};
    Math::Vector3D position;
    Math::Vector3D direction{0.0f, 0.0f, -1.0f};
    float exponent = 0.0f;
    float cutoff = 180.0f; // degrees
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;
    float quadraticAttenuation = 0.0f;
    bool enabled = false;
};

// The record of a light of one of the three kinds; false for any other light.
bool MakeLightParameters(const Light& light, LightParameters& parameters);

} // namespace Renderer
