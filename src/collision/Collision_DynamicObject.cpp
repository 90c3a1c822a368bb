/*
 * Implements the dynamic collision object: binding a collision actor, turning each frame's motion
 * into placed shapes and sub-steps, gathering candidate slots and saving its state. Binding
 * (AddCollisionData) seeds old, current and step lists sized by each kind's pattern frame, the
 * frame with the most shapes of that kind. PrepareFrame then looks up the current frame, derives
 * deltas and the sub-step count, points the selections at the frame's shapes in the flip variant,
 * and places them at the old and current poses. Load restores only selection counts as null
 * entries; a later bind fills or cuts them through RepairSelections.
 */
#include "Collision_DynamicObject.h"

#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionId.h"
#include "Core_File.h"
#include "Core_ScriptHandles.h"
#include "Internal_GrowableBuffer.h"
#include "Internal_Turn.h"

#include <algorithm>
#include <cmath>

namespace Collision2D {

namespace {

// Bounds of values a saved object may hold. The sub-step counts bound the work of every pair
// test; the selection counts only size pointer lists, which binding cuts to the actor's frames.
constexpr std::int32_t kMaximumSavedStepCount = 0xFFFF;
// Bounds each of the three selection counts read back in Load.
constexpr std::int32_t kMaximumSavedSelections = 0xFFFF;

// Turns a vector by the given degrees with the same Internal::Turn the placements use.
Math::Vector2D Rotated(const Math::Vector2D& v, float degrees) { return Internal::Turn(degrees)(v); }

// A local point placed at a pose: turned about the centre offset, then moved to the position.
class Placement {
public:
    // The turn runs about the centre offset, so the pose is anchored at position + center. With a
    // 0-degree turn a local point q lands at origin_ + (q - center_) = position + q.
    Placement(const Math::Point2D& position, float degrees, const Math::Vector2D& center)
        : origin_(position + center), center_(center), turn_(degrees) {}

