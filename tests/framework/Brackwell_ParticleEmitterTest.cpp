// Particle emitters: where each kind puts a new particle and where it sends it, their saved
// records and copies, the scripted base, and the registration of the sound, music and particle
// classes by name.

#include "Brackwell_Game.h"
#include "Brackwell_ParticleEmitter.h"
#include "Brackwell_ParticleSystem.h"
#include "Core_File.h"
#include "Core_Path.h"
#include "Lua_ScriptEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace Brackwell;

// Enough draws that a share of 1/3 has a standard deviation of about sqrt((1/3)(2/3)/60000) ≈
// 0.0019. The 0.01 tolerance used below is then about five deviations.
constexpr int kDraws = 60000;

// Rounds each component to the nearest integer, so a unit direction such as (0.99999, -0.00001)
// becomes "1,0". lround gives 0 for tiny negatives, so no "-0" key appears.
std::string Key(const Math::Vector2D& v) { return std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y)); }

TEST(ParticleEmitterTest, ARectangleEmitsOnItsSidesOneSixthOneThirdOneThirdOneSixthOfTheTime) {
    RectangleEmitter emitter(0.0f, 0.0f, 100.0f, 100.0f);
    std::map<std::string, int> sides;
    for (int i = 0; i < kDraws; ++i) {
        Math::Point2D p;
        Math::Vector2D d;
        emitter.GetPositionAndDirection(0.016f, p, d);
        ++sides[Key(d)];
        // Each side is where its direction leaves the square.
        const float onSide = d.y < 0.0f ? p.y : d.x > 0.0f ? 100.0f - p.x : d.y > 0.0f ? 100.0f - p.y : p.x;
        ASSERT_EQ(onSide, 0.0f) << Key(d);
        ASSERT_TRUE(p.x >= 0.0f && p.x <= 100.0f && p.y >= 0.0f && p.y <= 100.0f);
    }
    const std::pair<const char*, double> expected[] = {{"0,-1", 1.0 / 6.0}, {"1,0", 1.0 / 3.0}, {"0,1", 1.0 / 3.0},
                                                       {"-1,0", 1.0 / 6.0}};
    for (const auto& [side, share] : expected) {
        EXPECT_NEAR(static_cast<double>(sides[side]) / kDraws, share, 0.01) << side;
    }
    // Exactly four keys means no draw produced any direction other than the four axis directions.
    EXPECT_EQ(sides.size(), 4u);
}

