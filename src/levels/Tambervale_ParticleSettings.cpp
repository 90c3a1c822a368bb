// The two particle systems that every play level holds as hidden templates: the game clones
// "bulletParticle" where a bullet ends and, where a bomb ends, both systems.
//
// A bullet's particles fly out in every direction at 128 units a second for 0.2 s, orange to
// yellow, shrinking to a hundredth; a bomb's for 0.5 s from grey or orange to transparent grey,
// doubling their size.

#include "Tambervale_LevelRows.h"

#include <cstring>

namespace LevelRows {

namespace {

constexpr ParticleSettings kSettings[] = {
    {"BulletParticle", 256.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 360.0f,
     true, 128.0f, 128.0f, 6, 7,
     {1.0f, 0.4f, 0.0f, 1.0f}, {1.0f, 0.8f, 0.0f, 1.0f},
     {1.0f, 0.4f, 0.0f, 1.0f}, {1.0f, 0.8f, 0.0f, 1.0f},
     0.2f, 0.2f, 128.0f, 128.0f, 0,
     {1.0f, 1.0f}, {1.0f, 1.0f}, {0.01f, 0.01f}, {0.01f, 0.01f},
     true, 0.0f},
    {"BombParticle", 256.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, 360.0f,
     true, 256.0f, 256.0f, 6, 7,
     {0.6f, 0.6f, 0.6f, 1.0f}, {1.0f, 0.6f, 0.0f, 1.0f},
     {0.6f, 0.6f, 0.6f, 0.0f}, {0.4f, 0.4f, 0.4f, 0.0f},
     0.5f, 0.5f, 128.0f, 128.0f, 0,
     {1.0f, 1.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {2.0f, 2.0f},
     true, 0.0f},
};

} // namespace

const ParticleSettings* GetParticleSettings(const char* className) {
    if (className == nullptr) return nullptr;
    for (const ParticleSettings& settings : kSettings) {
        if (std::strcmp(settings.className, className) == 0) return &settings;
    }
    return nullptr;
}

} // namespace LevelRows
