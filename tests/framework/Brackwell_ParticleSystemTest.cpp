// Particle systems: emission against the rate and the clamp, recycling and self-destruction,
// ageing and drawing, warm-up, motion and rotation, copies, saved records and viewports.

#include "Brackwell_Camera.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_ParticleSystem.h"
#include "Brackwell_Viewport.h"
#include "Core_File.h"
#include "Core_Random.h"
#include "FrameworkHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Brackwell::ParticleSystem;
using Brackwell::PointEmitter;

// No such file: the renderer's placeholder texture, as the system is built regardless.
const char kTexture[] = "\\Resources\\ParticleSystems\\Particle_Texture.png";

// Every test builds its system through this call, so only the slot count varies; the other
// constructor arguments stay fixed.
Core::Pointer<ParticleSystem> MakeSystem(std::uint32_t count) {
    return new ParticleSystem(kTexture, count, 256.0f, Math::Vector2D(0.0f, 0.0f));
}

// Counts the simulation records whose alive flag is set. Tests compare this count before and after
// an update to find how many particles were born in it.
int AliveCount(const ParticleSystem& system) {
    int alive = 0;
    for (const Brackwell::Particle& p : system.GetParticles()) alive += p.alive ? 1 : 0;
    return alive;
}

// A slot counts as hidden only when both its scales are zero. A slot with either scale nonzero
// counts as shown, so this returns false only if every slot is hidden.
bool AnySlotShows(const ParticleSystem& system) {
    for (const Engine::Particle& slot : system.GetParticleNode()->particles) {
        if (slot.scaleX != 0.0f || slot.scaleY != 0.0f) return true;
    }
    return false;
}

TEST(ParticleSystemTest, ANewSystemHasEverySlotHiddenAndTheDefaults) {
    Core::Pointer<ParticleSystem> system = MakeSystem(8);
    // There is one simulation record and one node slot for each particle the system was built
    // with.
    ASSERT_EQ(system->GetParticles().size(), 8u);
    ASSERT_EQ(system->GetParticleNode()->particles.size(), 8u);
    EXPECT_FALSE(AnySlotShows(*system));
    EXPECT_EQ(system->GetEmissionRateMin(), 8.0f);
    EXPECT_EQ(system->GetParticleLifeTimeMax(), 1.0f);
    EXPECT_EQ(system->GetParticleStartingColorMin(), Math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(system->GetRecycleParticles());
    EXPECT_TRUE(system->GetUseLocalCoordinates());
    EXPECT_EQ(system->GetSrcBlendFactor(), 6);
    EXPECT_EQ(system->GetDstBlendFactor(), 7);
    const PointEmitter* const emitter = dynamic_cast<const PointEmitter*>(system->GetEmitter());
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetMaxAngle(), 360.0f);
    EXPECT_EQ(system->GetNode()->GetChildCount(), 1);
}

