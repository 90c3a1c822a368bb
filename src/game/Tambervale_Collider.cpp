/*
 * Keeps the process-wide collider registry and the two-way contact lists. Init enrols a collider,
 * and each Update of a reporting collider re-reads its owner's position and tests every registered
 * collider. Whether a partner gets into or out of touching decides which hook fires. FindBlocker
 * scans the same registry for passive colliders that stop moves. Each link is kept twice, in
 * touching here and in the partner's touchedBy, so the destructor can unlink from both sides
 * without a search of every collider.
 */
#include "Tambervale_Collider.h"

#include "Tambervale_Entity.h"
#include "Tambervale_GridCollider.h"

#include <algorithm>
#include <cstddef>

namespace {

std::vector<Collider*>& Registry() {
    static std::vector<Collider*> registry;
    return registry;
}

// Removes only the first match; the lists hold no duplicates, since AddTouching checks first and
// Init enrols once.
template <typename T>
bool EraseFirst(std::vector<T*>& list, const T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

} // namespace

Collider::Collider(Entity* owner, Kind kind) : Component(owner), kind(kind) {
    if (owner != nullptr) {
        x = owner->GetPositionX();
        y = owner->GetPositionY();
    }
}

Collider::~Collider() {
    // Each partner in touchedBy drops this collider from its touching list, and the next line does
    // the reverse, so both sides of every link go.
    if (registered) EraseFirst(Registry(), static_cast<const Collider*>(this));
    for (Collider* const other : touchedBy) EraseFirst(other->touching, static_cast<const Collider*>(this));
    for (Collider* const other : touching) EraseFirst(other->touchedBy, static_cast<const Collider*>(this));
}

void Collider::Init() {
    if (registered) return;
    Registry().push_back(this);
    registered = true;
}

const std::vector<Collider*>& Collider::GetRegistry() { return Registry(); }

void Collider::ClearRegistry() {
    // The flags are reset before the clear, so a later Init can enrol the same collider again
    // instead of returning early and leaving it out.
    for (Collider* const collider : Registry()) collider->registered = false;
    Registry().clear();
}

bool Collider::IsTouching(const Collider* other) const {
    return std::find(touching.begin(), touching.end(), other) != touching.end();
}

bool Collider::AddTouching(Collider* other) {
    if (other == nullptr || IsTouching(other)) return false;
    touching.push_back(other);
    other->touchedBy.push_back(this);
    return true;
}

bool Collider::RemoveTouching(const Collider* other) {
    if (!EraseFirst(touching, other)) return false;
    // The partner's touchedBy must lose this collider too, or it would keep a link that the other
    // side no longer has.
    EraseFirst(const_cast<Collider*>(other)->touchedBy, static_cast<const Collider*>(this));
    return true;
}

void Collider::Update() {
    if (owner == nullptr) return;
    x = owner->GetPositionX();
    y = owner->GetPositionY();
    // A passive collider only follows its owner; the reporting colliders and FindBlocker are the
    // ones that test against it.
    if (!reportsContacts) return;
    const std::vector<Collider*>& registry = Registry();
    // By index, re-reading the length: the hooks may not change the registry, but an entity's
    // components can only be freed between frames, so this stays safe if one ever does.
    for (std::size_t i = 0; i < registry.size(); ++i) {
        Collider* const other = registry[i];
        if (other == this) continue;
        // Contacts use the grid's kContact threshold; FindBlocker takes its threshold from the
        // caller.
        if (Overlaps(other, GridCollider::kContact)) {
            // AddTouching fails for a partner already in the list, which is how a continuing
            // overlap becomes Stay instead of Enter.
            if (AddTouching(other)) {
                owner->OnCollisionEnter(other);
            } else {
                owner->OnCollisionStay(other);
            }
        } else if (RemoveTouching(other)) {
            owner->OnCollisionExit(other);
        }
    }
}

bool Collider::Overlaps(const Collider* other, std::int32_t threshold) const {
    if (other == nullptr) return false;
    if (kind == kBox && other->kind == kBox) {
        // The box edges (BoxCollider::GetLeft ...) from the half extents, which hold the same
        // values: strict, so boxes that only share an edge do not overlap.
        return other->x - other->halfWidth < x + halfWidth && other->y + other->halfHeight > y - halfHeight &&
               other->x + other->halfWidth > x - halfWidth && other->y - other->halfHeight < y + halfHeight;
    }
    // The grid side does the test whichever collider calls, so box against grid and grid against
    // box agree.
    if (kind == kBox && other->kind == kGrid) {
        return static_cast<const GridCollider*>(other)->TestBox(x, y, halfWidth, halfHeight, threshold);
    }
    if (kind == kGrid && other->kind == kBox) {
        return static_cast<const GridCollider*>(this)->TestBox(other->x, other->y, other->halfWidth,
                                                               other->halfHeight, threshold);
    }
    // Grid against grid, and any other pair of kinds, never overlaps.
    return false;
}

Collider* Collider::FindBlocker(std::int32_t threshold) const {
    for (Collider* const other : Registry()) {
        // Reporting colliders, shots among them, never block; a collider whose owner is missing or
        // inactive is skipped as well.
        if (other == this || other->reportsContacts) continue;
        if (other->owner == nullptr || !other->owner->IsActive()) continue;
        // The first match in registry order is returned, so of two blockers the one enrolled
        // earlier wins.
        if (Overlaps(other, threshold)) return other;
    }
    return nullptr;
}
