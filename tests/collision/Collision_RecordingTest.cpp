// Recorded contact records of randomised scenes. Each scene runs a few hundred frames of
// moving, turning, flipping, resting and jumping objects (rectangle and geometric) over static
// shapes and a tile map, adding, cloning and removing objects on the way. Every frame, every
// record of every object is hashed field by field (floats by their bits), together with what
// the whole-buffer queries of the framework can see; every 50 frames the engine's saved bytes
// are hashed too. The hashes of each frame must equal the checked-in recording, so that work
// done on the engine's speed shows its first frame whose records differ. Set
// BRK_UPDATE_SCENES=1 to rewrite the recordings after an intended change of results.

#include "CollisionTestActor.h"
#include "CollisionTestScene.h"
#include "CollisionTestTileMap.h"
#include "Core_File.h"
#include "Core_Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace Collision2D;
using Math::Point2D;
using Math::Vector2D;

// FNV-1a over the bytes of the values given.
class Hash {
public:
    // Folds in each byte in turn: XOR it into the running value, then multiply by the 64-bit FNV
    // prime, wrapping modulo 2 to the 64.
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T>
    void Value(T v) {
        // Only arithmetic types are accepted, so no struct padding is ever hashed. Floats go in by
        // their bit pattern, so 0 and -0 hash differently.
        static_assert(std::is_arithmetic_v<T>, "plain values only");
        Bytes(&v, sizeof(v));
    }
    void Point(const Point2D& p) {
        Value(p.x);
        Value(p.y);
    }
    void Vector(const Vector2D& v) {
        Value(v.x);
        Value(v.y);
    }
    void Rect(const QorRect& r) {
        Value(r.top);
        Value(r.left);
        Value(r.right);
        Value(r.bottom);
    }

    // The 64-bit FNV offset basis. Each Hash starts from it, which is why a new Hash is made for
    // every frame.
    std::uint64_t value = 14695981039346656037ull;
};

// Owners are entries of one array, recorded by their index (addresses change from run to run).
class Owners {
public:
    // The vector is never resized after construction, so the addresses handed out stay valid and
    // map back to their index.
    explicit Owners(std::size_t count) : tags_(count, 0) {}
    // Hands out the next entry's address, and at() throws once all entries are used. The scene
    // makes 4096, far more than its map, objects and clones take.
    void* Next() { return &tags_.at(used_++); }
    // The index comes from the pointer difference to the start of the array, and a missing owner
    // hashes as -1.
    std::int64_t IndexOf(const void* owner) const {
        return owner == nullptr ? -1 : static_cast<const int*>(owner) - tags_.data();
    }

private:
    std::vector<int> tags_;
    std::size_t used_ = 0;
};

// Takes DGEO_C, TMAP_C and ShapeContact records through their COLLISION_C part.
void HashHead(Hash& h, const Owners& owners, const COLLISION_C& r) {
    h.Value(r.id);
    h.Point(r.contactPosition);
    h.Value(r.contactOrientation);
    h.Value(r.penetrationDistance);
    h.Value(owners.IndexOf(r.owner));
}

void HashShape(Hash& h, const Owners& owners, const ShapeContact& r) {
    HashHead(h, owners, r);
    // All MaximumPoints slots are hashed, not just the first numberOfIntersectedPoints, so stale
    // values past the count also show in the recording.
    for (int i = 0; i < ShapeContact::MaximumPoints; ++i) {
        h.Point(r.contactPoint[i]);
        h.Vector(r.normal[i]);
        h.Value(r.myCircleUserId[i]);
        h.Value(r.myLineSegmentUserId[i]);
    }
    h.Value(r.numberOfIntersectedPoints);
    h.Value(r.userId);
}

void HashCell(Hash& h, const TMAP_DATA_BASE& e) {
    h.Value(e.id);
    h.Value(e.cellX);
    h.Value(e.cellY);
    h.Value(e.collisionSide);
    h.Value(e.hotSpotIndex);
}

