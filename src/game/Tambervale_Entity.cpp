#include "Tambervale_Entity.h"

#include "Core_Object.h"
#include "Tambervale_Collider.h"
#include "Tambervale_Component.h"
#include "Tambervale_Transform.h"

CORE_REGISTER_CLASS("Entity", &Entity::Create);

Entity::Entity(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations) : Sprite(animations) {}

Entity::Entity() = default;

Entity::Entity(const Entity& other) : Sprite(other), active(other.active) {}

Entity::~Entity() { FreeComponents(); }

Core::Object* Entity::Create() { return CORE_NEW Entity; }

Entity* Entity::Clone() { return CORE_NEW Entity(*this); }

void Entity::OnStart() {
    active = GetVisible();
    // A second start replaces the components of the first: they are freed, so none leaks or
    // stays registered.
    FreeComponents();
    transform = AddComponent(std::unique_ptr<Transform>(CORE_NEW Transform(this)));
}

void Entity::OnEnd() { FreeComponents(); }

void Entity::Update(float) {
    if (!active) return;
    // By index: a component's hooks must not add components, but the list is re-read anyway.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Update();
}

void Entity::OnCollisionEnter(Collider*) {}

void Entity::OnCollisionExit(Collider*) {}

void Entity::OnCollisionStay(Collider*) {}

Component* Entity::GetComponent(std::size_t index) const {
    return index < components.size() ? components[index].get() : nullptr;
}

void Entity::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return;
    Component* const added = component.get();
    components.push_back(std::move(component));
    added->Init();
    if (Collider* const asCollider = dynamic_cast<Collider*>(added)) collider = asCollider;
}

void Entity::FreeComponents() {
    transform = nullptr;
    collider = nullptr;
    // In list order; the list is taken first so nothing reaches a half-freed component.
    std::vector<std::unique_ptr<Component>> freed;
    freed.swap(components);
    for (std::unique_ptr<Component>& component : freed) component.reset();
}