TEST(ParticleSystemTest, TheRateIsEmittedFrameByFrameWithTheFractionCarried) {
    struct Case {
        float rate;      // particles per second, at 60 updates per second
        int fewest, most; // births in one update
    };
    // At 60 updates per second, 128 per second owes about 2.13 births per update, so each update
    // gives 2 or 3 as the fraction builds up. 30 per second owes exactly 0.5, so updates give 0 or
    // 1.
    const Case cases[] = {{128.0f, 2, 3}, {30.0f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Core::Pointer<ParticleSystem> system = MakeSystem(256);
        system->SetEmissionRate(c.rate, c.rate);
        // A 100-second lifetime means nothing dies during the one-second loop. The change in the
        // alive count is then exactly the births.
        system->SetParticleLifeTime(100.0f, 100.0f);
        int before = 0;
        for (int update = 0; update < 60; ++update) {
            system->FrameUpdate(1.0f / 60.0f);
            // Births in this update are the new alive count minus the total counted so far.
            const int born = AliveCount(*system) - before;
            EXPECT_GE(born, c.fewest);
            EXPECT_LE(born, c.most);
            before += born;
        }
        // One second's worth (the last fraction may still be owed).
        EXPECT_GE(before, static_cast<int>(c.rate) - 1);
        // Sixty steps of 1/60 may add up to just under one second in float, which is why one fewer
        // than the rate is accepted.
        EXPECT_LE(before, static_cast<int>(c.rate));
    }
}

TEST(ParticleSystemTest, MoreOwedThanTheCountBirthsEveryParticleOnceAndKeepsOnlyTheFraction) {
    Core::Pointer<ParticleSystem> system = MakeSystem(8);
    // One second at 1000.25 per second owes 1000.25 births, but there are only 8 slots. Each slot
    // gets one birth, and the 992 unused whole births are dropped rather than carried.
    system->SetEmissionRate(1000.25f, 1000.25f);
    system->FrameUpdate(1.0f);
    EXPECT_EQ(AliveCount(*system), 8);
    EXPECT_EQ(system->GetEmittedCount(), 8u);
    EXPECT_FLOAT_EQ(system->GetEmissionCarry(), 0.25f);
}

TEST(ParticleSystemTest, WithoutRecyclingTheSpentSystemDestroysItselfOrStaysEmpty) {
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy);
        FrameworkTest::FrameworkHarness harness({"level"});
        harness.Start(0);
        harness.RunFrames(1);
        Core::Pointer<ParticleSystem> system = MakeSystem(8);
        // All eight are born in the first update and live 20 ms (frames are 16 ms).
        system->SetEmissionRate(1000.0f, 1000.0f);
        system->SetParticleLifeTime(0.02f, 0.02f);
        system->SetRecycleParticles(false);
        system->SetDestroyIfNotRecycling(destroy);
        Brackwell::Layer* const layer = harness.GetLayer();
        layer->AddGameObject(system.Get());
        // First frame with the system in the layer: the rate owes far more than 8 births, so all
        // eight slots fill at once.
        harness.RunFrames(1);
        EXPECT_EQ(AliveCount(*system), 8);
        // Second frame: each particle's age is past its 20 ms lifetime, so all eight die. With
        // recycling off, the freed slots are not filled again.
        harness.RunFrames(1);
        EXPECT_EQ(AliveCount(*system), 0); // and none born again
        EXPECT_EQ(system->GetDeadCount(), 8u);
        // The system does not mark itself destroyed in the frame its last particle dies. That
        // happens one frame later.
        EXPECT_FALSE(system->IsDestroyed());
        harness.RunFrames(1);
        EXPECT_EQ(system->IsDestroyed(), destroy);
        harness.RunFrames(1);
        // A destroyed system is gone from the layer one frame after it is marked. When
        // self-destruction is off, the spent system stays in the layer.
        EXPECT_EQ(layer->GetGameObjectsCount(), destroy ? 0u : 1u);
        EXPECT_EQ(AliveCount(*system), 0);
        EXPECT_FALSE(AnySlotShows(*system));
    }
}

TEST(ParticleSystemTest, AParticleOfNoLifetimeIsNeverDrawn) {
    Core::Pointer<ParticleSystem> system = MakeSystem(16);
    // 600 per second over 1/60 s owes exactly 10 births each update. With a zero lifetime, every
    // one of them dies in that same update.
    system->SetEmissionRate(600.0f, 600.0f);
    system->SetParticleLifeTime(0.0f, 0.0f);
    for (int update = 0; update < 5; ++update) {
        system->FrameUpdate(1.0f / 60.0f);
        EXPECT_FALSE(AnySlotShows(*system));
        // The dead count stays at 10 in every update instead of growing. It therefore reports the
        // deaths of the latest update only.
        EXPECT_EQ(system->GetDeadCount(), 10u); // born and dead in the same update
    }
}

TEST(ParticleSystemTest, AtAgeEqualToItsLifetimeAParticleShowsItsEndingLookAndDiesNext) {
    Core::Pointer<ParticleSystem> system = MakeSystem(1);
    // 4 per second times 0.25 s is exactly 1 owed birth each update.
    system->SetEmissionRate(4.0f, 4.0f); // one birth per 0.25 s update
    system->SetParticleLifeTime(0.5f, 0.5f);
    const Math::Color ending(0.0f, 0.25f, 1.0f, 0.5f);
    system->SetParticleStartingColor(Math::Color(1.0f, 0.0f, 0.0f, 1.0f), Math::Color(1.0f, 0.0f, 0.0f, 1.0f));
    system->SetParticleEndingColor(ending, ending);
    system->SetParticleEndingScale(Math::Vector2D(3.0f, 2.0f), Math::Vector2D(3.0f, 2.0f));
    system->FrameUpdate(0.25f);
    // This reference is kept across the following updates, so the node's slot storage must not be
    // reallocated by FrameUpdate.
    const Engine::Particle& slot = system->GetParticleNode()->particles[0];
    // At age 0.25 of a 0.5 lifetime, red goes from 1 halfway to the ending 0, giving 0.5. The x
    // scale of 2, halfway to 3, means the starting x scale is 1.
    EXPECT_FLOAT_EQ(slot.red, 0.5f); // halfway
    EXPECT_FLOAT_EQ(slot.scaleX, 2.0f);
    // Now the age equals the lifetime exactly, 0.5. The particle is still alive and shows the
    // ending colour and scale in full.
    system->FrameUpdate(0.25f);
    ASSERT_TRUE(system->GetParticles()[0].alive);
    EXPECT_EQ(Math::Color(slot.red, slot.green, slot.blue, slot.alpha), ending);
    EXPECT_EQ(slot.scaleX, 3.0f);
    EXPECT_EQ(slot.scaleY, 2.0f);
    // At age 0.75 the particle dies. The birth owed in this update finds the single slot still
    // taken, so nothing is alive afterwards, and the slot is hidden again.
    system->FrameUpdate(0.25f);
    EXPECT_FALSE(system->GetParticles()[0].alive);
    EXPECT_EQ(slot.scaleX, 0.0f);
}