// What the framework's queries over whole buffers read (own user ids of static records up to
// their point count; entry 0 of the own user ids of every geometric sub-record): only records
// that show something are hashed, with their position.
template <typename Record>
void HashScannedStatics(Hash& h, const std::vector<Record>& records) {
    // Walks the whole vector rather than the current count, so a record kept beyond the count
    // still matters if it shows points.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ShapeContact& r = records[i];
        if (r.numberOfIntersectedPoints == 0) continue;
        h.Value(static_cast<std::uint64_t>(i));
        h.Value(r.numberOfIntersectedPoints);
        h.Value(r.userId);
        // Bounded by both the count and MaximumPoints, so a count above the array size never reads
        // past the arrays.
        for (int p = 0; p < r.numberOfIntersectedPoints && p < ShapeContact::MaximumPoints; ++p) {
            h.Value(r.myCircleUserId[p]);
            h.Value(r.myLineSegmentUserId[p]);
        }
    }
}

template <typename Record>
void HashScannedSubRecords(Hash& h, std::size_t owner, const std::vector<Record>& records) {
    for (std::size_t k = 0; k < records.size(); ++k) {
        const ShapeContact& r = records[k];
        // A sub-record is skipped only when both entry-0 ids are NO_USER_ID. Otherwise the owning
        // record's index and its own index are hashed with the two ids.
        if (r.myCircleUserId[0] == NO_USER_ID && r.myLineSegmentUserId[0] == NO_USER_ID) continue;
        h.Value(static_cast<std::uint64_t>(owner));
        h.Value(static_cast<std::uint64_t>(k));
        h.Value(r.myCircleUserId[0]);
        h.Value(r.myLineSegmentUserId[0]);
    }
}

// Every record in use, field by field; returns the number of records.
int HashResults(Hash& h, const Owners& owners, const CollisionResults& r) {
    // Buffer sizes and current counts go in first, so a buffer that grows differently changes the
    // hash even when the records are equal.
    h.Value(r.buffer_Rectangles);
    h.Value(r.buffer_DynamicObjects);
    h.Value(r.buffer_StaticCircles);
    h.Value(r.buffer_StaticLineSegments);
    h.Value(r.buffer_TileMaps);
    h.Value(r.currentRectanglesNumber);
    h.Value(r.currentDynamicObjectsNumber);
    h.Value(r.currentStaticCirclesNumber);
    h.Value(r.currentStaticLineSegmentsNumber);
    h.Value(r.currentTileMapsNumber);
    for (std::int32_t i = 0; i < r.currentRectanglesNumber; ++i) {
        const BRECT_C& b = r.rectangles[static_cast<std::size_t>(i)];
        h.Value(b.id);
        h.Rect(b.rectangleIntersection);
        h.Point(b.contactPosition);
        h.Value(b.contactOrientation);
        h.Value(owners.IndexOf(b.owner));
    }
    for (std::int32_t i = 0; i < r.currentDynamicObjectsNumber; ++i) {
        const DGEO_C& d = r.dynamicObjects[static_cast<std::size_t>(i)];
        HashHead(h, owners, d);
        h.Value(d.currentLineSegmentsNumber);
        h.Value(d.currentCirclesNumber);
        h.Value(d.buffer_LineSegments);
        h.Value(d.buffer_Circles);
        for (std::int32_t k = 0; k < d.currentLineSegmentsNumber; ++k) {
            HashShape(h, owners, d.lineSegments[static_cast<std::size_t>(k)]);
        }
        for (std::int32_t k = 0; k < d.currentCirclesNumber; ++k) HashShape(h, owners, d.circles[static_cast<std::size_t>(k)]);
    }
    for (std::int32_t i = 0; i < r.currentStaticCirclesNumber; ++i) {
        HashShape(h, owners, r.staticCircles[static_cast<std::size_t>(i)]);
    }
    for (std::int32_t i = 0; i < r.currentStaticLineSegmentsNumber; ++i) {
        HashShape(h, owners, r.staticLineSegments[static_cast<std::size_t>(i)]);
    }
    for (std::int32_t i = 0; i < r.currentTileMapsNumber; ++i) {
        const TMAP_C& t = r.tileMaps[static_cast<std::size_t>(i)];
        HashHead(h, owners, t);
        h.Value(t.currentNewIdsNumber);
        h.Value(t.currentStaticIdsNumber);
        h.Value(t.buffer_NewIds);
        h.Value(t.buffer_StaticIds);
        // The tile map counts are unsigned, hence the unsigned index. New entries add their
        // position, normal and angle to the cell fields, while static entries carry the cell
        // fields only.
        for (std::uint32_t k = 0; k < t.currentNewIdsNumber; ++k) {
            const TMAP_DATA& e = t.newEntries[k];
            HashCell(h, e);
            h.Point(e.position);
            h.Vector(e.normal);
            h.Value(e.zAngle);
        }
        for (std::uint32_t k = 0; k < t.currentStaticIdsNumber; ++k) HashCell(h, t.staticEntries[k]);
    }
    // Then come the whole-buffer scans, over every slot of each vector, as the framework's queries
    // read them.
    HashScannedStatics(h, r.staticCircles);
    HashScannedStatics(h, r.staticLineSegments);
    for (std::size_t i = 0; i < r.dynamicObjects.size(); ++i) {
        HashScannedSubRecords(h, i, r.dynamicObjects[i].lineSegments);
        HashScannedSubRecords(h, i, r.dynamicObjects[i].circles);
    }
    // The sum of the five current counts becomes the record count printed beside the hash.
    return r.currentRectanglesNumber + r.currentDynamicObjectsNumber + r.currentStaticCirclesNumber +
           r.currentStaticLineSegmentsNumber + r.currentTileMapsNumber;
}

