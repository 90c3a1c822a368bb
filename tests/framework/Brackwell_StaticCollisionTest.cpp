// The static-collision files of layers: the format's variations, and malformed files refused
// with the layer unchanged.

#include "Brackwell_Layer.h"
#include "Collision_Engine.h"
#include "FrameworkHarness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using Result = Brackwell::Layer::StaticCollisionResult;

// Each test gets a fresh harness started at level 0 and run one frame, so a layer exists; text is
// read straight from memory through Read, and Shapes, Segments and Circles look at what reached
// the layer's collision layer.
class StaticCollisionTest : public ::testing::Test {
protected:
    // The frame must run before GetLayer is asked for the layer; the ASSERT ends the test at once
    // when no layer exists, so later calls never dereference a null layer_.
    void SetUp() override {
        harness_.Start(0);
        harness_.RunFrames(1);
        layer_ = harness_.GetLayer();
        ASSERT_NE(layer_, nullptr);
    }

    // Passes the string's data and size, so the reader is given an explicit length and needs no
    // terminator; returns the reader's result code unchanged.
    Result Read(const std::string& text) { return layer_->ReadStaticCollisionText(text.data(), text.size()); }

    // Finds the collision layer through the game's collision engine by the layer's collision id
    // and dereferences it without a check.
    const Collision2D::CollisionLayer& Shapes() const {
        return *harness_.GetGame().GetCollisionEngine()->GetLayer(layer_->GetCollisionId());
    }
    // Shapes added so far (slot 0 holds none).
    int Segments() const { return std::max(0, Shapes().GetStaticLineSegmentsNumber() - 1); }
    // Same count for circles; std::max keeps the result at zero even when the engine reports no
    // slots at all.
    int Circles() const { return std::max(0, Shapes().GetStaticCirclesNumber() - 1); }

    FrameworkTest::FrameworkHarness harness_;
    Brackwell::Layer* layer_ = nullptr;
};

// Segment fields run x1, y1, x2, y2, z, user id and circle fields x, y, radius, z, user id; the
// file uses CRLF line ends and spaces around the commas.
TEST_F(StaticCollisionTest, ReadsSegmentsAndCirclesInFileOrder) {
    // The process id in the name keeps runs in parallel processes from sharing one file.
    const std::string path = "/tmp/brk_framework_layer_" + std::to_string(static_cast<long>(getpid())) + ".txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << "Segments\r\n2\r\n-512 , -384 , 512 , -384 , 1 , 7\r\n0,0,10,0,2,9\r\n"
                        << "Circles\r\n1\r\n100 , 50 , 32 , 1 , 8\r\n";
    EXPECT_EQ(layer_->ReadInformation_StaticCollision(path.c_str()), Brackwell::Layer::StaticCollisionRead);
    // Removed before any ASSERT, so a failing check cannot leave the file behind.
    std::remove(path.c_str());
    // Slots are counted from 1, so the first segment of the file is slot 1 and the second is slot
    // 2.
    ASSERT_EQ(Segments(), 2);
    ASSERT_EQ(Circles(), 1);
    const Collision2D::StaticCollisionLineSegment* const first = Shapes().GetStaticLineSegment(1);
    EXPECT_EQ(first->GetLineSegment().pointA, Math::Point2D(-512.0f, -384.0f));
    EXPECT_EQ(first->GetLineSegment().pointB, Math::Point2D(512.0f, -384.0f));
    EXPECT_EQ(first->GetZCollision(), 1);
    EXPECT_EQ(first->GetUserId(), 7);
    EXPECT_EQ(Shapes().GetStaticLineSegment(2)->GetUserId(), 9);
    const Collision2D::StaticCollisionCircle* const circle = Shapes().GetStaticCircle(1);
    EXPECT_EQ(circle->GetCircle().center, Math::Point2D(100.0f, 50.0f));
    EXPECT_FLOAT_EQ(circle->GetCircle().radius, 32.0f);
    EXPECT_EQ(circle->GetUserId(), 8);
    EXPECT_EQ(layer_->ReadInformation_StaticCollision("/tmp/brk_framework_no_such_file.txt"),
              Brackwell::Layer::StaticCollisionNoFile);
}