// Counts FrameUpdate calls and adds up the time they span before handing on to the base class.
// This makes it possible to see the steps WarmUp takes.
class CountingSystem : public ParticleSystem {
public:
    CountingSystem() : ParticleSystem(kTexture, 4, 64.0f, Math::Vector2D(0.0f, 0.0f)) {}
    void FrameUpdate(float dt) override {
        ++updates;
        seconds += dt;
        ParticleSystem::FrameUpdate(dt);
    }
    int updates = 0;
    float seconds = 0.0f;
};

TEST(ParticleSystemTest, WarmUpRunsAHundredthOfASecondPerUpdate) {
    const struct {
        float seconds;
        int updates;
    } cases[] = {{0.25f, 25}, {1.0f, 100}, {0.009f, 0}, {0.0f, 0}, {-1.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        Core::Pointer<CountingSystem> system = new CountingSystem;
        system->WarmUp(c.seconds);
        EXPECT_EQ(system->updates, c.updates);
        // The total simulated time is the step count times 0.01, within float error.
        EXPECT_NEAR(system->seconds, 0.01f * static_cast<float>(c.updates), 1e-4f);
    }
}

TEST(ParticleSystemTest, ParticlesFaceTheirMotionOrSpinByTheirDirectionMode) {
    struct Case {
        std::int32_t mode;
        float afterOne, afterTwo; // rotation in degrees after one and two updates
    };
    // Emitted straight down at 10 units per second; spin speeds drawn from 5 to 5.
    const Case cases[] = {{ParticleSystem::FaceMotion, -90.0f, -90.0f},
                          {ParticleSystem::SpinRandomly, 5.0f, 10.0f},
                          {2, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Core::Pointer<ParticleSystem> system = MakeSystem(1);
        // Both emission angles are 270 degrees, so every particle leaves straight down from the
        // origin.
        system->SetEmitter(new PointEmitter(Math::Point2D(0.0f, 0.0f), 270.0f, 270.0f));
        system->SetEmissionRate(100.0f, 100.0f);
        system->SetParticleSpeed(10.0f, 10.0f);
        system->SetParticleRotationSpeed(5.0f, 5.0f);
        system->SetParticleDirection(c.mode);
        // With a single slot, the rate of 100 still yields one particle, born in this 0.5 s
        // update.
        system->FrameUpdate(0.5f);
        // Facing the motion gives -90 for a straight-down heading. Spinning adds 5 degrees in each
        // update, whether the update spans 0.5 s or 0.25 s. Mode 2 leaves the rotation at 0.
        EXPECT_NEAR(system->GetParticles()[0].rotation, c.afterOne, 1e-3f);
        // The drawn slot's angle follows the simulation record's rotation.
        EXPECT_NEAR(system->GetParticleNode()->particles[0].angle, c.afterOne, 1e-3f);
        system->FrameUpdate(0.25f);
        EXPECT_NEAR(system->GetParticles()[0].rotation, c.afterTwo, 1e-3f);
        // The particle moves in its birth update too: 10 units per second down over 0.5 + 0.25 s
        // gives y = -7.5.
        EXPECT_NEAR(system->GetParticles()[0].position.y, -7.5f, 1e-4f);
    }
}

TEST(ParticleSystemTest, WorldParticlesTakeTheSystemsTurnAndMoveLocalOnesDoNot) {
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local);
        Core::Pointer<ParticleSystem> system = MakeSystem(2);
        system->SetUseLocalCoordinates(local);
        system->SetEmitter(new PointEmitter(Math::Point2D(1.0f, 0.0f), 0.0f, 0.0f));
        system->SetParticleSpeed(2.0f, 2.0f);
        system->SetParticleLifeTime(100.0f, 100.0f);
        // With two slots, particle 0 is born in the first update and particle 1 in the second,
        // after the system has moved and turned.
        system->SetEmissionRate(1.0f, 1.0f); // one birth per 1 s update
        system->FrameUpdate(1.0f);
        system->SetPositionXY(10.0f, 0.0f);
        system->SetRotationAngle(90.0f);
        system->FrameUpdate(1.0f);
        const Brackwell::Particle& second = system->GetParticles()[1];
        ASSERT_TRUE(second.alive);
        if (local) {
            EXPECT_EQ(second.emissionPoint, Math::Point2D(1.0f, 0.0f));
            EXPECT_EQ(second.velocity, Math::Vector2D(2.0f, 0.0f));
        } else {
            // Turned by 90 degrees about the system, placed at it, and carrying its 10-unit move.
            EXPECT_NEAR(second.emissionPoint.x, 10.0f, 1e-4f);
            EXPECT_NEAR(second.emissionPoint.y, 1.0f, 1e-4f);
            // The velocity (2, 0) turned by 90 degrees becomes (0, 2). The system's 10-unit move
            // during the 1 s update then adds 10 to x. The emission point (1, 0) turns to (0, 1),
            // and the system's position (10, 0) shifts it to (10, 1).
            EXPECT_NEAR(second.velocity.x, 10.0f, 1e-4f);
            EXPECT_NEAR(second.velocity.y, 2.0f, 1e-4f);
        }
    }
}

