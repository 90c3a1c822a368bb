/*
 * Implements the sprite game object as a thin owner of one engine sprite. The engine sprite hangs
 * under the object's render node, and nearly every playback call or query is guarded by a check
 * that it exists. FrameUpdate feeds the current animation, frame and mirroring into the collision
 * object, then moves line and circle objects on the sprite's layer onto the shapes that result.
 * Save and Load write and read one fixed field order and must change together; NetworkSyncSend and
 * NetworkSyncReceive form a second such pair. SaveCollisionState and LoadCollisionState turn
 * contact owners into object ids and back.
 */
#include "Brackwell_Sprite.h"

#include "Brackwell_Camera.h"
#include "Brackwell_Circle.h"
#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Line.h"
#include "Brackwell_ResourcePath.h"
#include "Brackwell_Viewport.h"
#include "Collision_CollisionActor.h"
#include "Collision_CollisionResults.h"
#include "Collision_DynamicObject.h"
#include "Core_File.h"
#include "Internal_FrameworkServices.h"
#include "Math_BoundingBox.h"
#include "Math_Frustum.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Brackwell {

namespace {

// Pairs the class name that GetClassName returns with the Create factory below.
CORE_REGISTER_CLASS("Brackwell::Sprite", &Sprite::Create);

// Display objects sit just in front of the sprite they belong to.
constexpr float kDisplayZOffset = 0.1f;

// Points the application's resource root at the animations folder while clips are written or
// read, so that a sheet is saved by its name inside that folder and found there again, wherever
// the program runs from. The previous root comes back afterwards.
class AnimationsRootScope {
public:
    // Without an application instance the scope does nothing, and clips are written or read
    // against whatever root is in place.
    AnimationsRootScope() : application_(Engine::RenderingApplication::GetInstance()) {
        if (application_ == nullptr) return;
        previous_ = application_->GetResourceRoot();
        application_->SetResourceRoot(GetResourceFolder("Animations"));
    }
    // Runs when the enclosing block ends, so the previous root is back before the playback fields
    // are written or read.
    ~AnimationsRootScope() {
        if (application_ != nullptr) application_->SetResourceRoot(previous_);
    }
    // Copying is deleted because two copies would each restore the same root.
    AnimationsRootScope(const AnimationsRootScope&) = delete;
    AnimationsRootScope& operator=(const AnimationsRootScope&) = delete;

private:
    Engine::RenderingApplication* application_;
    Core::String previous_;
};

// A bool takes one byte, 1 or 0; ReadBool treats any nonzero byte as true, so the pair
// round-trips.
void WriteBool(Core::File* file, bool value) { file->WriteValue(static_cast<std::uint8_t>(value ? 1 : 0)); }

bool ReadBool(Core::File* file) {
    std::uint8_t value = 0;
    file->ReadValue(value);
    return value != 0;
}

// A count and that many object references, keeping those of class T.
template <typename T>
void ReadList(Core::File* file, std::vector<Core::Pointer<T>>& out) {
    out.clear();
    std::int32_t count = 0;
    // A failed count leaves the list empty. Null entries and objects of another class are skipped,
    // so the list can come out shorter than the count: count 3 with a foreign object second gives
    // 2 entries.
    if (!Internal::ReadCount(file, count)) return;
    for (std::int32_t i = 0; i < count && !file->Failed(); ++i) {
        Core::Pointer<T> entry = Internal::ReadObjectOf<T>(file);
        if (entry) out.push_back(entry);
    }
}

// Writes the int32 count followed by each object, which is the layout ReadList expects.
template <typename T>
void WriteDisplayList(Core::File* file, const std::vector<Core::Pointer<T>>& list) {
    file->WriteValue(static_cast<std::int32_t>(list.size()));
    for (const Core::Pointer<T>& display : list) file->WriteObject(display.Get());
}

// The other party of a contact as the collision engine stores it: the owning game object.
GameObject* ContactOwner(void* owner) { return static_cast<GameObject*>(owner); }

// Only the first object with the id counts; if that object is not a Sprite the answer is null,
// even when a later object with the same id is one.
Sprite* FindSpriteInLayer(const Layer* layer, std::int32_t id) {
    if (layer == nullptr) return nullptr;
    std::vector<GameObject*> objects;
    layer->GetGameObjects(objects);
    for (GameObject* const object : objects) {
        if (object->GetID() == id) return dynamic_cast<Sprite*>(object);
    }
    return nullptr;
}

} // namespace