    Math::Point2D operator()(const Math::Point2D& q) const { return origin_ + turn_(Math::Vector2D(q - center_)); }

private:
    Math::Point2D origin_;
    Math::Vector2D center_;
    Internal::Turn turn_;
};

// Sub-steps for a frame's motion: about one per world unit of travel or degree of turn,
// rounded, at least 1 and at most the engine-wide limit. Compared as floats, so that a huge or
// NaN motion never reaches the integer conversion.
std::int32_t StepCountFor(const Math::Vector2D& motion, float turn) {
    // Adding 0.5 before truncating rounds to nearest. For a 3.2-unit move and a 10-degree turn: a
    // = 10.5, d = 3.7, m = 10.5, giving 10 steps. With no motion m = 0.5, which yields 1.
    const float a = std::fabs(turn) + 0.5f;
    const float d = motion.Length() + 0.5f;
    const float m = std::max(a, d);
    // Guards an engine-wide limit below 1, so the result is never under 1.
    const std::int32_t maximum = std::max(1, MaximumInterpolationValue);
    // Written as a negated >= so NaN also yields 1.
    if (!(m >= 1.0f)) return 1;
    if (m >= static_cast<float>(maximum)) return maximum;
    return static_cast<std::int32_t>(m);
}

// The first frame of the actor (animation order, then frame order) with the most shapes of
// one kind; null when no frame has any.
template <typename Shape>
const CollisionFrame* FindPatternFrame(const CollisionActor& actor,
                                       CollisionFrame::ShapeList<Shape> CollisionFrame::*list) {
    // Ties keep the earlier frame, since the test is strictly greater. A kind with no shapes in
    // any frame leaves this null.
    const CollisionFrame* pattern = nullptr;
    std::size_t most = 0;
    for (const CollisionAnimation* animation : actor.animations) {
        if (animation == nullptr) continue;
        for (const CollisionFrame* frame : animation->frames) {
            if (frame != nullptr && (frame->*list).size() > most) {
                most = (frame->*list).size();
                pattern = frame;
            }
        }
    }
    return pattern;
}

// One placed entry per shape of the pattern frame, seeded with its unmirrored geometry.
template <typename Shape, typename Geometry>
void SeedPlacedList(const CollisionFrame* pattern, CollisionFrame::ShapeList<Shape> CollisionFrame::*list,
                    std::vector<Geometry>& oldList, std::vector<Geometry>& currentList,
                    std::vector<Geometry>& stepList) {
    // Appends to the lists rather than replacing them; SetCollisionActor clears them first through
    // ReleaseShapes.
    if (pattern == nullptr) return;
    for (const auto& shape : pattern->*list) {
        const Geometry& geometry = shape->GetVariant(NoFlip);
        oldList.push_back(geometry);
        currentList.push_back(geometry);
        stepList.push_back(geometry);
    }
}

// Cuts a selection to its placed list and points entries without geometry at the pattern's.
template <typename Shape, typename Geometry>
void RepairSelection(std::vector<const Geometry*>& selected, std::size_t placedCount, const CollisionFrame* pattern,
                     CollisionFrame::ShapeList<Shape> CollisionFrame::*list) {
    // Example: placedCount 3 and five loaded null entries cut the selection to three, each pointed
    // at the pattern's unmirrored shape. The first null entry past the pattern's count truncates
    // the selection at that index.
    const std::size_t patternCount = pattern != nullptr ? (pattern->*list).size() : 0;
    if (selected.size() > placedCount) selected.resize(placedCount);
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (selected[i] != nullptr) continue;
        if (i >= patternCount) {
            selected.resize(i);
            break;
        }
        selected[i] = &(pattern->*list)[i]->GetVariant(NoFlip);
    }
}

// Entry i := shape i of the frame in the variant; the selection grows to the frame's count and
// never shrinks.
template <typename Shape, typename Geometry>
void SelectShapes(const CollisionFrame::ShapeList<Shape>& shapes, FlipVariant variant,
                  std::vector<const Geometry*>& selected) {
    // New entries start null, but the loop below sets each of them. Entries past this frame's
    // count keep what they pointed to before.
    if (selected.size() < shapes.size()) selected.resize(shapes.size(), nullptr);
    for (std::size_t i = 0; i < shapes.size(); ++i) selected[i] = &shapes[i]->GetVariant(variant);
}

// Entries a selection places: those its old and current lists have room for.
template <typename Geometry>
std::size_t PlacedCount(const std::vector<const Geometry*>& selected, const std::vector<Geometry>& oldList,
                        const std::vector<Geometry>& currentList) {
    // An empty selection (the usual case) is told without reading the placed lists.
    if (selected.empty()) return 0;
    // Placement stops at the shortest of the three vectors, so indexing in PlaceSelection stays in
    // range.
    return std::min(selected.size(), std::min(oldList.size(), currentList.size()));
}

// Walks a selection in step with its old and current lists; `place` writes both entries.
template <typename Geometry, typename Place>
void PlaceSelection(const std::vector<const Geometry*>& selected, std::vector<Geometry>& oldList,
                    std::vector<Geometry>& currentList, const Place& place) {
    const std::size_t count = PlacedCount(selected, oldList, currentList);
    for (std::size_t i = 0; i < count; ++i) {
        // A null entry is skipped, and its placed pair keeps its earlier values.
        if (selected[i] != nullptr) place(*selected[i], oldList[i], currentList[i]);
    }
}

// Saved booleans are single bytes; any non-zero byte reads as true.
bool ReadBool(Core::File* file, bool& value) {
    std::uint8_t byte = 0;
    if (!file->ReadValue(byte)) return false;
    value = byte != 0;
    return true;
}

bool ReadSelectionCount(Core::File* file, std::int32_t& count) {
    // Refuses a short read and any count outside 0 .. 65535.
    return file->ReadValue(count) && count >= 0 && count <= kMaximumSavedSelections;
}

} // namespace

// ---- construction and binding ----

DynamicObject::DynamicObject()
    : MainCollisionObject(KindDynamicObject), candidates(static_cast<std::size_t>(CandidateGrowthStep), 0) {}