TEST(ParticleEmitterTest, TheGeometricKindsPlaceAndAimTheirParticles) {
    struct Case {
        const char* name;
        std::function<ParticleEmitter*()> make;
        // Checks one draw; returns false when the draw breaks the kind's rule.
        std::function<bool(const Math::Point2D&, const Math::Vector2D&)> holds;
    };
    // Direction length must be 1 within 1e-4, allowing float rounding after normalising.
    const auto unit = [](const Math::Vector2D& d) { return std::fabs(d.Length() - 1.0f) < 1e-4f; };
    const Case cases[] = {
        {"point with equal angles", [] { return new PointEmitter(Math::Point2D(2.0f, 3.0f), 90.0f, 90.0f); },
         [](const Math::Point2D& p, const Math::Vector2D& d) {
             // With both angles at 90 degrees every particle leaves from the fixed point straight
             // along +y. This fixes 90 degrees as the +y direction.
             return p == Math::Point2D(2.0f, 3.0f) && std::fabs(d.x) < 1e-6f && std::fabs(d.y - 1.0f) < 1e-6f;
         }},
        {"line", [] { return new LineEmitter(Math::Point2D(0.0f, 0.0f), Math::Point2D(5.0f, 0.0f)); },
         [](const Math::Point2D& p, const Math::Vector2D& d) {
             // A line along x sends particles along (0, 1) exactly, at right angles to the line,
             // from anywhere between its ends.
             return p.y == 0.0f && p.x >= 0.0f && p.x <= 5.0f && d == Math::Vector2D(0.0f, 1.0f);
         }},
        {"line of no length", [] { return new LineEmitter(Math::Point2D(4.0f, 4.0f), Math::Point2D(4.0f, 4.0f)); },
         [](const Math::Point2D& p, const Math::Vector2D& d) {
             // A line whose ends coincide gives the zero vector as direction rather than a
             // normalised one.
             return p == Math::Point2D(4.0f, 4.0f) && d == Math::Vector2D(0.0f, 0.0f);
         }},
        {"circle", [] { return new CircleEmitter(Math::Point2D(10.0f, 0.0f), 5.0f); },
         [unit](const Math::Point2D& p, const Math::Vector2D& d) {
             // Circle points lie on the radius within 1e-3; the disk below may place them anywhere
             // inside.
             return unit(d) && std::fabs(p.Distance(Math::Point2D(10.0f, 0.0f)) - 5.0f) < 1e-3f;
         }},
        {"disk", [] { return new DiskEmitter(Math::Point2D(10.0f, 0.0f), 5.0f); },
         [unit](const Math::Point2D& p, const Math::Vector2D& d) {
             return unit(d) && p.Distance(Math::Point2D(10.0f, 0.0f)) <= 5.0f + 1e-3f;
         }},
        {"filled rectangle", [] { return new FilledRectangleEmitter(10.0f, 20.0f, 100.0f, 50.0f); },
         [unit](const Math::Point2D& p, const Math::Vector2D& d) {
             // The arguments are read as x, y, width, height, so points fall in x 10..110 and y
             // 20..70.
             return unit(d) && p.x >= 10.0f && p.x <= 110.0f && p.y >= 20.0f && p.y <= 70.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The raw pointer from the maker is taken over by Core::Pointer and released at the end of
        // each case.
        Core::Pointer<ParticleEmitter> emitter = c.make();
        for (int i = 0; i < 1000; ++i) {
            Math::Point2D p;
            Math::Vector2D d;
            emitter->GetPositionAndDirection(0.0f, p, d);
            ASSERT_TRUE(c.holds(p, d)) << p.x << " " << p.y << " / " << d.x << " " << d.y;
        }
    }
}

TEST(ParticleEmitterTest, APointEmitterOverAFullTurnSendsParticlesEveryWay) {
    PointEmitter emitter;
    int quadrants[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        Math::Point2D p;
        Math::Vector2D d;
        emitter.GetPositionAndDirection(0.0f, p, d);
        // Index bit 0 is set for negative x and bit 1 for negative y. For example, d = (-0.5,
        // -0.8) counts in quadrant 1 + 2 = 3.
        ++quadrants[(d.x >= 0.0f ? 0 : 1) + (d.y >= 0.0f ? 0 : 2)];
    }
    // Each quadrant expects 1000 of 4000 draws. Its standard deviation is sqrt(4000 · 0.25 · 0.75)
    // ≈ 27, so 150 is wide.
    for (const int count : quadrants) EXPECT_NEAR(count, 1000, 150);
}

// Saves through the object stream and reads back in a stream of its own.
Core::Pointer<Core::Object> RoundTrip(Core::Object* object, std::vector<char>& savedBytes) {
    Core::MemoryFile saved;
    saved.WriteObject(object);
    savedBytes = saved.GetBuffer().bytes;
    // Reading from a second stream over the copied bytes means nothing carries over from the
    // writer. The check that nothing remains catches a reader that consumes fewer bytes than were
    // written.
    Core::MemoryFile file(savedBytes.data(), static_cast<int>(savedBytes.size()));
    Core::Pointer<Core::Object> loaded = file.ReadObject();
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(file.Remaining(), 0u);
    return loaded;
}

// The base class is included with the six geometric kinds.
TEST(ParticleEmitterTest, EveryKindSurvivesSaveAndLoadAndCopiesItsGeometry) {
    const std::function<ParticleEmitter*()> makers[] = {
        [] { return new ParticleEmitter; },
        [] { return new PointEmitter(Math::Point2D(1.0f, 2.0f), 30.0f, 60.0f); },
        [] { return new LineEmitter(Math::Point2D(1.0f, 2.0f), Math::Point2D(3.0f, 4.0f)); },
        [] { return new CircleEmitter(Math::Point2D(5.0f, 6.0f), 7.0f); },
        [] { return new DiskEmitter(Math::Point2D(8.0f, 9.0f), 10.0f); },
        [] { return new RectangleEmitter(1.0f, 2.0f, 3.0f, 4.0f); },
        [] { return new FilledRectangleEmitter(5.0f, 6.0f, 7.0f, 8.0f); },
    };
    for (const auto& make : makers) {
        Core::Pointer<ParticleEmitter> emitter = make();
        SCOPED_TRACE(emitter->GetClassName());
        std::vector<char> saved;
        Core::Pointer<Core::Object> loaded = RoundTrip(emitter.Get(), saved);
        ASSERT_TRUE(loaded);
        EXPECT_STREQ(loaded->GetClassName(), emitter->GetClassName());
        // The loaded emitter writes the same record.
        std::vector<char> again;
        RoundTrip(loaded.Get(), again);
        // Saving the loaded emitter again must give identical bytes, so loading restores every
        // saved field.
        EXPECT_EQ(again, saved);
        Core::Pointer<ParticleEmitter> copy = emitter->Clone();
        EXPECT_STREQ(copy->GetClassName(), emitter->GetClassName());
        std::vector<char> copied;
        RoundTrip(copy.Get(), copied);
        // The clone must save the same bytes as the source, so cloning copies every field that is
        // saved.
        EXPECT_EQ(copied, saved);
    }
}

TEST(ParticleEmitterTest, EveryClassRegistersUnderItsQualifiedName) {
    for (const char* name :
         {"Brackwell::Sound", "Brackwell::JukeBox", "Brackwell::Playlist", "Brackwell::ParticleSystemBase",
          "Brackwell::ParticleSystem", "Brackwell::ParticleEmitter", "Brackwell::PointEmitter",
          "Brackwell::LineEmitter", "Brackwell::CircleEmitter", "Brackwell::DiskEmitter",
          "Brackwell::RectangleEmitter", "Brackwell::FilledRectangleEmitter"}) {
        // Creation goes by name alone; the created object must report exactly that qualified name.
        Core::Pointer<Core::Object> made = Core::ClassRegistry::Create(name);
        ASSERT_TRUE(made) << name;
        EXPECT_STREQ(made->GetClassName(), name);
    }
}

// A script file below the executable's "Resources/Scripts", removed with the fixture.
class ScriptedEmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LuaScript::OpenMainState());
        // The path is written with backslashes and converted by Core::ToNativePath before use.
        const std::filesystem::path folder = Core::ToNativePath(Game::GetDirectory() + "\\Resources\\Scripts");
        std::filesystem::create_directories(folder);
        // The process id in the file name keeps test processes running at the same time from
        // sharing one script file.
        name = "brk_emitter_" + std::to_string(static_cast<long>(getpid())) + ".lua";
        path = (folder / name).string();
        // The script counts Update calls in "updates" and OnClone calls in "cloned". It answers
        // every position request with point (5, 6) and direction (0, 1).
        std::ofstream(path) << "updates = 0\n"
                               "cloned = 0\n"
                               "function Constructor() constructed = true end\n"
                               "function Update(dt) updates = updates + 1 end\n"
                               "function GetPositionAndDirection(dt)\n"
                               "  local p = CreatePoint(); p.X = 5; p.Y = 6\n"
                               "  local v = CreateVector(); v.X = 0; v.Y = 1\n"
                               "  return p, v\n"
                               "end\n"
                               "function OnClone(source) cloned = cloned + 1 end\n";
    }
    void TearDown() override {
        // The script file is removed before the Lua state is closed; both were created in SetUp.
        std::filesystem::remove(path);
        LuaScript::CloseMainState();
    }

    // Reads one global as a number from the script's thread. A missing or non-numeric global reads
    // as 0, and the pop keeps the stack balanced.
    static double Global(LuaScript* script, const char* global) {
        lua_getglobal(script->GetThread(), global);
        const double value = lua_tonumber(script->GetThread(), -1);
        lua_pop(script->GetThread(), 1);
        return value;
    }

    std::string name;
    std::string path;
};