// Null animations are skipped, so later clips move down: {a, null, b} gives clip a at index 0 and
// b at index 1.
Sprite::Sprite(const std::vector<Core::Pointer<SpriteAnimation>>& animations) {
    std::vector<Core::Pointer<Engine::SpriteAnimation>> clips;
    clips.reserve(animations.size());
    for (const Core::Pointer<SpriteAnimation>& animation : animations) {
        if (animation) clips.emplace_back(animation->GetEngineAnimation());
    }
    AttachSprite(CORE_NEW Engine::Sprite(clips));
}

Sprite::Sprite() = default;

// The display lists and shown counts are not copied and start empty.
Sprite::Sprite(const Sprite& other)
    : GameObject(other),
      collisionActorIndex(other.collisionActorIndex),
      showCollisionData(other.showCollisionData),
      showBoundingRectangle(other.showBoundingRectangle),
      collisionDataColor(other.collisionDataColor),
      boundingRectangleColor(other.boundingRectangleColor) {
    // A source without an engine sprite gives a copy without one; CallOnClone runs after the
    // engine sprite is in place.
    if (other.sprite) AttachSprite(other.sprite->Clone());
    CallOnClone(other);
}

Sprite::~Sprite() = default;

Core::Object* Sprite::Create() { return CORE_NEW Sprite; }

int Sprite::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Sprite"); }

Sprite* Sprite::Clone() { return CORE_NEW Sprite(*this); }

// The old engine sprite is taken off the node before the pointer is replaced, so only one engine
// sprite ever hangs under the node.
void Sprite::AttachSprite(Engine::Sprite* engineSprite) {
    if (sprite) node->RemoveChild(sprite.Get());
    sprite = engineSprite;
    node->AddChild(sprite);
}

// ---- playback ----

void Sprite::Play(bool play) {
    if (sprite) sprite->Play(play);
}

void Sprite::Pause() {
    if (sprite) sprite->Pause();
}

void Sprite::SetLoop(bool loop) {
    if (sprite) sprite->SetLoop(loop);
}

void Sprite::SetAnimationSpeed(float speed) {
    // Negative speeds are clamped to 0: -2 becomes 0, and 1.5 stays 1.5.
    if (sprite) sprite->SetAnimationSpeed(speed < 0.0f ? 0.0f : speed);
}

void Sprite::SetCurrentAnimationIndex(std::int32_t index, bool /*restart*/) {
    // Negative indices stop here; an index past the last animation is passed on. The restart
    // argument is ignored.
    if (!sprite || index < 0 || index == GetCurrentAnimationIndex()) return;
    // A different index always switches; the engine ignores one outside the animations.
    sprite->SetCurrentAnimationIndex(static_cast<std::uint32_t>(index), true);
}

void Sprite::SetCurrentAnimationName(const Core::String& name, bool restart) {
    // The name is compared with the engine sprite's current name, so asking again for the current
    // name does nothing.
    if (!sprite || sprite->GetAnimationsCount() == 0 || name == sprite->GetCurrentAnimationName()) return;
    sprite->SetCurrentAnimationName(name, restart);
}

void Sprite::SetCurrentFrameIndex(std::int32_t frame, bool restart) {
    // Negative frames stop here; frames past the end are passed on to the engine sprite.
    if (!sprite || frame < 0 || frame == GetCurrentFrameIndex()) return;
    sprite->SetCurrentFrameIndex(static_cast<std::uint32_t>(frame), restart);
}

