#pragma once
// The collision body of one moving game object (a sprite). It carries the object's pose at
// the start (old) and at the end (current) of the frame, the shapes of the sprite's current
// collision frame placed at both poses, and the settings that decide what it is tested
// against and how.
//
// Once per frame the layer calls PrepareFrame on every object before any test: it finds the
// current frame, measures the frame's motion, cuts it into sub-steps of at most about one
// world unit and one degree, selects the flip variant of the frame's shapes, places them and
// the bounding rectangle at both poses and builds the swept rectangle of the broad phase. The
// pair, static and tile-map tests read what it stored; after them the layer calls
// UpdateOldPose.
//
// Units: world units and degrees. A turn by t degrees maps (x, y) to
// (x cos t - y sin t, x sin t + y cos t).
//
// Ownership: the object owns its placed shapes, candidate list and results. It never owns the
// actor or the frames its selection lists point into (the game's collision assets do).

#include "Collision_CollisionActor.h"
#include "Collision_CollisionFrame.h"
#include "Collision_CollisionResults.h"
#include "Collision_MainCollisionObject.h"
#include "Collision_QorRect.h"
#include "Math_Circle2D.h"
#include "Math_LineSegment2D.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Core {
class File;
}

namespace Collision2D {

class StaticCollisionCircle;
class StaticCollisionLineSegment;

class DynamicObject : public MainCollisionObject {
public:
    static constexpr std::int32_t DefaultStepCount = 10;
    static constexpr std::int32_t CandidateGrowthStep = 5;
    // Dynamic objects never take the last group: it is left to static scenery.
    static constexpr std::uint8_t HighestZCollision = 254;

    DynamicObject();
    // The copy behind Clone: settings, pose, motion and candidates are copied; the copy is
    // bound to the source's actor at animation 0, frame 0 with its own placed shapes, keeps the
    // source's animation, frame and flips for its next PrepareFrame, and starts with empty
    // results and layer slot 0.
    DynamicObject(const DynamicObject& source);
    DynamicObject& operator=(const DynamicObject&) = delete;
    ~DynamicObject() override;

    DynamicObject* Clone() const;

    // ---- binding ----

    // Binds the actor and sizes the placed-shape lists to the largest frame of each shape kind
    // (the first frame with the largest count is the pattern). `frame` of `animation` becomes
    // the current frame when both indices lie inside the actor's lists. A null actor binds
    // nothing. Meant for an object without placed shapes: a new one, a copy, or a loaded one,
    // whose selection lists it points at the pattern frames' shapes again.
    void AddCollisionData(CollisionActor* newActor, int animation, int frame);
    // Drops every placed shape and selection, then binds as AddCollisionData.
    void SetCollisionActor(CollisionActor* newActor, int animation, int frame);
    // Frees the placed shapes, empties the selections, forgets actor and frame. The candidate
    // list stays usable.
    void ReleaseShapes();

    // ---- settings ----

    // 255 is stored as 254.
    void SetZCollision(std::uint8_t z) { zCollision = z > HighestZCollision ? HighestZCollision : z; }
    std::uint8_t GetZCollision() const { return zCollision; }
    // False: tested by bounding rectangles only; true: by its segments and circles.
    void SetCollisionType(bool geometric) { collisionType = geometric; }
    bool GetCollisionType() const { return collisionType; }
    void SetCollisionThickness(float thickness) { collisionThickness = thickness; }
    float GetCollisionThickness() const { return collisionThickness; }
    // Whether this object is tested against objects of Z group z; any byte is a group.
    void SetCanCollid(std::uint8_t z, bool flag) { canCollide[z] = flag; }
    bool GetCanCollid(std::uint8_t z) const { return canCollide[z]; }
    void SetUpdateOnIdle(bool flag) { updateOnIdle = flag; }
    bool GetUpdateOnIdle() const { return updateOnIdle; }
    void SetBoundingRectangleCheckingTileMap(bool flag) { boundingRectangleCheckingTileMap = flag; }
    bool GetBoundingRectangleCheckingTileMap() const { return boundingRectangleCheckingTileMap; }
    // Stored for the next PrepareFrame, which selects the frame (null when either index lies
    // outside the actor's lists).
    void SetCurrentCollisionFrame(int animation, int frame, bool horizontalFlip, bool verticalFlip);

