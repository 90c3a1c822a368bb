#pragma once
// An engine with one layer and helpers to place objects in it, for the pipeline tests and the
// scene runner.

#include "Collision_Engine.h"
#include "CollisionTestPair.h"

#include <memory>
#include <vector>

namespace CollisionTest {

class EngineScene {
public:
    EngineScene() {
        engine.Clear();
        engine.AddLayer();
    }
    ~EngineScene() { engine.Clear(); }

    // A dynamic object with a box rectangle (half size h) and, for geometry, the given shapes.
    Collision2D::CollisionId AddObject(Math::Point2D at, bool geometric, float h = 1.0f,
                                       std::vector<CircleShape> circles = {{Math::Point2D(0, 0), 1.0f, 1}},
                                       std::vector<SegmentShape> segments = {}) {
        actors.push_back(ShapeActor(segments, circles, Collision2D::QorRect(h, -h, h, -h)));
        auto* object = CORE_NEW Collision2D::DynamicObject;
        object->AddCollisionData(actors.back().get(), 0, 0);
        object->SetCollisionType(geometric);
        object->SetCanCollid(0, true);
        const Collision2D::CollisionId id = engine.AddCollisionObject(object, 0, at);
        object->SetOldPosition(at);
        return id;
    }
    Collision2D::DynamicObject& Object(Collision2D::CollisionId id) { return *engine.GetDynamicObject(id); }
    // Moves the object so that this frame's motion ends at `to`.
    void MoveTo(Collision2D::CollisionId id, Math::Point2D to) { engine.SetObjectPosition(id, to); }

    Collision2D::CollisionId AddSegment(Math::Point2D a, Math::Point2D b, int userId = 0) {
        auto* s = CORE_NEW Collision2D::StaticCollisionLineSegment;
        s->SetLineSegment(Math::LineSegment2D(a, b));
        s->SetUserId(userId);
        return engine.AddCollisionObject(s, 0, Math::Point2D());
    }
    Collision2D::CollisionId AddCircle(Math::Point2D c, float r, int userId = 0) {
        auto* s = CORE_NEW Collision2D::StaticCollisionCircle;
        s->SetCircle(Math::Circle2D(c, r));
        s->SetUserId(userId);
        return engine.AddCollisionObject(s, 0, Math::Point2D());
    }

    Collision2D::CollisionEngine engine;
    std::vector<OwnedActor> actors;
};

} // namespace CollisionTest
