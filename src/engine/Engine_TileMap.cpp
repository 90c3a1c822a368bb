/*
 * Builds and keeps the vertex data of a tile grid. The constructor cuts the cells into chunks of
 * up to 16 x 16 and fills one mesh per chunk with six vertices per cell, column by column, then
 * sizes the boxes used for culling. The cell setters change cells_ and then rewrite only that
 * cell's six vertices in place, which CellMesh locates. Update only advances the per-tile
 * animation steps and timers; the meshes take the new steps when RenderSelf refreshes the animated
 * cells of each chunk in view, just before submitting it. bank_, halfTexel_ and tileFrameIndex_
 * must be ready before any mesh is built, because texture coordinates read them.
 */
#include "Engine_TileMap.h"

#include "Engine_RenderItem.h"
#include "Internal_Drawable.h"
#include "Renderer_BuiltInEffects.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Also used as 1/16 in BuildChunks to count chunks: 40 columns give ceil(2.5) = 3 chunk columns.
constexpr float kTileStep = 0.0625f; // one tile of the atlas in texture coordinates

// The edge value moved by h towards the tile's centre, which lies half a tile from low.
float TowardCentre(float value, float low, float h) { return value <= low ? value + h : value - h; }

} // namespace

TileMap::TileMap(int columns, int rows, Core::Pointer<TileBank> bank) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    // Read before bank is moved into bank_ below; the chunk sides use the truncated whole-pixel
    // size.
    const float tileSize = bank->GetTileSize();
    const int tileSizeInt = static_cast<int>(tileSize);
    BuildChunks(columns, rows, tileSizeInt);
    // bank_ must be set before MakeEffect and BuildChunkMesh, which reach the atlas and the
    // animations through it.
    bank_ = std::move(bank);
    // Sized before any mesh is built, because CellTexCoords indexes tileFrameIndex_ through
    // DisplayedTile.
    tileFrameIndex_.assign(TileBank::kTileCount, 0u);
    tileTimers_.assign(TileBank::kTileCount, 0.0f);
    cells_.assign(static_cast<std::size_t>(columns), std::vector<TileCell>(static_cast<std::size_t>(rows)));
    const Core::Pointer<Renderer::ITexture> atlas = bank_->GetAtlas();
    // For a 256-texel-wide atlas this is 1/512, about 0.00195; with no atlas or a zero width the
    // edges stay unmoved.
    halfTexel_ = atlas && atlas->GetWidth() > 0 ? static_cast<float>(1.0 / (2.0 * atlas->GetWidth())) : 0.0f;
    MakeEffect();
    color_ = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    opacity_ = 1.0f;
    // Hidden, and laid out so that showing the cells untouched repeats the atlas every 16 cells.
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            TileCell& cell = cells_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            // Tile (x mod 16) * 16 + (y mod 16): cell (3, 5) gets 53, which is atlas column 3 and
            // row 5, and cell (19, 5) gets 53 again.
            cell.tileIndex = static_cast<std::uint8_t>((x % kChunkSide) * kChunkSide + (y % kChunkSide));
            cell.flags = 0;
        }
    }
    for (std::vector<TileChunk>& column : chunks_) {
        // Built only now, after MakeEffect, because each mesh takes effect_ at the end of
        // BuildChunkMesh.
        for (TileChunk& chunk : column) BuildChunkMesh(chunk);
    }
    // Map size in pixels, truncated: a tile size of 12.5 over 3 columns gives 37.
    const float width = static_cast<float>(static_cast<int>(tileSize * static_cast<float>(columns)));
    const float height = static_cast<float>(static_cast<int>(tileSize * static_cast<float>(rows)));
    // The box spans z from -1 to 0 around the map's plane at z = 0.
    SetBoxCorners(mapBox_, 0.0f, width, 0.0f, height, -1.0f, 0.0f);
}

TileMap::TileMap(const TileMap& other)
    : Node(other),
      mapBox_(other.mapBox_),
      cells_(other.cells_),
      chunks_(other.chunks_),
      tileFrameIndex_(TileBank::kTileCount, 0u),
      tileTimers_(TileBank::kTileCount, 0.0f),
      bank_(other.bank_),
      color_(other.color_),
      opacity_(other.opacity_),
      halfTexel_(other.halfTexel_) {
    for (std::vector<TileChunk>& column : chunks_) {
        // Each chunk gets the mesh returned by Clone, so the copy's cell edits write there and not
        // into the source's meshes.
        for (TileChunk& chunk : column) chunk.mesh = chunk.mesh->Clone();
    }
    MakeEffect();
}

