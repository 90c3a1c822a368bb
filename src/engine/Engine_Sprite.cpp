/*
 * Animates and draws a sprite, a node whose clips each hold frames cut from one texture. Update
 * runs the callback, then Advance, which steps the current frame each time the timer passes that
 * frame's duration, looping or stopping at the end. RenderSelf scales a unit quad by the frame
 * size, culls it unless it is a HUD object, and submits it with a texture matrix that picks the
 * frame's cell. Load reads what Save writes, in the same order, and clamps both indices so
 * playback and drawing can index without tests.
 */
#include "Engine_Sprite.h"

#include "Core_File.h"
#include "Engine_RenderItem.h"
#include "Internal_Drawable.h"

namespace Engine {

CORE_REGISTER_CLASS("Engine::Sprite", &Sprite::Create);

Sprite::Sprite(const std::vector<Core::Pointer<SpriteAnimation>>& animations) : animations_(animations) {
    // The unit quad, from the back plane to the front: the draw scales x and y by the frame size.
    Math::BoundingBox unitQuad;
    SetBoxCorners(unitQuad, -0.5f, 0.5f, -0.5f, 0.5f, -1.0f, 0.0f);
    boundingVolume.SetBox(unitQuad);
}

// The clip pointers are copied, so both sprites share the same clip objects; the playback state is
// copied as it stands.
Sprite::Sprite(const Sprite& other)
    : Node(other),
      animations_(other.animations_),
      color_(other.color_),
      opacity_(other.opacity_),
      timer_(other.timer_),
      animationSpeed_(other.animationSpeed_),
      currentFrameIndex_(other.currentFrameIndex_),
      currentAnimationIndex_(other.currentAnimationIndex_),
      endOfAnimation_(other.endOfAnimation_),
      loop_(other.loop_),
      playing_(other.playing_),
      paused_(other.paused_),
      flipHorizontal_(other.flipHorizontal_),
      flipVertical_(other.flipVertical_) {}

Sprite::~Sprite() = default;

// The registry's creator: an empty sprite in opaque black, which Load then fills.
Core::Object* Sprite::Create() {
    Sprite* const sprite = CORE_NEW Sprite(std::vector<Core::Pointer<SpriteAnimation>>());
    sprite->color_ = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    return sprite;
}

Sprite* Sprite::Clone() { return CORE_NEW Sprite(*this); }

// Load reads exactly this order: node, clip count, clips, colour, opacity, timer, speed, frame
// index, clip index, then six flag bytes.
void Sprite::Save(Core::File* file) {
    Node::Save(file);
    file->WriteValue(static_cast<std::uint32_t>(animations_.size()));
    for (const Core::Pointer<SpriteAnimation>& clip : animations_) file->WriteObject(clip.Get());
    *file << color_;
    file->WriteValue(opacity_);
    file->WriteValue(timer_);
    file->WriteValue(animationSpeed_);
    file->WriteValue(currentFrameIndex_);
    file->WriteValue(currentAnimationIndex_);
    const std::uint8_t flags[6] = {endOfAnimation_, loop_, playing_, paused_, flipHorizontal_, flipVertical_};
    file->Write(flags, static_cast<int>(sizeof(flags)));
}

void Sprite::Load(Core::File* file) {
    Node::Load(file);
    std::uint32_t count = 0;
    // A stream that ends before the count leaves the sprite with only what Node::Load read.
    if (!file->ReadValue(count)) return;
    // Each reference costs at least one byte: a count beyond the data stops at its end.
    for (std::uint32_t i = 0; i < count && !file->Failed(); ++i) {
        SpriteAnimation* const clip = dynamic_cast<SpriteAnimation*>(file->ReadObject());
        // A null reference or an object of another class is skipped, so the list can end up
        // shorter than the count. Clips are appended after any the sprite already holds.
        if (clip != nullptr) animations_.emplace_back(clip);
    }
    // The values go into locals first: if the flag bytes cannot be read, none of these fields
    // change.
    Math::Color color = color_;
    float values[3] = {0.0f, 0.0f, 0.0f}; // opacity, timer, speed
    std::uint32_t indices[2] = {0, 0};    // frame, clip
    std::uint8_t flags[6] = {0, 0, 0, 0, 0, 0};
    *file >> color;
    for (float& value : values) file->ReadValue(value);
    for (std::uint32_t& index : indices) file->ReadValue(index);
    if (!file->Read(flags, static_cast<int>(sizeof(flags)))) return;

    color_ = color;
    opacity_ = values[0];
    timer_ = values[1];
    animationSpeed_ = values[2];
    // Playback and drawing index the clips and frames without tests.
    currentAnimationIndex_ = indices[1] < animations_.size() ? indices[1] : 0;
    // With 2 clips, a saved clip index of 5 becomes 0, and the frame index is then checked against
    // clip 0's frame count.
    const bool frameInside = currentAnimationIndex_ < animations_.size() &&
                             indices[0] < animations_[currentAnimationIndex_]->GetFramesCount();
    currentFrameIndex_ = frameInside ? indices[0] : 0;
    endOfAnimation_ = flags[0] != 0;
    loop_ = flags[1] != 0;
    playing_ = flags[2] != 0;
    paused_ = flags[3] != 0;
    flipHorizontal_ = flags[4] != 0;
    flipVertical_ = flags[5] != 0;
}

const char* Sprite::GetClassName() const { return "Engine::Sprite"; }

int Sprite::GetSize() const { return static_cast<int>(sizeof(Sprite)); }

void Sprite::Update(float dt) {
    RunUpdateCallback(dt);
    Advance(dt);
}

// Null when the index is past the list or the clip has no frames, so a non-null result can always
// index frame 0 and the last frame.
SpriteAnimation* Sprite::PlayableClip() const {
    if (currentAnimationIndex_ >= animations_.size()) return nullptr;
    SpriteAnimation* const clip = animations_[currentAnimationIndex_].Get();
    return clip->GetFramesCount() != 0 ? clip : nullptr;
}

void Sprite::Advance(float dt) {
    const SpriteAnimation* const clip = PlayableClip();
    if (clip == nullptr || !playing_) return;
    endOfAnimation_ = false;
    timer_ += animationSpeed_ * dt;
    // The test is strict, and the leftover time is dropped. With a duration of 0.1, speed 1 and dt
    // 0.05, the timer reads 0.05, then 0.1 (no step), then 0.15, which moves to the next frame
    // with the timer at 0.
    if (!(clip->GetFrame(currentFrameIndex_)->duration < timer_)) return;
    timer_ = 0.0f;
    ++currentFrameIndex_;
    const std::uint32_t count = clip->GetFramesCount();
    // Looping over frames 1 to 3 of 5, the index leaves frame 3 and returns to 1. Without the
    // loop, in 5 frames it stays on frame 4 and playback stops.
    const std::uint32_t limit = loop_ ? static_cast<std::uint32_t>(clip->GetLoopEndingFrame() + 1) : count;
    const std::uint32_t restart = loop_ ? static_cast<std::uint32_t>(clip->GetLoopStartingFrame()) : count - 1;
    if (currentFrameIndex_ < limit) return;
    currentFrameIndex_ = restart;
    endOfAnimation_ = true;
    if (!loop_) playing_ = false;
}

void Sprite::Play(bool play) {
    if (!play) {
        playing_ = false;
        paused_ = false;
        currentFrameIndex_ = 0;
        return;
    }
    // Playing again after a clip ran to its end starts from frame 0. Resuming after a pause keeps
    // the current frame.
    if (!playing_ && !paused_ && endOfAnimation_) currentFrameIndex_ = 0;
    playing_ = true;
    paused_ = false;
}

void Sprite::Pause() {
    playing_ = false;
    paused_ = true;
}

void Sprite::SetCurrentFrameIndex(std::uint32_t index, bool restart) {
    const SpriteAnimation* const clip = PlayableClip();
    // Ignored without a playable clip or for an index past its frames. The end flag clears even
    // when the index is unchanged.
    if (clip == nullptr || index >= clip->GetFramesCount()) return;
    if (restart || index != currentFrameIndex_) {
        currentFrameIndex_ = index;
        timer_ = 0.0f;
    }
    endOfAnimation_ = false;
}

void Sprite::GoToFirstFrame(bool restart) { SetCurrentFrameIndex(0, restart); }

void Sprite::GoToLastFrame(bool restart) {
    const SpriteAnimation* const clip = PlayableClip();
    if (clip != nullptr) SetCurrentFrameIndex(clip->GetFramesCount() - 1, restart);
}

void Sprite::SetCurrentAnimationIndex(std::uint32_t index, bool restart) {
    // Switching to a clip with no frames changes only the index: the frame, the timer and the end
    // flag stay, and PlayableClip then stops both Advance and RenderSelf.
    if (index >= animations_.size() || (!restart && index == currentAnimationIndex_)) return;
    currentAnimationIndex_ = index;
    if (animations_[index]->GetFramesCount() == 0) return;
    endOfAnimation_ = false;
    timer_ = 0.0f;
    currentFrameIndex_ = 0;
}

void Sprite::SetCurrentAnimationName(const Core::String& name, bool restart) {
    SetCurrentAnimationIndex(FindAnimation(name), restart);
}

std::uint32_t Sprite::FindAnimation(const Core::String& name) const {
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i]->GetName() == name) return static_cast<std::uint32_t>(i);
    }
    // A name that is not found gives 0, so SetCurrentAnimationName then picks the first clip.
    return 0;
}