    // ---- pose ----

    // The owner's position minus the centre offset.
    void SetPosition(const Math::Point2D& p) { position = p - center; }
    void SetOldPosition(const Math::Point2D& p) { oldPosition = p - center; }
    void SetOrientation(float degrees) { orientation = degrees; }
    void SetOldOrientation(float degrees) { oldOrientation = degrees; }
    // Moves the point the shapes turn about; the owner's position (position + centre) keeps
    // its place, the old position is not changed.
    void SetCenter(const Math::Vector2D& c);
    // Starts the object without motion at its current pose (the first frame after it was
    // placed is not swept from anywhere else).
    void ResetMotion();

    // ---- per frame ----

    void PrepareFrame();
    // Appends a layer slot to the candidates unless it is listed already.
    void AddCandidate(std::int32_t slot);
    // Appends a layer slot the caller knows is not listed yet.
    void AppendCandidate(std::int32_t slot);
    void UpdateOldPose() {
        oldPosition = position;
        oldOrientation = orientation;
    }

    // Poses at a time t of the frame's motion (0 old pose, 1 current pose).
    // The local point q at time t: old position + motion x t + R(old orientation + turn x t) q.
    // The centre offset plays no part; q = (0, 0) gives the stored position at t.
    Math::Point2D PoseAt(const Math::Point2D& q, float t) const;
    // PoseAt((0, 0), t) without building the turn: a finite turn takes the origin to (+0, +0).
    Math::Point2D PositionAt(float t) const;
    // p turned by the turn up to t about the origin, then moved by the motion up to t.
    Math::Point2D ApplyMotion(const Math::Point2D& p, float t) const;
    // The same with the turn and the motion negated (turn first, then move); not the inverse
    // of ApplyMotion.
    Math::Point2D ApplyReverseMotion(const Math::Point2D& p, float t) const;

    // ---- tests against another dynamic object (called by the layer on the tester) ----

    // Both objects of collision type geometry: steps the frame's motion in sub-steps, runs the
    // shape tests below in a fixed order and, at the first sub-step with a contact, completes
    // one DGEO_C in each object's results. `layer` is the layer's index (for the ids).
    void CheckGeometricCollision(DynamicObject& other, std::uint8_t layer);
    // Either object of collision type rectangle: steps both bounding rectangles and, at the
    // first sub-step where they overlap, completes one BRECT_C in each object's results.
    void CheckBoundingRectangleCollision(DynamicObject& other, std::uint8_t layer);

    // ---- tests against static shapes (called by the layer, for objects of collision type
    // geometry whose canCollide admits the static's Z group) ----
    //
    // The moving forms sweep this object's segments and circles against the static shape in
    // the object's own sub-steps and stop at the first sub-step with a contact; the idle forms
    // classify the shapes once at the old pose. A contact completes one LNS_C / CIR_C in this
    // object's results naming the static by its serial number in `layer`. Static segments only
    // stop motion against their facing (left-normal) side; static circles only meet the facing
    // side of a moving segment.
    void CheckStaticLineSegment(StaticCollisionLineSegment& segment, std::uint8_t& layer);
    void CheckStaticLineSegmentIdle(StaticCollisionLineSegment& segment, std::uint8_t& layer);
    void CheckStaticCircle(StaticCollisionCircle& circle, std::uint8_t& layer);
    void CheckStaticCircleIdle(StaticCollisionCircle& circle, std::uint8_t& layer);

    // ---- shape tests of one sub-step (called by CheckGeometricCollision) ----
    //
    // dt is the sub-step length (1 / n), k the sub-step (1 .. n) as a float. A fraction is the
    // time within the sub-step (0 .. 1) of the earliest contact recorded so far for an object
    // (2 before any); a hit says the test found a contact for that object. The caller starts
    // the fractions at 2 each sub-step and clears the hits before each test. The tests write
    // the sub-records of both objects' current DGEO_C and never advance the DGEO_C itself.
    // The layer index is not used by them.