void Sprite::GoToFirstFrame(bool restart) {
    if (sprite) sprite->GoToFirstFrame(restart);
}

void Sprite::GoToLastFrame(bool restart) {
    if (sprite) sprite->GoToLastFrame(restart);
}

void Sprite::SetFlipHorizontal(bool flip) {
    // The engine setter is called only when the value actually changes.
    if (sprite && sprite->GetFlipHorizontal() != flip) sprite->SetFlipHorizontal(flip);
}

void Sprite::SetFlipVertical(bool flip) {
    if (sprite && sprite->GetFlipVertical() != flip) sprite->SetFlipVertical(flip);
}

void Sprite::SetHUDObject(bool hud) {
    if (sprite) sprite->hudObject = hud;
}

// ---- queries ----

bool Sprite::GetLoop() const { return sprite && sprite->GetLoop(); }
// Without an engine sprite this returns 0, though Save writes 1 in that case.
float Sprite::GetAnimationSpeed() const { return sprite ? sprite->GetAnimationSpeed() : 0.0f; }
bool Sprite::IsPlaying() const { return sprite && sprite->IsPlaying(); }
bool Sprite::IsPaused() const { return sprite && sprite->IsPaused(); }
bool Sprite::IsEndOfAnimation() const { return sprite && sprite->IsEndOfAnimation(); }
bool Sprite::GetFlipHorizontal() const { return sprite && sprite->GetFlipHorizontal(); }
bool Sprite::GetFlipVertical() const { return sprite && sprite->GetFlipVertical(); }
bool Sprite::IsHUDObject() const { return sprite && sprite->hudObject; }

std::int32_t Sprite::GetCurrentAnimationIndex() const {
    // Without an engine sprite the result is 0, the same as a real index 0.
    return sprite ? static_cast<std::int32_t>(sprite->GetCurrentAnimationIndex()) : 0;
}

std::int32_t Sprite::GetCurrentFrameIndex() const {
    return sprite ? static_cast<std::int32_t>(sprite->GetCurrentFrameIndex()) : 0;
}

Core::String Sprite::GetCurrentAnimationName() const {
    // Goes through GetAnimation, so an index with no animation gives an empty name.
    const Engine::SpriteAnimation* const clip = GetAnimation(GetCurrentAnimationIndex());
    return clip != nullptr ? clip->GetName() : Core::String();
}

std::int32_t Sprite::GetAnimationsCount() const {
    return sprite ? static_cast<std::int32_t>(sprite->GetAnimationsCount()) : 0;
}

Engine::SpriteAnimation* Sprite::GetAnimation(std::int32_t animation) const {
    // The range check also covers a missing engine sprite, because GetAnimationsCount is 0 then.
    if (animation < 0 || animation >= GetAnimationsCount()) return nullptr;
    return sprite->GetAnimation(static_cast<std::uint32_t>(animation)).Get();
}

std::int32_t Sprite::GetFramesCount(std::int32_t animation) const {
    const Engine::SpriteAnimation* const clip = GetAnimation(animation);
    return clip != nullptr ? static_cast<std::int32_t>(clip->GetFramesCount()) : 0;
}

std::int32_t Sprite::GetFrameWidth(std::int32_t animation) const {
    const Engine::SpriteAnimation* const clip = GetAnimation(animation);
    return clip != nullptr ? clip->GetFrameWidth() : 0;
}

std::int32_t Sprite::GetFrameHeight(std::int32_t animation) const {
    const Engine::SpriteAnimation* const clip = GetAnimation(animation);
    return clip != nullptr ? clip->GetFrameHeight() : 0;
}