// Copies pose, motion, candidates and settings, but not the placed lists or selections. Those
// start empty and are rebuilt by the rebinding below and the next PrepareFrame.
DynamicObject::DynamicObject(const DynamicObject& source)
    : MainCollisionObject(source),
      zCollision(source.zCollision),
      oldPosition(source.oldPosition),
      position(source.position),
      stepPosition(source.stepPosition),
      center(source.center),
      oldOrientation(source.oldOrientation),
      orientation(source.orientation),
      sparePosition(source.sparePosition),
      spareOrientation(source.spareOrientation),
      deltaPosition(source.deltaPosition),
      deltaOrientation(source.deltaOrientation),
      stepDeltaPosition(source.stepDeltaPosition),
      stepDeltaOrientation(source.stepDeltaOrientation),
      updateOnIdle(source.updateOnIdle),
      moved(source.moved),
      stepCount(source.stepCount),
      firstCellX(source.firstCellX),
      lastCellX(source.lastCellX),
      firstCellY(source.firstCellY),
      lastCellY(source.lastCellY),
      candidates(source.candidates),
      candidateCapacity(source.candidateCapacity),
      candidateCount(source.candidateCount),
      collisionType(source.collisionType),
      collisionThickness(source.collisionThickness),
      boundingRectangleCheckingTileMap(source.boundingRectangleCheckingTileMap),
      canCollide(source.canCollide) {
    kind = KindDynamicObject;
    // Binds with animation 0, frame 0 only to seed the shape lists and rectangles. The copied
    // indices below choose the frame at the next PrepareFrame.
    AddCollisionData(source.actor, 0, 0);
    animationIndex = source.animationIndex;
    frameIndex = source.frameIndex;
    hFlip = source.hFlip;
    vFlip = source.vFlip;
}

DynamicObject::~DynamicObject() { ReleaseShapes(); }

DynamicObject* DynamicObject::Clone() const { return CORE_NEW DynamicObject(*this); }

void DynamicObject::AddCollisionData(CollisionActor* newActor, int animation, int frame) {
    // Scripts hold the current circles by address; seeding may move them.
    Core::ForgetScriptHandlesIn(currentCircles);
    actor = newActor;
    // A null actor clears the frame and returns before seeding, leaving the shape lists as they
    // are.
    currentFrame = actor != nullptr ? actor->GetFrame(animation, frame) : nullptr;
    if (actor == nullptr) return;
    if (currentFrame != nullptr) {
        // All four rectangles start as the unmirrored frame rectangle, so they agree before the
        // first PrepareFrame.
        oldBoundingRectangle = currentFrame->rectangleNoFlip;
        currentBoundingRectangle = currentFrame->rectangleNoFlip;
        sweptBoundingRectangle = currentFrame->rectangleNoFlip;
        stepBoundingRectangle = currentFrame->rectangleNoFlip;
    }
    // Each kind may take its pattern from a different frame.
    const CollisionFrame* const segmentPattern = FindPatternFrame(*actor, &CollisionFrame::lineSegments);
    const CollisionFrame* const circlePattern = FindPatternFrame(*actor, &CollisionFrame::circles);
    const CollisionFrame* const hotSpotPattern = FindPatternFrame(*actor, &CollisionFrame::hotSpots);
    SeedPlacedList(segmentPattern, &CollisionFrame::lineSegments, oldLineSegments, currentLineSegments,
                   stepLineSegments);
    SeedPlacedList(circlePattern, &CollisionFrame::circles, oldCircles, currentCircles, stepCircles);
    SeedPlacedList(hotSpotPattern, &CollisionFrame::hotSpots, oldHotSpots, currentHotSpots, stepHotSpots);
    // Runs after seeding, because repair cuts each selection to the size of the freshly seeded old
    // list.
    RepairSelections(segmentPattern, circlePattern, hotSpotPattern);
}