// One recorded scene, whose name serves both as the test's name and as the recording file's name.
struct SceneSettings {
    const char* name;
    std::uint32_t seed;
    int frames;
    int objects;
    float world;             // side of the square layer
    int cell;                // partition cell size
    int geometricPercent;    // objects of collision type geometry
    int staticSegments;      // and half as many static circles
};

float Uniform(Core::Random& random, float low, float high) {
    // Scales Next() by RandomMax onto low to high, so a draw of 0 gives low.
    return low + (high - low) * static_cast<float>(random.Next()) / static_cast<float>(Core::RandomMax);
}

// Two animations of two frames each, mirrored variants made. Rectangle objects use the
// rectangles only; geometric frames hold an outline of four outward-facing segments, a box
// with a circle, two circles with a segment, and nothing but hot spots.
CollisionTest::OwnedActor MakeActor() {
    // Each Frame belongs to the animation most recently begun by Animation() and takes its
    // bounding rectangle; the first is a 24-unit square about the local origin.
    CollisionTest::ActorBuilder builder;
    builder.Animation();
    CollisionFrame& box = builder.Frame(QorRect(12, -12, 12, -12));
    // Shape user ids 1 to 12 are each used once in the actor, so the hashed own user ids tell
    // which shape made contact.
    box.AddLineSegment(Point2D(12, 12), Point2D(12, -12), 1, true);
    box.AddLineSegment(Point2D(12, -12), Point2D(-12, -12), 2, true);
    box.AddLineSegment(Point2D(-12, -12), Point2D(-12, 12), 3, true);
    box.AddLineSegment(Point2D(-12, 12), Point2D(12, 12), 4, true);
    box.AddHotSpot(Point2D(0, -12), true);
    CollisionFrame& tall = builder.Frame(QorRect(18, -10, 6, -12));
    tall.AddLineSegment(Point2D(6, 18), Point2D(6, -12), 5, true);
    tall.AddLineSegment(Point2D(6, -12), Point2D(-10, -12), 6, true);
    tall.AddLineSegment(Point2D(-10, -12), Point2D(-10, 18), 7, true);
    tall.AddLineSegment(Point2D(-10, 18), Point2D(6, 18), 8, true);
    tall.AddCircle(Point2D(-2, 10), 6, 9, true);
    tall.AddHotSpot(Point2D(-2, -12), true);
    tall.AddHotSpot(Point2D(6, 0), true);
    builder.Animation();
    CollisionFrame& pair = builder.Frame(QorRect(8, -15, 15, -8));
    pair.AddCircle(Point2D(-7, 0), 7, 10, true);
    pair.AddCircle(Point2D(7, 1), 7, 11, true);
    pair.AddLineSegment(Point2D(15, -8), Point2D(-15, -8), 12, true);
    pair.AddHotSpot(Point2D(-7, -8), true);
    pair.AddHotSpot(Point2D(7, -8), true);
    CollisionFrame& spots = builder.Frame(QorRect(10, -10, 10, -10));
    spots.AddHotSpot(Point2D(-10, -10), true);
    spots.AddHotSpot(Point2D(10, -10), true);
    spots.AddHotSpot(Point2D(0, 10), true);
    return builder.Build();
}

