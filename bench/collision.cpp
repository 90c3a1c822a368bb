// Pair tests between two dynamic objects: the time of one sub-stepped geometric test for each
// kind of shape pair and motion, and of one bounding-rectangle sweep. "Miss" cases run every
// sub-step (the most a pair can cost), "hit" cases stop at the sub-step of the contact.
//
// Whole frames of the engine: N moving 32 x 32 boxes in a 3200 x 3200 layer with 100-unit
// cells, side by side with the spatial hash of Chipmunk2D (same cell size, same boxes; it
// only finds overlapping pairs, where the layer also sweeps them) when that library is there;
// and a scene shaped like a game level (about 480 objects, a 100 x 100 tile map of 32-unit
// cells, a few hundred static segments).

#include "Collision_CollisionActor.h"
#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Collision_DynamicObject.h"
#include "Collision_Engine.h"
#include "Core_Random.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#if defined(BRK_HAVE_CHIPMUNK)
#include <chipmunk/chipmunk.h>
#endif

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

// ---- whole frames ----

constexpr float kLayerSize = 3200.0f;
constexpr float kBoxHalf = 16.0f;

// A box that drifts and bounces inside the layer.
struct Box {
    Point2D position;
    Math::Vector2D velocity;

    void Step() {
        position = position + velocity;
        if (position.x < kBoxHalf || position.x > kLayerSize - kBoxHalf) velocity.x = -velocity.x;
        if (position.y < kBoxHalf || position.y > kLayerSize - kBoxHalf) velocity.y = -velocity.y;
    }
};

float Uniform(Core::Random& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random.Next()) / static_cast<float>(Core::RandomMax);
}

std::vector<Box> MakeBoxes(int count, float speed) {
    Core::Random random(1234u);
    std::vector<Box> boxes(static_cast<std::size_t>(count));
    for (Box& box : boxes) {
        box.position = Point2D(Uniform(random, kBoxHalf, kLayerSize - kBoxHalf), Uniform(random, kBoxHalf, kLayerSize - kBoxHalf));
        box.velocity = Math::Vector2D(Uniform(random, -speed, speed), Uniform(random, -speed, speed));
    }
    return boxes;
}

// One frame with a single rectangle (or circle) shape of half size h.
CollisionActor* MakeBoxActor(float h, bool circle) {
    auto* actor = CORE_NEW CollisionActor;
    auto* animation = CORE_NEW Collision2D::CollisionAnimation;
    auto* frame = CORE_NEW Collision2D::CollisionFrame;
    frame->SetBoundingRectangle(Collision2D::QorRect(h, -h, h, -h), false);
    if (circle) frame->AddCircle(Point2D(0, 0), h, 1, false);
    animation->AddCollisionFrame(frame);
    actor->AddCollisionAnimation(animation);
    return actor;
}

Collision2D::CollisionId AddBox(Collision2D::CollisionEngine& engine, CollisionActor* actor, const Point2D& at,
                                bool geometric) {
    auto* object = CORE_NEW DynamicObject;
    object->AddCollisionData(actor, 0, 0);
    object->SetCollisionType(geometric);
    object->SetUpdateOnIdle(geometric);
    object->SetCollisionThickness(4.0f);
    object->SetCanCollid(0, true);
    const Collision2D::CollisionId id = engine.AddCollisionObject(object, 0, at);
    object->SetOldPosition(at);
    return id;
}

// One layer over 3200 x 3200 with 100-unit cells.
void StartLayer(Collision2D::CollisionEngine& engine) {
    engine.Clear();
    engine.AddLayer();
    engine.SetLayerPartition(0, Point2D(0, 0), 3200, 3200, 100);
}

// Frames of the engine: every box steps and its object follows; pair tests per frame counted.
void RunFrames(benchmark::State& state, Collision2D::CollisionEngine& engine, std::vector<Box>& boxes,
               const std::vector<Collision2D::CollisionId>& ids) {
    double pairs = 0.0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            boxes[i].Step();
            engine.SetObjectPosition(ids[i], boxes[i].position);
        }
        engine.Update(1.0f / 60.0f);
        pairs += static_cast<double>(engine.GetLayer(0)->GetPairsTested());
    }
    state.counters["pairs"] = pairs / static_cast<double>(state.iterations());  // per frame
    engine.Clear();
}

