#pragma once
// The collision shapes of the game's animated objects: 56 collision actors addressed by index.
// The level data gives every placed sprite an actor index, and the game keeps the actors in a
// list whose positions must equal those indices, so they are always built and handed on in
// index order. The actors are data (Internal_CollisionActorRows.h); one builder turns the rows
// of an actor into its animations and frames.

#include "Collision_CollisionActor.h"

#include <functional>

class CollisionActors {
public:
    static constexpr int kCount = 56;

    // Receives actor `index` as soon as it is built; the sink takes ownership.
    using Sink = std::function<void(int index, Collision2D::OwnedCollisionActor actor)>;

    // Actor `index` (0 to 55) with all its animations and frames; null for any other index.
    static Collision2D::OwnedCollisionActor Build(int index);

    // Builds actors 0 to 55 and hands each one to the sink before the next is built.
    static void BuildAll(const Sink& sink);
};