TEST(ParticleSystemTest, WithoutAnEmitterNothingIsBornButTheLivingAge) {
    Core::Pointer<ParticleSystem> system = MakeSystem(4);
    system->SetParticleLifeTime(0.5f, 0.5f);
    system->FrameUpdate(0.25f);
    ASSERT_EQ(AliveCount(*system), 1);
    // Without an emitter, no births happen in later updates, but the particle already alive keeps
    // ageing.
    system->SetEmitter(nullptr);
    // Its age is now 0.5, equal to its lifetime, so it is still alive.
    system->FrameUpdate(0.25f);
    EXPECT_EQ(AliveCount(*system), 1);
    // Its age is now 0.75, past the lifetime, so it dies.
    system->FrameUpdate(0.25f);
    EXPECT_EQ(AliveCount(*system), 0);
    // Reset clears the emission carry and hides every slot.
    system->Reset();
    EXPECT_EQ(system->GetEmissionCarry(), 0.0f);
    EXPECT_FALSE(AnySlotShows(*system));
}

TEST(ParticleSystemTest, ACopyHasItsOwnNodeAndEmitter) {
    Core::Pointer<ParticleSystem> system = MakeSystem(4);
    system->SetEmitter(new PointEmitter(Math::Point2D(3.0f, 4.0f), 10.0f, 20.0f));
    system->SetSrcBlendFactor(1);
    // One update first, so the copy has living particles whose count can be compared with the
    // original's.
    system->FrameUpdate(0.5f);
    Core::Pointer<ParticleSystem> copy = system->Clone();
    // The copy gets its own node and emitter rather than sharing the original's. It also keeps the
    // slot count, the blend factor, the alive states and the emitter's settings.
    EXPECT_NE(copy->GetParticleNode(), system->GetParticleNode());
    EXPECT_EQ(copy->GetParticleNode()->particles.size(), 4u);
    EXPECT_EQ(copy->GetSrcBlendFactor(), 1);
    EXPECT_EQ(AliveCount(*copy), AliveCount(*system));
    const PointEmitter* const emitter = dynamic_cast<const PointEmitter*>(copy->GetEmitter());
    ASSERT_NE(emitter, nullptr);
    EXPECT_NE(emitter, system->GetEmitter());
    EXPECT_EQ(emitter->GetPosition(), Math::Point2D(3.0f, 4.0f));
    EXPECT_EQ(emitter->GetMinAngle(), 10.0f);
}

// A stream as another stream (its own object table) reads it.
Core::Object* ReadBack(const Core::MemoryFile& saved, Core::MemoryFile& file) {
    file.Write(saved.GetBuffer().GetData(), static_cast<int>(saved.GetBuffer().GetSize()));
    return file.ReadObject();
}

