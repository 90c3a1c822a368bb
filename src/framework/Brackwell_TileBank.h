#pragma once
// The tiles a tile map draws from: a 16 x 16 atlas and, per atlas tile, an optional animation
// through other tiles. Wraps the engine's tile bank, which tile maps share.

#include "Core_Object.h"
#include "Core_String.h"
#include "Engine_TileBank.h"

#include <cstdint>
#include <vector>

namespace Brackwell {

// One tile of the atlas by its column and row (0 to 15 each). The byte a cell stores is
// column x 16 + row.
struct TileBankEntry {
    TileBankEntry() = default;
    TileBankEntry(std::uint8_t atlasColumn, std::uint8_t atlasRow) : column(atlasColumn), row(atlasRow) {}

    static TileBankEntry FromIndex(std::uint8_t index) {
        return TileBankEntry(static_cast<std::uint8_t>(index / 16u), static_cast<std::uint8_t>(index % 16u));
    }
    // Columns and rows past 15 keep only their low four bits.
    std::uint8_t GetIndex() const { return static_cast<std::uint8_t>(((column & 0x0Fu) << 4) | (row & 0x0Fu)); }

    bool operator==(const TileBankEntry& other) const { return column == other.column && row == other.row; }
    bool operator!=(const TileBankEntry& other) const { return !(*this == other); }

    std::uint8_t column = 0;
    std::uint8_t row = 0;
};

class TileBank : public Core::Object {
public:
    // The atlas through the renderer's texture cache, without mipmaps (an unreadable file gives
    // the renderer's placeholder texture); every tile without animation.
    explicit TileBank(const Core::String& imagePath);
    // Over an existing engine bank (a loaded tile map's).
    explicit TileBank(Core::Pointer<Engine::TileBank> engineBank);
    ~TileBank() override;

    int PushToLua(lua_State* state) override;

    // Makes tile cycle through frames[k], each shown for delays[k] seconds, replacing an earlier
    // animation of that tile. False, changing nothing, when the two lists differ in length.
    bool SetAnimation(const TileBankEntry& tile, const std::vector<TileBankEntry>& frames,
                      const std::vector<float>& delays);

    Engine::TileBank* GetEngineTileBank() const { return bank.Get(); }

private:
    Core::Pointer<Engine::TileBank> bank;
};

} // namespace Brackwell
