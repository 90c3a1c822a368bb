// Pair tests between two dynamic objects: the time of one sub-stepped geometric test for each
// kind of shape pair and motion, and of one bounding-rectangle sweep. "Miss" cases run every
// sub-step (the most a pair can cost), "hit" cases stop at the sub-step of the contact.
//
// Whole frames of the engine: N moving 32 x 32 boxes (rectangle objects, or geometric objects
// outlined by four segments) in a 3200 x 3200 layer with 100-unit cells, side by side with
// full steps of Chipmunk2D over the same boxes as polygons (its spatial hash and its
// bounding-box tree) when that library is there; and a scene shaped like a game level (about
// 480 objects, a 100 x 100 tile map of 32-unit cells, a few hundred static segments).

#include "Collision_CollisionActor.h"
#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Collision_DynamicObject.h"
#include "Collision_Engine.h"
#include "Core_Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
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

constexpr float kBoxHalf = 16.0f;

// A box that drifts and bounces inside a square world of side `world`.
struct Box {
    Point2D position;
    Math::Vector2D velocity;

    void Step(float world) {
        position = position + velocity;
        if (position.x < kBoxHalf || position.x > world - kBoxHalf) velocity.x = -velocity.x;
        if (position.y < kBoxHalf || position.y > world - kBoxHalf) velocity.y = -velocity.y;
    }
};

float Uniform(Core::Random& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random.Next()) / static_cast<float>(Core::RandomMax);
}

std::vector<Box> MakeBoxes(int count, float speed, float world) {
    Core::Random random(1234u);
    std::vector<Box> boxes(static_cast<std::size_t>(count));
    for (Box& box : boxes) {
        box.position = Point2D(Uniform(random, kBoxHalf, world - kBoxHalf), Uniform(random, kBoxHalf, world - kBoxHalf));
        box.velocity = Math::Vector2D(Uniform(random, -speed, speed), Uniform(random, -speed, speed));
    }
    return boxes;
}

// One frame with a rectangle of half size h and, for geometry, a circle of radius h or the
// box outline of four segments facing outwards.
enum class BoxShapes { Rectangle, Circle, Outline };

CollisionActor* MakeBoxActor(float h, BoxShapes shapes) {
    auto* actor = CORE_NEW CollisionActor;
    auto* animation = CORE_NEW Collision2D::CollisionAnimation;
    auto* frame = CORE_NEW Collision2D::CollisionFrame;
    frame->SetBoundingRectangle(Collision2D::QorRect(h, -h, h, -h), false);
    if (shapes == BoxShapes::Circle) frame->AddCircle(Point2D(0, 0), h, 1, false);
    if (shapes == BoxShapes::Outline) {
        // Clockwise, so that each segment's left normal points out of the box.
        frame->AddLineSegment(Point2D(h, h), Point2D(h, -h), 1, false);
        frame->AddLineSegment(Point2D(h, -h), Point2D(-h, -h), 2, false);
        frame->AddLineSegment(Point2D(-h, -h), Point2D(-h, h), 3, false);
        frame->AddLineSegment(Point2D(-h, h), Point2D(h, h), 4, false);
    }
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

// One layer over the world with 100-unit cells.
void StartLayer(Collision2D::CollisionEngine& engine, float world) {
    engine.Clear();
    engine.AddLayer();
    const int side = static_cast<int>(world);
    engine.SetLayerPartition(0, Point2D(0, 0), side, side, 100);
}

// The boxes as collision objects of one layer. A frame moves every object by id, runs the
// engine's Update and reads every object's results by id, as the game framework does.
class LayerBoxes {
public:
    LayerBoxes(const std::vector<Box>& boxes, float world, bool geometric)
        : actor_(MakeBoxActor(kBoxHalf, geometric ? BoxShapes::Outline : BoxShapes::Rectangle)) {
        StartLayer(engine_, world);
        for (const Box& box : boxes) ids_.push_back(AddBox(engine_, actor_.get(), box.position, geometric));
    }
    ~LayerBoxes() { engine_.Clear(); }
    LayerBoxes(const LayerBoxes&) = delete;
    LayerBoxes& operator=(const LayerBoxes&) = delete;

    // Contact pairs of the frame (each pair leaves a record in both objects).
    long Frame(const std::vector<Box>& boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i) engine_.SetObjectPosition(ids_[i], boxes[i].position);
        engine_.Update(1.0f / 60.0f);
        long records = 0;
        std::uint32_t seen = 0;
        for (const Collision2D::CollisionId id : ids_) {
            const Collision2D::CollisionResults* const results = engine_.GetCollisionResults(id);
            for (std::int32_t i = 0; i < results->currentRectanglesNumber; ++i) {
                seen ^= static_cast<std::uint32_t>(results->rectangles[static_cast<std::size_t>(i)].id);
            }
            for (std::int32_t i = 0; i < results->currentDynamicObjectsNumber; ++i) {
                const Collision2D::DGEO_C& record = results->dynamicObjects[static_cast<std::size_t>(i)];
                seen ^= static_cast<std::uint32_t>(record.id + record.currentLineSegmentsNumber);
            }
            records += results->currentRectanglesNumber + results->currentDynamicObjectsNumber;
        }
        benchmark::DoNotOptimize(seen);
        return records / 2;
    }

private:
    Collision2D::CollisionEngine engine_;
    OwnedActor actor_;
    std::vector<Collision2D::CollisionId> ids_;
};

