#pragma once
// One animation clip cut from a sprite sheet: the sheet's texture divided into equal frames, the
// frames played with their durations, a loop range and a name. Sheet row 0 is the bottom row of
// the image (texture coordinate v grows upwards). Sprites share clips; nothing copies one.

#include "Core_Object.h"
#include "Core_String.h"
#include "Renderer_ITexture.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct SpriteFrame {
    // The sheet cell; drawn as 8-bit unsigned values, so a sheet has at most 256 x 256 cells.
    int column = 0;
    int row = 0;
    float duration = 0.0f; // seconds
};

class SpriteAnimation : public Core::Object {
public:
    // No frames, no name, no texture, every number zero.
    SpriteAnimation() = default;
    // The loop covers every frame; the name is empty.
    SpriteAnimation(Core::Pointer<Renderer::ITexture> texture, int frameWidth, int frameHeight,
                    const std::vector<SpriteFrame>& frames);
    ~SpriteAnimation() override;

    static Core::Object* Create();

    // Frame count, each frame's column, row and duration, the name, the texture's name (relative
    // to the stream resource root when the file lies below it), the loop range and frame size.
    void Save(Core::File* file) override;
    // Appends the frames read. A texture name that resolves to no allowed file leaves the clip
    // without texture, and a loop range outside the frames gives the whole clip as loop; a
    // stream that fails before the end changes nothing.
    void Load(Core::File* file) override;
    const char* GetClassName() const override;
    int GetSize() const override;

    void SetName(const Core::String& name) { name_ = name; }
    const Core::String& GetName() const { return name_; }
    // Stored as given: the caller keeps them inside the frames.
    void SetLoopStartingFrame(int frame) { loopStartingFrame_ = frame; }
    int GetLoopStartingFrame() const { return loopStartingFrame_; }
    void SetLoopEndingFrame(int frame) { loopEndingFrame_ = frame; } // inclusive
    int GetLoopEndingFrame() const { return loopEndingFrame_; }
    Core::Pointer<Renderer::ITexture> GetTexture() const { return texture_; }
    std::uint32_t GetFramesCount() const { return static_cast<std::uint32_t>(frames_.size()); }
    // The index is not tested.
    SpriteFrame* GetFrame(std::uint32_t index) { return &frames_[index]; }
    const SpriteFrame* GetFrame(std::uint32_t index) const { return &frames_[index]; }
    int GetFrameWidth() const { return frameWidth_; }   // pixels
    int GetFrameHeight() const { return frameHeight_; } // pixels

private:
    std::vector<SpriteFrame> frames_;
    Core::String name_;
    Core::Pointer<Renderer::ITexture> texture_;
    int loopStartingFrame_ = 0;
    int loopEndingFrame_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};

} // namespace Engine