    // This object's segments against the other's; both objects moved.
    void CheckLineSegmentsBothMoving(DynamicObject& other, std::uint8_t layer, float dt, float k, float& fraction,
                                     float& otherFraction, int n, bool& hit, bool& otherHit);
    // This object moved, the other stands at its old pose. True when a contact was found.
    bool CheckLineSegmentsOneMoving(DynamicObject& other, std::uint8_t layer, float dt, float k, float& fraction);
    // Neither moved: the segments at the old pose are classified. True when any touch.
    bool CheckLineSegmentsIdle(DynamicObject& other, std::uint8_t layer);

    // This object's segments against the other's circles, as the three above. The both-moving
    // form is also called with the objects swapped, so that the other's segments meet these
    // circles.
    void CheckLineSegmentsCirclesBothMoving(DynamicObject& other, std::uint8_t layer, float dt, float k,
                                            float& fraction, float& otherFraction, int n, bool& hit, bool& otherHit);
    bool CheckLineSegmentsCirclesOneMoving(DynamicObject& other, std::uint8_t layer, float dt, float k,
                                           float& fraction);
    bool CheckLineSegmentsCirclesIdle(DynamicObject& other, std::uint8_t layer);
    // This object's circles against the other's segments.
    bool CheckCirclesLineSegmentsOneMoving(DynamicObject& other, std::uint8_t layer, float dt, float k,
                                           float& fraction);
    bool CheckCirclesLineSegmentsIdle(DynamicObject& other, std::uint8_t layer);

    // This object's circles against the other's circles.
    void CheckCirclesBothMoving(DynamicObject& other, std::uint8_t layer, float dt, float k, float& fraction,
                                float& otherFraction, bool& hit, bool& otherHit);
    bool CheckCirclesOneMoving(DynamicObject& other, std::uint8_t layer, float dt, float k, float& fraction);
    bool CheckCirclesIdle(DynamicObject& other, std::uint8_t layer);

    // ---- queries ----

    QorRect GetCurrentBoundingRectangle() const { return currentBoundingRectangle; }
    // Whole lists, entries past the current frame's shapes included.
    const std::vector<Math::LineSegment2D>& GetCurrentLineSegments() const { return currentLineSegments; }
    const std::vector<Math::Circle2D>& GetCurrentCircles() const { return currentCircles; }
    const std::vector<Math::Point2D>& GetCurrentHotSpots() const { return currentHotSpots; }
    // (0, 0) past the end of the list.
    Math::Point2D GetCurrentHotSpot(std::uint8_t index) const;
    // The current frame's own (unplaced) shapes; null without a current frame.
    const CollisionFrame::ShapeList<DynamicCollisionLineSegment>* GetLineSegments() const;
    const CollisionFrame::ShapeList<DynamicCollisionCircle>* GetCircles() const;
    const CollisionFrame::ShapeList<DynamicCollisionHotSpot>* GetHotSpots() const;
    // Hot spots of the current frame; 0 without one.
    int GetCurrentFrameHotSpotCount() const;
    CollisionFrame* GetCurrentCollisionFrame() const { return currentFrame; }
    CollisionResults& GetCollisionResults() { return collisionResults; }
    const CollisionResults& GetCollisionResults() const { return collisionResults; }

    // ---- saved state ----

    // The saved-game record: pose, motion, settings, selection counts, candidates and results
    // (the engine-wide sub-step limit rides along). The actor, the centre offset, the placed
    // shapes and the selections' geometry are not saved.
    bool Save(Core::File* file) const;
    // For a new object. Also restores the engine-wide sub-step limit. Afterwards the object
    // has no actor and no geometry: its owner binds it again with AddCollisionData (actor,
    // animationIndex, frameIndex) before it takes part in a frame; until then PrepareFrame
    // leaves it out. False for a stream that ends early or holds a value the object cannot
    // take; the object is then only fit to be destroyed.
    bool Load(Core::File* file);

    // ---- state (the tests of the narrow phase and of the tile maps read and write it) ----

