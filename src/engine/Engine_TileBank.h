#pragma once
// A tile atlas of 16 x 16 equal tiles and, for each of the 256 tile indices, an optional list of
// animation steps through which that index cycles. Tile t sits in atlas column t div 16 (u) and
// row t mod 16 (v, counted from the bottom of the image). Tile maps share their bank.

#include "Core_Object.h"
#include "Renderer_ITexture.h"

#include <cstdint>
#include <vector>

namespace Engine {

// One step of a tile animation.
struct TileFrame {
    std::uint8_t tile = 0; // shown during this step
    float duration = 0.0f; // seconds
};

class TileBank : public Core::Object {
public:
    static constexpr int kTileCount = 256;
    static constexpr int kTilesPerSide = 16;

    // No atlas, every list empty.
    TileBank() = default;
    explicit TileBank(Core::Pointer<Renderer::ITexture> atlas);
    ~TileBank() override;

    static Core::Object* Create();

    // The atlas name (from its "TileMaps" folder on when the name has one, otherwise relative
    // to the stream resource root when the file lies below it), then per tile index a uint32
    // step count and each step's tile byte and duration.
    void Save(Core::File* file) override;
    // Appends the steps read to the lists. A name that resolves to no allowed file leaves the bank
    // without atlas; a stream that fails before the end changes nothing.
    void Load(Core::File* file) override;
    const char* GetClassName() const override;
    int GetSize() const override;

    Core::Pointer<Renderer::ITexture> GetAtlas() const { return atlas_; }
    // Replaces the tile's list by a copy of frames.
    void SetTileAnimation(std::uint8_t tileIndex, const std::vector<TileFrame>& frames);
    const std::vector<TileFrame>& GetTileAnimation(std::uint8_t tileIndex) const { return tileAnimations_[tileIndex]; }
    // The edge of one tile in pixels: the atlas width / 16, or 0 without atlas.
    float GetTileSize() const;

private:
    std::vector<TileFrame> tileAnimations_[kTileCount];
    Core::Pointer<Renderer::ITexture> atlas_;
};

} // namespace Engine
