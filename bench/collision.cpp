// Pair tests between two dynamic objects: the time of one sub-stepped geometric test for each
// kind of shape pair and motion, and of one bounding-rectangle sweep. "Miss" cases run every
// sub-step (the most a pair can cost), "hit" cases stop at the sub-step of the contact.

#include "Collision_CollisionActor.h"
#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Collision_DynamicObject.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Collision2D::CollisionActor;
using Collision2D::DynamicObject;
using Math::Point2D;

enum Shapes { SegmentsOnly, SegmentsAgainstCircles, CirclesOnly, Outline };
enum Motion { BothMoving, OneMoving, Idle };

// One frame with the shapes of one side of a pair: a segment facing +x (or -x for the other
// side), a circle, or an outline of four segments and two circles.
CollisionActor* MakeActor(Shapes shapes, bool first) {
    auto* actor = CORE_NEW CollisionActor;
    auto* animation = CORE_NEW Collision2D::CollisionAnimation;
    auto* frame = CORE_NEW Collision2D::CollisionFrame;
    frame->SetBoundingRectangle(Collision2D::QorRect(1, -1, 1, -1), false);
    const float side = first ? 1.0f : -1.0f;
    const bool segments = shapes == SegmentsOnly || shapes == Outline || (shapes == SegmentsAgainstCircles && first);
    const bool circles = shapes == CirclesOnly || shapes == Outline || (shapes == SegmentsAgainstCircles && !first);
    if (segments) frame->AddLineSegment(Point2D(0, side), Point2D(0, -side), 1, false);
    if (circles) frame->AddCircle(Point2D(0, 0), 0.5f, 2, false);
    if (shapes == Outline) {
        frame->AddLineSegment(Point2D(-1, -side), Point2D(-1, side), 3, false);
        frame->AddLineSegment(Point2D(-1, 1), Point2D(0, 1), 4, false);
        frame->AddLineSegment(Point2D(0, -1), Point2D(-1, -1), 5, false);
        frame->AddCircle(Point2D(-0.5f, 0), 0.5f, 6, false);
    }
    animation->AddCollisionFrame(frame);
    actor->AddCollisionAnimation(animation);
    return actor;
}

struct ActorRelease {
    void operator()(CollisionActor* actor) const { Collision2D::ReleaseCollisionActor(actor); }
};
using OwnedActor = std::unique_ptr<CollisionActor, ActorRelease>;

// A moves 10 to the right in 10 sub-steps (or stands, at rest). B stands `gap` ahead of A's
// start (hit) or 10 above A's path (miss); in the both-moving case it drifts 1 down.
void BM_GeometricPairTest(benchmark::State& state) {
    const auto shapes = static_cast<Shapes>(state.range(0));
    const auto motion = static_cast<Motion>(state.range(1));
    const bool hit = state.range(2) != 0;
    const OwnedActor first(MakeActor(shapes, true));
    const OwnedActor second(MakeActor(shapes, false));
    DynamicObject a;
    DynamicObject b;
    a.AddCollisionData(first.get(), 0, 0);
    b.AddCollisionData(second.get(), 0, 0);
    a.SetCollisionType(true);
    b.SetCollisionType(true);
    a.SetUpdateOnIdle(true);
    a.layerSlot = 1;
    b.layerSlot = 2;
    const Point2D bAt = motion == Idle ? Point2D(hit ? 0.25f : 5.0f, 0) : Point2D(hit ? 6.0f : 3.0f, hit ? 0.0f : 10.0f);
    a.SetOldPosition(Point2D(0, 0));
    a.SetPosition(motion == Idle ? Point2D(0, 0) : Point2D(10, 0));
    b.SetOldPosition(bAt);
    b.SetPosition(motion == BothMoving ? bAt + Math::Vector2D(0, -1) : bAt);
    a.PrepareFrame();
    b.PrepareFrame();
    for (auto _ : state) {
        a.collisionResults.Reset();
        b.collisionResults.Reset();
        a.CheckGeometricCollision(b, 0);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["records"] = static_cast<double>(a.collisionResults.currentDynamicObjectsNumber);
}

void GeometricArguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"shapes", "motion", "hit"});
    for (const int shapes : {SegmentsOnly, SegmentsAgainstCircles, CirclesOnly, Outline}) {
        for (const int motion : {BothMoving, OneMoving, Idle}) {
            for (const int hit : {0, 1}) b->Args({shapes, motion, hit});
        }
    }
}
BENCHMARK(BM_GeometricPairTest)->Apply(GeometricArguments);

// Two rectangles closing in over 20 sub-steps: meeting in the middle, or passing 10 apart.
void BM_BoundingRectangleSweep(benchmark::State& state) {
    const bool hit = state.range(0) != 0;
    const OwnedActor actor(MakeActor(SegmentsOnly, true));
    DynamicObject a;
    DynamicObject b;
    a.AddCollisionData(actor.get(), 0, 0);
    b.AddCollisionData(actor.get(), 0, 0);
    a.SetOldPosition(Point2D(0, 0));
    a.SetPosition(Point2D(20, 0));
    b.SetOldPosition(Point2D(20, hit ? 0.0f : 10.0f));
    b.SetPosition(Point2D(0, hit ? 0.0f : 10.0f));
    a.PrepareFrame();
    b.PrepareFrame();
    for (auto _ : state) {
        a.collisionResults.Reset();
        b.collisionResults.Reset();
        a.CheckBoundingRectangleCollision(b, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoundingRectangleSweep)->ArgName("hit")->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