float Sprite::GetFrameDelay(std::int32_t animation, std::int32_t frame) const {
    const Engine::SpriteAnimation* const clip = GetAnimation(animation);
    // The frame is checked against that clip's own frame count; any out-of-range frame gives 0
    // seconds.
    if (clip == nullptr || frame < 0 || frame >= static_cast<std::int32_t>(clip->GetFramesCount())) return 0.0f;
    return clip->GetFrame(static_cast<std::uint32_t>(frame))->duration;
}

float Sprite::GetCurrentFrameDelay() const { return GetFrameDelay(GetCurrentAnimationIndex(), GetCurrentFrameIndex()); }

bool Sprite::IsInViewport(const Viewport* viewport) const {
    if (viewport == nullptr || viewport->GetCamera() == nullptr || !sprite) return false;
    Math::Frustum frustum;
    // The frustum is rebuilt on every call from the camera and the viewport's width and height. A
    // box that only intersects it still counts as in view.
    viewport->GetCamera()->ComputeFrustum(frustum, viewport->GetWidth(), viewport->GetHeight());
    Math::BoundingBox box;
    sprite->GetWorldBoundingBox(box);
    return frustum.ClassifyToBoundingBox(box) != Math::Outside;
}

// ---- per frame ----

void Sprite::FrameUpdate(float dt) {
    // The collision update of this frame tests the shapes of what is drawn now; a change made by
    // this frame's Update reaches the collision object one frame later.
    if (collisionId != 0 && sprite) {
        // A zero collisionId skips both the collision frame and the display. The frame is set
        // first so the display shows this frame's shapes; the GameObject update runs last.
        Collision2D::DynamicObject* const collisionObject = GetCollisionObject();
        if (collisionObject != nullptr) {
            collisionObject->SetCurrentCollisionFrame(GetCurrentAnimationIndex(), GetCurrentFrameIndex(),
                                                      sprite->GetFlipHorizontal(), sprite->GetFlipVertical());
        }
        UpdateCollisionDisplay();
    }
    GameObject::FrameUpdate(dt);
}

void Sprite::ApplyColor(float /*dt*/) {
    if (!sprite) return;
    // Copies the inherited opacity and modulation colour onto the engine sprite; dt is unused.
    sprite->SetOpacity(opacity);
    sprite->SetColor(modulationColor);
}

// ---- collision display ----

template <typename T>
Core::Pointer<T> Sprite::AddDisplay(T* display, const Math::Color& color) {
    // The object is held before the layer check, so without a layer the new object is let go when
    // `held` goes away and null comes back.
    Core::Pointer<T> held(display);
    if (layer == nullptr) return Core::Pointer<T>();
    held->SetZOrder(zOrder + kDisplayZOffset);
    held->SetVisible(true);
    held->SetModulationColor(color);
    layer->AddGameObject(held.Get());
    return held;
}

