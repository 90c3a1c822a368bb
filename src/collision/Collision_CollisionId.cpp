#include "Collision_CollisionId.h"

namespace Collision2D {

int MaximumInterpolationValue = DefaultMaximumInterpolationValue;

namespace {

struct KindRange {
    int kind;
    std::uint32_t base;
    std::uint32_t slotCount;
};

// In ascending order of base, as ids are decoded.
constexpr KindRange kKindRanges[] = {
    {KindUnused1, Unused1Base, 0},
    {KindStaticCircle, StaticCircleBase, 2999},
    {KindStaticLineSegment, StaticLineSegmentBase, 2999},
    {KindUnused4, Unused4Base, 0},
    {KindUnused5, Unused5Base, 0},
    {KindTileMap, TileMapBase, 999},
    {KindDynamicObject, DynamicObjectBase, MaximumIndex - DynamicObjectBase},
};

const KindRange* FindKind(int kind) {
    for (const KindRange& range : kKindRanges) {
        if (range.kind == kind) return &range;
    }
    return nullptr;
}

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
    // Each kind's range ends where the next base begins; the dynamic objects take the rest.
    constexpr int count = static_cast<int>(sizeof(kKindRanges) / sizeof(kKindRanges[0]));
    for (int i = 0; i + 1 < count; ++i) {
        if (index < kKindRanges[i + 1].base) return kKindRanges[i].kind;
    }
    return KindDynamicObject;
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
