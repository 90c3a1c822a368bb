/*
 * Cuts a sheet into equal frames and builds the engine clip from them. The constructor loads the
 * sheet, derives the frame size and lays out one frame per delay, row by row. It hands all of this
 * to a new engine clip, which every later getter and setter reads or changes. The frame-delay and
 * loop calls first check the index against that clip's frame count.
 */
#include "Brackwell_SpriteAnimation.h"

#include "Renderer_ITexture.h"

#include <algorithm>

namespace Brackwell {

SpriteAnimation::SpriteAnimation(const Core::String& sheetPath, std::int32_t columns, std::int32_t rows,
                                 const std::vector<float>& frameDelays) {
    const std::int32_t columnCount = std::max(columns, 1);
    const std::int32_t rowCount = std::max(rows, 1);
    const Core::Pointer<Renderer::ITexture> sheet = Renderer::LoadTexture(sheetPath, true);
    frameWidth = sheet->GetWidth() / columnCount;
    frameHeight = sheet->GetHeight() / rowCount;
    frames.reserve(frameDelays.size());
    for (std::size_t i = 0; i < frameDelays.size(); ++i) {
        const std::int32_t index = static_cast<std::int32_t>(i);
        // Frame i sits at column i % columnCount and row i / columnCount: with 4 columns, frame 5
        // is column 1, row 1.
        frames.push_back(Engine::SpriteFrame{index % columnCount, index / columnCount, frameDelays[i]});
    }
    imagePath = sheet->GetFileName();
    engineAnimation = CORE_NEW Engine::SpriteAnimation(sheet, frameWidth, frameHeight, frames);
}

SpriteAnimation::~SpriteAnimation() = default;

int SpriteAnimation::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "SpriteAnimation"); }

void SpriteAnimation::SetName(const Core::String& newName) {
    name = newName;
    engineAnimation->SetName(newName);
}

float SpriteAnimation::GetFrameDelay(std::int32_t frame) const {
    return IsFrame(frame) ? engineAnimation->GetFrame(static_cast<std::uint32_t>(frame))->duration : 0.0f;
}

bool SpriteAnimation::SetLoopStartingFrame(std::int32_t frame) {
    if (!IsFrame(frame)) return false;
    engineAnimation->SetLoopStartingFrame(frame);
    return true;
}

bool SpriteAnimation::SetLoopEndingFrame(std::int32_t frame) {
    if (!IsFrame(frame)) return false;
    engineAnimation->SetLoopEndingFrame(frame);
    return true;
}

} // namespace Brackwell