TEST(ParticleSystemTest, SaveAndLoadRestoreTheSystemAndReplaceTheRecordsHeld) {
    Core::Pointer<ParticleSystem> system = MakeSystem(6);
    system->SetEmitter(new Brackwell::LineEmitter(Math::Point2D(0.0f, 0.0f), Math::Point2D(5.0f, 0.0f)));
    system->SetGravity(Math::Vector2D(0.0f, -9.0f));
    system->SetParticleSpeed(1.0f, 2.0f);
    system->SetEmissionRate(30.0f, 40.0f);
    system->SetDstBlendFactor(1);
    system->SetHUDObject(true);
    system->SetUseLocalCoordinates(false);
    system->SetRecycleParticles(false);
    // One 0.1 s update gives the saved records some living particles and a nonzero emitted count.
    system->FrameUpdate(0.1f);
    Core::MemoryFile saved;
    saved.WriteObject(system.Get());

    Core::MemoryFile file;
    Core::Pointer<ParticleSystem> loaded = dynamic_cast<ParticleSystem*>(ReadBack(saved, file));
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(file.Failed());
    // Loading consumes exactly the bytes the save wrote, with nothing left over.
    EXPECT_EQ(file.Remaining(), 0u);
    ASSERT_EQ(loaded->GetParticles().size(), 6u);
    ASSERT_EQ(loaded->GetParticleNode()->particles.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(loaded->GetParticles()[i].alive, system->GetParticles()[i].alive);
        EXPECT_EQ(loaded->GetParticles()[i].velocity, system->GetParticles()[i].velocity);
        EXPECT_EQ(loaded->GetParticleNode()->particles[i].x, system->GetParticleNode()->particles[i].x);
    }
    EXPECT_EQ(loaded->GetGravity(), Math::Vector2D(0.0f, -9.0f));
    EXPECT_EQ(loaded->GetEmissionRateMax(), 40.0f);
    EXPECT_EQ(loaded->GetEmittedCount(), system->GetEmittedCount());
    EXPECT_FALSE(loaded->GetRecycleParticles());
    EXPECT_EQ(loaded->GetDstBlendFactor(), 1);
    EXPECT_TRUE(loaded->IsHUDObject());
    EXPECT_FALSE(loaded->GetUseLocalCoordinates());
    const auto* const line = dynamic_cast<const Brackwell::LineEmitter*>(loaded->GetEmitter());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetEnd(), Math::Point2D(5.0f, 0.0f));

    // Loading again replaces what the object holds.
    Core::MemoryFile again;
    again.Write(saved.GetBuffer().GetData(), static_cast<int>(saved.GetBuffer().GetSize()));
    std::uint8_t present = 0;
    Core::String className;
    std::uint32_t id = 0;
    // These three reads skip the header that WriteObject puts before the object's own record (the
    // presence byte, the class name and the id). This leaves the stream at the start of what Load
    // expects.
    again.ReadValue(present);
    again >> className;
    again.ReadValue(id);
    // Loading into an object that already holds six particles replaces them instead of adding to
    // them.
    loaded->Load(&again);
    EXPECT_FALSE(again.Failed());
    EXPECT_EQ(loaded->GetParticles().size(), 6u);
}

TEST(ParticleSystemTest, ARecordWithMoreParticlesThanSlotsKeepsOnePerSlotAndStaysInStep) {
    // The base record of a 2-slot system followed by the particle record of an 8-particle one.
    Core::Pointer<ParticleSystem> small = MakeSystem(2);
    Core::Pointer<ParticleSystem> large = MakeSystem(8);
    large->SetEmitter(new Brackwell::CircleEmitter(Math::Point2D(1.0f, 1.0f), 7.0f));
    large->SetParticleDirection(2);
    Core::MemoryFile largeBase;
    // Saving only the base part measures its length, so the rest of the whole record can be cut
    // out.
    large->ParticleSystemBase::Save(&largeBase);
    Core::MemoryFile largeWhole;
    large->Save(&largeWhole);
    Core::MemoryFile stream;
    small->ParticleSystemBase::Save(&stream);
    const Core::ByteBuffer& whole = largeWhole.GetBuffer();
    const unsigned baseSize = largeBase.GetBuffer().GetSize();
    // Appends the large system's record after its base part, which carries 8 particles, the
    // direction mode and the circle emitter, to the small system's base record of 2 slots.
    stream.Write(whole.GetData() + baseSize, static_cast<int>(whole.GetSize() - baseSize));

    Core::MemoryFile file;
    file.Write(stream.GetBuffer().GetData(), static_cast<int>(stream.GetBuffer().GetSize()));
    Core::Pointer<ParticleSystem> loaded = new ParticleSystem;
    loaded->Load(&file);
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(file.Remaining(), 0u);
    // The slot count comes from the base record. The six extra particles are still read and
    // discarded, so the direction and the emitter after them load correctly and nothing is left in
    // the stream.
    EXPECT_EQ(loaded->GetParticles().size(), 2u);
    EXPECT_EQ(loaded->GetParticleDirection(), 2);
    EXPECT_NE(dynamic_cast<const Brackwell::CircleEmitter*>(loaded->GetEmitter()), nullptr);
    loaded->FrameUpdate(0.5f);
}