struct Mover {
    CollisionId id = 0;
    Point2D position;
    Vector2D velocity;
    float angle = 0.0f;
    float spin = 0.0f;
};

class RecordedScene {
public:
    // Owners has 4096 entries: one for the tile map and one for each object added or cloned.
    RecordedScene(const SceneSettings& settings, const CollisionTest::OwnedActor& actor)
        : settings_(settings), actor_(actor.get()), random_(settings.seed), owners_(4096) {}

    // Every draw from random_ feeds the recording. Changing the order or number of draws, or the
    // order of engine calls, changes every later frame even when the engine itself is untouched.
    std::string Run() {
        CollisionTest::EngineScene scene;
        CollisionEngine& engine = scene.engine;
        // Layer 0 is partitioned over a square of the world side, with cells of the scene's cell
        // size.
        engine.SetLayerPartition(0, Point2D(0, 0), static_cast<int>(settings_.world), static_cast<int>(settings_.world),
                                 settings_.cell);
        AddStatics(scene);
        for (int i = 0; i < settings_.objects; ++i) movers_.push_back(AddMover(engine, RandomPoint()));

        std::ostringstream out;
        out << "# scene " << settings_.name << ": frame, records, hash\n";
        // In each frame, objects are first added, removed or cloned. Then each one moves, the
        // engine runs one update of a sixtieth of a second, and every mover's results are hashed
        // in movers_ order.
        for (int frame = 1; frame <= settings_.frames; ++frame) {
            ChangeObjects(engine, frame);
            for (Mover& m : movers_) Move(engine, m);
            engine.Update(1.0f / 60.0f);

            Hash h;
            int records = 0;
            for (const Mover& m : movers_) {
                h.Value(m.id);
                // The in-collision flag is hashed before the records, so a change in the flag
                // alone still changes the line.
                h.Value(engine.ObjectInCollision(m.id));
                records += HashResults(h, owners_, *engine.GetCollisionResults(m.id));
            }
            // Every 50th frame the engine's saved bytes are hashed too, so a change in saved state
            // shows even when no contact record changes.
            if (frame % 50 == 0) {
                Core::MemoryFile file;
                EXPECT_TRUE(engine.Save(&file));
                const std::vector<char>& bytes = file.GetBuffer().bytes;
                h.Bytes(bytes.data(), bytes.size());
            }
            char line[64];
            // Each line holds the frame number, the record count and the hash as 16 hex digits.
            std::snprintf(line, sizeof(line), "%d %d %016llx\n", frame, records, static_cast<unsigned long long>(h.value));
            out << line;
        }
        return out.str();
    }

private:
    Point2D RandomPoint() {
        // Keeps points 20 inside each side, for example 20 to 880 in the 900 world.
        const float margin = 20.0f;
        return Point2D(Uniform(random_, margin, settings_.world - margin), Uniform(random_, margin, settings_.world - margin));
    }

    Vector2D RandomVelocity() {
        // Kinds 0 and 1 rest, kinds 2 to 7 move up to 2.5 per axis each frame, and kinds 8 and 9
        // move up to 11.
        const int kind = random_.Next() % 10;
        if (kind < 2) return Vector2D(0, 0);                 // resting
        const float speed = kind < 8 ? 2.5f : 11.0f;           // a few fast ones take many sub-steps
        return Vector2D(Uniform(random_, -speed, speed), Uniform(random_, -speed, speed));
    }