TileMap::~TileMap() = default;

TileMap* TileMap::Clone() { return CORE_NEW TileMap(*this); }

void TileMap::MakeEffect() {
    effect_ = Renderer::CreateTileMapEffect();
    effect_->SetTexture(1, bank_->GetAtlas());
}

void TileMap::BuildChunks(int columns, int rows, int tileSizeInt) {
    // Zero columns give no chunk columns, so chunks_ stays empty; zero rows give chunk columns
    // that hold no chunks.
    const int chunkColumns = static_cast<int>(std::ceil(static_cast<float>(columns) * kTileStep));
    const int chunkRows = static_cast<int>(std::ceil(static_cast<float>(rows) * kTileStep));
    const float side = static_cast<float>(kChunkSide * tileSizeInt); // pixels
    for (int cx = 0; cx < chunkColumns; ++cx) {
        chunks_.emplace_back();
        for (int cy = 0; cy < chunkRows; ++cy) {
            TileChunk chunk;
            chunk.firstColumn = kChunkSide * cx;
            // Only the last chunk is cut to the map: 40 columns give the ranges 0-16, 16-32 and
            // 32-40.
            chunk.endColumn = cx == chunkColumns - 1 ? columns : kChunkSide * cx + kChunkSide;
            chunk.firstRow = kChunkSide * cy;
            chunk.endRow = cy == chunkRows - 1 ? rows : kChunkSide * cy + kChunkSide;
            // Chunk boxes are in pixels, unlike the meshes' tile units, so RenderSelf can test
            // them with the unscaled placement.
            const float left = side * static_cast<float>(cx);
            const float bottom = side * static_cast<float>(cy);
            SetBoxCorners(chunk.box, left, left + side, bottom, bottom + side, -1.0f, 0.0f);
            chunks_.back().push_back(chunk);
        }
    }
}

void TileMap::BuildChunkMesh(TileChunk& chunk) const {
    const Core::Pointer<Mesh> mesh(CORE_NEW Mesh);
    // Six vertices per cell: a 16 x 16 chunk has 1536 and an 8 x 4 chunk has 192.
    const int count = (chunk.endRow - chunk.firstRow) * (chunk.endColumn - chunk.firstColumn) * kVerticesPerCell;
    mesh->AddSubset(TransparentRun(count));
    mesh->ReservePositions(count);
    mesh->ReserveTexCoords(count);
    Math::Vector3D positions[kVerticesPerCell];
    Math::Point2D texCoords[kVerticesPerCell];
    // Columns outer and rows inner; the offset formula in CellMesh depends on this order.
    for (int x = chunk.firstColumn; x < chunk.endColumn; ++x) {
        for (int y = chunk.firstRow; y < chunk.endRow; ++y) {
            CellPositions(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), positions);
            CellTexCoords(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), texCoords);
            for (int i = 0; i < kVerticesPerCell; ++i) {
                mesh->AddPosition(positions[i]);
                mesh->AddTexCoord(texCoords[i]);
            }
        }
    }
    // effect_ must already exist, because the constructor calls MakeEffect before it builds the
    // meshes.
    mesh->AddEffect(effect_);
    chunk.mesh = mesh;
}

std::uint8_t TileMap::DisplayedTile(std::uint8_t tile) const {
    const std::vector<TileFrame>& steps = bank_->GetTileAnimation(tile);
    // A tile with no animation shows itself, and tileFrameIndex_ is read only for animated tiles.
    if (steps.empty()) return tile;
    // A list the bank replaced with a shorter one since the last update shows its first step.
    const std::uint32_t step = tileFrameIndex_[tile];
    return step < steps.size() ? steps[step].tile : steps[0].tile;
}

