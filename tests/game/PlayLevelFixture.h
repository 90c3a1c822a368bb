#pragma once
// The small play level the game's tests build: three layers, on the first the camera, both
// players, the hidden templates and player one's HUD bars, plus whatever a test adds through
// `extra`. The game clock moves on by a 60 fps frame at every frame, and the gamepads are fakes
// the test connects and moves.

#include "Tambervale_Ammo.h"
#include "Tambervale_Bomb.h"
#include "Tambervale_BombParticle.h"
#include "Tambervale_Bullet.h"
#include "Tambervale_BulletParticle.h"
#include "Tambervale_Explosion.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_Player.h"

#include "Brackwell_Layer.h"
#include "FrameworkHarness.h"
#include "PAL_FileSystem.h"
#include "PlayDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace PlayLevel {

// Pads that the test connects and moves.
using FakePads = PlayDriver::DrivenPads;

template <typename T>
T* Place(Brackwell::Layer* layer, const char* name, float x, float y, bool visible) {
    T* const object = CORE_NEW T;
    object->SetName(name);
    object->SetPositionXY(x, y);
    object->SetVisible(visible);
    layer->AddGameObject(object);
    return object;
}

// A hidden particle template as the levels hold it: `count` particles flying out at 128 units
// a second for `lifeTime` seconds, `rate` of them a second, recycling.
template <typename T>
T* PlaceParticles(Brackwell::Layer* layer, const char* name, std::uint32_t count, float rate, float lifeTime) {
    const Core::String texture =
        Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\ParticleSystems\\Particle_Texture.png";
    T* const particles = CORE_NEW T(texture, count, 256.0f, Math::Vector2D(0.0f, 0.0f));
    particles->SetName(name);
    particles->SetEmissionRate(rate, rate);
    particles->SetParticleSpeed(128.0f, 128.0f);
    particles->SetParticleLifeTime(lifeTime, lifeTime);
    particles->SetVisible(false);
    layer->AddGameObject(particles);
    return particles;
}

// A play level built from the game's classes: the camera, both players, the hidden templates and

// player one's HUD bars. The game clock moves on by a 60 fps frame at every frame.
class PlayTest : public testing::Test {
protected:
    void SetUp() override {
        GameClock::SetSource([this] { return static_cast<std::uint32_t>(nowMs); });
        auto source = std::make_unique<FakePads>();
        pads = source.get();
        GameInput::SetGamepadSource(std::move(source));
        Player::SetLoseHandler([this] { ++losses; });
    }
    void TearDown() override {
        harness.game = nullptr;
        GameInput::SetGamepadSource(nullptr);
        GameClock::SetSource(nullptr);
        Player::SetLoseHandler(nullptr);
    }

    void Start(float oneX = 1000.0f, float oneY = 1000.0f, float twoX = 1100.0f, float twoY = 1000.0f) {
        harness.factory->builder = [=](std::uint32_t) {
            // Three layers as every play level has; the sounds go on layer 1.
            Brackwell::Level* const level = FrameworkTest::MakePlainLevel("level_0");
            level->AddLayer(CORE_NEW Brackwell::Layer(1.0f));
            level->AddLayer(CORE_NEW Brackwell::Layer(2.0f));
            Brackwell::Layer* const layer = level->GetLayer(0);
            one = Place<Player>(layer, "playerOne", oneX, oneY, true);
            two = Place<Player>(layer, "playerTwo", twoX, twoY, true);
            camera = CORE_NEW MainCamera(45.0f);
            camera->SetName("camera");
            layer->AddGameObject(camera);
            Place<Bullet>(layer, "bullet", 0.0f, 0.0f, false);
            Place<Bomb>(layer, "bomb", 0.0f, 0.0f, false);
            Place<Ammo>(layer, "ammo", 0.0f, 0.0f, false);
            Place<Explosion>(layer, "explosion", 0.0f, 0.0f, false);
            PlaceParticles<BulletParticle>(layer, "bulletParticle", 8, 128.0f, 0.2f);
            PlaceParticles<BombParticle>(layer, "bombParticle", 64, 256.0f, 0.5f);
            healthBar = Place<Brackwell::Sprite>(layer, "healthBar1", 100.0f, 0.0f, true);
            Place<Brackwell::Sprite>(layer, "comboBar1", 0.0f, 0.0f, true);
            Place<Brackwell::Sprite>(layer, "aim1", 0.0f, 0.0f, true);
            if (extra) extra(layer);
            return level;
        };
        harness.Start(0);
        Frames(2); // builds, then starts the objects
    }

    // One 60 fps frame of the game clock per game frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            frameCount += 1;
            nowMs = 100000.0 + frameCount * (1000.0 / 60.0);
            harness.RunFrames(1);
        }
    }
    void Hold(int key, bool held = true) { harness.keys->held[key] = held; }
    void Give(Player* player, std::vector<std::pair<std::int32_t, std::int32_t>> colourCounts) {
        for (std::int32_t i = 0; i < Player::kSlotCount; ++i) {
            AmmoSlot* const slot = player->GetSlot(i);
            slot->Clear();
            if (static_cast<std::size_t>(i) < colourCounts.size()) {
                slot->SetColour(colourCounts[static_cast<std::size_t>(i)].first);
                slot->SetCount(colourCounts[static_cast<std::size_t>(i)].second);
            }
        }
    }
    // The live objects of that name on the layer (destroyed ones excluded).
    template <typename T = Brackwell::GameObject>
    std::vector<T*> Live(const char* name) {
        std::vector<Brackwell::GameObject*> named;
        harness.GetLayer(0)->GetGameObjectsByName(name, named);
        std::vector<T*> out;
        for (Brackwell::GameObject* const object : named) {
            if (T* const typed = dynamic_cast<T*>(object)) {
                if (!typed->IsDestroyed() && !typed->IsRemoved()) out.push_back(typed);
            }
        }
        return out;
    }
    Ammo* Pickup(std::int32_t colour, std::int32_t count, float x, float y) {
        Ammo* const pickup = Place<Ammo>(harness.GetLayer(0), "ammo_", x, y, true);
        pickup->SetColour(colour);
        pickup->SetCount(count);
        return pickup;
    }

    FrameworkTest::FrameworkHarness harness{{"level_0"}};
    FakePads* pads = nullptr;
    double nowMs = 100000.0;
    int frameCount = 0;
    int losses = 0;
    Player* one = nullptr;
    Player* two = nullptr;
    // Adds a test's own objects to the level after the common ones.
    std::function<void(Brackwell::Layer*)> extra;
    MainCamera* camera = nullptr;
    Brackwell::Sprite* healthBar = nullptr;
};

} // namespace PlayLevel
