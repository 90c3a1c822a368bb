#pragma once
// Game objects, levels and games for the framework's tests that write what happens to them into
// a shared log.

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Level.h"

#include <functional>
#include <string>
#include <vector>

namespace FrameworkTest {

using Log = std::vector<std::string>;

// An object that logs "<name>.<hook>" for OnStart, Update, UpdatePass2, UpdatePass3 and OnEnd,
// and runs an optional action at OnStart and at each Update.
class LoggingObject : public Brackwell::GameObject {
public:
    LoggingObject(Log* log, const char* objectName) : log_(log) { SetName(objectName); }

    void OnStart() override {
        Write("OnStart");
        if (onStart) onStart(*this);
    }
    void OnEnd() override { Write("OnEnd"); }
    void Update(float dt) override {
        Write("Update");
        ++updates;
        if (onUpdate) onUpdate(*this, dt);
    }
    void UpdatePass2(float) override { Write("Pass2"); }
    void UpdatePass3(float) override { Write("Pass3"); }

    std::function<void(LoggingObject&)> onStart;
    std::function<void(LoggingObject&, float)> onUpdate;
    int updates = 0;

private:
    void Write(const char* hook) {
        if (log_ != nullptr) log_->push_back(std::string(GetName().c_str()) + "." + hook);
    }

    Log* log_;
};

// A level that logs "level.OnStart", "level.Update" and "level.OnEnd".
class LoggingLevel : public Brackwell::Level {
public:
    explicit LoggingLevel(Log* log) : log_(log) {}
    void OnStart() override {
        log_->push_back("level.OnStart");
        if (onStart) onStart();
    }
    void OnEnd() override { log_->push_back("level.OnEnd"); }
    void Update(float) override { log_->push_back("level.Update"); }

    std::function<void()> onStart;

private:
    Log* log_;
};

// A game that logs its hooks.
class LoggingGame : public Brackwell::Game {
public:
    LoggingGame(Brackwell::LevelFactory* factory, const Settings& settings, std::uint32_t start,
                const Engine::ApplicationDevices& devices)
        : Brackwell::Game(factory, settings, start, devices) {}

    void OnLevelCreated() override { log.push_back("game.OnLevelCreated"); }
    void OnLevelDestroyed() override { log.push_back("game.OnLevelDestroyed"); }
    void OnUpdate(float dt) override {
        log.push_back("game.OnUpdate");
        if (onUpdate) onUpdate(dt);
    }
    void OnPostCollision(float) override {
        log.push_back("game.OnPostCollision");
        if (onPostCollision) onPostCollision();
    }

    Log log;
    std::function<void(float)> onUpdate;
    std::function<void()> onPostCollision;
};

} // namespace FrameworkTest
