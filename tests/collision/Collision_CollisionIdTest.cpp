/*
 * Checks how a 32-bit collision id packs a 16-bit index, a Z byte and a layer byte. It also checks
 * how the index range splits into one range per object kind, where slot 0 of each range names no
 * object. Composing refuses slots or indices that do not fit and returns 0, never an id of another
 * kind.
 */
#include "Collision_CollisionId.h"

#include <gtest/gtest.h>

namespace {

using namespace Collision2D;

TEST(CollisionId, ComposeAndSplitPlaceIndexZAndLayer) {
    // The first static circle of layer 2 with Z group 3.
    const CollisionId id = ComposeObjectId(KindStaticCircle, 1, 2, 3);
    // Static circles start at index 535, so slot 1 is 536; Z fills bits 16 to 23 and the layer
    // fills bits 24 to 31.
    EXPECT_EQ(id, 536u + (3u << 16) + (2u << 24));
    std::uint32_t index = 0;
    std::uint8_t layer = 0;
    std::uint8_t z = 0;
    SplitCollisionId(id, index, layer, z);
    EXPECT_EQ(index, 536u);
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(z, 3);
    EXPECT_EQ(ComposeCollisionId(0xFFFFu, 255, 255), 0xFFFFFFFFu);
}

TEST(CollisionId, IndicesDecodeToKindAndSlotAtEveryBoundary) {
    // Slot 0 (an index equal to a base, the null id among them) names no object.
    struct Case {
        std::uint32_t index;
        int kind;
        std::uint32_t slot;
    };
    // The slot is the index minus the kind's base: circles cover 535 to 3534, segments 3535 to
    // 6534, tile maps 8535 to 9534 and dynamic objects 9535 to 65535.
    const Case cases[] = {
        {0, KindUnused1, 0},            {534, KindUnused1, 534},        {535, KindStaticCircle, 0},
        {536, KindStaticCircle, 1},     {3534, KindStaticCircle, 2999}, {3535, KindStaticLineSegment, 0},
        {6534, KindStaticLineSegment, 2999}, {6535, KindUnused4, 0},   {7534, KindUnused4, 999},
        {7535, KindUnused5, 0},         {8534, KindUnused5, 999},       {8535, KindTileMap, 0},
        {9534, KindTileMap, 999},       {9535, KindDynamicObject, 0},   {9536, KindDynamicObject, 1},
        {65535, KindDynamicObject, 56000},
    };
    for (const Case& c : cases) {
        const DecodedCollisionId decoded = DecodeCollisionId(ComposeCollisionId(c.index, 7, 9));
        EXPECT_EQ(decoded.kind, c.kind) << c.index;
        EXPECT_EQ(decoded.slot, c.slot) << c.index;
        EXPECT_EQ(decoded.layer, 7) << c.index;
        EXPECT_EQ(decoded.z, 9) << c.index;
    }
}

TEST(CollisionId, EverySlotOfEveryKindDecodesBackToItself) {
    for (const int kind : {KindDynamicObject, KindStaticCircle, KindStaticLineSegment, KindTileMap}) {
        const std::uint32_t count = GetKindSlotCount(kind);
        ASSERT_GT(count, 0u);
        // Slots start at 1 because ComposeObjectId refuses slot 0. Each slot up to the kind's
        // count must compose and decode back unchanged, with layer and Z at their largest value of
        // 255.
        for (std::uint32_t slot = 1; slot <= count; ++slot) {
            const DecodedCollisionId decoded = DecodeCollisionId(ComposeObjectId(kind, slot, 255, 255));
            if (decoded.kind != kind || decoded.slot != slot || decoded.layer != 255 || decoded.z != 255) {
                FAIL() << "kind " << kind << " slot " << slot;
            }
        }
    }
}

TEST(CollisionId, SlotsOutsideTheirKindAreRefusedNotAliased) {
    struct Case {
        int kind;
        std::uint32_t slot;
    };
    // Each case lies one step outside its kind's range or names a kind with no slots; e.g. circle
    // slot 3000 would be index 3535, the first line segment.
    const Case refused[] = {
        {KindStaticCircle, 0},       {KindStaticCircle, 3000},  {KindStaticLineSegment, 3000},
        {KindTileMap, 1000},         {KindDynamicObject, 0},    {KindDynamicObject, 56001},
        {KindDynamicObject, 0xFFFFFFFFu}, {KindUnused1, 1},     {KindUnused4, 1},
        {KindUnused5, 1},            {KindNone, 1},             {7, 1},
    };
    for (const Case& c : refused) EXPECT_EQ(ComposeObjectId(c.kind, c.slot, 1, 1), 0u) << c.kind << "/" << c.slot;
    // An index past 16 bits would spill into the Z byte.
    EXPECT_EQ(ComposeCollisionId(0x10000u, 1, 0), 0u);
    // 0x1FFFF would set bit 16, the lowest bit of Z, so it is refused as well, while index 0xFFFF
    // is still accepted.
    EXPECT_EQ(ComposeCollisionId(0x1FFFFu, 0, 0), 0u);
}

} // namespace
