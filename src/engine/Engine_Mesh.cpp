/*
 * Implements the mesh's deep copy, clearing, in-place position writes and the three-step draw:
 * BindArrays hands the lists to the renderer, DrawSubset draws one run per call, and UnbindArrays
 * switches the arrays off so the renderer keeps no pointer into this mesh's storage.
 */
#include "Engine_Mesh.h"

namespace Engine {

Mesh::Mesh() = default;

Mesh::~Mesh() = default;

Mesh* Mesh::Clone() {
    // The primitive kind is copied explicitly because a new Mesh starts with triangles.
    Mesh* const clone = CORE_NEW Mesh;
    clone->subsets_ = subsets_;
    clone->positions_ = positions_;
    clone->colors_ = colors_;
    clone->texCoords_ = texCoords_;
    clone->indices_ = indices_;
    clone->primitiveKind_ = primitiveKind_;
    clone->effects_.reserve(effects_.size());
    for (const Core::Pointer<Renderer::Effect>& effect : effects_) clone->effects_.emplace_back(effect->Clone());
    return clone;
}

void Mesh::Clear() {
    subsets_.clear();
    positions_.clear();
    colors_.clear();
    texCoords_.clear();
    indices_.clear();
    effects_.clear();
}

Math::Vector3D* Mesh::SetPosition(int index, const Math::Vector3D& position) {
    // Returning the stored element's address lets the caller adjust it further; the address stays
    // valid only until the position list grows.
    Math::Vector3D& stored = positions_[static_cast<std::size_t>(index)];
    stored = position;
    return &stored;
}

void Mesh::BindArrays(Renderer::IRenderer* renderer) const {
    // An empty position or index list keeps the renderer's array: a mesh without indices draws
    // its vertices directly because UnbindArrays cleared the index array after the last draw.
    if (!positions_.empty()) renderer->SetVertexPointer(&positions_[0].x);
    if (!indices_.empty()) renderer->SetIndexPointer32(indices_.data());
    renderer->SetNormalPointer(nullptr);
    renderer->SetColorPointer(colors_.empty() ? nullptr : &colors_[0].r);
    renderer->SetSecondaryColorPointer(nullptr);
    renderer->SetTexCoordPointer(0, texCoords_.empty() ? nullptr : &texCoords_[0].x);
    renderer->SetPrimitiveType(primitiveKind_);
}

void Mesh::DrawSubset(Renderer::IRenderer* renderer, int subset) const {
    const MeshSubset& run = subsets_[static_cast<std::size_t>(subset)];
    // The bounds are passed unchanged; lastIndex is inclusive, so a run from 0 to 5 covers six
    // elements.
    renderer->DrawRange(run.firstIndex, run.lastIndex);
}

void Mesh::UnbindArrays(Renderer::IRenderer* renderer) const {
    renderer->SetVertexPointer(nullptr);
    renderer->SetIndexPointer32(nullptr);
    renderer->SetNormalPointer(nullptr);
    renderer->SetColorPointer(nullptr);
    renderer->SetSecondaryColorPointer(nullptr);
    renderer->SetTexCoordPointer(0, nullptr);
}

} // namespace Engine