void Sprite::UpdateCollisionDisplay() {
    // Index -1 means no collision actor, so nothing is shown.
    if (collisionActorIndex == -1) return;
    const Collision2D::DynamicObject* const collisionObject = GetCollisionObject();
    if (collisionObject == nullptr) return;

    if (showCollisionData) {
        // The placed lists are sized for the actor's largest frame; the current frame's own
        // lists say how many entries are in use.
        const auto* const ownSegments = collisionObject->GetLineSegments();
        const std::vector<Math::LineSegment2D>& segments = collisionObject->GetCurrentLineSegments();
        // With 3 segments in the actor's own list and 5 in the current list, min(3, 5) = 3
        // segments are drawn.
        const std::size_t segmentCount = std::min(ownSegments != nullptr ? ownSegments->size() : 0u, segments.size());
        for (std::size_t i = 0; i < segmentCount; ++i) {
            const Math::LineSegment2D& segment = segments[i];
            // Existing display objects are reused by position; new ones are made only for indices
            // past the end of the list.
            if (i < segmentDisplays.size()) {
                Line* const line = segmentDisplays[i].Get();
                line->SetStart(segment.pointA);
                line->SetEnd(segment.pointB);
                line->SetVisible(true);
                line->SetModulationColor(collisionDataColor);
                continue;
            }
            Core::Pointer<Line> line = AddDisplay(CORE_NEW Line(segment.pointA, segment.pointB), collisionDataColor);
            // A null result means there is no layer, so no further objects are made this frame.
            if (!line) break;
            segmentDisplays.push_back(line);
        }
        // The shown count is the number of entries updated this frame and is never more than the
        // list size.
        shownSegmentsCount = static_cast<std::int32_t>(std::min(segmentCount, segmentDisplays.size()));

        const auto* const ownCircles = collisionObject->GetCircles();
        const std::vector<Math::Circle2D>& circles = collisionObject->GetCurrentCircles();
        const std::size_t circleCount = std::min(ownCircles != nullptr ? ownCircles->size() : 0u, circles.size());
        for (std::size_t i = 0; i < circleCount; ++i) {
            const Math::Circle2D& shape = circles[i];
            if (i < circleDisplays.size()) {
                Circle* const circle = circleDisplays[i].Get();
                circle->SetRadius(shape.radius);
                circle->SetPosition(shape.center);
                circle->SetVisible(true);
                circle->SetModulationColor(collisionDataColor);
                continue;
            }
            // The Circle constructor takes only a radius, so the centre is set after the object is
            // made.
            Core::Pointer<Circle> circle = AddDisplay(CORE_NEW Circle(shape.radius), collisionDataColor);
            if (!circle) break;
            circle->SetPosition(shape.center);
            circleDisplays.push_back(circle);
        }
        shownCirclesCount = static_cast<std::int32_t>(std::min(circleCount, circleDisplays.size()));
    }

    if (showBoundingRectangle) {
        const Collision2D::QorRect rect = collisionObject->GetCurrentBoundingRectangle();
        // Corners run top-left, top-right, bottom-right, bottom-left. Edge i joins corner i to
        // corner (i + 1) % 4, so edge 3 goes from bottom-left back to top-left.
        const Math::Point2D corners[4] = {Math::Point2D(rect.left, rect.top), Math::Point2D(rect.right, rect.top),
                                          Math::Point2D(rect.right, rect.bottom),
                                          Math::Point2D(rect.left, rect.bottom)};
        for (int edge = 0; edge < 4; ++edge) {
            const Math::Point2D& start = corners[edge];
            const Math::Point2D& end = corners[(edge + 1) % 4];
            Core::Pointer<Line>& line = boundingRectangleLines[edge];
            // A new line already has its colour from AddDisplay, so the setters are skipped. If
            // AddDisplay returns null the slot stays null and is tried again next frame.
            if (!line) {
                line = AddDisplay(CORE_NEW Line(start, end), boundingRectangleColor);
                continue;
            }
            line->SetStart(start);
            line->SetEnd(end);
            line->SetVisible(true);
            line->SetModulationColor(boundingRectangleColor);
        }
    }
}

void Sprite::SetVisibleCollisionData(bool visible) {
    showCollisionData = visible;
    // Turning the display on only sets the flag; the objects appear at the next
    // UpdateCollisionDisplay.
    if (visible) return;
    // Only the first shown entries of each list are destroyed; clearing the lists then drops every
    // entry.
    const std::size_t circles = std::min(static_cast<std::size_t>(shownCirclesCount), circleDisplays.size());
    for (std::size_t i = 0; i < circles; ++i) circleDisplays[i]->Destroy();
    const std::size_t segments = std::min(static_cast<std::size_t>(shownSegmentsCount), segmentDisplays.size());
    for (std::size_t i = 0; i < segments; ++i) segmentDisplays[i]->Destroy();
    circleDisplays.clear();
    segmentDisplays.clear();
    shownCirclesCount = 0;
    shownSegmentsCount = 0;
}

void Sprite::SetVisibleBoundingRectangle(bool visible) {
    showBoundingRectangle = visible;
    if (visible) return;
    // Each line is destroyed and its slot set to null, so showing the rectangle again makes four
    // new lines.
    for (Core::Pointer<Line>& line : boundingRectangleLines) {
        if (line) line->Destroy();
        line = nullptr;
    }
}

