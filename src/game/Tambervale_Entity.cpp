#include "Tambervale_Entity.h"

#include "Core_Object.h"
#include "Tambervale_Collider.h"
#include "Tambervale_Component.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_Transform.h"

#include <algorithm>

CORE_REGISTER_CLASS("Entity", &Entity::Create);

namespace {

// No entity's play record comes near this; a longer length is a corrupt file.
constexpr std::int32_t kLongestPlayRecord = 64 * 1024;
// More colliders or contacts than any entity has in play.
constexpr std::int32_t kMostLoadedContacts = 4096;

std::vector<Core::Pointer<Entity>>& LoadedEntities() {
    static std::vector<Core::Pointer<Entity>> loaded;
    return loaded;
}

} // namespace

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

// ---- saved games ----

void Entity::Save(Core::File* file) {
    Sprite::Save(file);
    Core::MemoryFile record;
    SavePlay(&record);
    const auto& bytes = record.GetBuffer();
    file->WriteValue(static_cast<std::int32_t>(bytes.GetSize()));
    if (bytes.GetSize() > 0) file->Write(bytes.GetData(), static_cast<int>(bytes.GetSize()));
}

void Entity::Load(Core::File* file) {
    Sprite::Load(file);
    playLoaded_ = false;
    loadedPlay_.clear();
    std::int32_t size = 0;
    if (file->Failed() || !file->ReadValue(size)) return;
    if (size < 0 || size > kLongestPlayRecord || static_cast<std::uint64_t>(size) > file->Remaining()) {
        PlayRecord::Fail(file);
        return;
    }
    loadedPlay_.assign(static_cast<std::size_t>(size), 0);
    if (size > 0 && !file->Read(loadedPlay_.data(), size)) return;
    playLoaded_ = true;
    LoadedEntities().emplace_back(this);
    // A copy put out in the frame of the save starts only after the load: what its maker set
    // before the start must be there already.
    if (!RestoreLoaded()) PlayRecord::Fail(file);
}

std::vector<Core::Pointer<Entity>> Entity::TakeLoadedEntities() {
    std::vector<Core::Pointer<Entity>> taken;
    taken.swap(LoadedEntities());
    return taken;
}

bool Entity::RestoreLoaded() {
    if (!playLoaded_) return true;
    Core::MemoryFile record(loadedPlay_.data(), static_cast<int>(loadedPlay_.size()));
    return LoadPlay(&record) && !record.Failed();
}

void Entity::SavePlay(Core::File* file) const {
    PlayRecord::WriteFlag(file, active);
    // A start may show or hide the entity (and the grid's start toggles every gate).
    PlayRecord::WriteFlag(file, GetVisible());
    PlayRecord::WriteFlag(file, transform != nullptr);
    if (transform == nullptr) return;
    file->WriteValue(transform->GetRemainderX());
    file->WriteValue(transform->GetRemainderY());
    file->WriteValue(transform->GetStep());
    // What each collider touches, so that a contact of the saved frame does not begin again:
    // the other entity's id and which of its colliders.
    const std::vector<Collider*> colliders = GetColliders();
    file->WriteValue(static_cast<std::int32_t>(colliders.size()));
    for (const Collider* const own : colliders) {
        const std::vector<Collider*>& touching = own->GetTouching();
        file->WriteValue(static_cast<std::int32_t>(touching.size()));
        for (const Collider* const other : touching) {
            const Entity* const otherOwner = other->GetOwner();
            const std::vector<Collider*> theirs = otherOwner != nullptr ? otherOwner->GetColliders() : std::vector<Collider*>();
            const auto found = std::find(theirs.begin(), theirs.end(), other);
            PlayRecord::WriteLink(file, otherOwner);
            file->WriteValue(static_cast<std::int32_t>(found - theirs.begin()));
        }
    }
}

std::vector<Collider*> Entity::GetColliders() const {
    std::vector<Collider*> colliders;
    for (const std::unique_ptr<Component>& component : components) {
        if (Collider* const asCollider = dynamic_cast<Collider*>(component.get())) colliders.push_back(asCollider);
    }
    return colliders;
}

bool Entity::LoadPlay(Core::File* file) {
    bool isActive = false;
    bool visible = false;
    bool hasTransform = false;
    if (!PlayRecord::ReadFlag(file, isActive) || !PlayRecord::ReadFlag(file, visible) ||
        !PlayRecord::ReadFlag(file, hasTransform)) {
        return false;
    }
    active = isActive;
    if (GetVisible() != visible) SetVisible(visible);
    if (!hasTransform) return true;
    float remainderX = 0.0f;
    float remainderY = 0.0f;
    std::int32_t step = 0;
    if (!PlayRecord::ReadFloat(file, remainderX) || !PlayRecord::ReadFloat(file, remainderY) ||
        !PlayRecord::ReadInt(file, step, -1, 1)) {
        return false;
    }
    if (transform != nullptr) transform->Restore(remainderX, remainderY, step);
    std::int32_t colliderCount = 0;
    if (!PlayRecord::ReadInt(file, colliderCount, 0, kMostLoadedContacts)) return false;
    // Before the entity started there is nothing to touch with: the record is read past.
    const std::vector<Collider*> colliders = GetColliders();
    for (std::int32_t c = 0; c < colliderCount; ++c) {
        std::int32_t contacts = 0;
        if (!PlayRecord::ReadInt(file, contacts, 0, kMostLoadedContacts)) return false;
        Collider* const own = c < static_cast<std::int32_t>(colliders.size()) ? colliders[static_cast<std::size_t>(c)] : nullptr;
        for (std::int32_t i = 0; i < contacts; ++i) {
            Entity* other = nullptr;
            std::int32_t index = 0;
            if (!PlayRecord::ReadLink(file, other) || !PlayRecord::ReadInt(file, index, 0, kMostLoadedContacts)) {
                return false;
            }
            if (own == nullptr || other == nullptr) continue;
            const std::vector<Collider*> theirs = other->GetColliders();
            if (index < static_cast<std::int32_t>(theirs.size())) own->AddTouching(theirs[static_cast<std::size_t>(index)]);
        }
    }
    return true;
}
