#pragma once
// One animation clip cut from an animation sheet: the sheet is divided into equal frames by a
// column and a row count and read row by row, left to right, one display delay per frame. It
// builds the engine clip that engine sprites play (shared by every sprite made from it) and keeps
// a copy of the data for scripts. Saved only through its engine clip, which the sprite writes.

#include "Core_Object.h"
#include "Core_String.h"
#include "Engine_SpriteAnimation.h"

#include <cstdint>
#include <vector>

namespace Brackwell {

class SpriteAnimation : public Core::Object {
public:
    // imagePath is the sheet's full engine path; frameDelays are seconds, one per frame, at most
    // columns x rows of them. The sheet comes from the texture cache with mipmaps (one texture per
    // file name); the frame size is the sheet's size divided by the counts (integer division).
    // Counts below 1 are taken as 1.
    SpriteAnimation(const Core::String& imagePath, std::int32_t columns, std::int32_t rows,
                    const std::vector<float>& frameDelays);
    ~SpriteAnimation() override;

    int PushToLua(lua_State* state) override;

    // Names this object and the engine clip; sprites switch clips by name.
    void SetName(const Core::String& name);
    // The engine clip's name.
    const Core::String& GetName() const { return engineAnimation->GetName(); }
    Engine::SpriteAnimation* GetEngineAnimation() const { return engineAnimation.Get(); }
    const Core::String& GetImagePath() const { return imagePath; }
    const std::vector<Engine::SpriteFrame>& GetFrames() const { return frames; }

    std::int32_t GetFrameWidth() const { return engineAnimation->GetFrameWidth(); }   // pixels
    std::int32_t GetFrameHeight() const { return engineAnimation->GetFrameHeight(); } // pixels
    std::int32_t GetFramesCount() const { return static_cast<std::int32_t>(engineAnimation->GetFramesCount()); }
    // Seconds; 0 for an index outside the frames.
    float GetFrameDelay(std::int32_t frame) const;

    // The loop range that playback uses lives in the engine clip, which every sprite playing the
    // clip shares. A frame outside the clip is refused (false, nothing changes): playback jumps
    // to these frames without further checks.
    bool SetLoopStartingFrame(std::int32_t frame);
    bool SetLoopEndingFrame(std::int32_t frame);
    std::int32_t GetLoopStartingFrame() const { return engineAnimation->GetLoopStartingFrame(); }
    std::int32_t GetLoopEndingFrame() const { return engineAnimation->GetLoopEndingFrame(); }

private:
    bool IsFrame(std::int32_t frame) const { return frame >= 0 && frame < GetFramesCount(); }

    Core::Pointer<Engine::SpriteAnimation> engineAnimation;
    std::vector<Engine::SpriteFrame> frames;
    Core::String imagePath; // as the texture reports it
    Core::String name;
    std::int32_t frameWidth = 0;  // pixels
    std::int32_t frameHeight = 0; // pixels
};

} // namespace Brackwell
