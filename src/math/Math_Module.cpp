#include "Math_Module.h"

#include "Internal_BoxMerge.h"
#include "Math_BoundingBox.h"

#include <vector>

namespace Math {

namespace {

// The scratch pair of MergeBoundingBoxPair, alive between Initialize and Shutdown.
std::vector<BoundingBox>* s_mergeScratch = nullptr;

} // namespace

void Initialize() {
    if (s_mergeScratch == nullptr) s_mergeScratch = new std::vector<BoundingBox>(2);
}

void Shutdown() {
    delete s_mergeScratch;
    s_mergeScratch = nullptr;
}

bool IsInitialized() { return s_mergeScratch != nullptr; }

BoundingBox MergeBoundingBoxPair(const BoundingBox& a, const BoundingBox& b, float margin) {
    if (s_mergeScratch == nullptr) {
        // Called outside the module's lifetime: the same merge over a pair on the stack.
        const BoundingBox pair[2] = {a, b};
        return Internal::MergeBoxes(pair, 2, margin);
    }
    std::vector<BoundingBox>& scratch = *s_mergeScratch;
    scratch[0] = a;
    scratch[1] = b;
    return Internal::MergeBoxes(scratch.data(), scratch.size(), margin);
}

} // namespace Math