void DynamicObject::RepairSelections(const CollisionFrame* segmentPattern, const CollisionFrame* circlePattern,
                                     const CollisionFrame* hotSpotPattern) {
    RepairSelection(selectedLineSegments, oldLineSegments.size(), segmentPattern, &CollisionFrame::lineSegments);
    RepairSelection(selectedCircles, oldCircles.size(), circlePattern, &CollisionFrame::circles);
    RepairSelection(selectedHotSpots, oldHotSpots.size(), hotSpotPattern, &CollisionFrame::hotSpots);
}

void DynamicObject::SetCollisionActor(CollisionActor* newActor, int animation, int frame) {
    // Releasing first keeps the seeding from appending to the previous actor's lists.
    ReleaseShapes();
    AddCollisionData(newActor, animation, frame);
}

void DynamicObject::ReleaseShapes() {
    // Must come before clearing, since clearing destroys the circles the scripts hold by address.
    Core::ForgetScriptHandlesIn(currentCircles);
    for (auto* list : {&oldLineSegments, &currentLineSegments, &stepLineSegments}) list->clear();
    for (auto* list : {&oldCircles, &currentCircles, &stepCircles}) list->clear();
    for (auto* list : {&oldHotSpots, &currentHotSpots, &stepHotSpots}) list->clear();
    selectedLineSegments.clear();
    selectedCircles.clear();
    selectedHotSpots.clear();
    actor = nullptr;
    currentFrame = nullptr;
}

// ---- settings and pose ----

void DynamicObject::SetCurrentCollisionFrame(int animation, int frame, bool horizontalFlip, bool verticalFlip) {
    animationIndex = animation;
    frameIndex = frame;
    // Kept as 1 or 0; PrepareFrame reads them back as != 0.
    hFlip = horizontalFlip ? 1 : 0;
    vFlip = verticalFlip ? 1 : 0;
}

void DynamicObject::SetCenter(const Math::Vector2D& c) {
    // Keeps position + center fixed, so placed shapes do not jump. Example: position (10,0),
    // center (2,0) and new c (5,0) give position (7,0), and the sum stays (12,0).
    position = position + center - c;
    center = c;
}

void DynamicObject::ResetMotion() {
    // Makes the old pose equal the current one, so the deltas below come out zero for finite
    // poses. The current rectangle is rebuilt from the unmirrored frame rectangle.
    oldPosition = position;
    oldOrientation = orientation;
    if (currentFrame != nullptr) {
        TransformRectangle(currentFrame->rectangleNoFlip, currentBoundingRectangle, position, orientation);
    }
    deltaPosition = position - oldPosition;
    deltaOrientation = orientation - oldOrientation;
}

// ---- per frame ----

void DynamicObject::PrepareFrame() {
    // The frame is looked up from the stored indices each time. A missing frame returns early,
    // leaving the results, deltas and placements of the last frame.
    currentFrame = actor != nullptr ? actor->GetFrame(animationIndex, frameIndex) : nullptr;
    if (currentFrame == nullptr) return;
    collisionResults.Reset();

    moved = oldPosition != position || orientation != oldOrientation;
    deltaPosition = position - oldPosition;
    deltaOrientation = orientation - oldOrientation;
    // Example: a move of (10,0) with no turn gives 10 steps, so stepDeltaPosition is (1,0). Since
    // stepCount is at least 1, the inverse is finite.
    stepCount = StepCountFor(deltaPosition, deltaOrientation);
    const float inverse = 1.0f / static_cast<float>(stepCount);
    stepDeltaPosition = deltaPosition * inverse;
    stepDeltaOrientation = deltaOrientation * inverse;

    const FlipVariant variant = SelectFlipVariant(hFlip != 0, vFlip != 0);
    SelectShapes(currentFrame->lineSegments, variant, selectedLineSegments);
    SelectShapes(currentFrame->circles, variant, selectedCircles);
    SelectShapes(currentFrame->hotSpots, variant, selectedHotSpots);
    // The variant's rectangle is stored and reused for both poses below.
    boundingRectangle = currentFrame->GetBoundingRectangle(variant);

    // The rectangle turns about the local origin; the centre offset plays no part in it.
    TransformRectangle(boundingRectangle, oldBoundingRectangle, oldPosition, oldOrientation);
    TransformRectangle(boundingRectangle, currentBoundingRectangle, position, orientation);
    // The swept rectangle covers the whole frame's motion and is what broad tests can use.
    UniteRectangles(oldBoundingRectangle, currentBoundingRectangle, sweptBoundingRectangle);
    PlaceShapes();
    // Only the count is reset; the candidate vector and its capacity stay as they are for reuse.
    candidateCount = 0;
}

