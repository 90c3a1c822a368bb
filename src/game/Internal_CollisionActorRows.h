#pragma once
// The rows the game's collision actors are built from, split over six files by actor index
// (0-9, 10-19, 20-29, 30-39, 40-49, 50-55). Within an actor, its rows run in animation order
// and, within an animation, in frame order; a frame's segments are added in row order.
// Rectangles are {top, left, right, bottom} in pixels relative to the object, y up.

#include <cstddef>

namespace CollisionActorRows {

struct Rect {
    float top;
    float left;
    float right;
    float bottom;
};

struct Point {
    float x;
    float y;
};

// One collision frame: its bounding rectangle, mirrored variants derived when flips is set.
struct FrameRow {
    int actor;
    int animation;
    int frame;
    Rect rect;
    bool flips;
};

// One line segment of a frame.
struct SegmentRow {
    int actor;
    int animation;
    int frame;
    Point a;
    Point b;
    int userId;
    bool flips;
};

// One file's share of the table.
struct Part {
    const FrameRow* frames;
    std::size_t frameCount;
    const SegmentRow* segments;
    std::size_t segmentCount;
};

constexpr int kPartCount = 6;

Part Part0();
Part Part1();
Part Part2();
Part Part3();
Part Part4();
Part Part5();

// The six parts in actor order.
const Part& GetPart(int index);

template <std::size_t F>
Part MakePart(const FrameRow (&frames)[F]) {
    return Part{frames, F, nullptr, 0};
}

template <std::size_t F, std::size_t S>
Part MakePart(const FrameRow (&frames)[F], const SegmentRow (&segments)[S]) {
    return Part{frames, F, segments, S};
}

} // namespace CollisionActorRows
