// Golden scenes: small text scenes run through the engine for a number of frames; every contact
// record of every frame is printed and compared with the checked-in expectation beside the
// scene. Set BRK_UPDATE_SCENES=1 to rewrite the expectations after an intended change.
//
// Scene lines ('#' starts a comment):
//   frames N
//   partition ox oy width height cell
//   segment ax ay bx by userId         static segment (faces left of a -> b)
//   circle cx cy r userId              static circle
//   tilemap x y columns rows size c r [c r ...]   used cells
//   object name x y vx vy geo|rect half            moves by (vx, vy) each frame
//   +circle ox oy r userId | +segment ax ay bx by userId | +idle | +thickness t
//                                      shapes and settings of the last object

#include "CollisionTestScene.h"
#include "CollisionTestTileMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Collision2D;
using Math::Point2D;

// Holds one parsed object line together with the '+' lines that follow it. Objects are added to
// the engine only after the whole scene has been read, so their shapes and settings are complete
// by then; id holds the engine's id from that point on.
struct SceneObject {
    std::string name;
    Point2D position;
    Point2D velocity;
    bool geometric = false;
    float half = 1.0f;
    bool idle = false;
    float thickness = 0.0f;
    std::vector<CollisionTest::CircleShape> circles;
    std::vector<CollisionTest::SegmentShape> segments;
    CollisionId id = 0;
};

// Fixed three decimals keep the printed text stable across runs. Values smaller than 0.0005 are
// printed as 0, so a tiny negative never appears as -0.000 and breaks a comparison.
std::string Number(float v) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << (std::fabs(v) < 0.0005f ? 0.0f : v);
    return out.str();
}

std::string Point(const Point2D& p) { return "(" + Number(p.x) + "," + Number(p.y) + ")"; }

// Each contact point is followed by 'n' and its normal; only the numberOfIntersectedPoints entries
// in use are printed.
void PrintShape(std::ostream& out, const char* kind, const ShapeContact& r) {
    out << "    " << kind << " id=" << static_cast<std::uint32_t>(r.id) << " user=" << r.userId
        << " at=" << Point(r.contactPosition) << " pen=" << Number(r.penetrationDistance) << " points=";
    for (int i = 0; i < r.numberOfIntersectedPoints; ++i) out << Point(r.contactPoint[i]) << "n" << Point(r.normal[i]) << " ";
    out << "\n";
}

