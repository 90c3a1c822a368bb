#include "Brackwell_Level.h"

#include "Brackwell_JukeBox.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Viewport.h"

namespace Brackwell {

Level::Level() = default;
Level::~Level() = default;

Core::Object* Level::Create() { return CORE_NEW Level; }

int Level::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Level"); }
void Level::Save(Core::File*) {}
void Level::Load(Core::File*) {}
void Level::OnStart() {}
void Level::OnEnd() {}
void Level::Update(float) {}

} // namespace Brackwell
