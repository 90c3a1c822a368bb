#pragma once
// Small readers over the level tables that several test files share.

#include "Tambervale_LevelRows.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace LevelRowsTest {

using namespace LevelRows;

inline std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline RowSpan<PlacedObject> Objects(int level, int layer) { return GetLevelLayout(level).layers[layer]; }

inline bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Every object of a level, in lookup order: layer by layer, each in build order.
struct Found {
    int layer;
    int number;  // place in the layer's build order, from 1
    const PlacedObject* object;
};

inline std::vector<Found> AllObjects(int level) {
    std::vector<Found> found;
    for (int layer = 0; layer < kMaxLayerCount; ++layer) {
        int number = 0;
        for (const PlacedObject& object : Objects(level, layer)) found.push_back({layer, ++number, &object});
    }
    return found;
}

inline std::vector<Found> Named(int level, const char* name) {
    std::vector<Found> named;
    for (const Found& f : AllObjects(level)) {
        if (Is(f.object->Name(), name)) named.push_back(f);
    }
    return named;
}

// "Class count, ..." in class-name order.
inline std::string ClassCounts(RowSpan<PlacedObject> objects) {
    std::map<std::string, int> counts;
    for (const PlacedObject& object : objects) ++counts[object.ClassName()];
    std::string text;
    for (const auto& entry : counts) {
        if (!text.empty()) text += ", ";
        text += entry.first + " " + std::to_string(entry.second);
    }
    return text;
}

constexpr int kFirstPlayLevel = 4;

} // namespace LevelRowsTest