TEST_F(ScriptedEmitterTest, TheScriptPlacesParticlesAndACopyRunsAScriptOfItsOwn) {
    Core::Pointer<PointEmitter> emitter = new PointEmitter(Math::Point2D(0.0f, 0.0f), 0.0f, 0.0f);
    emitter->SetScriptName(name.c_str());
    emitter->RunScript();
    ASSERT_TRUE(emitter->IsScripted());
    ASSERT_NE(emitter->GetScript(), nullptr);
    Math::Point2D p;
    Math::Vector2D d;
    // The kind's own geometry, not the script: only the base asks its script.
    emitter->GetPositionAndDirection(0.0f, p, d);
    // Angles of 0 give direction (1, 0), so 0 degrees is +x, matching 90 degrees as +y above.
    EXPECT_EQ(d, Math::Vector2D(1.0f, 0.0f));

    Core::Pointer<ParticleEmitter> base = new ParticleEmitter;
    base->SetScriptName(name.c_str());
    base->RunScript();
    base->GetPositionAndDirection(0.0f, p, d);
    EXPECT_EQ(p, Math::Point2D(5.0f, 6.0f));
    EXPECT_EQ(d, Math::Vector2D(0.0f, 1.0f));
    Core::Pointer<ParticleSystem> system = new ParticleSystem("\\none.png", 2, 64.0f, Math::Vector2D(0.0f, 0.0f));
    system->SetEmitter(base.Get());
    // One frame update calls the emitter script's Update once and takes the first particle's
    // emission point from the script's answer.
    system->FrameUpdate(1.0f);
    EXPECT_EQ(Global(base->GetScript(), "updates"), 1.0);
    EXPECT_EQ(system->GetParticles()[0].emissionPoint, Math::Point2D(5.0f, 6.0f));

    // A managed object is added before cloning so the test can check how the copy holds it.
    base->AddManagedObject(new PointEmitter, "helper");
    Core::Pointer<ParticleEmitter> copy = base->Clone();
    ASSERT_NE(copy->GetScript(), nullptr);
    EXPECT_NE(copy->GetScript(), base->GetScript());
    EXPECT_TRUE(copy->IsScriptCloned());
    // OnClone runs only in the copy's own script state, so "cloned" is 1 there and stays 0 in the
    // source's.
    EXPECT_EQ(Global(copy->GetScript(), "cloned"), 1.0);
    EXPECT_EQ(Global(base->GetScript(), "cloned"), 0.0);
    ASSERT_EQ(copy->GetManagedObjects().size(), 1u);
    // Different pointers show that the copy gets its own managed object rather than sharing the
    // source's.
    EXPECT_NE(copy->GetManagedObjects()[0], base->GetManagedObjects()[0]);
    copy->GetPositionAndDirection(0.0f, p, d);
    // The copy's script still answers position requests, giving the same point (5, 6).
    EXPECT_EQ(p, Math::Point2D(5.0f, 6.0f));
}

