#pragma once
// The engine's vertex and index container: positions with optional per-vertex colours and
// texture coordinates, optional 32-bit indices, and subsets naming the runs drawn with one call.
// It lives in system memory only: every draw hands its lists to the renderer as client arrays,
// so nothing may append to a mesh between BindArrays and UnbindArrays.
//
// Used by tile-map chunks, text glyphs, particle quads, bounds outlines and the render queue's
// unit quad. Never saved nor created by name.

#include "Core_Object.h"
#include "Math_Color.h"
#include "Math_Point2D.h"
#include "Math_Vector3D.h"
#include "Renderer_Effect.h"
#include "Renderer_IRenderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A run of elements drawn with one call: indices when the mesh has indices, vertices otherwise.
struct MeshSubset {
    int firstIndex = 0;
    int lastIndex = -1; // inclusive
    int reserved = -1;  // every creator sets -1; nothing reads it
    // Items drawing this subset are sorted back to front by depth.
    bool transparent = false;
};

class Mesh : public Core::Object {
public:
    // Empty lists, triangles.
    Mesh();
    ~Mesh() override;

    // A copy of every list and the primitive kind; each effect is cloned, never shared.
    Mesh* Clone() override;
    // Empties every list, dropping the effects; the primitive kind stays.
    void Clear();

    void AddSubset(const MeshSubset& subset) { subsets_.push_back(subset); }
    void AddPosition(const Math::Vector3D& position) { positions_.push_back(position); }
    void AddColor(const Math::Color& color) { colors_.push_back(color); }
    void AddTexCoord(const Math::Point2D& texCoord) { texCoords_.push_back(texCoord); }
    void AddIndex(std::uint32_t index) { indices_.push_back(index); }
    void AddEffect(Core::Pointer<Renderer::Effect> effect) { effects_.push_back(std::move(effect)); }

    // Capacity only; the lists keep their length.
    void ReservePositions(int count) { positions_.reserve(static_cast<std::size_t>(count)); }
    void ReserveColors(int count) { colors_.reserve(static_cast<std::size_t>(count)); }
    void ReserveTexCoords(int count) { texCoords_.reserve(static_cast<std::size_t>(count)); }

    // Overwrite one element in place; the caller keeps the index inside its list.
    Math::Vector3D* SetPosition(int index, const Math::Vector3D& position);
    void SetColor(int index, const Math::Color& color) { colors_[static_cast<std::size_t>(index)] = color; }
    void SetTexCoord(int index, const Math::Point2D& texCoord) {
        texCoords_[static_cast<std::size_t>(index)] = texCoord;
    }

    // The index is not tested.
    MeshSubset& GetSubset(int index) { return subsets_[static_cast<std::size_t>(index)]; }
    const MeshSubset& GetSubset(int index) const { return subsets_[static_cast<std::size_t>(index)]; }

    int GetSubsetCount() const { return static_cast<int>(subsets_.size()); }
    int GetPositionCount() const { return static_cast<int>(positions_.size()); }
    int GetColorCount() const { return static_cast<int>(colors_.size()); }
    int GetTexCoordCount() const { return static_cast<int>(texCoords_.size()); }
    int GetIndexCount() const { return static_cast<int>(indices_.size()); }
    int GetEffectCount() const { return static_cast<int>(effects_.size()); }
    const Math::Vector3D& GetPosition(int index) const { return positions_[static_cast<std::size_t>(index)]; }
    const Math::Color& GetColor(int index) const { return colors_[static_cast<std::size_t>(index)]; }
    const Math::Point2D& GetTexCoord(int index) const { return texCoords_[static_cast<std::size_t>(index)]; }
    std::uint32_t GetIndex(int index) const { return indices_[static_cast<std::size_t>(index)]; }
    Core::Pointer<Renderer::Effect> GetEffect(int index) const { return effects_[static_cast<std::size_t>(index)]; }
    int GetPrimitiveKind() const { return primitiveKind_; }

    // Hands the non-empty lists to the renderer (an empty position or index list leaves the
    // renderer's array as it was; empty colours and texture coordinates switch theirs off) and
    // sets the primitive kind.
    void BindArrays(Renderer::IRenderer* renderer) const;
    // DrawRange over the subset's first to last element.
    void DrawSubset(Renderer::IRenderer* renderer, int subset) const;
    // Switches every array BindArrays may have set off.
    void UnbindArrays(Renderer::IRenderer* renderer) const;

private:
    std::vector<MeshSubset> subsets_;
    std::vector<Math::Vector3D> positions_;
    std::vector<Math::Color> colors_;
    std::vector<Math::Point2D> texCoords_;
    std::vector<std::uint32_t> indices_;
    std::vector<Core::Pointer<Renderer::Effect>> effects_;
    int primitiveKind_ = 4; // Renderer::PrimitiveTriangles
};

} // namespace Engine
