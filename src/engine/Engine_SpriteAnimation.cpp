/*
 * Serializes a sprite-sheet clip. Save writes the frame list, name, texture name, loop range and
 * frame size in a fixed order, and Load reads them back in that same order. Load gathers
 * everything into locals first and only changes the clip once the stream has not failed. It then
 * clamps the loop range against the resulting frame list.
 */
#include "Engine_SpriteAnimation.h"

#include "Core_File.h"
#include "Engine_ResourcePath.h"

namespace Engine {

CORE_REGISTER_CLASS("Engine::SpriteAnimation", &SpriteAnimation::Create);

SpriteAnimation::SpriteAnimation(Core::Pointer<Renderer::ITexture> texture, int frameWidth, int frameHeight,
                                 const std::vector<SpriteFrame>& frames)
    : frames_(frames),
      texture_(std::move(texture)),
      loopEndingFrame_(frames.empty() ? 0 : static_cast<int>(frames.size()) - 1),
      frameWidth_(frameWidth),
      frameHeight_(frameHeight) {}

SpriteAnimation::~SpriteAnimation() = default;

Core::Object* SpriteAnimation::Create() { return CORE_NEW SpriteAnimation; }

void SpriteAnimation::Save(Core::File* file) {
    file->WriteValue(static_cast<std::uint32_t>(frames_.size()));
    for (const SpriteFrame& frame : frames_) {
        file->WriteValue(static_cast<std::int32_t>(frame.column));
        file->WriteValue(static_cast<std::int32_t>(frame.row));
        file->WriteValue(frame.duration);
    }
    *file << name_;
    *file << (texture_ ? MakeStreamResourceName(texture_->GetFileName()) : Core::String());
    file->WriteValue(static_cast<std::int32_t>(loopStartingFrame_));
    file->WriteValue(static_cast<std::int32_t>(loopEndingFrame_));
    file->WriteValue(static_cast<std::int32_t>(frameWidth_));
    file->WriteValue(static_cast<std::int32_t>(frameHeight_));
}

void SpriteAnimation::Load(Core::File* file) {
    std::uint32_t count = 0;
    if (!file->ReadValue(count)) return;
    // Read whole before anything is kept. A count beyond the data fails the stream at its end.
    std::vector<SpriteFrame> frames;
    // The loop stops early once the stream fails, so a huge corrupt count does not keep growing
    // the vector past the data.
    for (std::uint32_t i = 0; i < count && !file->Failed(); ++i) {
        std::int32_t column = 0;
        std::int32_t row = 0;
        float duration = 0.0f;
        file->ReadValue(column);
        file->ReadValue(row);
        file->ReadValue(duration);
        frames.push_back(SpriteFrame{column, row, duration});
    }
    Core::String name;
    Core::String textureName;
    *file >> name;
    *file >> textureName;
    std::int32_t values[4] = {0, 0, 0, 0}; // loop start, loop end, frame width, frame height
    for (std::int32_t& value : values) file->ReadValue(value);
    if (file->Failed()) return;

    frames_.insert(frames_.end(), frames.begin(), frames.end());
    name_ = name;
    Core::String path;
    texture_ = ResolveStreamResourceName(textureName, path) ? Renderer::LoadTexture(path, true) : nullptr;
    // Playback moves to the loop's frames without further tests: both ends must name a frame.
    const std::int64_t last = static_cast<std::int64_t>(frames_.size()) - 1;
    const bool loopInside = values[0] >= 0 && values[1] >= 0 && values[0] <= last && values[1] <= last;
    loopStartingFrame_ = loopInside ? values[0] : 0;
    // Example: with 4 frames and a stored range of 1..5, last is 3, so 5 is outside and the loop
    // becomes 0..3. With no frames, the end falls to 0.
    loopEndingFrame_ = loopInside ? values[1] : static_cast<int>(last > 0 ? last : 0);
    frameWidth_ = values[2];
    frameHeight_ = values[3];
}

const char* SpriteAnimation::GetClassName() const { return "Engine::SpriteAnimation"; }

int SpriteAnimation::GetSize() const { return static_cast<int>(sizeof(SpriteAnimation)); }

} // namespace Engine
