#pragma once
// The game object that draws a level's ground: a grid of cells, each showing one tile of a
// 16 x 16 atlas, with per-cell visibility and mirroring, and atlas tiles that may animate. It
// owns an engine tile map under its render node, filled from a rendering grid file, and keeps
// the level's collision tile map (its collision object, when it has one) in step: setting a
// cell's tile or visibility sets the collision cell too.
//
// Every cell operation clamps its column and row: a value at or past the count (a negative one
// included) means the last column or row. A default-constructed tile map has no engine map
// until Load; until then the cell operations do nothing and the queries answer 0 or false.

#include "Brackwell_GameObject.h"
#include "Brackwell_TileBank.h"
#include "Engine_TileMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Collision2D {
class TileMap;
}

namespace Brackwell {

class TileMap : public GameObject {
public:
    // What reading the rendering grid did.
    enum GridResult {
        GridRead = 0,       // every tile animation and cell of the file was applied
        GridNoFile = 1,     // no file could be read: the map keeps its initial cells, all hidden
        GridMalformed = 2,  // the file breaks the layout: nothing of it was applied
    };

    // The largest map a constructor or a saved game may give (each side, and cells in all).
    static constexpr std::uint32_t kMaximumSide = 4096;
    static constexpr std::uint64_t kMaximumCells = std::uint64_t{1} << 20;

    // An engine map of columns x rows (held to 1 .. kMaximumSide and kMaximumCells) over the
    // bank's engine bank, every cell hidden, then the rendering grid at that engine path read
    // into it (GetGridResult tells how that went).
    TileMap(std::int32_t columns, std::int32_t rows, const Core::Pointer<TileBank>& bank,
            const Core::String& renderingGridPath);
    // No engine map: only Load may follow.
    TileMap();
    // The GameObject copy; the engine map is a clone of the source's (same cells, same bank).
    TileMap(const TileMap& other);
    ~TileMap() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    int PushToLua(lua_State* state) override;
    TileMap* Clone() override;
    // After the GameObject's record: the engine bank as an object reference, the column and row
    // counts (u32), five bytes per cell (atlas column, atlas row, shown, horizontal and vertical
    // mirroring) column by column, then the HUD flag.
    void Save(Core::File* file) override;
    // The bank's atlas is found again below "\Resources" in the program's folder. A record that
    // is cut short, names no bank, has sizes outside the limits or cells outside the atlas
    // changes nothing of the map.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::TileMap"; }
    int GetSize() const override { return static_cast<int>(sizeof(TileMap)); }

    // ---- GameObject ----
    // The object's opacity and modulation colour reach the engine map.
    void ApplyColor(float dt) override;

    // ---- the rendering grid ----
    // Reads a rendering grid file (engine path) into the map: the animations of its tile
    // definitions into the bank, then SetTile and SetVisibleTile(true) for each cell line. A
    // missing or malformed file changes nothing but writes one line to the load report.
    GridResult ReadRenderingGrid(const Core::String& path);
    // A refused text's `problem`, when asked for, says where it breaks the layout.
    GridResult ReadRenderingGridText(const char* text, std::size_t length, std::string* problem = nullptr);
    GridResult GetGridResult() const { return gridResult; }

    // ---- cells ----
    // Shows the entry's tile in the cell, unmirrored; the collision cell becomes used with the
    // collision map's tile entry.row x 16 + entry.column (left alone when the collision map has
    // no such tile).
    void SetTile(std::int32_t column, std::int32_t row, const TileBankEntry& entry);
    TileBankEntry GetTile(std::int32_t column, std::int32_t row) const;
    // The collision cell's used flag follows.
    void SetVisibleTile(std::int32_t column, std::int32_t row, bool visible);
    bool GetVisibleTile(std::int32_t column, std::int32_t row) const;
    void SetFlipHorizontal(std::int32_t column, std::int32_t row, bool flip);
    bool GetFlipHorizontal(std::int32_t column, std::int32_t row) const;
    void SetFlipVertical(std::int32_t column, std::int32_t row, bool flip);
    bool GetFlipVertical(std::int32_t column, std::int32_t row) const;
    void ShowAllTiles();
    void HideAllTiles();
    std::int32_t GetColumnsCount() const;
    std::int32_t GetRowsCount() const;

    // A HUD map is never culled and draws over the scene.
    void SetHUDObject(bool hud);
    bool IsHUDObject() const;

    Engine::TileMap* GetEngineTileMap() const { return tileMap.Get(); }
    // Over the engine map's bank; null without an engine map.
    Core::Pointer<TileBank> GetTileBank() const;

protected:
    Core::Pointer<Engine::TileMap> tileMap;
    GridResult gridResult = GridNoFile;

private:
    // Replaces the engine map under the render node.
    void AttachTileMap(Engine::TileMap* engineMap);
    struct CellIndex {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
    };
    // The cell a clamped column and row name; none without an engine map.
    std::optional<CellIndex> ClampedCell(std::int32_t column, std::int32_t row) const;
    // The collision tile map this object keeps in step; null without one.
    Collision2D::TileMap* CollisionMirror() const;
};

} // namespace Brackwell