void TileMap::CellPositions(std::uint32_t x, std::uint32_t y, Math::Vector3D out[kVerticesPerCell]) const {
    const float left = static_cast<float>(x);
    const float bottom = static_cast<float>(y);
    if ((cells_[x][y].flags & TileCell::FlagVisible) == 0) {
        // Two empty triangles keep every later cell's vertices where they are.
        for (int i = 0; i < kVerticesPerCell; ++i) out[i] = Math::Vector3D(left, bottom, 0.0f);
        return;
    }
    const float right = left + 1.0f;
    const float top = bottom + 1.0f;
    // Two counter-clockwise triangles, (0, 1, 2) and (3, 4, 5), in the same vertex order as
    // CellTexCoords.
    out[0] = Math::Vector3D(left, bottom, 0.0f);
    out[1] = Math::Vector3D(right, bottom, 0.0f);
    out[2] = Math::Vector3D(right, top, 0.0f);
    out[3] = Math::Vector3D(right, top, 0.0f);
    out[4] = Math::Vector3D(left, top, 0.0f);
    out[5] = Math::Vector3D(left, bottom, 0.0f);
}

void TileMap::CellTexCoords(std::uint32_t x, std::uint32_t y, Math::Point2D out[kVerticesPerCell]) const {
    const TileCell& cell = cells_[x][y];
    const std::uint8_t tile = DisplayedTile(cell.tileIndex);
    // With the four-bit split that TileCell describes, tile 53 starts at u = 3 * 0.0625 = 0.1875
    // and v = 5 * 0.0625 = 0.3125.
    const float uLow = static_cast<float>(tile / TileBank::kTilesPerSide) * kTileStep;
    const float vLow = static_cast<float>(tile % TileBank::kTilesPerSide) * kTileStep;
    const float uHigh = uLow + kTileStep;
    const float vHigh = vLow + kTileStep;
    const bool flipH = (cell.flags & TileCell::FlagFlipHorizontal) != 0;
    const bool flipV = (cell.flags & TileCell::FlagFlipVertical) != 0;
    // Only the left and top edges move in by halfTexel_. TowardCentre adds it when the edge is the
    // low value and subtracts it when a flip made it the high one. For example, unflipped tile 0
    // with halfTexel_ 1/512 runs u from about 0.00195 to 0.0625.
    const float uLeft = TowardCentre(flipH ? uHigh : uLow, uLow, halfTexel_);
    const float uRight = flipH ? uLow : uHigh;
    const float vBottom = flipV ? vHigh : vLow;
    const float vTop = TowardCentre(flipV ? vLow : vHigh, vLow, halfTexel_);
    out[0] = Math::Point2D(uLeft, vBottom);
    out[1] = Math::Point2D(uRight, vBottom);
    out[2] = Math::Point2D(uRight, vTop);
    out[3] = Math::Point2D(uRight, vTop);
    out[4] = Math::Point2D(uLeft, vTop);
    out[5] = Math::Point2D(uLeft, vBottom);
}

Mesh& TileMap::CellMesh(std::uint32_t x, std::uint32_t y, int& base) const {
    // Cell (17, 3) in a map of 16-row chunks lies in chunk [1][0] at local (1, 3), so base is (1 *
    // 16 + 3) * 6 = 114.
    const TileChunk& chunk = chunks_[x / kChunkSide][y / kChunkSide];
    // The chunk's own row count, not 16, matches BuildChunkMesh for a cut last chunk: with 20
    // rows, cell (2, 18) sits at local (2, 2) of a 4-row chunk, so base is (2 * 4 + 2) * 6 = 60.
    const int rows = chunk.endRow - chunk.firstRow;
    base = (static_cast<int>(x % kChunkSide) * rows + static_cast<int>(y % kChunkSide)) * kVerticesPerCell;
    return *chunk.mesh;
}

// Rewrites both positions and texture coordinates; used for whole-cell changes and for animated
// cells at draw time.
void TileMap::UpdateCell(std::uint32_t column, std::uint32_t row) {
    int base = 0;
    Mesh& mesh = CellMesh(column, row, base);
    Math::Vector3D positions[kVerticesPerCell];
    Math::Point2D texCoords[kVerticesPerCell];
    CellPositions(column, row, positions);
    CellTexCoords(column, row, texCoords);
    for (int i = 0; i < kVerticesPerCell; ++i) {
        mesh.SetPosition(base + i, positions[i]);
        mesh.SetTexCoord(base + i, texCoords[i]);
    }
}

// Used for changes that keep the cell's place and visibility, such as a flip.
void TileMap::UpdateCellTexCoords(std::uint32_t column, std::uint32_t row) {
    int base = 0;
    Mesh& mesh = CellMesh(column, row, base);
    Math::Point2D texCoords[kVerticesPerCell];
    CellTexCoords(column, row, texCoords);
    for (int i = 0; i < kVerticesPerCell; ++i) mesh.SetTexCoord(base + i, texCoords[i]);
}

