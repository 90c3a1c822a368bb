#include "Brackwell_Layer.h"

#include "Brackwell_Circle.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Line.h"

namespace Brackwell {

Layer::Layer(float z) : node(CORE_NEW Engine::TransformationGroup), zOrder(z) {}
Layer::Layer() : node(CORE_NEW Engine::TransformationGroup) {}
Layer::~Layer() = default;

Core::Object* Layer::Create() { return CORE_NEW Layer; }

int Layer::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Layer"); }
void Layer::Save(Core::File*) {}
void Layer::Load(Core::File*) {}
void Layer::Update(float) {}
void Layer::End() {}

} // namespace Brackwell