#if defined(BRK_HAVE_CHIPMUNK)
// The same boxes as Chipmunk bodies with 32 x 32 polygon boxes. Positions are set as the layer's
// are; a pre-solve handler counts the touching pairs and declines them, so that the step does
// the broad phase, the narrow phase with contact points and the callbacks, and no solving.
class ChipmunkBoxes {
public:
    enum class Index { SpatialHash, BoundingBoxTree };

    ChipmunkBoxes(const std::vector<Box>& boxes, Index index) : space_(cpSpaceNew()) {
        // As Chipmunk's manual advises: cells of the average shape size, ten times as many
        // cells as shapes.
        if (index == Index::SpatialHash) cpSpaceUseSpatialHash(space_, 2.0 * kBoxHalf, 10 * static_cast<int>(boxes.size()));
        cpCollisionHandler* const handler = cpSpaceAddDefaultCollisionHandler(space_);
        handler->preSolveFunc = &CountPair;
        handler->userData = &pairs_;
        const cpFloat side = 2.0 * kBoxHalf;
        for (const Box& box : boxes) {
            cpBody* const body = cpSpaceAddBody(space_, cpBodyNew(1.0, cpMomentForBox(1.0, side, side)));
            cpBodySetPosition(body, cpv(box.position.x, box.position.y));
            shapes_.push_back(cpSpaceAddShape(space_, cpBoxShapeNew(body, side, side, 0.0)));
            bodies_.push_back(body);
        }
    }
    ~ChipmunkBoxes() {
        // cpSpaceFree frees neither bodies nor shapes.
        for (cpShape* shape : shapes_) {
            cpSpaceRemoveShape(space_, shape);
            cpShapeFree(shape);
        }
        for (cpBody* body : bodies_) {
            cpSpaceRemoveBody(space_, body);
            cpBodyFree(body);
        }
        cpSpaceFree(space_);
    }
    ChipmunkBoxes(const ChipmunkBoxes&) = delete;
    ChipmunkBoxes& operator=(const ChipmunkBoxes&) = delete;

    long Frame(const std::vector<Box>& boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            cpBodySetPosition(bodies_[i], cpv(boxes[i].position.x, boxes[i].position.y));
        }
        pairs_ = 0;
        cpSpaceStep(space_, 1.0 / 60.0);
        return pairs_;
    }

private:
    static cpBool CountPair(cpArbiter*, cpSpace*, cpDataPointer data) {
        ++*static_cast<long*>(data);
        return cpFalse;
    }

    cpSpace* space_;
    std::vector<cpBody*> bodies_;
    std::vector<cpShape*> shapes_;
    long pairs_ = 0;
};
#endif

// CPU time of the calling thread: time the thread spends waiting for a core on a loaded
// machine does not count.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Whole frames side by side: the boxes step once per iteration and each engine runs one frame
// over the same positions, timed on its own (thread CPU time), so that both sides meet the same
// machine load. Counters: milliseconds per frame and contact pairs per frame of each side, and
// the ratio of the layer's frame to Chipmunk's (spatial hash and bounding-box tree).
void BM_FullFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool geometric = state.range(1) != 0;
    // 3200 x 3200 up to 5,000 boxes; 20,000 boxes get four times the area (the density of 5,000).
    const float world = count > 5000 ? 6400.0f : 3200.0f;
    std::vector<Box> boxes = MakeBoxes(count, 2.0f, world);
    LayerBoxes layer(boxes, world, geometric);