    void AddStatics(CollisionTest::EngineScene& scene) {
        for (int i = 0; i < settings_.staticSegments; ++i) {
            // Segments run up to 60 along each axis from a random start, so one can end outside
            // the layer. Segment ids start at 100 and circle ids at 300.
            const Point2D a = RandomPoint();
            const Point2D b = a + Vector2D(Uniform(random_, -60, 60), Uniform(random_, -60, 60));
            scene.AddSegment(a, b, 100 + i);
        }
        for (int i = 0; i < settings_.staticSegments / 2; ++i) scene.AddCircle(RandomPoint(), Uniform(random_, 4, 18), 300 + i);
        // A 12 x 12 map of 30-unit cells, a sixth of them used, near the middle of the layer.
        auto map = CollisionTest::MapWithCells(12, 12, 30, {});
        // Each of the 144 cells is set with a chance of 1 in 6.
        for (int c = 0; c < 12; ++c) {
            for (int r = 0; r < 12; ++r) {
                if (random_.Next() % 6 == 0) map->SetCellTile(c, r, 0);
            }
        }
        // The bounding rectangle covers the map's 12 cells of 30, that is 360 units on each axis.
        map->SetBoundingRectangle(360, 0, 360, 0);
        map->SetOwner(owners_.Next());
        // Centres the map: in the 900 world it spans 270 to 630. AddStatics runs before any mover
        // is added, so the map takes owner index 0.
        const float at = settings_.world * 0.5f - 180.0f;
        scene.engine.AddCollisionObject(map.release(), 0, Point2D(at, at));
    }

    Mover AddMover(CollisionEngine& engine, const Point2D& at) {
        Mover m;
        m.position = at;
        m.velocity = RandomVelocity();
        // These draws are conditional: the angle costs a second draw only when the first lands on
        // 1 in 4, so the count of draws varies from object to object.
        m.angle = random_.Next() % 4 == 0 ? Uniform(random_, 0, 360) : 0.0f;
        m.spin = random_.Next() % 5 == 0 ? Uniform(random_, -3, 3) : 0.0f;
        // With geometricPercent 0 every object is of rectangle type, and with 100 every one is
        // geometric.
        const bool geometric = static_cast<int>(random_.Next() % 100) < settings_.geometricPercent;
        auto* object = CORE_NEW DynamicObject;
        object->AddCollisionData(actor_, 0, 0);
        object->SetCollisionType(geometric);
        object->SetUpdateOnIdle(random_.Next() % 3 == 0);
        object->SetCollisionThickness(Uniform(random_, 0, 4));
        object->SetZCollision(static_cast<std::uint8_t>(random_.Next() % 3));
        // Each of the three z levels is enabled with a chance of 5 in 6.
        for (int z = 0; z < 3; ++z) object->SetCanCollid(static_cast<std::uint8_t>(z), random_.Next() % 6 != 0);
        object->SetBoundingRectangleCheckingTileMap(random_.Next() % 4 != 0);
        object->SetOwner(owners_.Next());
        if (random_.Next() % 6 == 0) object->SetCenter(Vector2D(Uniform(random_, -4, 4), Uniform(random_, -4, 4)));
        PickFrame(*object);
        // The object is placed at the point when it is added. Orientation is set and motion is
        // reset only after the engine has given it an id.
        m.id = engine.AddCollisionObject(object, 0, at);
        object->SetOrientation(m.angle);
        object->ResetMotion();
        return m;
    }

    void PickFrame(DynamicObject& object) {
        const int animation = random_.Next() % 2;
        const int frame = random_.Next() % 2;
        // The animation and the frame are each 0 or 1, and the two flags are drawn with chances of
        // 1 in 3 and 1 in 4.
        object.SetCurrentCollisionFrame(animation, frame, random_.Next() % 3 == 0, random_.Next() % 4 == 0);
    }

    void Move(CollisionEngine& engine, Mover& m) {
        // A roll of 0 or 1 jumps up to 30 per axis, 2 to 5 picks a new velocity, and 6 or 7 picks
        // a new frame; any other roll just moves.
        const int roll = random_.Next() % 100;
        if (roll < 2) {
            m.position = m.position + Vector2D(Uniform(random_, -30, 30), Uniform(random_, -30, 30));  // a jump
        } else if (roll < 6) {
            m.velocity = RandomVelocity();
        } else if (roll < 8) {
            PickFrame(*engine.GetDynamicObject(m.id));
        }
        m.position = m.position + m.velocity;
        const float low = 10.0f;
        const float high = settings_.world - 10.0f;
        // Velocity flips once the position leaves the 10-unit margin. The position itself is not
        // clamped; only the direction turns.
        if (m.position.x < low || m.position.x > high) m.velocity.x = -m.velocity.x;
        if (m.position.y < low || m.position.y > high) m.velocity.y = -m.velocity.y;
        // Spin accumulates without wrapping, so angles can pass 360.
        m.angle += m.spin;
        engine.SetObjectPosition(m.id, m.position);
        engine.SetObjectOrientation(m.id, m.angle);
    }

