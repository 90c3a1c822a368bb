#pragma once
// Collision ids: the 32-bit names of collision objects outside the collision engine, the object
// kinds with their ranges of the id's low 16 bits, and the engine-wide sub-step limit.
//
// Layout of an id: bits 0-15 hold the kind's base plus the object's slot (or serial number),
// bits 16-23 the Z collision group the object had when the id was made, bits 24-31 the layer.
// The id 0, and an index equal to a kind's base (slot 0), name no object.

#include <cstdint>

namespace Collision2D {

using CollisionId = std::uint32_t;

// Object kinds. Kinds 1, 4 and 5 own ranges of the index but have no class: no layer ever
// stores an object of these kinds.
enum ObjectKind : int {
    KindNone = -1,
    KindDynamicObject = 0,
    KindUnused1 = 1,
    KindStaticCircle = 2,
    KindStaticLineSegment = 3,
    KindUnused4 = 4,
    KindUnused5 = 5,
    KindTileMap = 6,
};

// Index values of slot 0 of each kind; slot s of a kind has the index base + s.
constexpr std::uint32_t Unused1Base = 0;
constexpr std::uint32_t StaticCircleBase = 535;
constexpr std::uint32_t StaticLineSegmentBase = 3535;
constexpr std::uint32_t Unused4Base = 6535;
constexpr std::uint32_t Unused5Base = 7535;
constexpr std::uint32_t TileMapBase = 8535;
constexpr std::uint32_t DynamicObjectBase = 9535;

// The largest index an id can hold (its low 16 bits).
constexpr std::uint32_t MaximumIndex = 0xFFFFu;

namespace Internal {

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
static_assert(Unused1Base < StaticCircleBase && StaticCircleBase < StaticLineSegmentBase &&
                  StaticLineSegmentBase < Unused4Base && Unused4Base < Unused5Base && Unused5Base < TileMapBase &&
                  TileMapBase < DynamicObjectBase,
              "bases in ascending order of kind ranges");

// The range of a kind; null for a value that is not a kind.
inline const KindRange* FindKind(int kind) { return kind >= 0 && kind < kKindCount ? &kKindRanges[kind] : nullptr; }

} // namespace Internal

// index | layer << 24 | z << 16. An index past 16 bits would spill into the Z byte, so it is
// refused and the result is 0 (no object).
inline CollisionId ComposeCollisionId(std::uint32_t index, std::uint8_t layer, std::uint8_t z) {
    if (index > MaximumIndex) return 0;
    return index | (static_cast<std::uint32_t>(layer) << 24) | (static_cast<std::uint32_t>(z) << 16);
}

// The id of the object in `slot` of a kind's array (or, in contact records, the object with
// that serial number). Returns 0 for slot 0, for a slot past the kind's addressable range
// (it would name an object of the next kind) and for the kinds without a class.
inline CollisionId ComposeObjectId(int kind, std::uint32_t slot, std::uint8_t layer, std::uint8_t z) {
    const Internal::KindRange* const range = Internal::FindKind(kind);
    if (range == nullptr || slot == 0 || slot > range->slotCount) return 0;
    return ComposeCollisionId(range->base + slot, layer, z);
}

// index = low 16 bits, z = bits 16-23, layer = bits 24-31.
inline void SplitCollisionId(CollisionId id, std::uint32_t& index, std::uint8_t& layer, std::uint8_t& z) {
    index = id & MaximumIndex;
    z = static_cast<std::uint8_t>((id >> 16) & 0xFFu);
    layer = static_cast<std::uint8_t>((id >> 24) & 0xFFu);
}

// The kind an index (low 16 bits of an id) belongs to: the kind with the largest base not above
// it (the dynamic objects, asked for most, take the rest of the range).
inline int GetKindOfIndex(std::uint32_t index) {
    if (index >= DynamicObjectBase) return KindDynamicObject;
    if (index >= TileMapBase) return KindTileMap;
    if (index >= Unused5Base) return KindUnused5;
    if (index >= Unused4Base) return KindUnused4;
    if (index >= StaticLineSegmentBase) return KindStaticLineSegment;
    if (index >= StaticCircleBase) return KindStaticCircle;
    return KindUnused1;
}

// Slot 0 index of a kind; 0 for a value that is not a kind.
inline std::uint32_t GetKindBase(int kind) {
    const Internal::KindRange* const range = Internal::FindKind(kind);
    return range != nullptr ? range->base : 0;
}

// Number of addressable slots of a kind (1 .. this count); 0 for the kinds without a class.
inline std::uint32_t GetKindSlotCount(int kind) {
    const Internal::KindRange* const range = Internal::FindKind(kind);
    return range != nullptr ? range->slotCount : 0;
}

// An id taken apart: its kind, its slot within that kind (0: no object), its layer and Z byte.
struct DecodedCollisionId {
    int kind = KindUnused1;
    std::uint32_t slot = 0;
    std::uint8_t layer = 0;
    std::uint8_t z = 0;
};

inline DecodedCollisionId DecodeCollisionId(CollisionId id) {
    DecodedCollisionId decoded;
    std::uint32_t index = 0;
    SplitCollisionId(id, index, decoded.layer, decoded.z);
    decoded.kind = GetKindOfIndex(index);
    decoded.slot = index - GetKindBase(decoded.kind);
    return decoded;
}

// Upper bound of a dynamic object's sub-step count per frame; engine-wide, main thread only.
// The saved state of every dynamic object carries it.
extern int MaximumInterpolationValue;
constexpr int DefaultMaximumInterpolationValue = 20;

} // namespace Collision2D