void DynamicObject::PlaceShapes() {
    // The turns are only built when there is something to place (a frame of a rectangle object
    // usually has no shapes at all).
    const bool shapes = PlacedCount(selectedLineSegments, oldLineSegments, currentLineSegments) != 0 ||
                        PlacedCount(selectedCircles, oldCircles, currentCircles) != 0;
    const bool hotSpots = PlacedCount(selectedHotSpots, oldHotSpots, currentHotSpots) != 0;
    if (!shapes && !hotSpots) return;
    // The old-pose placement is shared by both branches below.
    const Placement atOld(oldPosition, oldOrientation, center);
    if (shapes) {
        const Placement atCurrent(position, orientation, center);
        PlaceSelection(selectedLineSegments, oldLineSegments, currentLineSegments,
                       [&](const Math::LineSegment2D& local, Math::LineSegment2D& old, Math::LineSegment2D& current) {
                           old = Math::LineSegment2D(atOld(local.pointA), atOld(local.pointB));
                           current = Math::LineSegment2D(atCurrent(local.pointA), atCurrent(local.pointB));
                       });
        PlaceSelection(selectedCircles, oldCircles, currentCircles,
                       [&](const Math::Circle2D& local, Math::Circle2D& old, Math::Circle2D& current) {
                           old = Math::Circle2D(atOld(local.center), local.radius);
                           current = Math::Circle2D(atCurrent(local.center), local.radius);
                       });
    }
    if (hotSpots) {
        // Hot spots take the current pose as old pose plus motion, as the tile-map tests measure it.
        const Placement atOldPlusMotion(oldPosition + deltaPosition, oldOrientation + deltaOrientation, center);
        PlaceSelection(selectedHotSpots, oldHotSpots, currentHotSpots,
                       [&](const Math::Point2D& local, Math::Point2D& old, Math::Point2D& current) {
                           old = atOld(local);
                           current = atOldPlusMotion(local);
                       });
    }
}

void DynamicObject::AddCandidate(std::int32_t slot) {
    // Linear search over the used entries only, so a slot already gathered this frame is not added
    // twice.
    const auto used = candidates.begin() + candidateCount;
    if (std::find(candidates.begin(), used, slot) == used) AppendCandidate(slot);
}

void DynamicObject::AppendCandidate(std::int32_t slot) {
    // Relies on candidateCount < candidateCapacity == candidates.size(). The vector grows as soon
    // as the last slot is filled, so the next write always has room.
    candidates[static_cast<std::size_t>(candidateCount)] = slot;
    ++candidateCount;
    if (candidateCount >= candidateCapacity) {
        candidateCapacity += CandidateGrowthStep;
        candidates.resize(static_cast<std::size_t>(candidateCapacity), 0);
    }
}

Math::Point2D DynamicObject::PoseAt(const Math::Point2D& q, float t) const {
    // t = 0 gives the old pose and t = 1 the old pose plus the full motion, with position and
    // orientation both interpolated linearly. No centre offset takes part here, unlike Placement.
    return (oldPosition + deltaPosition * t) + Rotated(q, oldOrientation + deltaOrientation * t);
}