#if defined(BRK_HAVE_CHIPMUNK)
    ChipmunkBoxes hash(boxes, ChipmunkBoxes::Index::SpatialHash);
    ChipmunkBoxes tree(boxes, ChipmunkBoxes::Index::BoundingBoxTree);
#endif
    double layerMs = 0.0, hashMs = 0.0, treeMs = 0.0;
    double layerPairs = 0.0, chipmunkPairs = 0.0;
    // Frames first, so that the objects have met and made their record buffers (made on first
    // use, once per object) and Chipmunk has its arbiters, as in a game that has been running.
    for (int warm = 0; warm < 20; ++warm) {
        for (Box& box : boxes) box.Step(world);
        layer.Frame(boxes);
#if defined(BRK_HAVE_CHIPMUNK)
        hash.Frame(boxes);
        tree.Frame(boxes);
#endif
    }
    for (auto _ : state) {
        for (Box& box : boxes) box.Step(world);
        const double t0 = ThreadMilliseconds();
        layerPairs += static_cast<double>(layer.Frame(boxes));
        const double t1 = ThreadMilliseconds();
        layerMs += t1 - t0;
#if defined(BRK_HAVE_CHIPMUNK)
        chipmunkPairs += static_cast<double>(hash.Frame(boxes));
        const double t2 = ThreadMilliseconds();
        tree.Frame(boxes);
        const double t3 = ThreadMilliseconds();
        hashMs += t2 - t1;
        treeMs += t3 - t2;
#endif
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["layer_ms"] = layerMs / frames;
    state.counters["pairs"] = layerPairs / frames;
#if defined(BRK_HAVE_CHIPMUNK)
    state.counters["cp_hash_ms"] = hashMs / frames;
    state.counters["cp_tree_ms"] = treeMs / frames;
    state.counters["cp_pairs"] = chipmunkPairs / frames;
    state.counters["x_hash"] = layerMs / hashMs;
    state.counters["x_tree"] = layerMs / treeMs;
#endif
}

// Spread over repetitions: the smallest and the largest value besides Google Benchmark's mean,
// median and standard deviation.
double Smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_FullFrames)
    ->ArgNames({"boxes", "geometric"})
    ->ArgsProduct({{100, 1000, 5000, 20000}, {0, 1}})
    ->ComputeStatistics("min", &Smallest)
    ->ComputeStatistics("max", &Largest)
    ->Unit(benchmark::kMillisecond);

// Frames of the engine: every box steps and its object follows; pair tests per frame counted.
void RunFrames(benchmark::State& state, Collision2D::CollisionEngine& engine, std::vector<Box>& boxes,
               const std::vector<Collision2D::CollisionId>& ids, float world) {
    double pairs = 0.0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            boxes[i].Step(world);
            engine.SetObjectPosition(ids[i], boxes[i].position);
        }
        engine.Update(1.0f / 60.0f);
        pairs += static_cast<double>(engine.GetLayer(0)->GetPairsTested());
    }
    state.counters["pairs"] = pairs / static_cast<double>(state.iterations());  // per frame
    engine.Clear();
}

// A level-shaped layer: 408 rectangle objects and 72 geometric ones (as the game's levels
// have), a 100 x 100 tile map of 32-unit cells walled round with a tenth of its cells used,
// and 300 static segments.
void BM_GameShapedScene(benchmark::State& state) {
    Core::Random random(99u);
    Collision2D::CollisionEngine engine;
    StartLayer(engine, 3200.0f);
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
    const OwnedActor boxActor(MakeBoxActor(kBoxHalf, BoxShapes::Rectangle));
    const OwnedActor ballActor(MakeBoxActor(12.0f, BoxShapes::Circle));
    std::vector<Box> boxes = MakeBoxes(480, 3.0f, 3200.0f);
    std::vector<Collision2D::CollisionId> ids;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const bool geometric = i < 72;
        ids.push_back(AddBox(engine, geometric ? ballActor.get() : boxActor.get(), boxes[i].position, geometric));
    }
    RunFrames(state, engine, boxes, ids, 3200.0f);
}
BENCHMARK(BM_GameShapedScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
