/*
 * Streams a tile bank. Save writes the atlas name and then all 256 step lists in index order. Load
 * reads them in that order into locals and keeps nothing if the stream failed.
 */
#include "Engine_TileBank.h"

#include "Core_File.h"
#include "Engine_ResourcePath.h"

namespace Engine {

CORE_REGISTER_CLASS("Engine::TileBank", &TileBank::Create);

TileBank::TileBank(Core::Pointer<Renderer::ITexture> atlas) : atlas_(std::move(atlas)) {}

TileBank::~TileBank() = default;

Core::Object* TileBank::Create() { return CORE_NEW TileBank; }

void TileBank::Save(Core::File* file) {
    Core::String name = atlas_ ? atlas_->GetFileName() : Core::String();
    // Banks live in the "TileMaps" folder below the resource root: from there on the name loads
    // back wherever the game is installed.
    const std::size_t folder = name.find("\\TileMaps");
    // Example: a name ending in "\TileMaps\grass.png" is saved as "TileMaps\grass.png"; the +1
    // drops the leading backslash.
    name = folder != Core::String::npos ? name.substr(folder + 1) : MakeStreamResourceName(name);
    *file << name;
    // Every index writes its count, 0 for an empty list, so Load can read exactly 256 counts.
    for (const std::vector<TileFrame>& steps : tileAnimations_) {
        file->WriteValue(static_cast<std::uint32_t>(steps.size()));
        for (const TileFrame& step : steps) {
            file->WriteValue(step.tile);
            file->WriteValue(step.duration);
        }
    }
}

void TileBank::Load(Core::File* file) {
    Core::String name;
    *file >> name;
    // Read whole before anything is kept. A count beyond the data fails the stream at its end.
    std::vector<std::vector<TileFrame>> lists(kTileCount);
    for (std::vector<TileFrame>& steps : lists) {
        std::uint32_t count = 0;
        file->ReadValue(count);
        for (std::uint32_t i = 0; i < count && !file->Failed(); ++i) {
            TileFrame step;
            file->ReadValue(step.tile);
            file->ReadValue(step.duration);
            steps.push_back(step);
        }
    }
    if (file->Failed()) return;

    Core::String path;
    atlas_ = ResolveStreamResourceName(name, path) ? Renderer::LoadTexture(path, false) : nullptr;
    // Steps are appended, so loading into a bank that already has lists extends them rather than
    // replacing them.
    for (int t = 0; t < kTileCount; ++t) {
        tileAnimations_[t].insert(tileAnimations_[t].end(), lists[static_cast<std::size_t>(t)].begin(),
                                  lists[static_cast<std::size_t>(t)].end());
    }
}

const char* TileBank::GetClassName() const { return "Engine::TileBank"; }

int TileBank::GetSize() const { return static_cast<int>(sizeof(TileBank)); }

// A uint8 index reaches at most 255, so it always names one of the 256 lists.
void TileBank::SetTileAnimation(std::uint8_t tileIndex, const std::vector<TileFrame>& frames) {
    tileAnimations_[tileIndex] = frames;
}

// 0.0625 is 1/16, so a 512-pixel-wide atlas gives 32-pixel tiles.
float TileBank::GetTileSize() const { return atlas_ ? static_cast<float>(atlas_->GetWidth()) * 0.0625f : 0.0f; }

} // namespace Engine
