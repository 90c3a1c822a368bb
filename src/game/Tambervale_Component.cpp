/*
 * Keeps a non-owning link to its entity; both owner lookups give null or an empty string when no
 * owner is set.
 */
#include "Tambervale_Component.h"

#include "Tambervale_Entity.h"

Component::Component(Entity* owner) : owner(owner) {}

Component::~Component() { owner = nullptr; }

Collider* Component::GetOwnerCollider() const { return owner != nullptr ? owner->GetCollider() : nullptr; }

Core::String Component::GetOwnerName() const { return owner != nullptr ? owner->GetName() : Core::String(); }
