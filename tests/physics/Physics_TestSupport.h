#pragma once
// Shared pieces of the physics tests: a fixture that restores the process-wide values, bodies
// built in one line, and streams written and read back.

#include "Core_File.h"
#include "Physics_Engine.h"
#include "Physics_RigidBody.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace PhysicsTest {

using Bytes = std::vector<unsigned char>;

// Every test starts and ends with the engine-wide values at their defaults.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Physics2D::PhysicsEngine::SetScale(1.0f);
        Physics2D::PhysicsEngine::SetMaximumSimulationStep(0.02f);
        Physics2D::PhysicsEngine::SetSimulationStep(0.0f);
        Physics2D::PhysicsEngine::SetPositionPass(false);
        Physics2D::RigidBody::SetMaximumAngularSpeed(6.2831855f);
    }
};

// An engine whose contact-list callback runs what the test puts in `contacts` for the frame.
class EngineFixture : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        engine->SetContactListUpdate(&EngineFixture::AddContacts);
        engine->SetContactListUpdateData(this);
    }
    void TearDown() override {
        engine.reset();
        PhysicsFixture::TearDown();
    }
    static void AddContacts(Physics2D::PhysicsEngine* engine, void* data) {
        EngineFixture* const test = static_cast<EngineFixture*>(data);
        if (test->contacts) test->contacts(*engine);
    }

    std::unique_ptr<Physics2D::PhysicsEngine> engine = std::make_unique<Physics2D::PhysicsEngine>();
    std::function<void(Physics2D::PhysicsEngine&)> contacts;
};

inline Core::Pointer<Physics2D::RigidBody> MakeBody(float mass, float inertia,
                                                    int kind = Physics2D::RigidBody::IntegratorEuler,
                                                    const Math::Point2D& centre = Math::Point2D()) {
    return Core::Pointer<Physics2D::RigidBody>(
        new Physics2D::RigidBody(Physics2D::MassProperties(mass, inertia, centre), kind, nullptr, nullptr, nullptr));
}

inline Bytes Contents(const Core::MemoryFile& file) {
    const std::vector<char>& bytes = file.GetBuffer().bytes;
    return Bytes(bytes.begin(), bytes.end());
}

// The object written as an object reference into a new stream.
inline Bytes SaveObject(Core::Object* object) {
    Core::MemoryFile file;
    file.WriteObject(object);
    return Contents(file);
}

// A stream to read `bytes` from.
struct Reader {
    explicit Reader(const Bytes& bytes) : file(bytes.data(), static_cast<int>(bytes.size())) {}
    Core::MemoryFile file;
};

// Builds records by hand, value by value.
struct Writer {
    Writer& U8(std::uint8_t v) { return Raw(v); }
    Writer& U32(std::uint32_t v) { return Raw(v); }
    Writer& F32(float v) { return Raw(v); }
    Writer& Floats(std::initializer_list<float> values) {
        for (const float v : values) F32(v);
        return *this;
    }
    // The header of an object reference: presence, class name, stream id; the record follows.
    Writer& ObjectHeader(const char* className, std::uint32_t id) {
        U8(1);
        file << Core::String(className);
        return U32(id);
    }
    Writer& Object(Core::Object* object) {
        file.WriteObject(object);
        return *this;
    }
    Bytes Done() const { return Contents(file); }

    template <typename T>
    Writer& Raw(T v) {
        file.WriteValue(v);
        return *this;
    }
    Core::MemoryFile file;
};

} // namespace PhysicsTest
