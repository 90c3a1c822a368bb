#include "Brackwell_Game.h"

#include "Brackwell_Level.h"
#include "Collision_Engine.h"
#include "Gui_HUD.h"
#include "Physics_Engine.h"
#include "Sound_Engine.h"

namespace Brackwell {

namespace {
Game* s_game = nullptr;
}

Game::Game(LevelFactory* factory, const Settings& settings, std::uint32_t startLevel)
    : Engine::RenderingApplication(settings) {
    Construct(factory, settings, startLevel);
}

Game::Game(LevelFactory* factory, const Settings& settings, std::uint32_t startLevel,
           const Engine::ApplicationDevices& devices)
    : Engine::RenderingApplication(settings, devices) {
    Construct(factory, settings, startLevel);
}

void Game::Construct(LevelFactory* factory, const Settings&, std::uint32_t) {
    s_game = this;
    levelFactory = factory;
}

Game::~Game() {
    if (s_game == this) s_game = nullptr;
}

Game* Game::GetInstance() { return s_game; }

int Game::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Game"); }
void Game::Save(Core::File*) {}
void Game::Load(Core::File*) {}
void Game::Update() {}
void Game::Shutdown() {}

bool Game::GetContactProperties(GameObject*, GameObject*, float& restitution, float& friction) {
    restitution = 0.3f;
    friction = 0.5f;
    return true;
}

} // namespace Brackwell