Line* Sprite::GetSegmentDisplay(std::int32_t index) const {
    // Negative indices and indices past the list give null.
    return index >= 0 && static_cast<std::size_t>(index) < segmentDisplays.size() ? segmentDisplays[index].Get()
                                                                                   : nullptr;
}

Circle* Sprite::GetCircleDisplay(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < circleDisplays.size() ? circleDisplays[index].Get()
                                                                                 : nullptr;
}

Line* Sprite::GetBoundingRectangleLine(std::int32_t edge) const {
    return edge >= 0 && edge < 4 ? boundingRectangleLines[edge].Get() : nullptr;
}

// ---- persistence ----

void Sprite::Save(Core::File* file) {
    // The field order below must match Load step by step. The clip count is a uint32, and ReadList
    // reads the same four bytes as an int32.
    GameObject::Save(file);
    const std::uint32_t count = sprite ? sprite->GetAnimationsCount() : 0u;
    file->WriteValue(count);
    {
        const AnimationsRootScope root;
        for (std::uint32_t i = 0; i < count; ++i) file->WriteObject(sprite->GetAnimation(i).Get());
    }
    WriteBool(file, GetFlipHorizontal());
    WriteBool(file, GetFlipVertical());
    // Without an engine sprite the record holds loop true and speed 1.
    WriteBool(file, sprite ? sprite->GetLoop() : true);
    file->WriteValue(sprite ? sprite->GetAnimationSpeed() : 1.0f);
    WriteBool(file, IsPaused());
    WriteBool(file, IsPlaying());
    // Indices are written as uint32; with no engine sprite both are 0.
    file->WriteValue(static_cast<std::uint32_t>(GetCurrentAnimationIndex()));
    file->WriteValue(static_cast<std::uint32_t>(GetCurrentFrameIndex()));
    WriteBool(file, IsHUDObject());
    file->WriteValue(collisionActorIndex);
    WriteBool(file, showCollisionData);
    WriteBool(file, showBoundingRectangle);
    file->WriteValue(shownSegmentsCount);
    file->WriteValue(shownCirclesCount);
    *file << collisionDataColor;
    // Circles are written before segments, the same order Load reads them in.
    WriteDisplayList(file, circleDisplays);
    WriteDisplayList(file, segmentDisplays);
    // The timer and end-of-animation flag go last, so Load can skip them on a read failure or a
    // non-finite timer.
    file->WriteValue(sprite ? sprite->GetTimer() : 0.0f);
    WriteBool(file, sprite && sprite->IsEndOfAnimation());
}