// Indexes without checks: callers must first ensure a playable clip with a texture, as RenderSelf
// does.
void Sprite::GetTextureMatrix(Math::Matrix4x4& out) const {
    const SpriteAnimation& clip = *animations_[currentAnimationIndex_];
    const SpriteFrame& frame = *clip.GetFrame(currentFrameIndex_);
    const Core::Pointer<Renderer::ITexture> texture = clip.GetTexture();
    const float uScale = static_cast<float>(static_cast<double>(clip.GetFrameWidth()) / texture->GetWidth());
    const float vScale = static_cast<float>(static_cast<double>(clip.GetFrameHeight()) / texture->GetHeight());
    // Column and row are taken as bytes; each cell spans one frame's share of the texture, offset
    // by whole cells.
    const float uOffset = uScale * static_cast<float>(static_cast<std::uint8_t>(frame.column));
    const float vOffset = vScale * static_cast<float>(static_cast<std::uint8_t>(frame.row));
    out = Math::Matrix4x4::Translation(uOffset, vOffset, 0.0f) * Math::Matrix4x4::Scaling(uScale, vScale, 1.0f);
}

Math::Matrix4x4 Sprite::FramePlacement(const Math::Matrix4x4& parentWorld) const {
    const SpriteAnimation* const clip =
        currentAnimationIndex_ < animations_.size() ? animations_[currentAnimationIndex_].Get() : nullptr;
    const float width = clip != nullptr ? static_cast<float>(clip->GetFrameWidth()) : 0.0f;
    const float height = clip != nullptr ? static_cast<float>(clip->GetFrameHeight()) : 0.0f;
    // A negative scale mirrors the quad about its centre. Without a clip the scale is zero.
    const float sx = flipHorizontal_ ? -width : width;
    const float sy = flipVertical_ ? -height : height;
    return parentWorld * Math::Matrix4x4::Scaling(sx, sy, 1.0f);
}

