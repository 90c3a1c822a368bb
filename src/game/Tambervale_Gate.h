#pragma once
// A door or a bridge that opens and closes. Toggling shows or hides its sprite and writes its
// rectangle of cells into the level grid (1 closed, 0 open), so a closed gate stops walkers and
// enemy paths. A gate blocks while shown; a bridge (any picture whose animation name does not
// start with "Gate") blocks while hidden. A gate refuses to toggle while a player or a released
// enemy overlaps it, so it never closes onto one.

#include "Tambervale_Entity.h"
#include "Tambervale_Toggleable.h"

#include <cstdint>

class Grid;

class Gate : public Entity, public Toggleable {
public:
    // Rows [rowStart, rowEnd) and columns [columnStart, columnEnd) of a gate's cells.
    struct CellRect {
        std::int32_t rowStart = 0;
        std::int32_t rowEnd = 0;
        std::int32_t columnStart = 0;
        std::int32_t columnEnd = 0;
    };

    explicit Gate(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Gate();
    Gate(const Gate& other);

    static Core::Object* Create();

    Gate* Clone() override;
    const char* GetClassName() const override { return "Gate"; }
    int GetSize() const override { return static_cast<int>(sizeof(Gate)); }

    // A 128 x 64 collider that reports contacts, the grid, active although it may be hidden.
    void OnStart() override;
    void Update(float dt) override;
    void OnCollisionExit(Collider* other) override;
    void OnCollisionStay(Collider* other) override;

    // False (and nothing changes) while occupied; otherwise flips the visibility, writes the
    // cells and returns the new visibility.
    bool Toggle() override;

    // The cells under a frame of frameWidth x frameHeight pixels centred on (x, y): the half
    // sizes rounded down, the bounds truncated toward zero.
    static CellRect CellsOf(float x, float y, std::int32_t frameWidth, std::int32_t frameHeight);

    bool IsOccupied() const { return occupied; }
    bool IsInverted() const { return inverted; }

private:
    // Occupied while a player or an "enemy_" is among the colliders overlapping the gate's.
    void RefreshOccupied();
    void FindInverted();

    Grid* grid = nullptr; // not owned
    bool occupied = false;
    bool inverted = false;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