void TileMap::SetCell(std::uint32_t column, std::uint32_t row, const TileCell& cell) {
    cells_[column][row] = cell;
    UpdateCell(column, row);
}

void TileMap::SetVisibleTile(std::uint32_t column, std::uint32_t row, bool visible) {
    std::uint8_t& flags = cells_[column][row].flags;
    flags = static_cast<std::uint8_t>(visible ? flags | TileCell::FlagVisible : flags & ~TileCell::FlagVisible);
    int base = 0;
    Mesh& mesh = CellMesh(column, row, base);
    Math::Vector3D positions[kVerticesPerCell];
    CellPositions(column, row, positions);
    for (int i = 0; i < kVerticesPerCell; ++i) mesh.SetPosition(base + i, positions[i]);
}

void TileMap::SetFlipHorizontal(std::uint32_t column, std::uint32_t row, bool flip) {
    std::uint8_t& flags = cells_[column][row].flags;
    flags = static_cast<std::uint8_t>(flip ? flags | TileCell::FlagFlipHorizontal
                                           : flags & ~TileCell::FlagFlipHorizontal);
    UpdateCellTexCoords(column, row);
}

void TileMap::SetFlipVertical(std::uint32_t column, std::uint32_t row, bool flip) {
    std::uint8_t& flags = cells_[column][row].flags;
    flags = static_cast<std::uint8_t>(flip ? flags | TileCell::FlagFlipVertical : flags & ~TileCell::FlagFlipVertical);
    UpdateCellTexCoords(column, row);
}

void TileMap::Update(float dt) {
    RunUpdateCallback(dt);
    for (int t = 0; t < TileBank::kTileCount; ++t) {
        const std::vector<TileFrame>& steps = bank_->GetTileAnimation(static_cast<std::uint8_t>(t));
        if (steps.empty()) continue;
        std::uint32_t& step = tileFrameIndex_[static_cast<std::size_t>(t)];
        float& timer = tileTimers_[static_cast<std::size_t>(t)];
        if (step >= steps.size()) step = 0; // the bank replaced the list with a shorter one
        timer += dt;
        // A step lasts until the timer passes its duration; the timer then restarts at 0, and each
        // call takes at most one step. For example, 0.1 s steps at dt 0.016 advance on the seventh
        // update, when the timer reaches 0.112.
        if (!(steps[step].duration < timer)) continue;
        timer = 0.0f;
        ++step;
        if (step == steps.size()) step = 0;
    }
}

void TileMap::RefreshAnimatedCells(const TileChunk& chunk) {
    for (int x = chunk.firstColumn; x < chunk.endColumn; ++x) {
        const std::vector<TileCell>& column = cells_[static_cast<std::size_t>(x)];
        for (int y = chunk.firstRow; y < chunk.endRow; ++y) {
            // Tested by the cell's stored tile, so only cells whose own tile has an animation are
            // rewritten.
            if (bank_->GetTileAnimation(column[static_cast<std::size_t>(y)].tileIndex).empty()) continue;
            UpdateCell(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
        }
    }
}

void TileMap::RenderSelf() {
    if (!IsVisible()) return;
    const float tileSize = bank_->GetTileSize();
    const Math::Matrix4x4 placement = ParentWorldMatrix();
    // The whole-map box is tested first, so a map out of view skips every chunk; HUD objects are
    // never culled.
    if (!hudObject && IsPlacedBoxOutsideView(mapBox_, placement)) return;
    const Math::Matrix4x4 world = placement * Math::Matrix4x4::Scaling(tileSize, tileSize, 1.0f);
    for (const std::vector<TileChunk>& column : chunks_) {
        for (const TileChunk& chunk : column) {
            // Culled before the refresh: only chunks in view pay for their animated cells.
            if (!hudObject && IsPlacedBoxOutsideView(chunk.box, placement)) continue;
            RefreshAnimatedCells(chunk);
            RenderItem item;
            item.effect = effect_;
            item.mesh = chunk.mesh;
            item.subset = 0;
            item.primitive = Renderer::PrimitiveTriangles;
            item.worldMatrix = world;
            // The alpha of color_ is replaced by opacity_.
            item.color = Math::Color(color_.r, color_.g, color_.b, opacity_);
            item.overlay = hudObject;
            SubmitToRenderQueue(item);
        }
    }
}

} // namespace Engine
