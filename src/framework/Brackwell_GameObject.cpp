#include "Brackwell_GameObject.h"

#include "Brackwell_Game.h"

namespace Brackwell {

namespace {
std::int32_t s_idCounter = 0;
}

GameObject::GameObject() : node(CORE_NEW Engine::TransformationGroup), id(s_idCounter++) {}

GameObject::GameObject(const GameObject& other)
    : Core::Object(other), node(CORE_NEW Engine::TransformationGroup), id(s_idCounter++) {}

GameObject::~GameObject() { Remove(); }

Core::Object* GameObject::Create() { return CORE_NEW GameObject; }

int GameObject::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "GameObject"); }
GameObject* GameObject::Clone() { return CORE_NEW GameObject(*this); }
void GameObject::Save(Core::File*) {}
void GameObject::Load(Core::File*) {}
void GameObject::Destroy() {}
void GameObject::NetworkSave(Core::File*) {}
void GameObject::NetworkLoad(Core::File*) {}
void GameObject::NetworkSyncSend(Core::File*) {}
void GameObject::NetworkSyncReceive(Core::File*) {}
void GameObject::OnStart() {}
void GameObject::OnEnd() {}
void GameObject::FrameUpdate(float dt) { Update(dt); }
void GameObject::Update(float) {}
bool GameObject::CreateComponentManager() { return false; }
void GameObject::Remove() { removeDone = true; }

void GameObject::ResetIdCounter() { s_idCounter = 0; }
std::int32_t GameObject::GetIdCounter() { return s_idCounter; }
void GameObject::SetIdCounter(std::int32_t value) { s_idCounter = value; }

Game* GameObject::CurrentGame() { return Game::GetInstance(); }

} // namespace Brackwell
