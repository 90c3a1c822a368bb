/*
 * Checks how circle outlines are generated and how lines and circles put their points on the
 * render queue. A circle stores one pair of points for each segment, and each segment starts where
 * the one before it ended. It starts with a segment of zero length at angle 0 and adds one segment
 * per step while the angle stays at or below 360. The draw test hangs nodes far outside the view,
 * runs the update through LookFrom, draws the scene and inspects the depth-sorted items.
 */
#include "DrawableTestSupport.h"
#include "Engine_Circle.h"
#include "Engine_Lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Circle;
using Engine::Lines;

// Absorbs the rounding of cos and sin at the segment ends.
constexpr float kTolerance = 0.0005f;

TEST(Circle, GeneratesCounterClockwiseSegmentsFromTheRadiusAndStep) {
    struct Case {
        int step;
        std::size_t segments;
        float lastAngle; // degrees, where the last segment ends
    };
    // The segment count is 360 / step, rounded down, plus one: step 7 ends at 357 after 51 steps,
    // giving 52; step 400 gives only the first segment, ending at 0 degrees.
    const Case cases[] = {{90, 5, 360.0f}, {7, 52, 357.0f}, {360, 2, 360.0f}, {400, 1, 0.0f}, {1, 361, 360.0f}};
    for (const Case& c : cases) {
        const Core::Pointer<Circle> circle(new Circle(10.0f, c.step));
        const std::vector<Math::Vector3D>& points = circle->GetPoints();
        ASSERT_EQ(points.size(), 2 * c.segments) << c.step;
        EXPECT_EQ(points[0], Math::Vector3D(10.0f, 0.0f, 0.0f)) << c.step; // the first one has no length
        EXPECT_EQ(points[1], Math::Vector3D(10.0f, 0.0f, 0.0f)) << c.step;
        // Odd points are segment ends and must equal the start of the next segment.
        for (std::size_t i = 1; i + 1 < points.size(); i += 2) EXPECT_EQ(points[i], points[i + 1]) << c.step;
        const float radians = c.lastAngle * 3.14159265f / 180.0f;
        EXPECT_NEAR(points.back().x, 10.0f * std::cos(radians), kTolerance) << c.step;
        EXPECT_NEAR(points.back().y, 10.0f * std::sin(radians), kTolerance) << c.step;
        EXPECT_EQ(points.back().z, 0.0f) << c.step;
    }
    // With step 90 the segment ends fall at 0, 90, 180, 270 and 360 degrees.
    const Core::Pointer<Circle> quarter(new Circle(10.0f, 90));
    const float expected[5][2] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {10, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(quarter->GetPoints()[2 * i + 1].x, expected[i][0], kTolerance) << i;
        EXPECT_NEAR(quarter->GetPoints()[2 * i + 1].y, expected[i][1], kTolerance) << i;
    }

    // A step of 0 or less would never end the loop: refused, the outline kept.
    for (const int step : {0, -5}) {
        // A refused step leaves the old ten points of the outline in place; a circle constructed
        // with such a step has no points at all.
        EXPECT_FALSE(quarter->Generate(3.0f, step));
        EXPECT_EQ(quarter->GetPoints().size(), 10u);
        EXPECT_TRUE(Core::Pointer<Circle>(new Circle(3.0f, step))->GetPoints().empty());
    }
    // Step 180 gives the ends 0, 180 and 360, which makes three segments and six points.
    EXPECT_TRUE(quarter->Generate(3.0f, 180));
    EXPECT_EQ(quarter->GetPoints().size(), 6u);
}

using LinesDrawTest = DrawableTest::DrawableScene;

TEST_F(LinesDrawTest, SubmitsItsPointsInPlaceWithoutCulling) {
    const Core::Pointer<Lines> lines(new Lines);
    const Core::Pointer<Circle> circle(new Circle(5.0f, 90));
    const Core::Pointer<Lines> empty(new Lines);
    const Core::Pointer<Lines> hidden(new Lines);
    hidden->AddSegment(Math::Vector3D(0, 0, 0), Math::Vector3D(1, 1, 0));
    hidden->SetVisible(false, false);
    // Far outside the camera's view, still drawn.
    const Core::Pointer<Engine::TransformationGroup> holder = AddHolder(5000.0f, 0.0f, -2.0f);
    // The empty Lines adds no item, and neither does the hidden one, as the count of two items
    // below shows.
    holder->AddChild(lines);
    holder->AddChild(circle);
    holder->AddChild(empty);
    holder->AddChild(hidden);
    lines->AddSegment(Math::Vector3D(0, 0, 0), Math::Vector3D(10, 0, 0));
    // SetSegmentEnd overwrites the end of segment 0 in place rather than adding a segment.
    lines->SetSegmentEnd(0, Math::Vector3D(20, 0, 0));
    EXPECT_EQ(*lines->GetSegmentEnd(0), Math::Vector3D(20, 0, 0));
    lines->color = Math::Color(1.0f, 0.5f, 0.0f, 0.2f);
    lines->opacity = 0.25f;
    LookFrom(500.0f); // the update gives each node its parent's world matrix

    scene_->Draw(&scene_->frustum);
    const std::vector<Engine::RenderItem>& items = Queue().GetDepthSortedItems();
    ASSERT_EQ(items.size(), 2u);
    // The queue's order is not relied on: the Lines item is the one with two points, and the
    // circle's item has ten.
    const Engine::RenderItem& item = items[0].count == 2 ? items[0] : items[1];
    // The item points straight into the node's own point storage.
    EXPECT_EQ(item.vertices, &lines->GetPoints()[0].x);
    EXPECT_EQ(item.primitive, Renderer::PrimitiveLines);
    EXPECT_FALSE(item.mesh);
    // The item keeps the colour's rgb but takes its alpha from opacity, 0.25 rather than 0.2.
    EXPECT_EQ(item.color, Math::Color(1.0f, 0.5f, 0.0f, 0.25f));
    // Elements 12 and 14 hold the holder's translation, passed down to the children by the update.
    EXPECT_EQ(item.worldMatrix.m[12], 5000.0f);
    EXPECT_EQ(item.worldMatrix.m[14], -2.0f);
    const Engine::RenderItem& outline = items[0].count == 2 ? items[1] : items[0];
    EXPECT_EQ(outline.count, 10);
    EXPECT_EQ(outline.vertices, &circle->GetPoints()[0].x);

    const Core::Pointer<Lines> copy(lines->Clone());
    EXPECT_EQ(copy->color, lines->color);
    EXPECT_EQ(copy->opacity, 0.25f);
    EXPECT_EQ(copy->GetPoints(), lines->GetPoints());
    const Core::Pointer<Circle> circleCopy(circle->Clone());
    EXPECT_EQ(circleCopy->GetPoints(), circle->GetPoints());
    EXPECT_STREQ(circleCopy->GetClassName(), "Engine::Node");
}

} // namespace