void Sprite::RenderSelf() {
    if (!IsVisible()) return;
    // A sprite loaded from a stream may lack a clip, frames or (for a refused name) a texture.
    const SpriteAnimation* const clip = PlayableClip();
    if (clip == nullptr || !clip->GetTexture()) return;
    RenderItem item;
    item.worldMatrix = FramePlacement(ParentWorldMatrix());
    // HUD sprites skip culling and go to the overlay, which is drawn only in the last pass.
    if (!hudObject) {
        boundingVolume.Transform(item.worldMatrix);
        if (IsWorldBoxOutsideView(boundingVolume.worldBox)) return;
    }
    GetTextureMatrix(item.textureMatrix);
    item.color = Math::Color(color_.r, color_.g, color_.b, opacity_);
    item.texture = clip->GetTexture();
    item.primitive = Renderer::PrimitiveTriangles;
    item.subset = 0;
    item.useQuad = true;
    item.overlay = hudObject;
    SubmitToRenderQueue(item);
}

void Sprite::GetWorldBoundingBox(Math::BoundingBox& out) {
    Math::Matrix4x4 parentWorld;
    if (parent != nullptr) parent->GetWorldMatrix(parentWorld);
    // The world box is updated in place, as a side effect of this query.
    boundingVolume.Transform(FramePlacement(parentWorld));
    out = boundingVolume.worldBox;
}

} // namespace Engine
