/*
 * Gives a group its own local matrix. The class is registered for creation by name, and it saves
 * and loads the local matrix and two auxiliary matrices after the group data. Each update
 * recomputes the world matrix, and the bounds are drawn with a debug effect of its own.
 */
#include "Engine_TransformationGroup.h"

#include "Core_File.h"
#include "Renderer_BuiltInEffects.h"

namespace Engine {

CORE_REGISTER_CLASS("Engine::TransformationGroup", &TransformationGroup::Create);

TransformationGroup::TransformationGroup() : boundsEffect_(Renderer::CreateDebugEffect()) {}

TransformationGroup::TransformationGroup(const TransformationGroup& other)
    : Group(other), localMatrix_(other.localMatrix_), boundsEffect_(Renderer::CreateDebugEffect()) {}

TransformationGroup::~TransformationGroup() = default;

Core::Object* TransformationGroup::Create() { return CORE_NEW TransformationGroup; }

TransformationGroup* TransformationGroup::Clone() { return CORE_NEW TransformationGroup(*this); }

void TransformationGroup::Save(Core::File* file) {
    Group::Save(file);
    *file << localMatrix_ << auxiliaryMatrix1_ << auxiliaryMatrix2_;
}

void TransformationGroup::Load(Core::File* file) {
    // Reads in the same order that Save writes.
    Group::Load(file);
    *file >> localMatrix_ >> auxiliaryMatrix1_ >> auxiliaryMatrix2_;
}

const char* TransformationGroup::GetClassName() const { return "Engine::TransformationGroup"; }

int TransformationGroup::GetSize() const { return static_cast<int>(sizeof(TransformationGroup)); }

void TransformationGroup::GetWorldMatrix(Math::Matrix4x4& out) const {
    out = parent != nullptr ? parent->worldMatrix * localMatrix_ : localMatrix_;
}

void TransformationGroup::Update(float dt) {
    // The callback and controllers run first, so a local matrix they set is part of this update's
    // world matrix.
    RunCallbackAndControllers(dt);
    worldMatrix = ParentWorldMatrix() * localMatrix_;
    UpdateBoxAndChildren(dt);
}

void TransformationGroup::RenderSelf() {
    if (IsShowingBounds()) SubmitBounds(boundsEffect_);
}

} // namespace Engine
