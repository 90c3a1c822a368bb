#pragma once
// The entity named "grid" of every playable level. It owns the level's GridCollider, answers the
// path finder whether a cell can be entered, lets the gates write their rectangles into the
// cells, and at level start toggles every gate once so that each gate's starting state reaches
// the cells.

#include "Tambervale_Entity.h"

#include <cstdint>
#include <vector>

class GridCollider;

class Grid : public Entity {
public:
    explicit Grid(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Grid();
    Grid(const Grid& other);

    static Core::Object* Create();

    Grid* Clone() override;
    const char* GetClassName() const override { return "Grid"; }
    int GetSize() const override { return static_cast<int>(sizeof(Grid)); }
    // Entity::OnStart, the GridCollider, active whatever the visibility, then "gate0", "gate1",
    // ... toggled once each until the first number no object bears.
    void OnStart() override;
    // Entity::OnEnd; the cells are gone until the next OnStart.
    void OnEnd() override;

    // Whether any cell of the 3 x 3 block centred on (row, col) is solid; cells outside the grid
    // count as solid. True before OnStart.
    bool IsBlocked(std::int32_t row, std::int32_t col) const;
    // Whether a path can lead from the start cell to the goal cell: the goal can be entered and
    // is joined to a neighbour of the start that can be entered by steps to any of the eight
    // neighbouring cells over cells that can be entered (the start itself is not asked, as a
    // path may start inside a blocked block). The answer comes from the enterable cells' 8-
    // connected regions, labelled again only after the cells changed; true when start equals
    // goal.
    bool CanReach(std::int32_t startRow, std::int32_t startColumn, std::int32_t goalRow,
                  std::int32_t goalColumn) const;
    // Writes value into rows [rowStart, rowEnd) x columns [columnStart, columnEnd), clipped to
    // the grid. Nothing before OnStart.
    void FillCells(std::int32_t rowEnd, std::int32_t columnStart, std::int32_t rowStart, std::int32_t columnEnd,
                   std::int32_t value);
    GridCollider* GetGridCollider() const { return gridCollider; }
    std::int32_t GetRows() const;
    std::int32_t GetColumns() const;

private:
    // Labels the enterable cells by region (kNoRegion for the others).
    void LabelRegions() const;

    GridCollider* gridCollider = nullptr; // owned through the component list
    // Per cell, row-major: its region, as the cells were at regionsRevision.
    mutable std::vector<std::int32_t> regions;
    mutable std::uint32_t regionsRevision = 0;
    mutable bool regionsValid = false;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
