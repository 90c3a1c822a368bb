#pragma once
// The scene-graph leaf that draws a grid of cells, each showing one tile of its bank's atlas.
// The grid is cut into chunks of 16 x 16 cells with one mesh each; a draw submits one render item
// per chunk inside the view, after rewriting that chunk's animated cells. Cell (x, y) spans
// (x, y) to (x + 1, y + 1) in tile units, which the draw scales by the tile size in pixels.
//
// Tile animation state belongs to the map, per tile index: every cell of one map showing tile t
// shows the same step, and two maps over one bank animate independently.
//
// It saves as a plain node and reports "Engine::Node": the framework saves tile maps itself.

#include "Engine_Mesh.h"
#include "Engine_Node.h"
#include "Engine_TileBank.h"
#include "Math_BoundingBox.h"
#include "Math_Color.h"
#include "Math_Point2D.h"
#include "Math_Vector3D.h"
#include "Renderer_Effect.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct TileCell {
    enum Flag : std::uint8_t { FlagVisible = 1, FlagFlipVertical = 2, FlagFlipHorizontal = 4 };

    // Hidden tile 0.
    TileCell() = default;
    // Visible, unflipped.
    explicit TileCell(std::uint8_t tile) : flags(FlagVisible), tileIndex(tile) {}
    std::uint8_t GetTileIndex() const { return tileIndex; }

    std::uint8_t flags = 0;
    // High four bits the atlas column (u), low four bits the atlas row (v).
    std::uint8_t tileIndex = 0;
};

// A block of at most 16 x 16 cells drawn as one mesh.
struct TileChunk {
    int firstColumn = 0;
    int endColumn = 0; // exclusive
    int firstRow = 0;
    int endRow = 0; // exclusive
    Core::Pointer<Mesh> mesh;
    // Pixels; only the corners are used. A partial last chunk's box still spans 16 tiles.
    Math::BoundingBox box;
};

class TileMap : public Node {
public:
    static constexpr int kChunkSide = 16; // cells
    static constexpr int kVerticesPerCell = 6;

    // Every cell hidden, showing the tile that lays the atlas out again every 16 cells; one mesh
    // per chunk. A negative size counts as 0.
    TileMap(int columns, int rows, Core::Pointer<TileBank> bank);
    // The node part, the cells, the chunks with cloned meshes, the shared bank, a new effect over
    // the same atlas, colour and opacity; tile animations start again from their first step.
    TileMap(const TileMap& other);
    ~TileMap() override;

    TileMap* Clone() override;
    // The update callback, then the tile animations; dt in seconds. No controllers, no bounds.
    void Update(float dt) override;
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    void RenderSelf() override;
    void RenderTree() override { RenderSelf(); }

    std::uint32_t GetColumnsCount() const { return static_cast<std::uint32_t>(cells_.size()); }
    // The length of column 0: a map of zero columns must not be asked.
    std::uint32_t GetRowsCount() const { return static_cast<std::uint32_t>(cells_[0].size()); }
    Core::Pointer<TileBank> GetTileBank() const { return bank_; }

    // None of the cell operations tests column and row: callers keep them inside the map.
    TileCell GetCell(std::uint32_t column, std::uint32_t row) const { return cells_[column][row]; }
    bool GetVisibleTile(std::uint32_t column, std::uint32_t row) const {
        return (cells_[column][row].flags & TileCell::FlagVisible) != 0;
    }
    bool GetFlipVertical(std::uint32_t column, std::uint32_t row) const {
        return (cells_[column][row].flags & TileCell::FlagFlipVertical) != 0;
    }
    bool GetFlipHorizontal(std::uint32_t column, std::uint32_t row) const {
        return (cells_[column][row].flags & TileCell::FlagFlipHorizontal) != 0;
    }
    // Stores the cell and rewrites its vertices.
    void SetCell(std::uint32_t column, std::uint32_t row, const TileCell& cell);
    // Rewrites only the cell's positions: its texture coordinates stay for when it shows again.
    void SetVisibleTile(std::uint32_t column, std::uint32_t row, bool visible);
    // Rewrite only the cell's texture coordinates.
    void SetFlipHorizontal(std::uint32_t column, std::uint32_t row, bool flip);
    void SetFlipVertical(std::uint32_t column, std::uint32_t row, bool flip);
    void UpdateCell(std::uint32_t column, std::uint32_t row);
    void UpdateCellTexCoords(std::uint32_t column, std::uint32_t row);

    void SetColor(const Math::Color& color) { color_ = color; }
    const Math::Color& GetColor() const { return color_; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    float GetOpacity() const { return opacity_; }

    int GetChunkColumnsCount() const { return static_cast<int>(chunks_.size()); }
    int GetChunkRowsCount() const { return chunks_.empty() ? 0 : static_cast<int>(chunks_[0].size()); }
    // The indices are not tested.
    const TileChunk& GetChunk(int chunkColumn, int chunkRow) const {
        return chunks_[static_cast<std::size_t>(chunkColumn)][static_cast<std::size_t>(chunkRow)];
    }
    // The whole map in pixels; only the corners are used.
    const Math::BoundingBox& GetMapBox() const { return mapBox_; }
    Core::Pointer<Renderer::Effect> GetEffect() const { return effect_; }
    // The current step of a tile's animation, and the seconds spent in it.
    std::uint32_t GetTileFrameIndex(std::uint8_t tile) const { return tileFrameIndex_[tile]; }
    float GetTileTimer(std::uint8_t tile) const { return tileTimers_[tile]; }

private:
    void BuildChunks(int columns, int rows, int tileSizeInt);
    void BuildChunkMesh(TileChunk& chunk) const;
    void RefreshAnimatedCells(const TileChunk& chunk);
    // The tile the cell shows now: its own, or its animation's current step.
    std::uint8_t DisplayedTile(std::uint8_t tile) const;
    void CellPositions(std::uint32_t x, std::uint32_t y, Math::Vector3D out[kVerticesPerCell]) const;
    void CellTexCoords(std::uint32_t x, std::uint32_t y, Math::Point2D out[kVerticesPerCell]) const;
    // The chunk mesh and the cell's first vertex in it.
    Mesh& CellMesh(std::uint32_t x, std::uint32_t y, int& base) const;
    void MakeEffect();

    Math::BoundingBox mapBox_;
    std::vector<std::vector<TileCell>> cells_;
    std::vector<std::vector<TileChunk>> chunks_;
    std::vector<std::uint32_t> tileFrameIndex_;
    std::vector<float> tileTimers_; // seconds
    Core::Pointer<TileBank> bank_;
    Core::Pointer<Renderer::Effect> effect_;
    Math::Color color_ = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    float opacity_ = 1.0f;
    // Half an atlas texel, taken from the width on both axes: two of a tile's edges move in by
    // it so that the sampling stays off the neighbouring tile.
    float halfTexel_ = 0.0f;
};

} // namespace Engine