void Sprite::Load(Core::File* file) {
    GameObject::Load(file);
    std::vector<Core::Pointer<Engine::SpriteAnimation>> clips;
    {
        const AnimationsRootScope root;
        ReadList(file, clips);
    }
    // A failed read returns before any engine sprite exists, because the code that follows uses
    // `sprite` without checking it.
    if (file->Failed()) return;
    AttachSprite(CORE_NEW Engine::Sprite(clips));
    // Applies the visibility that GameObject::Load read to the engine sprite that was just
    // attached.
    SetVisible(GetVisible());

    SetFlipHorizontal(ReadBool(file));
    SetFlipVertical(ReadBool(file));
    sprite->SetLoop(ReadBool(file));
    float speed = 1.0f;
    file->ReadValue(speed);
    SetAnimationSpeed(speed);
    const bool paused = ReadBool(file);
    const bool playing = ReadBool(file);
    // Playing wins over paused; with neither flag set the sprite is stopped on frame 0.
    if (playing) {
        sprite->Play(true);
    } else if (paused) {
        sprite->Pause();
    } else {
        sprite->Play(false);
    }
    // Indices outside the clips or their frames are ignored by the engine sprite.
    std::uint32_t animation = 0;
    std::uint32_t frame = 0;
    file->ReadValue(animation);
    // Only a different index is applied, and it restarts the clip; the frame is read and applied
    // after that, so it lands in the restored animation.
    if (animation != sprite->GetCurrentAnimationIndex()) sprite->SetCurrentAnimationIndex(animation, true);
    file->ReadValue(frame);
    if (frame != sprite->GetCurrentFrameIndex()) sprite->SetCurrentFrameIndex(frame, true);
    sprite->hudObject = ReadBool(file);
    file->ReadValue(collisionActorIndex);

    // Collision data is added for the animation and frame restored above, which is why this step
    // comes after the index reads.
    Collision2D::DynamicObject* const collisionObject = GetCollisionObject();
    const Game* const game = CurrentGame();
    if (collisionObject != nullptr && game != nullptr) {
        collisionObject->SetOwner(static_cast<GameObject*>(this));
        const std::list<Collision2D::CollisionActor*>& actors = game->GetCollisionAssets();
        // The actor list is a std::list, so std::next walks it; the range check keeps indices such
        // as -1 or 7 of 3 from walking past the end.
        if (collisionActorIndex >= 0 && static_cast<std::size_t>(collisionActorIndex) < actors.size()) {
            collisionObject->AddCollisionData(*std::next(actors.begin(), collisionActorIndex),
                                              static_cast<int>(sprite->GetCurrentAnimationIndex()),
                                              static_cast<int>(sprite->GetCurrentFrameIndex()));
        }
    }

    showCollisionData = ReadBool(file);
    showBoundingRectangle = ReadBool(file);
    file->ReadValue(shownSegmentsCount);
    file->ReadValue(shownCirclesCount);
    *file >> collisionDataColor;
    ReadList(file, circleDisplays);
    ReadList(file, segmentDisplays);
    // The lists must hold at least the shown counts: turning the display off walks them.
    shownCirclesCount = std::clamp(shownCirclesCount, 0, static_cast<std::int32_t>(circleDisplays.size()));
    shownSegmentsCount = std::clamp(shownSegmentsCount, 0, static_cast<std::int32_t>(segmentDisplays.size()));
    float timer = 0.0f;
    file->ReadValue(timer);
    const bool endOfAnimation = ReadBool(file);
    // The playback state is applied only when every read succeeded and the timer is finite, so NaN
    // or infinity is discarded.
    if (!file->Failed() && std::isfinite(timer)) sprite->SetPlaybackState(timer, endOfAnimation);
}

void Sprite::SaveCollisionState(Core::File* file) {
    const Collision2D::CollisionResults* const results = GetCollisionResults();
    if (results == nullptr) return;
    // A null owner becomes id -1.
    const auto ownerId = [](void* owner) {
        const GameObject* const other = ContactOwner(owner);
        return other != nullptr ? other->GetID() : -1;
    };
    // The rectangle owners come first, then the dynamic-object owners. No counts are written, so
    // the reader must already hold the same counts in its restored results.
    for (std::int32_t i = 0; i < results->currentRectanglesNumber; ++i) {
        file->WriteValue(static_cast<std::int32_t>(ownerId(results->rectangles[static_cast<std::size_t>(i)].owner)));
    }
    for (std::int32_t i = 0; i < results->currentDynamicObjectsNumber; ++i) {
        file->WriteValue(
            static_cast<std::int32_t>(ownerId(results->dynamicObjects[static_cast<std::size_t>(i)].owner)));
    }
}