// Records print in a fixed order: rectangles, dynamic geometry with its segment and circle
// contacts, static circles, static segments, then tile maps. The text therefore changes only when
// the results do. Only the current counts are read, never the sizes of the buffers.
void PrintResults(std::ostream& out, const std::string& name, const CollisionResults& r) {
    for (int i = 0; i < r.currentRectanglesNumber; ++i) {
        const BRECT_C& b = r.rectangles[static_cast<std::size_t>(i)];
        out << "  " << name << " rect id=" << b.id << " at=" << Point(b.contactPosition) << "\n";
    }
    for (int i = 0; i < r.currentDynamicObjectsNumber; ++i) {
        const DGEO_C& d = r.dynamicObjects[static_cast<std::size_t>(i)];
        out << "  " << name << " geometry id=" << d.id << " at=" << Point(d.contactPosition) << "\n";
        for (int j = 0; j < d.currentLineSegmentsNumber; ++j) PrintShape(out, "segment", d.lineSegments[static_cast<std::size_t>(j)]);
        for (int j = 0; j < d.currentCirclesNumber; ++j) PrintShape(out, "circle", d.circles[static_cast<std::size_t>(j)]);
    }
    for (int i = 0; i < r.currentStaticCirclesNumber; ++i) {
        out << "  " << name << "\n";
        PrintShape(out, "static circle", r.staticCircles[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < r.currentStaticLineSegmentsNumber; ++i) {
        out << "  " << name << "\n";
        PrintShape(out, "static segment", r.staticLineSegments[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < r.currentTileMapsNumber; ++i) {
        const TMAP_C& t = r.tileMaps[static_cast<std::size_t>(i)];
        // For a tile map, the new entries carry cell, side and position, while the static entries
        // print only their cells.
        out << "  " << name << " tilemap id=" << t.id << " new=";
        for (std::uint32_t j = 0; j < t.currentNewIdsNumber; ++j) {
            const TMAP_DATA& e = t.newEntries[j];
            out << "[" << e.cellX << "," << e.cellY << " side " << e.collisionSide << " " << Point(e.position) << "]";
        }
        out << " static=";
        for (std::uint32_t j = 0; j < t.currentStaticIdsNumber; ++j) {
            out << "[" << t.staticEntries[j].cellX << "," << t.staticEntries[j].cellY << "]";
        }
        out << "\n";
    }
}

// Runs the scene text; returns the printed records, or "error: ..." for a line it cannot read.
std::string RunScene(const std::string& text) {
    CollisionTest::EngineScene scene;
    std::vector<SceneObject> objects;
    int frames = 1;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Everything from '#' onward is dropped. A line left with no word is skipped but still
        // counted, so reported error numbers match the file.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        bool ok = true;
        if (word == "frames") {
            ok = static_cast<bool>(in >> frames);
        } else if (word == "partition") {
            float x = 0, y = 0;
            int w = 0, h = 0, cell = 0;
            ok = static_cast<bool>(in >> x >> y >> w >> h >> cell);
            // The partition is applied even when the read failed; the error return below then
            // discards the whole scene anyway.
            scene.engine.SetLayerPartition(0, Point2D(x, y), w, h, cell);
        } else if (word == "segment") {
            float ax = 0, ay = 0, bx = 0, by = 0;
            int user = 0;
            ok = static_cast<bool>(in >> ax >> ay >> bx >> by >> user);
            scene.AddSegment(Point2D(ax, ay), Point2D(bx, by), user);
        } else if (word == "circle") {
            float x = 0, y = 0, r = 0;
            int user = 0;
            ok = static_cast<bool>(in >> x >> y >> r >> user);
            scene.AddCircle(Point2D(x, y), r, user);
        } else if (word == "tilemap") {
            float x = 0, y = 0;
            int columns = 0, rows = 0, size = 0;
            ok = static_cast<bool>(in >> x >> y >> columns >> rows >> size);
            // Cells start unused, and each following c r pair marks one cell. Reading stops at the
            // first pair that fails, so a trailing lone number is ignored without an error.
            auto map = CollisionTest::MapWithCells(columns, rows, size, {});
            for (int c = 0, r = 0; in >> c >> r;) map->SetCellTile(c, r, 0);
            map->SetBoundingRectangle(static_cast<float>(rows * size), 0.0f, static_cast<float>(columns * size), 0.0f);
            // The map is handed to the engine by release, so the unique pointer gives up the
            // object here.
            scene.engine.AddCollisionObject(map.release(), 0, Point2D(x, y));
        } else if (word == "object") {
            SceneObject o;
            std::string type;
            ok = static_cast<bool>(in >> o.name >> o.position.x >> o.position.y >> o.velocity.x >> o.velocity.y >> type >> o.half);
            o.geometric = type == "geo";
            objects.push_back(o);
        } else if (word[0] == '+' && !objects.empty()) {
            SceneObject& o = objects.back();
            if (word == "+circle") {
                CollisionTest::CircleShape c;
                ok = static_cast<bool>(in >> c.centre.x >> c.centre.y >> c.radius >> c.userId);
                o.circles.push_back(c);
            } else if (word == "+segment") {
                CollisionTest::SegmentShape s;
                ok = static_cast<bool>(in >> s.a.x >> s.a.y >> s.b.x >> s.b.y >> s.userId);
                o.segments.push_back(s);
            } else if (word == "+idle") {
                o.idle = true;
            } else if (word == "+thickness") {
                ok = static_cast<bool>(in >> o.thickness);
            } else {
                ok = false;
            }
        } else {
            ok = false;
        }
        // The first bad line stops the run; nothing of the scene is updated or printed.
        if (!ok) return "error: line " + std::to_string(number) + "\n";
    }
    for (SceneObject& o : objects) {
        // Objects get slots in file order, so the first object listed takes the lowest slot, and
        // that decides which object tests a pair.
        o.id = scene.AddObject(o.position, o.geometric, o.half, o.circles, o.segments);
        DynamicObject& d = scene.Object(o.id);
        d.SetUpdateOnIdle(o.idle);
        d.SetCollisionThickness(o.thickness);
    }
    std::ostringstream out;
    for (int frame = 1; frame <= frames; ++frame) {
        for (SceneObject& o : objects) {
            // Each frame moves every object by its velocity before one engine update of 1/60 s, so
            // an object with zero velocity stays at rest. Frames are numbered from 1 in the
            // output.
            o.position = o.position + o.velocity;
            scene.MoveTo(o.id, o.position);
        }
        scene.engine.Update(1.0f / 60.0f);
        out << "frame " << frame << "\n";
        for (const SceneObject& o : objects) PrintResults(out, o.name, scene.Object(o.id).collisionResults);
    }
    return out.str();
}

// A missing file reads as an empty string, so a scene without an expectation file fails the
// comparison instead of crashing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    // Only names longer than six characters that end in .scene are kept. readdir gives no fixed
    // order, but each scene is compared on its own, so order does not matter. A missing directory
    // yields no names.
    if (DIR* dir = opendir(COLLISION_SCENES_DIR)) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".scene") == 0) names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

TEST(CollisionGoldenScenes, EveryScenePrintsItsExpectedRecords) {
    const std::vector<std::string> names = SceneNames();
    // At least four scenes must be found, so a wrong or empty scene directory fails instead of
    // passing with nothing checked.
    ASSERT_GE(names.size(), 4u);
    const bool update = std::getenv("BRK_UPDATE_SCENES") != nullptr;
    for (const std::string& name : names) {
        const std::string base = std::string(COLLISION_SCENES_DIR) + "/" + name;
        const std::string printed = RunScene(ReadFile(base));
        // The expectation path replaces the six-character .scene suffix with .expected.
        const std::string expectedPath = base.substr(0, base.size() - 6) + ".expected";
        if (update) {
            // In update mode the printed text overwrites the expectation, and nothing is compared.
            std::ofstream(expectedPath, std::ios::binary) << printed;
            continue;
        }
        EXPECT_EQ(printed, ReadFile(expectedPath)) << name;
    }
    // Rewritten expectations prove nothing about the code: the run checked nothing.
    if (update) GTEST_SKIP() << "expectations rewritten; run again without BRK_UPDATE_SCENES to check them";
}

TEST(CollisionGoldenScenes, MalformedSceneLineIsReported) {
    EXPECT_EQ(RunScene("frames 2\ncircle 1 2\n"), "error: line 2\n");
    EXPECT_EQ(RunScene("warp 1\n"), "error: line 1\n");
}

} // namespace
