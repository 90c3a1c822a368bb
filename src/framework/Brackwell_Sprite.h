#pragma once
// The game object that shows animations. It owns one engine sprite hung under its render node and
// forwards playback to it; every frame it hands the drawn animation, frame and mirroring to its
// collision object so that the collision shapes follow the picture, and it can show the current
// collision shapes and bounding rectangle as line and circle objects of its layer. It saves,
// loads and network-synchronises its animation state.
//
// A default-constructed sprite has no engine sprite until Load; until then every operation does
// nothing and every query answers zero, false or empty.

#include "Brackwell_GameObject.h"
#include "Brackwell_SpriteAnimation.h"
#include "Engine_Sprite.h"
#include "Math_Color.h"

#include <cstdint>
#include <vector>

namespace Brackwell {

class Circle;
class Line;
class Level;
class Viewport;

class Sprite : public GameObject {
public:
    // An engine sprite over the engine clips of the animations, in order, stopped on frame 0 of
    // animation 0, looping, speed 1, no mirroring.
    explicit Sprite(const std::vector<Core::Pointer<SpriteAnimation>>& animations);
    // No engine sprite: only Load may follow.
    Sprite();
    // The GameObject copy; the engine sprite is a clone of the source's (same clips and playback
    // state); the collision actor index, both display flags and both colours are copied; the copy
    // shows no display objects yet.
    Sprite(const Sprite& other);
    ~Sprite() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    int PushToLua(lua_State* state) override;
    Sprite* Clone() override;
    // The object's record, then the clips and the playback, collision and display fields, and
    // last the time spent in the current frame (float32) and the end-of-clip flag (byte).
    void Save(Core::File* file) override;
    // The saved clips load their sheets from "\Resources\Animations" below the program's folder;
    // a saved sheet name that would leave it leaves that clip without picture (it draws nothing).
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Sprite"; }
    int GetSize() const override { return static_cast<int>(sizeof(Sprite)); }

    // ---- GameObject slots ----
    void NetworkSyncSend(Core::File* file) override;
    // Stops the animation first: a receiving copy never animates by itself.
    void NetworkSyncReceive(Core::File* file) override;
    // Gives the collision object the current animation, frame and mirroring and refreshes the
    // collision display, then runs the GameObject's frame update.
    void FrameUpdate(float dt) override;
    // The object's opacity and modulation colour reach the engine sprite.
    void ApplyColor(float dt) override;

    // ---- playback ----
    // Stored only: the collision object is bound to the actor by the level builder or by Load.
    void SetCollisionActorIndex(std::int32_t index) { collisionActorIndex = index; }
    std::int32_t GetCollisionActorIndex() const { return collisionActorIndex; }
    // true: playing (a finished, stopped animation restarts at frame 0); false: stopped on frame 0.
    void Play(bool play);
    void Stop() { Play(false); }
    void Pause();
    void SetLoop(bool loop);
    // Negative speeds become 0.
    void SetAnimationSpeed(float speed);
    // Nothing for the current index (whatever restart says) or an index outside the animations;
    // otherwise the animation is switched and, when it has frames, restarted at frame 0.
    void SetCurrentAnimationIndex(std::int32_t index, bool restart);
    // Nothing when the current animation has that name; otherwise the first animation with that
    // name (animation 0 when none has it), switched as the engine sprite switches.
    void SetCurrentAnimationName(const Core::String& name, bool restart);
    // Nothing for the current frame or a frame outside the current animation.
    void SetCurrentFrameIndex(std::int32_t frame, bool restart);
    void GoToFirstFrame(bool restart);
    void GoToLastFrame(bool restart);
    void SetFlipHorizontal(bool flip);
    void SetFlipVertical(bool flip);
    // A HUD sprite is never culled and draws over the scene in the last viewport's pass.
    void SetHUDObject(bool hud);

