#pragma once
// A game-side part of an Entity: movement (Transform) or a collision shape (BoxCollider,
// GridCollider). Components are plain objects owned by their entity, which updates them in the
// order they were added every frame and frees them in its OnEnd (or its destructor).

#include "Core_Memory.h"
#include "Core_String.h"

class Collider;
class Entity;

class Component : public Core::Base {
public:
    explicit Component(Entity* owner);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Called once by Entity::AddComponent.
    virtual void Init() {}
    // Once per frame from the owner's Entity::Update while it is active.
    virtual void Update() {}

    Entity* GetOwner() const { return owner; }
    // The owner's current collider (null without owner or collider).
    Collider* GetOwnerCollider() const;
    // A copy of the owner's name (empty without owner).
    Core::String GetOwnerName() const;

protected:
    Entity* owner = nullptr; // not owned
};