// Every layout is read into the same layer, so shapes pile up and each round checks the newest
// slot; the layouts cover one-letter labels, commas, semicolons and slashes as separators with
// line ends around them, number forms such as 2.0e0, a z of 5.9 kept as 5, and words after the
// last item.
TEST_F(StaticCollisionTest, EveryLayoutOfTheSameItemsReadsTheSame) {
    const char* const files[] = {
        "S 1 1,2,3,4,5,6 C 1 7,8,9,10,11",
        "S\n1\n1 ; 2 ; 3 ; 4 ; 5 ; 6\nC\n1\n7 ; 8 ; 9 ; 10 ; 11\n",
        "S 1\n1/2/\n3/4\n/5/\n6 C 1 7/8/9/10/11 trailing words are ignored",
        "S 1 1.0 ,2.0e0, 3 ,4, 5.9 ,6 C 1 7,8,9,10,11",
    };
    for (const char* file : files) {
        // The result is not checked here; the values found in the newest slot are.
        Read(file);
        const int slot = Segments();
        ASSERT_GE(slot, 1) << file;
        const Collision2D::StaticCollisionLineSegment* const segment = Shapes().GetStaticLineSegment(slot);
        EXPECT_EQ(segment->GetLineSegment().pointA, Math::Point2D(1.0f, 2.0f)) << file;
        EXPECT_EQ(segment->GetLineSegment().pointB, Math::Point2D(3.0f, 4.0f)) << file;
        EXPECT_EQ(segment->GetZCollision(), 5) << file;
        EXPECT_EQ(segment->GetUserId(), 6) << file;
        const Collision2D::StaticCollisionCircle* const circle = Shapes().GetStaticCircle(Circles());
        EXPECT_FLOAT_EQ(circle->GetCircle().radius, 9.0f) << file;
        EXPECT_EQ(circle->GetZCollision(), 10) << file;
        EXPECT_EQ(circle->GetUserId(), 11) << file;
    }
    // One segment was added by each of the four layouts.
    EXPECT_EQ(Segments(), 4);
}

// Z is truncated toward zero and then kept to its low byte: 257.9 gives 257 and then 1, -1 gives
// 255, -2147483648 gives 0, and the circle's -1.5 gives -1 and then 255.
TEST_F(StaticCollisionTest, ZIsTruncatedToItsLowByte) {
    EXPECT_EQ(Read("S 3 0,0,1,1,257.9,1 0,0,1,1,-1,2 0,0,1,1,-2147483648,3 C 1 0,0,1,-1.5,3"),
              Brackwell::Layer::StaticCollisionRead);
    EXPECT_EQ(Shapes().GetStaticLineSegment(1)->GetZCollision(), 1);
    EXPECT_EQ(Shapes().GetStaticLineSegment(2)->GetZCollision(), 255);
    EXPECT_EQ(Shapes().GetStaticLineSegment(3)->GetZCollision(), 0);
    EXPECT_EQ(Shapes().GetStaticCircle(1)->GetZCollision(), 255);
}

// Zero and negative counts, a missing Circles section, empty text and a label without a count are
// all accepted as read, yet add no shape.
TEST_F(StaticCollisionTest, ZeroOrMissingCountsAddNothing) {
    const char* const files[] = {"Segments 0 Circles 0", "Segments -3 Circles 0", "Segments 0", "", "Segments"};
    for (const char* file : files) EXPECT_EQ(Read(file), Brackwell::Layer::StaticCollisionRead) << file;
    EXPECT_EQ(Segments(), 0);
    EXPECT_EQ(Circles(), 0);
}

// Every text is refused as a whole: in "circle cut short" the segment before the fault is well
// formed, and it is still not kept. Z must lie between -2^31 and 2^31 - 1 before its low byte is
// taken, a user id must be from 0 to 2^32 - 1, and a number of 12 characters is refused while
// -2147483648, at 11 characters, is accepted.
TEST_F(StaticCollisionTest, MalformedFilesAreRefusedWithTheLayerUnchanged) {
    // The text to read, and what is wrong with it, printed when a check fails.
    const struct {
        const char* text;
        const char* fault;
    } files[] = {
        {"S 1 1,2,3,4,5", "segment cut short"},
        {"S 2 1,2,3,4,5,6", "second segment missing"},
        {"S 1 1,2,3,4,5,6 C 1 1,2,3,4", "circle cut short"},
        {"S 1 1 2,3,4,5,6 C 0", "missing separator"},
        {"S 1 1,2,3,4,5,,6 C 0", "separator where a number belongs"},
        {"S 1 1,2,3,4,5,-6 C 0", "negative user id"},
        {"S 1 1,2,3,4,5,4294967296 C 0", "user id past 32 bits"},
        {"S 1 123456789012,2,3,4,5,6 C 0", "number over 11 characters"},
        {"S 1 1,2,3,4,5,6 C 1 1,2,1e99,4,5", "radius not finite"},
        {"S 1 x,2,3,4,5,6 C 0", "not a number"},
        {"S 99999999 1,2,3,4,5,6 C 0", "count beyond what the file holds"},
        {"S 999999999999 C 0", "count over 11 characters"},
        {"S abc C 0", "count not a number"},
        {"S 1 1,2,3,4,5,6 C 2 1,2,3,4,5", "second circle missing"},
        {"S 1 1,2,3,4,257.9e19,6 C 0", "segment z past 64 bits"},
        {"S 0 C 1 1,2,3,-257.9e19,5", "circle z below -2^63"},
        {"S 1 1,2,3,4,2147483648,6 C 0", "z at 2^31"},
        {"S 0 C 1 1,2,3,-3e9,5", "z below -2^31"},
    };
    for (const auto& file : files) {
        // Each case starts from the empty layer left by the earlier ones, so the counts of zero
        // show that nothing from any case was kept.
        EXPECT_EQ(Read(file.text), Brackwell::Layer::StaticCollisionMalformed) << file.fault;
        EXPECT_EQ(Segments(), 0) << file.fault;
        EXPECT_EQ(Circles(), 0) << file.fault;
    }
}

} // namespace
