#include "Collision_CollisionId.h"

namespace Collision2D {

int MaximumInterpolationValue = DefaultMaximumInterpolationValue;

namespace {

struct KindRange {
    int kind;
    std::uint32_t base;
    std::uint32_t slotCount;
};

// Indexed by kind (0 .. 6).
constexpr KindRange kKindRanges[] = {
    {KindDynamicObject, DynamicObjectBase, MaximumIndex - DynamicObjectBase},
    {KindUnused1, Unused1Base, 0},
    {KindStaticCircle, StaticCircleBase, 2999},
    {KindStaticLineSegment, StaticLineSegmentBase, 2999},
    {KindUnused4, Unused4Base, 0},
    {KindUnused5, Unused5Base, 0},
    {KindTileMap, TileMapBase, 999},
};
constexpr int kKindCount = static_cast<int>(sizeof(kKindRanges) / sizeof(kKindRanges[0]));

constexpr bool RangesIndexedByKind() {
    for (int i = 0; i < kKindCount; ++i) {
        if (kKindRanges[i].kind != i) return false;
    }
    return true;
}
static_assert(RangesIndexedByKind(), "the kind table is indexed by kind");

const KindRange* FindKind(int kind) { return kind >= 0 && kind < kKindCount ? &kKindRanges[kind] : nullptr; }

} // namespace

CollisionId ComposeCollisionId(std::uint32_t index, std::uint8_t layer, std::uint8_t z) {
    if (index > MaximumIndex) return 0;
    return index | (static_cast<std::uint32_t>(layer) << 24) | (static_cast<std::uint32_t>(z) << 16);
}

CollisionId ComposeObjectId(int kind, std::uint32_t slot, std::uint8_t layer, std::uint8_t z) {
    const KindRange* const range = FindKind(kind);
    if (range == nullptr || slot == 0 || slot > range->slotCount) return 0;
    return ComposeCollisionId(range->base + slot, layer, z);
}

void SplitCollisionId(CollisionId id, std::uint32_t& index, std::uint8_t& layer, std::uint8_t& z) {
    index = id & MaximumIndex;
    z = static_cast<std::uint8_t>((id >> 16) & 0xFFu);
    layer = static_cast<std::uint8_t>((id >> 24) & 0xFFu);
}

int GetKindOfIndex(std::uint32_t index) {
    // Each kind's range ends where the next base begins; the dynamic objects, asked for most,
    // take the rest.
    static_assert(Unused1Base < StaticCircleBase && StaticCircleBase < StaticLineSegmentBase &&
                      StaticLineSegmentBase < Unused4Base && Unused4Base < Unused5Base && Unused5Base < TileMapBase &&
                      TileMapBase < DynamicObjectBase,
                  "bases in ascending order of kind ranges");
    if (index >= DynamicObjectBase) return KindDynamicObject;
    if (index >= TileMapBase) return KindTileMap;
    if (index >= Unused5Base) return KindUnused5;
    if (index >= Unused4Base) return KindUnused4;
    if (index >= StaticLineSegmentBase) return KindStaticLineSegment;
    if (index >= StaticCircleBase) return KindStaticCircle;
    return KindUnused1;
}

std::uint32_t GetKindBase(int kind) {
    const KindRange* const range = FindKind(kind);
    return range != nullptr ? range->base : 0;
}

std::uint32_t GetKindSlotCount(int kind) {
    const KindRange* const range = FindKind(kind);
    return range != nullptr ? range->slotCount : 0;
}

DecodedCollisionId DecodeCollisionId(CollisionId id) {
    DecodedCollisionId decoded;
    std::uint32_t index = 0;
    SplitCollisionId(id, index, decoded.layer, decoded.z);
    decoded.kind = GetKindOfIndex(index);
    decoded.slot = index - GetKindBase(decoded.kind);
    return decoded;
}

} // namespace Collision2D
