/*
 * Builds at compile time two lookup arrays from runs of consecutive key indices and codes: one
 * from engine key index to virtual-key code, and one back.
 */
#include "Input_VirtualKey.h"

namespace Input {

namespace {

// Runs of key indices whose codes rise with them; some codes appear under several indices.
struct KeyRun {
    int firstIndex;
    int firstCode;
    int count;
};

// Example: {10, 16, 6} maps indices 10 to 15 to codes 16 to 21. {16, 21, 1} and {17, 21, 1} map
// indices 16 and 17 to code 21 too, but index 15 already names it.
constexpr KeyRun kKeyRuns[] = {
    {0, 1, 6},     {6, 8, 2},     {8, 12, 2},    {10, 16, 6},   {16, 21, 1},   {17, 21, 1},
    {18, 23, 3},   {21, 25, 1},   {22, 27, 31},  {53, 65, 29},  {82, 95, 41},  {123, 144, 3},
    {126, 146, 5}, {131, 160, 24}, {155, 186, 7}, {162, 219, 5}, {167, 225, 7}, {174, 233, 22},
};

struct KeyTable {
    unsigned char codes[kKeyIndexCount] = {};
    short indices[kVirtualKeyCount] = {};
    constexpr KeyTable() {
        // -1 marks a code that no index names.
        for (short& index : indices) index = -1;
        for (const KeyRun& run : kKeyRuns) {
            for (int i = 0; i < run.count; ++i) {
                const int code = run.firstCode + i;
                codes[run.firstIndex + i] = static_cast<unsigned char>(code);
                // Runs are listed in rising index order, so only the first, lowest index is kept
                // for a code: VirtualKeyToKeyIndex(21) is 15.
                if (indices[code] < 0) indices[code] = static_cast<short>(run.firstIndex + i);
            }
        }
    }
};

constexpr KeyTable kKeyTable;

} // namespace

int KeyIndexToVirtualKey(int keyIndex) {
    // Out-of-range indices are rejected before indexing the 196-entry array.
    if (keyIndex < 0 || keyIndex >= kKeyIndexCount) return -1;
    return kKeyTable.codes[keyIndex];
}

int VirtualKeyToKeyIndex(int code) {
    // Codes outside 0 to 255 would read past the array.
    if (code < 0 || code >= kVirtualKeyCount) return -1;
    return kKeyTable.indices[code];
}

} // namespace Input
