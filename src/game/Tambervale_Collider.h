#pragma once
// The game's own gameplay collision. Every collider of the process sits in one registry from its
// Init until it is destroyed. A collider that reports contacts tests itself every frame against
// every other registered collider and calls its owner's OnCollisionEnter (first frame of
// overlap), OnCollisionStay (each later frame) and OnCollisionExit (first frame apart). Passive
// colliders (not reporting) of active entities block Transform moves.
//
// A destroyed collider leaves the registry and every touching list at once, so a later collider
// that happens to get the same address never counts as already touching.
//
// Main thread only: the registry and the touching lists are not locked.

#include "Tambervale_Component.h"

#include <cstdint>
#include <vector>

class Collider : public Component {
public:
    enum Kind : std::int32_t { kBox = 0, kGrid = 1 };

    // Takes this collider off the registry and out of every touching list (no Exit is sent).
    ~Collider() override;

    // Enters the registry (once, however often it is called).
    void Init() override;
    // Copies the owner's position; when reporting contacts, tests against the registry and calls
    // the owner's hooks.
    void Update() override;

    // Strict overlap of two boxes (touching edges do not overlap); a box against a grid tests
    // the four corner cells for a value >= threshold; two grids never overlap.
    bool Overlaps(const Collider* other, std::int32_t threshold) const;
    // The first registered collider other than this one that is passive, belongs to an active
    // entity and overlaps at this threshold; null when none does.
    Collider* FindBlocker(std::int32_t threshold) const;
    // Appends other to the touching list; false when it is there already.
    bool AddTouching(Collider* other);
    bool IsTouching(const Collider* other) const;
    // The colliders this one overlaps, in the order they were entered.
    const std::vector<Collider*>& GetTouching() const { return touching; }

    std::int32_t GetKind() const { return kind; }
    float GetHalfWidth() const { return halfWidth; }
    float GetHalfHeight() const { return halfHeight; }
    void SetReportsContacts(bool reports) { reportsContacts = reports; }
    bool ReportsContacts() const { return reportsContacts; }
    void SetPosition(float newX, float newY) {
        x = newX;
        y = newY;
    }
    float GetX() const { return x; }
    float GetY() const { return y; }
    void SetX(float newX) { x = newX; }
    void SetY(float newY) { y = newY; }
    bool IsRegistered() const { return registered; }

    // The registry, in the order the colliders entered it.
    static const std::vector<Collider*>& GetRegistry();
    // Empties the registry (the play level's end), so no collider of an ended level is tested
    // in the next one. The colliders themselves stay with their entities.
    static void ClearRegistry();

protected:
    Collider(Entity* owner, Kind kind);

    std::vector<Collider*> touching; // not owned
    std::int32_t kind = kBox;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    bool reportsContacts = false;
    float x = 0.0f;
    float y = 0.0f;

private:
    // Takes other off the touching list; false when it was not there.
    bool RemoveTouching(const Collider* other);

    // The colliders whose touching list holds this one, so a destroyed collider can leave them.
    std::vector<Collider*> touchedBy;
    bool registered = false;
};
