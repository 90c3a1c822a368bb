// Line and Circle: their nodes, copies, saved records and colour.

#include "Brackwell_Circle.h"
#include "Brackwell_Line.h"
#include "Core_File.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LineTest, EndsAreSetApartAndSurviveSaveAndLoad) {
    Core::Pointer<Brackwell::Line> line = new Brackwell::Line(Math::Point2D(0.0f, 0.0f), Math::Point2D(10.0f, 5.0f));
    EXPECT_EQ(line->GetEnd(), Math::Point2D(10.0f, 5.0f));
    line->SetStart(Math::Point2D(-1.0f, -2.0f));
    EXPECT_EQ(line->GetStart(), Math::Point2D(-1.0f, -2.0f));
    EXPECT_EQ(line->GetEnd(), Math::Point2D(10.0f, 5.0f));
    // The line keeps one child under its own node. The loaded copy below must rebuild that child,
    // since a Line built without ends has no line node.
    ASSERT_EQ(line->GetNode()->GetChildCount(), 1);
    Core::MemoryFile file;
    line->Save(&file);
    Core::Pointer<Brackwell::Line> loaded = new Brackwell::Line;
    EXPECT_EQ(loaded->GetLineNode(), nullptr);
    // Reads back the record that Save wrote into the same MemoryFile, and builds the line node
    // that the default constructor left null.
    loaded->Load(&file);
    EXPECT_EQ(loaded->GetStart(), Math::Point2D(-1.0f, -2.0f));
    EXPECT_EQ(loaded->GetEnd(), Math::Point2D(10.0f, 5.0f));
    EXPECT_EQ(loaded->GetNode()->GetChildCount(), 1);
    EXPECT_EQ(Core::String(loaded->GetClassName()), Core::String("Brackwell::Line"));
}

TEST(LineTest, ACopyIsDrawnIndependently) {
    Core::Pointer<Brackwell::Line> line = new Brackwell::Line(Math::Point2D(0.0f, 0.0f), Math::Point2D(1.0f, 1.0f));
    // The clone gets its own line node and its own id, so moving the copy's end leaves the
    // original's end at (1, 1).
    Core::Pointer<Brackwell::Line> copy = line->Clone();
    copy->SetEnd(Math::Point2D(7.0f, 7.0f));
    EXPECT_EQ(line->GetEnd(), Math::Point2D(1.0f, 1.0f));
    EXPECT_NE(copy->GetLineNode(), line->GetLineNode());
    EXPECT_NE(copy->GetID(), line->GetID());
}

TEST(CircleTest, TheOutlineFollowsTheRadiusInFiveDegreeSteps) {
    Core::Pointer<Brackwell::Circle> circle = new Brackwell::Circle(8.0f);
    const std::vector<Math::Vector3D>& points = circle->GetCircleNode()->GetPoints();
    // 73 segments from (r, 0), the first of zero length, then one per 5 degrees.
    ASSERT_EQ(points.size(), 2u * 73u);
    // Points come in pairs, one pair per segment. Points 2 and 3 are the ends of the second
    // segment, and their angles differ by one step. Multiplying by 57.29578 turns radians into
    // degrees.
    const float step = std::atan2(points[3].y, points[3].x) - std::atan2(points[2].y, points[2].x);
    EXPECT_NEAR(step * 57.29578f, 5.0f, 1e-3f);
    EXPECT_NEAR(std::hypot(points[0].x, points[0].y), 8.0f, 1e-4f);
    circle->SetRadius(12.0f);
    EXPECT_FLOAT_EQ(circle->GetRadius(), 12.0f);
    EXPECT_NEAR(std::hypot(circle->GetCircleNode()->GetPoints()[0].x, circle->GetCircleNode()->GetPoints()[0].y),
                12.0f, 1e-4f);
    Core::Pointer<Brackwell::Circle> copy = circle->Clone();
    // The clone's radius belongs to the clone, so changing it leaves the original at 12.
    copy->SetRadius(3.0f);
    EXPECT_FLOAT_EQ(circle->GetRadius(), 12.0f);
    Core::MemoryFile file;
    circle->Save(&file);
    Core::Pointer<Brackwell::Circle> loaded = new Brackwell::Circle;
    loaded->Load(&file);
    EXPECT_FLOAT_EQ(loaded->GetRadius(), 12.0f);
    ASSERT_NE(loaded->GetCircleNode(), nullptr);
}

TEST(CircleTest, ColourAndOpacityReachTheNodeAtTheNextFrame) {
    Core::Pointer<Brackwell::Circle> circle = new Brackwell::Circle(4.0f);
    Core::Pointer<Brackwell::Line> line = new Brackwell::Line(Math::Point2D(), Math::Point2D(1.0f, 0.0f));
    const Math::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    circle->SetModulationColor(red);
    circle->SetOpacity(0.5f);
    line->SetModulationColor(red);
    // The setters only store the colour and opacity. The node receives them in FrameUpdate, which
    // the checks after the update show.
    EXPECT_NE(circle->GetCircleNode()->color, red);
    circle->FrameUpdate(0.016f);
    line->FrameUpdate(0.016f);
    EXPECT_EQ(circle->GetCircleNode()->color, red);
    EXPECT_FLOAT_EQ(circle->GetCircleNode()->opacity, 0.5f);
    EXPECT_EQ(line->GetLineNode()->color, red);
}

} // namespace
