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

// index | layer << 24 | z << 16. An index past 16 bits would spill into the Z byte, so it is
// refused and the result is 0 (no object).
CollisionId ComposeCollisionId(std::uint32_t index, std::uint8_t layer, std::uint8_t z);

// The id of the object in `slot` of a kind's array (or, in contact records, the object with
// that serial number). Returns 0 for slot 0, for a slot past the kind's addressable range
// (it would name an object of the next kind) and for the kinds without a class.
CollisionId ComposeObjectId(int kind, std::uint32_t slot, std::uint8_t layer, std::uint8_t z);

// index = low 16 bits, z = bits 16-23, layer = bits 24-31.
void SplitCollisionId(CollisionId id, std::uint32_t& index, std::uint8_t& layer, std::uint8_t& z);

// The kind an index (low 16 bits of an id) belongs to: the kind with the largest base not above it.
int GetKindOfIndex(std::uint32_t index);
// Slot 0 index of a kind; 0 for a value that is not a kind.
std::uint32_t GetKindBase(int kind);
// Number of addressable slots of a kind (1 .. this count); 0 for the kinds without a class.
std::uint32_t GetKindSlotCount(int kind);

// An id taken apart: its kind, its slot within that kind (0: no object), its layer and Z byte.
struct DecodedCollisionId {
    int kind = KindUnused1;
    std::uint32_t slot = 0;
    std::uint8_t layer = 0;
    std::uint8_t z = 0;
};
DecodedCollisionId DecodeCollisionId(CollisionId id);

// Upper bound of a dynamic object's sub-step count per frame; engine-wide, main thread only.
// The saved state of every dynamic object carries it.
extern int MaximumInterpolationValue;
constexpr int DefaultMaximumInterpolationValue = 20;

} // namespace Collision2D