void BM_LayerBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Box> boxes = MakeBoxes(count, 2.0f);
    const OwnedActor actor(MakeBoxActor(kBoxHalf, false));
    Collision2D::CollisionEngine engine;
    StartLayer(engine);
    std::vector<Collision2D::CollisionId> ids;
    for (const Box& box : boxes) ids.push_back(AddBox(engine, actor.get(), box.position, false));
    RunFrames(state, engine, boxes, ids);
}
BENCHMARK(BM_LayerBoxes)->ArgName("boxes")->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

#if defined(BRK_HAVE_CHIPMUNK)
cpBB BoxBB(void* object) {
    const Box& box = *static_cast<const Box*>(object);
    return cpBBNew(box.position.x - kBoxHalf, box.position.y - kBoxHalf, box.position.x + kBoxHalf,
                   box.position.y + kBoxHalf);
}

cpCollisionID CountPair(void* a, void* b, cpCollisionID id, void* data) {
    if (cpBBIntersects(BoxBB(a), BoxBB(b))) ++*static_cast<long*>(data);
    return id;
}

void BM_ChipmunkSpatialHashBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Box> boxes = MakeBoxes(count, 2.0f);
    cpSpatialIndex* const hash = cpSpaceHashNew(100.0, count, &BoxBB, nullptr);
    for (std::size_t i = 0; i < boxes.size(); ++i) cpSpatialIndexInsert(hash, &boxes[i], static_cast<cpHashValue>(i));
    double pairs = 0.0;
    for (auto _ : state) {
        for (Box& box : boxes) box.Step();
        long found = 0;
        cpSpatialIndexReindexQuery(hash, &CountPair, &found);
        pairs += static_cast<double>(found);
    }
    state.counters["pairs"] = pairs / static_cast<double>(state.iterations());  // per frame
    cpSpatialIndexFree(hash);
}
BENCHMARK(BM_ChipmunkSpatialHashBoxes)->ArgName("boxes")->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
#endif

// A level-shaped layer: 408 rectangle objects and 72 geometric ones (as the game's levels
// have), a 100 x 100 tile map of 32-unit cells walled round with a tenth of its cells used,
// and 300 static segments.
void BM_GameShapedScene(benchmark::State& state) {
    Core::Random random(99u);
    Collision2D::CollisionEngine engine;
    StartLayer(engine);
    std::string grid = "w: 100\nh: 100\ndim: 32\nnumOfTiles: 1\n\ntile 0\nnum: 1\ndurations: 1\nbankIndices: 0\nid: 1\n\ncellsCount: 0\n";
    auto* map = CORE_NEW Collision2D::TileMap;
    if (!map->ReadInformationFromText(grid.data(), grid.size())) {
        state.SkipWithError("tile map text refused");
        delete map;
        return;
    }
    for (int c = 0; c < 100; ++c) {
        for (int r = 0; r < 100; ++r) {
            const bool wall = c == 0 || r == 0 || c == 99 || r == 99;
            if (wall || random.Next() % 10 == 0) map->SetCellTile(c, r, 0);
        }
    }
    map->SetBoundingRectangle(3200, 0, 3200, 0);
    engine.AddCollisionObject(map, 0, Point2D(0, 0));
    for (int i = 0; i < 300; ++i) {
        auto* segment = CORE_NEW Collision2D::StaticCollisionLineSegment;
        const Point2D a(Uniform(random, 50, 3150), Uniform(random, 50, 3150));
        segment->SetLineSegment(Math::LineSegment2D(a, a + Math::Vector2D(Uniform(random, -60, 60), Uniform(random, -60, 60))));
        engine.AddCollisionObject(segment, 0, Point2D());
    }
    const OwnedActor boxActor(MakeBoxActor(kBoxHalf, false));
    const OwnedActor ballActor(MakeBoxActor(12.0f, true));
    std::vector<Box> boxes = MakeBoxes(480, 3.0f);
    std::vector<Collision2D::CollisionId> ids;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const bool geometric = i < 72;
        ids.push_back(AddBox(engine, geometric ? ballActor.get() : boxActor.get(), boxes[i].position, geometric));
    }
    RunFrames(state, engine, boxes, ids);
}
BENCHMARK(BM_GameShapedScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
