/*
 * Times the math library's shape tests: segment against segment, segment against circle, circle
 * against circle, and a perspective frustum against boxes. Each benchmark first builds kShapes
 * shapes from a fixed seed, so every run sees the same shapes. The timed loop then walks an index
 * through them and tests shape i against shape (i * 7 + 1) mod kShapes. Each result goes through
 * DoNotOptimize so the calls are kept.
 */
#include "Core_Random.h"
#include "Math_BoundingBox.h"
#include "Math_Circle2D.h"
#include "Math_Frustum.h"
#include "Math_LineSegment2D.h"
#include "Math_Matrix4x4.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Shapes spread over a 200 x 200 area so that every outcome (crossing, touching, apart) occurs.
constexpr int kShapes = 1024;

// A value in [-100, 100].
float Coordinate(Core::Random& random) {
    return static_cast<float>(random.Next()) / Core::RandomMax * 200.0f - 100.0f;
}

std::vector<Math::LineSegment2D> MakeSegments() {
    Core::Random random(7);
    std::vector<Math::LineSegment2D> segments;
    for (int i = 0; i < kShapes; ++i) {
        const Math::Point2D a(Coordinate(random), Coordinate(random));
        // The second end lies within 50 of the first on each axis, so the segments are short
        // beside the 200-wide area and pairs often miss.
        const Math::Point2D b(a.x + Coordinate(random) * 0.5f, a.y + Coordinate(random) * 0.5f);
        segments.emplace_back(a, b);
    }
    return segments;
}

std::vector<Math::Circle2D> MakeCircles() {
    Core::Random random(11);
    std::vector<Math::Circle2D> circles;
    for (int i = 0; i < kShapes; ++i) {
        const float radius = 25.0f + Coordinate(random) * 0.2f; // 5 to 45
        circles.emplace_back(Math::Point2D(Coordinate(random), Coordinate(random)), radius);
    }
    return circles;
}

void BM_SegmentSegment(benchmark::State& state) {
    const std::vector<Math::LineSegment2D> segments = MakeSegments();
    Math::Point2D point;
    Math::LineSegment2D overlap;
    int i = 0;
    for (auto _ : state) {
        // The partner index is fixed for each i, so 1024 pairs repeat in a cycle: i = 0 meets 1,
        // and i = 200 meets 1401 mod 1024 = 377.
        const int code = segments[i].ClassifyToLineSegment(segments[(i * 7 + 1) % kShapes], point, overlap);
        benchmark::DoNotOptimize(code);
        // The wrap keeps both indices below kShapes for any iteration count.
        i = (i + 1) % kShapes;
    }
    // The output parameters are read once after the loop so that their writes count as used.
    benchmark::DoNotOptimize(point);
}
BENCHMARK(BM_SegmentSegment);

void BM_SegmentCircle(benchmark::State& state) {
    const std::vector<Math::LineSegment2D> segments = MakeSegments();
    const std::vector<Math::Circle2D> circles = MakeCircles();
    Math::Point2D points[2];
    int i = 0;
    for (auto _ : state) {
        const int code = segments[i].ClassifyToCircle(circles[(i * 7 + 1) % kShapes], points);
        benchmark::DoNotOptimize(code);
        i = (i + 1) % kShapes;
    }
    benchmark::DoNotOptimize(points);
}
BENCHMARK(BM_SegmentCircle);

void BM_CircleCircle(benchmark::State& state) {
    const std::vector<Math::Circle2D> circles = MakeCircles();
    Math::Point2D points[2];
    int i = 0;
    for (auto _ : state) {
        const int code = circles[i].ClassifyToCircle(circles[(i * 7 + 1) % kShapes], points);
        benchmark::DoNotOptimize(code);
        i = (i + 1) % kShapes;
    }
    benchmark::DoNotOptimize(points);
}
BENCHMARK(BM_CircleCircle);

void BM_FrustumBox(benchmark::State& state) {
    Math::Frustum frustum;
    frustum.SetFromProjection(Math::Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 1.0f, 1000.0f));
    Core::Random random(13);
    std::vector<Math::BoundingBox> boxes;
    for (int i = 0; i < kShapes; ++i) {
        Math::BoundingBox seed;
        const float x = Coordinate(random) * 3.0f;
        const float y = Coordinate(random) * 3.0f;
        // x and y fall in [-300, 300] and z in [-600, 0], so some boxes fall inside the frustum,
        // some outside and some across its planes.
        const Math::Vector3D lo(x, y, Coordinate(random) * 3.0f - 300.0f);
        // The seed holds only two distinct points, lo and lo + (20, 20, 20), and the merged box is
        // built from them.
        for (Math::Vector3D& c : seed.corners) c = lo;
        seed.corners[0] = Math::Vector3D(lo.x + 20.0f, lo.y + 20.0f, lo.z + 20.0f);
        boxes.push_back(Math::MergeBoundingBoxes({seed}, 0.0f));
    }
    int i = 0;
    for (auto _ : state) {
        const int code = frustum.ClassifyToBoundingBox(boxes[i]);
        benchmark::DoNotOptimize(code);
        i = (i + 1) % kShapes;
    }
}
BENCHMARK(BM_FrustumBox);

} // namespace

BENCHMARK_MAIN();
