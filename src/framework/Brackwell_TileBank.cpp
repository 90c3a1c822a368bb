/*
 * Wraps an engine tile bank, either new over an atlas texture or one that is given. Per-tile
 * animation requests become engine frames keyed by atlas byte.
 */
#include "Brackwell_TileBank.h"

#include "Renderer_ITexture.h"

namespace Brackwell {

TileBank::TileBank(const Core::String& imagePath)
    : bank(CORE_NEW Engine::TileBank(Renderer::LoadTexture(imagePath, false))) {}

// A null engine bank is replaced by a fresh empty one, so bank is never null.
TileBank::TileBank(Core::Pointer<Engine::TileBank> engineBank)
    : bank(engineBank ? std::move(engineBank) : Core::Pointer<Engine::TileBank>(CORE_NEW Engine::TileBank)) {}

TileBank::~TileBank() = default;

int TileBank::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "TileBank"); }

bool TileBank::SetAnimation(const TileBankEntry& tile, const std::vector<TileBankEntry>& frames,
                            const std::vector<float>& delays) {
    if (frames.size() != delays.size()) return false;
    std::vector<Engine::TileFrame> steps;
    steps.reserve(frames.size());
    // Each step keeps the frame's byte, column x 16 + row, together with its delay.
    for (std::size_t k = 0; k < frames.size(); ++k) steps.push_back(Engine::TileFrame{frames[k].GetIndex(), delays[k]});
    bank->SetTileAnimation(tile.GetIndex(), steps);
    return true;
}

} // namespace Brackwell