TEST_F(ScriptedEmitterTest, ARunningScriptedEmitterIsReadBackInStep) {
    // Its script runs and it holds an object, but its record does not ask for the script to
    // run again on loading: the stream then carries no script data, and what follows reads
    // correctly.
    Core::Pointer<PointEmitter> emitter = new PointEmitter(Math::Point2D(7.0f, 8.0f), 15.0f, 25.0f);
    emitter->SetScriptName(name.c_str());
    emitter->RunScript();
    emitter->AddManagedObject(new PointEmitter, "helper");
    std::vector<char> saved;
    Core::Pointer<Core::Object> loaded = RoundTrip(emitter.Get(), saved);
    const PointEmitter* const point = dynamic_cast<const PointEmitter*>(loaded.Get());
    ASSERT_NE(point, nullptr);
    // Geometry, the scripted flag and the script name survive loading. RoundTrip's check that no
    // bytes remain shows the reader stayed in step.
    EXPECT_EQ(point->GetPosition(), Math::Point2D(7.0f, 8.0f));
    EXPECT_EQ(point->GetMinAngle(), 15.0f);
    EXPECT_EQ(point->GetMaxAngle(), 25.0f);
    EXPECT_TRUE(point->IsScripted());
    EXPECT_EQ(point->GetScriptName(), name.c_str());
}

} // namespace
