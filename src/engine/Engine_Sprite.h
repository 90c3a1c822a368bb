#pragma once
// The scene-graph leaf that plays a list of clips: it advances the current frame with elapsed
// time and draws that frame as one quad of the render queue, centred on its parent's origin,
// one world unit per frame pixel, optionally mirrored, tinted and faded. A sprite owns no mesh:
// its item's world and texture matrices carry the placement and the frame.

#include "Engine_Node.h"
#include "Engine_SpriteAnimation.h"
#include "Math_BoundingBox.h"
#include "Math_Color.h"
#include "Math_Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Sprite : public Node {
public:
    // Shares the clips; stopped on frame 0 of clip 0, looping, speed 1, white. The box is the
    // unit quad that the draw scales by the frame size.
    explicit Sprite(const std::vector<Core::Pointer<SpriteAnimation>>& animations);
    // The node part, the clips shared, every playback field copied.
    Sprite(const Sprite& other);
    ~Sprite() override;

    // No clips, black; the rest as the constructor leaves it.
    static Core::Object* Create();

    Sprite* Clone() override;
    // The node part, the clips as object references, colour, opacity, timer, speed, indices and
    // the six flags.
    void Save(Core::File* file) override;
    // Entries that are not clips are skipped; indices outside the clips or frames read fall back
    // to 0; a stream that fails before the playback fields leaves them as they were.
    void Load(Core::File* file) override;
    const char* GetClassName() const override;
    int GetSize() const override;

    // The update callback, then Advance(dt); dt in seconds. No controllers, no bounds.
    void Update(float dt) override;
    void Draw(const Math::Frustum*) override { RenderSelf(); }
    // Culls the frame's box against the current scene graph's frustum (HUD sprites never) and
    // submits one quad item.
    void RenderSelf() override;
    void RenderTree() override { RenderSelf(); }

    // The playback step: at most one frame per call, the time beyond a frame's duration dropped.
    void Advance(float dt);
    // true: resumes a paused sprite where it is, restarts a finished one at frame 0. false: stops
    // and rewinds to frame 0 (the timer stays).
    void Play(bool play);
    void Pause();
    // Ignored outside the current clip's frames.
    void SetCurrentFrameIndex(std::uint32_t index, bool restart);
    void GoToFirstFrame(bool restart);
    void GoToLastFrame(bool restart);
    // Ignored outside the clips, and for the current clip unless restart is set.
    void SetCurrentAnimationIndex(std::uint32_t index, bool restart);
    // A name no clip has selects clip 0.
    void SetCurrentAnimationName(const Core::String& name, bool restart);
    // The first clip with exactly this name, or 0.
    std::uint32_t FindAnimation(const Core::String& name) const;

    std::uint32_t GetCurrentFrameIndex() const { return currentFrameIndex_; }
    std::uint32_t GetCurrentAnimationIndex() const { return currentAnimationIndex_; }
    bool IsEndOfAnimation() const { return endOfAnimation_; }
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool GetLoop() const { return loop_; }
    bool GetFlipHorizontal() const { return flipHorizontal_; }
    bool GetFlipVertical() const { return flipVertical_; }
    float GetAnimationSpeed() const { return animationSpeed_; }
    float GetTimer() const { return timer_; } // seconds in the current frame
    const Math::Color& GetColor() const { return color_; }
    float GetOpacity() const { return opacity_; }
    // Saved games put back the time spent in the current frame and the end-of-clip flag, so a
    // loaded sprite turns its frames at the same moments as the one saved.
    void SetPlaybackState(float timer, bool endOfAnimation) {
        timer_ = timer;
        endOfAnimation_ = endOfAnimation;
    }
    void SetLoop(bool loop) { loop_ = loop; }
    void SetAnimationSpeed(float speed) { animationSpeed_ = speed; }
    void SetFlipHorizontal(bool flip) { flipHorizontal_ = flip; }
    void SetFlipVertical(bool flip) { flipVertical_ = flip; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    void SetColor(const Math::Color& color) { color_ = color; }

    std::uint32_t GetAnimationsCount() const { return static_cast<std::uint32_t>(animations_.size()); }
    // The index is not tested.
    Core::Pointer<SpriteAnimation> GetAnimation(std::uint32_t index) const { return animations_[index]; }
    // These three need a current clip, and the last one a frame in it.
    Core::Pointer<SpriteAnimation> GetCurrentAnimation() const { return animations_[currentAnimationIndex_]; }
    const Core::String& GetCurrentAnimationName() const { return animations_[currentAnimationIndex_]->GetName(); }
    SpriteFrame* GetCurrentFrame() const { return animations_[currentAnimationIndex_]->GetFrame(currentFrameIndex_); }

    // Maps the unit quad's texture coordinates onto the current frame's cell.
    void GetTextureMatrix(Math::Matrix4x4& out) const;
    // The frame's box placed by the parent's world matrix (its virtual one).
    void GetWorldBoundingBox(Math::BoundingBox& out);

private:
    // The current clip when it has frames, else null.
    SpriteAnimation* PlayableClip() const;
    // The parent's placement scaled by the frame size, negated along a flipped axis.
    Math::Matrix4x4 FramePlacement(const Math::Matrix4x4& parentWorld) const;

    std::vector<Core::Pointer<SpriteAnimation>> animations_;
    Math::Color color_ = Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float opacity_ = 1.0f;
    float timer_ = 0.0f;          // seconds
    float animationSpeed_ = 1.0f; // multiple of elapsed time
    std::uint32_t currentFrameIndex_ = 0;
    std::uint32_t currentAnimationIndex_ = 0;
    // Set when playback reaches the end, or wraps while looping.
    bool endOfAnimation_ = false;
    bool loop_ = true;
    bool playing_ = false;
    bool paused_ = false;
    bool flipHorizontal_ = false;
    bool flipVertical_ = false;
};

} // namespace Engine