TEST(ParticleSystemTest, ACorruptRecordLoadsWithoutHarm) {
    Core::Pointer<ParticleSystem> system = MakeSystem(3);
    system->FrameUpdate(0.5f);
    Core::MemoryFile saved;
    system->Save(&saved);
    const Core::ByteBuffer& bytes = saved.GetBuffer();
    // Cuts the valid record every 5 bytes, starting with an empty one. Each cut must be reported
    // as a failure.
    for (unsigned cut = 0; cut < bytes.GetSize(); cut += 5) {
        SCOPED_TRACE(cut);
        Core::MemoryFile truncated(bytes.GetData(), static_cast<int>(cut));
        Core::Pointer<ParticleSystem> loaded = new ParticleSystem;
        loaded->Load(&truncated);
        EXPECT_TRUE(truncated.Failed());
        // An update after a failed load must still run on whatever was partly loaded.
        loaded->FrameUpdate(0.016f);
    }
    // A slot count far beyond the data.
    Core::MemoryFile hostile;
    // A plain GameObject's record stands in for the base part. It is followed by a texture name
    // and then the largest 32-bit slot count, with no particle data behind it.
    Core::Pointer<Brackwell::GameObject>(new Brackwell::GameObject)->Save(&hostile);
    hostile << Core::String("Particle_Texture.png");
    hostile.WriteValue(0xFFFFFFFFu);
    Core::Pointer<ParticleSystem> loaded = new ParticleSystem;
    loaded->Load(&hostile);
    EXPECT_TRUE(hostile.Failed());
    // No particle node is made for a slot count the data cannot supply.
    EXPECT_EQ(loaded->GetParticleNode(), nullptr);
}

TEST(ParticleSystemTest, ASystemIsInAViewportWhenItsCameraSeesItsBox) {
    FrameworkTest::FrameworkHarness harness({"level"});
    Brackwell::Viewport* withCamera = nullptr;
    Core::Pointer<Brackwell::Viewport> withoutCamera = new Brackwell::Viewport(0, 0, 640, 360);
    harness.factory->builder = [&](std::uint32_t) {
        Brackwell::Level* const level = FrameworkTest::MakePlainLevel("level");
        Brackwell::Camera* const camera = new Brackwell::Camera(45.0f);
        // The camera sits at z 500 in the level's first layer. It is the camera of the 1280 by 720
        // viewport, while the 640 by 360 viewport has none.
        camera->SetZOrder(500.0f);
        level->GetLayer(0)->AddGameObject(camera);
        withCamera = new Brackwell::Viewport(0, 0, 1280, 720);
        withCamera->SetCamera(camera);
        level->AddViewport(withCamera);
        return level;
    };
    harness.Start(0);
    harness.RunFrames(1);
    Core::Pointer<ParticleSystem> nearby = MakeSystem(1);
    Core::Pointer<ParticleSystem> faraway = MakeSystem(1);
    faraway->SetPositionXY(100000.0f, 0.0f);
    harness.GetLayer()->AddGameObject(nearby.Get());
    harness.GetLayer()->AddGameObject(faraway.Get());
    // Both systems are updated in the layer for two frames before they are checked against the
    // viewports.
    harness.RunFrames(2);
    EXPECT_TRUE(nearby->IsInViewport(withCamera));
    EXPECT_FALSE(faraway->IsInViewport(withCamera));
    // A viewport without a camera, or no viewport at all, never counts as containing the system.
    EXPECT_FALSE(nearby->IsInViewport(withoutCamera.Get()));
    EXPECT_FALSE(nearby->IsInViewport(nullptr));
}

} // namespace
