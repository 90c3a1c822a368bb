#pragma once
// A group with its own placement relative to its parent. The framework writes each object's
// transformation into the local matrix every frame; the update makes the world matrix the
// parent's world matrix times the local one.

#include "Engine_Group.h"
#include "Renderer_Effect.h"

namespace Engine {

class TransformationGroup : public Group {
public:
    TransformationGroup();
    // The group part and the local matrix; both auxiliary matrices identity; its own bounds
    // effect.
    TransformationGroup(const TransformationGroup& other);
    ~TransformationGroup() override;

    static Core::Object* Create();

    TransformationGroup* Clone() override;
    // The group part, then the local and both auxiliary matrices (64 bytes each).
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override;
    int GetSize() const override;

    int GetType() const override { return TypeTransformationGroup; }
    // Not the stored world matrix: the parent's world matrix x the local matrix at the time of
    // the call, or the local matrix without a parent.
    void GetWorldMatrix(Math::Matrix4x4& out) const override;
    // A transformation group does not pass the notification on.
    void Notify() override {}
    void Update(float dt) override;
    // Draws the world box when bounds are shown.
    void RenderSelf() override;

    void SetLocalMatrix(const Math::Matrix4x4& matrix) { localMatrix_ = matrix; }
    Math::Matrix4x4& GetLocalMatrix() { return localMatrix_; }
    const Math::Matrix4x4& GetAuxiliaryMatrix1() const { return auxiliaryMatrix1_; }
    const Math::Matrix4x4& GetAuxiliaryMatrix2() const { return auxiliaryMatrix2_; }
    const Core::Pointer<Renderer::Effect>& GetBoundsEffect() const { return boundsEffect_; }

private:
    Math::Matrix4x4 localMatrix_;
    // Saved and loaded; nothing else uses them.
    Math::Matrix4x4 auxiliaryMatrix1_;
    Math::Matrix4x4 auxiliaryMatrix2_;
    Core::Pointer<Renderer::Effect> boundsEffect_;
};

} // namespace Engine