    std::int32_t layerSlot = 0;   // slot in the layer's dynamic-object array
    std::uint8_t zCollision = 0;  // Z collision group, 0-254
    Math::Point2D oldPosition;    // stored position at the start of the frame
    Math::Point2D position;       // the owner's position minus `center`
    Math::Point2D stepPosition;   // position at the sub-step under test
    Math::Vector2D center;        // point of the local shape space the shapes turn about
    float oldOrientation = 0.0f;
    float orientation = 0.0f;
    Math::Point2D sparePosition;  // kept, copied and saved; nothing reads it
    float spareOrientation = 0.0f;
    Math::Vector2D deltaPosition;  // position - oldPosition
    float deltaOrientation = 0.0f;
    Math::Vector2D stepDeltaPosition;  // deltaPosition / stepCount
    float stepDeltaOrientation = 0.0f;
    bool updateOnIdle = false;  // also tested against others while it rests

    CollisionActor* actor = nullptr;
    CollisionFrame* currentFrame = nullptr;
    // Entry i: shape i of the current frame in the selected flip variant. The lists only grow;
    // entries past the current frame keep pointing at an earlier, larger frame's shapes.
    std::vector<const Math::LineSegment2D*> selectedLineSegments;
    std::vector<const Math::Circle2D*> selectedCircles;
    std::vector<const Math::Point2D*> selectedHotSpots;
    QorRect boundingRectangle;  // current frame's rectangle in the selected variant, local

    std::int32_t animationIndex = 0;
    std::int32_t frameIndex = 0;
    std::uint8_t hFlip = 0;
    std::uint8_t vFlip = 0;

    QorRect oldBoundingRectangle{0.0f, 0.0f, 1.0f, 1.0f};      // at the old pose, world
    QorRect currentBoundingRectangle{0.0f, 0.0f, 1.0f, 1.0f};  // at the current pose, world
    QorRect sweptBoundingRectangle{0.0f, 0.0f, 1.0f, 1.0f};    // union of the two
    QorRect stepBoundingRectangle{0.0f, 0.0f, 1.0f, 1.0f};     // scratch of the rectangle sweep

    bool moved = false;  // the pose changed this frame
    std::int32_t stepCount = DefaultStepCount;  // 1 .. MaximumInterpolationValue after PrepareFrame

    // Partition-grid cells covered by the swept rectangle (written by the layer).
    std::int32_t firstCellX = 0;
    std::int32_t lastCellX = 0;
    std::int32_t firstCellY = 0;
    std::int32_t lastCellY = 0;

    // Layer slots of the other objects to test this frame; candidateCount < candidateCapacity.
    std::vector<std::int32_t> candidates;
    std::int32_t candidateCapacity = CandidateGrowthStep;
    std::int32_t candidateCount = 0;

    bool collisionType = false;
    float collisionThickness = 0.0f;
    CollisionResults collisionResults;
    // Tile maps are tested with the bounding rectangle (true) or with the hot spots (false).
    bool boundingRectangleCheckingTileMap = true;

    // Placed shapes, one entry per shape of the actor's largest frame of that kind, sized once
    // per binding. Old and current are written by PrepareFrame, step by the shape tests.
    std::vector<Math::LineSegment2D> oldLineSegments;
    std::vector<Math::LineSegment2D> currentLineSegments;
    std::vector<Math::LineSegment2D> stepLineSegments;
    std::vector<Math::Circle2D> oldCircles;
    std::vector<Math::Circle2D> currentCircles;
    std::vector<Math::Circle2D> stepCircles;
    std::vector<Math::Point2D> oldHotSpots;
    std::vector<Math::Point2D> currentHotSpots;
    std::vector<Math::Point2D> stepHotSpots;
    // Entry z: tested against objects of Z group z. The placed shapes and this table come
    // last, so that the fields every frame's passes read lie close together.
    std::array<bool, 256> canCollide{};

private:
    // Points empty selection entries (left by Load) at the pattern frames' shapes and cuts the
    // selections to the placed lists.
    void RepairSelections(const CollisionFrame* segmentPattern, const CollisionFrame* circlePattern,
                          const CollisionFrame* hotSpotPattern);
    void PlaceShapes();
};

} // namespace Collision2D
