#pragma once
// The entity named "grid" of every playable level. It owns the level's GridCollider, answers the
// path finder whether a cell can be entered, lets the gates write their rectangles into the
// cells, and at level start toggles every gate once so that each gate's starting state reaches
// the cells.

#include "Tambervale_Entity.h"

#include <cstdint>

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
    // Writes value into rows [rowStart, rowEnd) x columns [columnStart, columnEnd), clipped to
    // the grid. Nothing before OnStart.
    void FillCells(std::int32_t rowEnd, std::int32_t columnStart, std::int32_t rowStart, std::int32_t columnEnd,
                   std::int32_t value);
    GridCollider* GetGridCollider() const { return gridCollider; }
    std::int32_t GetRows() const;
    std::int32_t GetColumns() const;

private:
    GridCollider* gridCollider = nullptr; // owned through the component list
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