    // Every 23 frames one object goes and a new one comes (it takes the freed slot); every 41
    // frames one is cloned.
    void ChangeObjects(CollisionEngine& engine, int frame) {
        // A random mover is removed and its entry erased, so movers_ stays in step with the
        // engine, and its replacement is appended at the end.
        if (frame % 23 == 0 && !movers_.empty()) {
            const std::size_t gone = static_cast<std::size_t>(random_.Next()) % movers_.size();
            engine.RemoveCollisionObject(movers_[gone].id);
            movers_.erase(movers_.begin() + static_cast<std::ptrdiff_t>(gone));
            movers_.push_back(AddMover(engine, RandomPoint()));
        }
        if (frame % 41 == 0 && !movers_.empty()) {
            // The clone copies velocity, angle and spin from the source mover, and the engine is
            // given a new owner entry for it.
            const Mover& source = movers_[static_cast<std::size_t>(random_.Next()) % movers_.size()];
            Mover copy = source;
            copy.position = source.position + Vector2D(Uniform(random_, -10, 10), Uniform(random_, -10, 10));
            copy.id = engine.CloneCollisionObject(source.id, copy.position, owners_.Next());
            // A fatal assertion here returns only from ChangeObjects; the failure is recorded and
            // the run goes on.
            ASSERT_NE(copy.id, 0u);
            movers_.push_back(copy);
        }
    }

    const SceneSettings settings_;
    CollisionActor* const actor_;
    Core::Random random_;
    Owners owners_;
    std::vector<Mover> movers_;
};

std::string ReadFile(const std::string& path) {
    // A missing file reads as an empty text, which then fails the comparison.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line where the two texts differ, for the failure message.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual);
    std::istringstream e(expected);
    std::string lineA;
    std::string lineE;
    // Reads both texts line by line in step. When one runs out first, its side shows as empty in
    // the message.
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE) return "none";
        if (!moreA || !moreE || lineA != lineE) return "got '" + (moreA ? lineA : "") + "', recorded '" + (moreE ? lineE : "") + "'";
    }
}

class CollisionRecording : public ::testing::TestWithParam<SceneSettings> {};

TEST_P(CollisionRecording, EveryFrameHasTheRecordedRecords) {
    const SceneSettings& settings = GetParam();
    const CollisionTest::OwnedActor actor = MakeActor();
    const std::string recorded = RecordedScene(settings, actor).Run();
    const std::string path = std::string(COLLISION_RECORDINGS_DIR) + "/" + settings.name + ".txt";
    // Any value of the variable rewrites the file before it is read back, so the comparison then
    // passes by construction.
    if (std::getenv("BRK_UPDATE_SCENES") != nullptr) std::ofstream(path, std::ios::binary) << recorded;
    const std::string expected = ReadFile(path);
    // The message carries only the first differing line instead of both whole texts.
    EXPECT_TRUE(recorded == expected) << settings.name << ": first difference: " << FirstDifference(recorded, expected);
}

// "rectangles" has 260 rectangle-type objects, no static shapes and cells of 50 in a 900 world.
// "geometric" has 110 geometric objects over 40 segments and 20 circles. "mixed" has half of each
// kind. Each scene seeds its own generator, and the name function gives each instance its scene
// name.
INSTANTIATE_TEST_SUITE_P(Scenes, CollisionRecording,
                         ::testing::Values(SceneSettings{"rectangles", 11u, 300, 260, 900.0f, 50, 0, 0},
                                           SceneSettings{"geometric", 23u, 300, 110, 640.0f, 60, 100, 40},
                                           SceneSettings{"mixed", 37u, 300, 160, 720.0f, 80, 50, 30}),
                         [](const ::testing::TestParamInfo<SceneSettings>& info) { return std::string(info.param.name); });

} // namespace