Math::Point2D DynamicObject::PositionAt(float t) const {
    // The turned origin is +0 in both coordinates (the rotation's zero translation is added
    // last), so adding +0 gives what PoseAt gives, the sign of a zero coordinate included.
    // A turn that is not finite turns the origin into NaN: that takes the full path.
    const float degrees = oldOrientation + deltaOrientation * t;
    if (!std::isfinite(degrees)) return PoseAt(Math::Point2D(), t);
    const Math::Point2D moved = oldPosition + deltaPosition * t;
    return Math::Point2D(moved.x + 0.0f, moved.y + 0.0f);
}

Math::Point2D DynamicObject::ApplyMotion(const Math::Point2D& p, float t) const {
    // Takes the fraction t of both the turn and the move. The reverse negates both, turning p by
    // -t of the turn and then moving it back.
    return deltaPosition * t + Rotated(p, deltaOrientation * t);
}

Math::Point2D DynamicObject::ApplyReverseMotion(const Math::Point2D& p, float t) const {
    return (-deltaPosition) * t + Rotated(p, -deltaOrientation * t);
}

// ---- queries ----

Math::Point2D DynamicObject::GetCurrentHotSpot(std::uint8_t index) const {
    // An index past the placed hot spots yields the default point instead of reading out of range.
    return index < currentHotSpots.size() ? currentHotSpots[index] : Math::Point2D();
}

const CollisionFrame::ShapeList<DynamicCollisionLineSegment>* DynamicObject::GetLineSegments() const {
    // Points into the actor's frame, so it stays valid only while that frame does. Null before any
    // frame is found.
    return currentFrame != nullptr ? &currentFrame->lineSegments : nullptr;
}

const CollisionFrame::ShapeList<DynamicCollisionCircle>* DynamicObject::GetCircles() const {
    return currentFrame != nullptr ? &currentFrame->circles : nullptr;
}

const CollisionFrame::ShapeList<DynamicCollisionHotSpot>* DynamicObject::GetHotSpots() const {
    return currentFrame != nullptr ? &currentFrame->hotSpots : nullptr;
}

int DynamicObject::GetCurrentFrameHotSpotCount() const {
    return currentFrame != nullptr ? static_cast<int>(currentFrame->hotSpots.size()) : 0;
}

// ---- saved state ----

bool DynamicObject::Save(Core::File* file) const {
    // The base's result is not checked here; the final Failed test reports any failed write.
    MainCollisionObject::Save(file);
    file->WriteValue(animationIndex);
    file->WriteValue(frameIndex);
    // Stores the engine-wide sub-step limit with every object; Load applies it only after a
    // complete load.
    file->WriteValue(static_cast<std::int32_t>(MaximumInterpolationValue));
    file->WriteValue(layerSlot);
    file->WriteValue(zCollision);
    oldPosition.Save(file);
    position.Save(file);
    stepPosition.Save(file);
    file->WriteValue(oldOrientation);
    file->WriteValue(orientation);
    sparePosition.Save(file);
    file->WriteValue(spareOrientation);
    deltaPosition.Save(file);
    file->WriteValue(deltaOrientation);
    stepDeltaPosition.Save(file);
    file->WriteValue(stepDeltaOrientation);
    file->WriteValue(updateOnIdle);
    // Only the selection sizes are stored, since the entries are pointers into actor geometry.
    file->WriteValue(static_cast<std::int32_t>(selectedLineSegments.size()));
    file->WriteValue(static_cast<std::int32_t>(selectedCircles.size()));
    file->WriteValue(static_cast<std::int32_t>(selectedHotSpots.size()));
    boundingRectangle.Save(file);
    file->WriteValue(hFlip);
    file->WriteValue(vFlip);
    file->WriteValue(moved);
    file->WriteValue(stepCount);
    // One byte per entry, read back by ReadBool.
    for (const bool entry : canCollide) file->WriteValue(static_cast<std::uint8_t>(entry ? 1 : 0));
    file->WriteValue(firstCellX);
    file->WriteValue(lastCellX);
    file->WriteValue(firstCellY);
    file->WriteValue(lastCellY);
    // Capacity is stored so a load restores the same buffer size. Only the used candidates follow.
    file->WriteValue(candidateCapacity);
    file->WriteValue(candidateCount);
    for (std::int32_t i = 0; i < candidateCount; ++i) file->WriteValue(candidates[static_cast<std::size_t>(i)]);
    file->WriteValue(collisionType);
    file->WriteValue(collisionThickness);
    collisionResults.Save(file);
    file->WriteValue(boundingRectangleCheckingTileMap);
    return !file->Failed();
}