    // ---- queries (an animation or frame index outside the lists answers 0 or null) ----
    bool GetLoop() const;
    float GetAnimationSpeed() const;
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsEndOfAnimation() const;
    bool GetFlipHorizontal() const;
    bool GetFlipVertical() const;
    bool IsHUDObject() const;
    std::int32_t GetCurrentAnimationIndex() const;
    std::int32_t GetCurrentFrameIndex() const;
    // Empty without animations.
    Core::String GetCurrentAnimationName() const;
    std::int32_t GetAnimationsCount() const;
    Engine::SpriteAnimation* GetAnimation(std::int32_t animation) const;
    std::int32_t GetFramesCount(std::int32_t animation) const;
    std::int32_t GetFrameWidth(std::int32_t animation) const;  // pixels of the sheet
    std::int32_t GetFrameHeight(std::int32_t animation) const; // pixels of the sheet
    float GetFrameDelay(std::int32_t animation, std::int32_t frame) const; // seconds
    float GetCurrentFrameDelay() const;                                    // seconds
    // Whether the sprite's box meets the view of the viewport's camera; false for a null viewport
    // or one without camera.
    bool IsInViewport(const Viewport* viewport) const;
    Engine::Sprite* GetEngineSprite() const { return sprite.Get(); }

    // ---- collision display ----
    // Off destroys the display objects in use and empties the lists.
    void SetVisibleCollisionData(bool visible);
    bool GetVisibleCollisionData() const { return showCollisionData; }
    // Off destroys the four edge lines.
    void SetVisibleBoundingRectangle(bool visible);
    bool GetVisibleBoundingRectangle() const { return showBoundingRectangle; }
    void SetCollisionDataColor(const Math::Color& color) { collisionDataColor = color; }
    const Math::Color& GetCollisionDataColor() const { return collisionDataColor; }
    void SetBoundingRectangleColor(const Math::Color& color) { boundingRectangleColor = color; }
    const Math::Color& GetBoundingRectangleColor() const { return boundingRectangleColor; }
    // Moves the display objects onto the collision object's current shapes, making the missing
    // ones on the sprite's layer (z + 0.1).
    void UpdateCollisionDisplay();
    std::int32_t GetShownSegmentsCount() const { return shownSegmentsCount; }
    std::int32_t GetShownCirclesCount() const { return shownCirclesCount; }
    Line* GetSegmentDisplay(std::int32_t index) const;
    Circle* GetCircleDisplay(std::int32_t index) const;
    // Edge 0 top, 1 right, 2 bottom, 3 left; null until shown.
    Line* GetBoundingRectangleLine(std::int32_t edge) const;

    // ---- the other sprites of the collision results, inside a saved level ----
    // The object id of the other sprite of every bounding-rectangle contact, then of every
    // geometric contact (int32 each, -1 for none); no counts.
    void SaveCollisionState(Core::File* file);
    // Reads those ids back into the restored results' contacts.
    // Owners of rectangle contacts are looked up in `level` (the game's current level when null):
    // a level being loaded is not the current one yet.
    void LoadCollisionState(Core::File* file, const Level* level = nullptr);

protected:
    Core::Pointer<Engine::Sprite> sprite;
    std::int32_t collisionActorIndex = -1;
    // Counted, though the display objects belong to the layer: one destroyed or released by other
    // means never leaves a dangling entry here.
    std::vector<Core::Pointer<Line>> segmentDisplays;
    std::vector<Core::Pointer<Circle>> circleDisplays;
    std::int32_t shownSegmentsCount = 0;
    std::int32_t shownCirclesCount = 0;
    bool showCollisionData = false;
    Core::Pointer<Line> boundingRectangleLines[4];
    bool showBoundingRectangle = false;
    Math::Color collisionDataColor = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    Math::Color boundingRectangleColor = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);

private:
    // Replaces the engine sprite under the render node.
    void AttachSprite(Engine::Sprite* engineSprite);
    // A new display object of this sprite's layer at z + 0.1; null without a layer.
    template <typename T>
    Core::Pointer<T> AddDisplay(T* display, const Math::Color& color);
};

// The first sprite with that object id in the current level's layers, in layer order; null
// without a level or such a sprite.
Sprite* FindSpriteById(std::int32_t id);
// The same within the given level (null finds nothing).
Sprite* FindSpriteInLevel(const Level* level, std::int32_t id);

} // namespace Brackwell
