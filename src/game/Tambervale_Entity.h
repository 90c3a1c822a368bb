#pragma once
// Every interactive object of the game: a sprite that carries an ordered list of components it
// owns (its Transform first, then its colliders) and three collision hooks that its colliders
// call. OnStart builds the Transform (derived classes then add their colliders), Update runs
// the components while the entity is active, OnEnd frees them.

#include "Brackwell_Sprite.h"
#include "Brackwell_SpriteAnimation.h"

#include <memory>
#include <utility>
#include <vector>

class Collider;
class Component;
class Transform;

class Entity : public Brackwell::Sprite {
public:
    explicit Entity(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Entity();
    // The sprite copy, without components (the copy builds its own in OnStart).
    Entity(const Entity& other);
    // Frees the components still held.
    ~Entity() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    Entity* Clone() override;
    const char* GetClassName() const override { return "Entity"; }
    int GetSize() const override { return static_cast<int>(sizeof(Entity)); }
    // The sprite, then the entity's play record (PlayRecord.h) behind its length.
    void Save(Core::File* file) override;
    // The sprite, then the play record, kept for RestoreLoaded and put back at once for the
    // values set before a start.
    void Load(Core::File* file) override;

    // After a saved game was loaded: every entity the load read, in reading order.
    static std::vector<Core::Pointer<Entity>> TakeLoadedEntities();
    // Puts the loaded play record back (after OnStart for an entity that had started). False
    // when the record does not read whole.
    bool RestoreLoaded();
    // Whether this entity's play record was read from a stream (a copy made since was not).
    bool WasLoaded() const { return playLoaded_; }

    // ---- GameObject slots (the script hooks of GameObject are not called) ----
    // active = visibility; frees any components of an earlier start; adds a new Transform.
    void OnStart() override;
    // Frees every component in list order; transform and collider become null.
    void OnEnd() override;
    // While active, Update of every component in list order.
    void Update(float dt) override;

    // ---- collision hooks: the argument is the other collider, not its entity ----
    virtual void OnCollisionEnter(Collider* other);
    virtual void OnCollisionExit(Collider* other);
    virtual void OnCollisionStay(Collider* other);

    // Appends the component, runs its Init and, for a collider, makes it the current collider.
    // The entity owns it from then on; the returned pointer stays valid until OnEnd.
    template <typename C>
    C* AddComponent(std::unique_ptr<C> component) {
        C* const added = component.get();
        AttachComponent(std::unique_ptr<Component>(std::move(component)));
        return added;
    }

    void SetActive(bool isActive) { active = isActive; }
    bool IsActive() const { return active; }
    Transform* GetTransform() const { return transform; }
    // The last collider added; null until one is.
    Collider* GetCollider() const { return collider; }
    // The colliders among the components, in list order.
    std::vector<Collider*> GetColliders() const;
    std::size_t GetComponentsCount() const { return components.size(); }
    Component* GetComponent(std::size_t index) const;

protected:
    // The values that change in play; a derived class writes and reads its base's first.
    virtual void SavePlay(Core::File* file) const;
    virtual bool LoadPlay(Core::File* file);

    Transform* transform = nullptr; // owned through components
    Collider* collider = nullptr;   // owned through components
    bool active = false;
    std::vector<std::unique_ptr<Component>> components;

private:
    std::vector<char> loadedPlay_;
    bool playLoaded_ = false;

    void AttachComponent(std::unique_ptr<Component> component);
    void FreeComponents();
};