bool DynamicObject::Load(Core::File* file) {
    std::int32_t maximumInterpolation = 0;
    if (!MainCollisionObject::Load(file)) return false;
    file->ReadValue(animationIndex);
    file->ReadValue(frameIndex);
    file->ReadValue(maximumInterpolation);
    file->ReadValue(layerSlot);
    file->ReadValue(zCollision);
    // The unchecked reads above are judged together through Failed, and the saved limit must lie
    // in 1 .. 65535.
    if (file->Failed() || maximumInterpolation < 1 || maximumInterpolation > kMaximumSavedStepCount) return false;
    if (!oldPosition.Load(file) || !position.Load(file) || !stepPosition.Load(file)) return false;
    file->ReadValue(oldOrientation);
    file->ReadValue(orientation);
    if (!sparePosition.Load(file) || !file->ReadValue(spareOrientation) || !deltaPosition.Load(file) ||
        !file->ReadValue(deltaOrientation) || !stepDeltaPosition.Load(file) ||
        !file->ReadValue(stepDeltaOrientation) || !ReadBool(file, updateOnIdle)) {
        return false;
    }

    // The selections hold no geometry until the owner binds the actor again.
    std::int32_t selected[3] = {0, 0, 0};
    for (std::int32_t& count : selected) {
        if (!ReadSelectionCount(file, count)) return false;
    }
    // Null entries stand for shapes until RepairSelection or SelectShapes fills them.
    selectedLineSegments.assign(static_cast<std::size_t>(selected[0]), nullptr);
    selectedCircles.assign(static_cast<std::size_t>(selected[1]), nullptr);
    selectedHotSpots.assign(static_cast<std::size_t>(selected[2]), nullptr);

    if (!boundingRectangle.Load(file) || !file->ReadValue(hFlip) || !file->ReadValue(vFlip) ||
        !ReadBool(file, moved) || !file->ReadValue(stepCount)) {
        return false;
    }
    // Bounds the saved sub-step count, which sets the work of every pair test.
    if (stepCount < 1 || stepCount > kMaximumSavedStepCount) return false;
    for (bool& entry : canCollide) {
        if (!ReadBool(file, entry)) return false;
    }
    file->ReadValue(firstCellX);
    file->ReadValue(lastCellX);
    file->ReadValue(firstCellY);
    file->ReadValue(lastCellY);

    std::int32_t capacity = 0;
    std::int32_t count = 0;
    file->ReadValue(capacity);
    file->ReadValue(count);
    // Each candidate takes 4 bytes. The product is taken in 64 bits, and a count the rest of the
    // stream cannot hold is refused before anything is allocated.
    if (file->Failed() || !Internal::IsValidBufferSize(count, capacity) ||
        static_cast<std::uint64_t>(count) * 4u > file->Remaining()) {
        return false;
    }
    // The object's list is replaced only after the counts pass. Unused entries up to the capacity
    // are zero.
    std::vector<std::int32_t> readCandidates(static_cast<std::size_t>(capacity), 0);
    for (std::int32_t i = 0; i < count; ++i) file->ReadValue(readCandidates[static_cast<std::size_t>(i)]);
    candidates.swap(readCandidates);
    candidateCapacity = capacity;
    candidateCount = count;

    if (!ReadBool(file, collisionType) || !file->ReadValue(collisionThickness) || !collisionResults.Load(file) ||
        !ReadBool(file, boundingRectangleCheckingTileMap)) {
        return false;
    }
    // Fields read before a failure remain overwritten; only this engine-wide limit waits until the
    // whole load succeeds.
    MaximumInterpolationValue = maximumInterpolation;
    return true;
}

} // namespace Collision2D