void Sprite::LoadCollisionState(Core::File* file, const Level* level) {
    // Without a level argument the current game's level is used; a null game leaves the level null
    // and every rectangle owner becomes null.
    if (level == nullptr) {
        const Game* const game = CurrentGame();
        level = game != nullptr ? game->GetCurrentLevel() : nullptr;
    }
    Collision2D::CollisionResults* const results = GetCollisionResults();
    if (results == nullptr) return;
    // The restored counts were checked against the record buffers when the results were read.
    const std::size_t rectangles = std::min(static_cast<std::size_t>(std::max(results->currentRectanglesNumber, 0)),
                                            results->rectangles.size());
    for (std::size_t i = 0; i < rectangles; ++i) {
        std::int32_t id = -1;
        // On a failed read the method stops, and the owners not yet read keep their previous
        // values.
        if (!file->ReadValue(id)) return;
        // Rectangle owners are searched across every layer of the level, but dynamic-object owners
        // only in this sprite's own layer. An id that is not found, such as -1, gives a null
        // owner.
        results->rectangles[i].owner = static_cast<GameObject*>(FindSpriteInLevel(level, id));
    }
    const std::size_t geometric = std::min(
        static_cast<std::size_t>(std::max(results->currentDynamicObjectsNumber, 0)), results->dynamicObjects.size());
    for (std::size_t i = 0; i < geometric; ++i) {
        std::int32_t id = -1;
        if (!file->ReadValue(id)) return;
        results->dynamicObjects[i].owner = static_cast<GameObject*>(FindSpriteInLayer(layer, id));
    }
}

// ---- network ----

void Sprite::NetworkSyncSend(Core::File* file) {
    // The order here (name, index, frame, the two flips, hud) must match NetworkSyncReceive.
    GameObject::NetworkSyncSend(file);
    *file << GetCurrentAnimationName();
    file->WriteValue(static_cast<std::uint32_t>(GetCurrentAnimationIndex()));
    file->WriteValue(static_cast<std::uint32_t>(GetCurrentFrameIndex()));
    WriteBool(file, GetFlipHorizontal());
    WriteBool(file, GetFlipVertical());
    WriteBool(file, IsHUDObject());
}

void Sprite::NetworkSyncReceive(Core::File* file) {
    // Stopping comes before the base record is read, so the copy stays stopped even when the later
    // reads fail.
    Play(false);
    GameObject::NetworkSyncReceive(file);
    Core::String name;
    std::uint32_t animation = 0;
    std::uint32_t frame = 0;
    *file >> name;
    file->ReadValue(animation);
    file->ReadValue(frame);
    const bool flipHorizontal = ReadBool(file);
    const bool flipVertical = ReadBool(file);
    const bool hud = ReadBool(file);
    // On a failed read or without an engine sprite, every received value is discarded, the flips
    // included.
    if (file->Failed() || !sprite) return;
    // The name is applied first and the index second, without restart; when the name already
    // selected clip 2 and the index is 2, no second switch happens.
    if (sprite->GetAnimationsCount() != 0 && name != sprite->GetCurrentAnimationName()) {
        sprite->SetCurrentAnimationName(name, false);
    }
    if (animation != sprite->GetCurrentAnimationIndex()) sprite->SetCurrentAnimationIndex(animation, false);
    if (frame != sprite->GetCurrentFrameIndex()) sprite->SetCurrentFrameIndex(frame, false);
    SetFlipHorizontal(flipHorizontal);
    SetFlipVertical(flipVertical);
    sprite->hudObject = hud;
}

Sprite* FindSpriteById(std::int32_t id) {
    // Looks the game up with Game::GetInstance; a null game or level finds nothing.
    const Game* const game = Game::GetInstance();
    return FindSpriteInLevel(game != nullptr ? game->GetCurrentLevel() : nullptr, id);
}

Sprite* FindSpriteInLevel(const Level* level, std::int32_t id) {
    if (level == nullptr) return nullptr;
    // Layers are searched in order and the first match wins, so a duplicate id in a later layer is
    // never reached.
    for (std::uint32_t i = 0; i < level->GetLayersCount(); ++i) {
        Sprite* const sprite = FindSpriteInLayer(level->GetLayer(i), id);
        if (sprite != nullptr) return sprite;
    }
    return nullptr;
}

} // namespace Brackwell
