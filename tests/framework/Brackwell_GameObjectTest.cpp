// Game objects: ids and copies, life time, the transform and its matrix, mounting, destruction
// and removal, remote-copy smoothing, and the collision and physics links.

#include "Brackwell_GameObject.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Network.h"
#include "Collision_CollisionActor.h"
#include "Collision_CollisionAnimation.h"
#include "Collision_CollisionFrame.h"
#include "Collision_DynamicObject.h"
#include "Collision_Engine.h"
#include "FrameworkHarness.h"
#include "FrameworkTestObjects.h"
#include "Lua_ScriptEngine.h"
#include "Physics_Engine.h"
#include "Physics_MassProperties.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

using Brackwell::GameObject;
using FrameworkTest::FrameworkHarness;
using FrameworkTest::Log;
using FrameworkTest::LoggingObject;

// Builds game objects, either bare or inside a FrameworkHarness that runs real frames, and checks
// their state against numbers worked out by hand. ExpectPoint and Place turn matrix products into
// point comparisons with a 1e-4 tolerance. MakeActor and MakeShape build the collision geometry
// that CollisionQueryTest gives the game in SetUp and attaches to a moving object, whose contacts
// the queries then read. Tests that drive frames first run two frames on the harness before
// acting. Ids come from one counter shared by all objects, so only the first test resets it and
// expects exact values.
void ExpectPoint(const Math::Point2D& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

// Where the node matrix takes a local point.
Math::Point2D Place(const GameObject& object, float x, float y) {
    // The z of 0 keeps the point in the object's plane, and only x and y of the product are
    // compared.
    const Math::Vector3D p = object.BuildTransformMatrix() * Math::Vector3D(x, y, 0.0f);
    return Math::Point2D(p.x, p.y);
}

TEST(GameObjectTest, IdsAreConsecutiveAndCopiesTakeNewOnes) {
    // Resetting the shared counter makes the expected 0, 1 and 2 hold whatever objects earlier
    // tests created.
    GameObject::ResetIdCounter();
    Core::Pointer<GameObject> a = new GameObject;
    Core::Pointer<GameObject> b = new GameObject;
    EXPECT_EQ(a->GetID(), 0);
    EXPECT_EQ(b->GetID(), 1);
    a->SetName("template");
    a->SetPositionXY(3.0f, 4.0f);
    a->SetLifeTime(2.0f);
    a->SetVisible(false);
    // The clone copies name, position, life time and visibility, but takes the next id and its own
    // node, and has no layer and no mounts.
    Core::Pointer<GameObject> copy = a->Clone();
    EXPECT_EQ(copy->GetID(), 2);
    EXPECT_EQ(copy->GetName(), Core::String("template"));
    EXPECT_EQ(copy->GetPosition(), Math::Point2D(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(copy->GetLifeTime(), 2.0f);
    EXPECT_FALSE(copy->GetVisible());
    EXPECT_NE(copy->GetNode(), a->GetNode());
    EXPECT_EQ(copy->GetLayer(), nullptr);
    EXPECT_EQ(copy->GetMountsCount(), 0);
    EXPECT_EQ(copy->GetNetTemplateName(), Core::String("0"));
    EXPECT_EQ(Core::String(copy->GetClassName()), Core::String("Brackwell::GameObject"));
    // The class name reported above is also the key from which the registry builds a fresh
    // GameObject.
    Core::Pointer<Core::Object> made = Core::ClassRegistry::Create("Brackwell::GameObject");
    EXPECT_NE(dynamic_cast<GameObject*>(made.Get()), nullptr);
}

TEST(GameObjectTest, ALifeTimeOfTwoSecondsAtHalfSecondStepsUpdatesFourTimes) {
    Log log;
    Core::Pointer<LoggingObject> object = new LoggingObject(&log, "spark");
    // The age grows by dt each frame: after four 0.5 s frames it is 2.0, not past the life time,
    // so each of those frames still updates.
    object->SetLifeTime(2.0f);
    for (int frame = 1; frame <= 4; ++frame) {
        object->FrameUpdate(0.5f);
        EXPECT_EQ(object->updates, frame);
        EXPECT_FALSE(object->IsDestroyed());
    }
    // The fifth frame takes the age to 2.5, past 2.0, so the object is destroyed instead of
    // updated and the count stays at 4.
    object->FrameUpdate(0.5f);
    EXPECT_EQ(object->updates, 4);
    EXPECT_TRUE(object->IsDestroyed());
    EXPECT_FLOAT_EQ(object->GetAge(), 2.5f);
    object->FrameUpdate(0.5f); // destroyed: never updated again
    EXPECT_EQ(object->updates, 4);
    // Without a life time the age stays 0.
    Core::Pointer<LoggingObject> forever = new LoggingObject(&log, "rock");
    forever->FrameUpdate(0.5f);
    EXPECT_FLOAT_EQ(forever->GetAge(), 0.0f);
}

TEST(GameObjectTest, TheNodeMatrixPlacesTheCentreAtThePosition) {
    Core::Pointer<GameObject> object = new GameObject;
    object->SetPositionXY(10.0f, 20.0f);
    object->SetZOrder(-4.0f);
    // With no centre, rotation or scale, the refreshed local matrix is a plain translation, and
    // its z is the z order.
    object->RefreshTransform();
    const Math::Matrix4x4 translation = Math::Matrix4x4::Translation(10.0f, 20.0f, -4.0f);
    // Streaming the index makes a failure name the matrix entry that differs.
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(object->GetNode()->GetLocalMatrix().m[i], translation.m[i]) << i;
    object->SetCenter(Math::Point2D(16.0f, 16.0f));
    object->SetRotationAngle(90.0f);
    // With a centre set, the local centre point lands on the position; (17,16), one unit right of
    // it, ends one unit up after the 90 degree turn, at (10,21).
    ExpectPoint(Place(*object, 16.0f, 16.0f), 10.0f, 20.0f);
    ExpectPoint(Place(*object, 17.0f, 16.0f), 10.0f, 21.0f); // turned about the centre
    object->SetScale(2.0f, 2.0f);
    // With scale 2 and the same centre (16,16), the local point that lands on the position moves
    // to (8,8), because 8 scaled by 2 gives the 16 of the centre.
    ExpectPoint(Place(*object, 8.0f, 8.0f), 10.0f, 20.0f); // the centre of the scaled frame
    // While the transform is disabled the node keeps its matrix.
    const Math::Matrix4x4 kept = object->GetNode()->GetLocalMatrix();
    object->SetTransformEnabled(false);
    // Moving the object would change an enabled transform, so each entry must still equal the copy
    // taken before.
    object->SetPositionXY(0.0f, 0.0f);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(object->GetNode()->GetLocalMatrix().m[i], kept.m[i]) << i;
}

TEST(GameObjectTest, DirectionComponentsTurnTheObject) {
    Core::Pointer<GameObject> object = new GameObject;
    object->SetDirectionX(0.0f); // at 0 degrees: (0, 0), atan2 gives 0
    EXPECT_FLOAT_EQ(object->GetRotationAngle(), 0.0f);
    object->SetRotationAngle(90.0f);
    // At 90 degrees the direction is about (0,1); zeroing x again keeps (0,1), which atan2 turns
    // back into 90 degrees.
    object->SetDirectionX(0.0f);
    EXPECT_NEAR(object->GetRotationAngle(), 90.0f, 1e-4f);
    object->SetRotationAngle(0.0f);
    // From 0 degrees the direction is (1,0); setting y to 1 gives (1,1), and atan2(1,1) is 45
    // degrees.
    object->SetDirectionY(1.0f); // (1, 1)
    EXPECT_NEAR(object->GetRotationAngle(), 45.0f, 1e-4f);
    // The direction read back lies on the 45 degree line, so its components are equal.
    const Math::Vector2D direction = object->GetDirection();
    EXPECT_NEAR(direction.x, direction.y, 1e-5f);
}

TEST(GameObjectTest, MountsMoveAndTurnWithTheirSupport) {
    Core::Pointer<GameObject> parent = new GameObject;
    Core::Pointer<GameObject> child = new GameObject;
    Core::Pointer<GameObject> grandchild = new GameObject;
    parent->SetPositionXY(100.0f, 100.0f);
    child->SetPositionXY(105.0f, 100.0f);
    grandchild->SetPositionXY(110.0f, 100.0f);
    // Each mount keeps its offset from its support: the child sits 5 right of the parent, and the
    // grandchild 5 right of the child.
    ASSERT_TRUE(parent->Mount(child.Get()));
    ASSERT_TRUE(child->Mount(grandchild.Get()));
    // Moving the parent +10 in x carries both mounts by the same amount, passed through the child
    // to the grandchild.
    parent->SetPositionXY(110.0f, 100.0f);
    ExpectPoint(child->GetPosition(), 115.0f, 100.0f);
    ExpectPoint(grandchild->GetPosition(), 120.0f, 100.0f);
    // Turning the parent 90 degrees about its position swings the offsets (5,0) and (10,0) to
    // (0,5) and (0,10), and the mounts take the parent's angle.
    parent->SetRotationAngle(90.0f);
    ExpectPoint(child->GetPosition(), 110.0f, 105.0f);
    ExpectPoint(grandchild->GetPosition(), 110.0f, 110.0f);
    EXPECT_FLOAT_EQ(child->GetRotationAngle(), 90.0f);
    EXPECT_FLOAT_EQ(grandchild->GetRotationAngle(), 90.0f);
    // GetMount indexes the mount list, and an index out of range on either side gives null.
    EXPECT_EQ(parent->GetMount(0), child.Get());
    EXPECT_EQ(parent->GetMount(1), nullptr);
    EXPECT_EQ(parent->GetMount(-1), nullptr);
    EXPECT_TRUE(child->IsMounted());
    EXPECT_EQ(child->GetMountSupport(), parent.Get());
}

TEST(GameObjectTest, MountingRefusesCyclesAndSecondSupports) {
    Core::Pointer<GameObject> a = new GameObject;
    Core::Pointer<GameObject> b = new GameObject;
    Core::Pointer<GameObject> c = new GameObject;
    // Mounting the object on itself, or mounting null, is refused.
    EXPECT_FALSE(a->Mount(a.Get()));
    EXPECT_FALSE(a->Mount(nullptr));
    ASSERT_TRUE(a->Mount(b.Get()));
    ASSERT_TRUE(b->Mount(c.Get()));
    EXPECT_FALSE(c->Mount(a.Get())); // a cycle
    EXPECT_FALSE(a->Mount(b.Get())); // mounted twice
    EXPECT_FALSE(c->Mount(b.Get())); // already has a support
    // b was refused as a second mount of a, so moving a by 1 moves b by 1, not 2.
    a->SetPositionXY(1.0f, 0.0f);
    ExpectPoint(b->GetPosition(), 1.0f, 0.0f); // moved once
    // UnMount works only from the direct support: c hangs on b, not on a.
    EXPECT_FALSE(a->UnMount(c.Get()));
    EXPECT_TRUE(b->UnMount(c.Get()));
    EXPECT_FALSE(c->IsMounted());
}

TEST(GameObjectTest, RemoveDetachesFromEverySupportAndMount) {
    Core::Pointer<GameObject> parent = new GameObject;
    Core::Pointer<GameObject> middle = new GameObject;
    Core::Pointer<GameObject> child = new GameObject;
    parent->Mount(middle.Get());
    middle->Mount(child.Get());
    // Remove unhooks middle both from its support and from its own mount.
    middle->Remove();
    EXPECT_EQ(parent->GetMountsCount(), 0);
    EXPECT_EQ(middle->GetMountsCount(), 0);
    EXPECT_FALSE(child->IsMounted());
    EXPECT_TRUE(middle->IsRemoved());
    middle = nullptr; // gone: moving the others touches nothing freed
    parent->SetPositionXY(5.0f, 5.0f);
    // child follows nothing now, so it stays at the origin when parent moves.
    EXPECT_EQ(child->GetPosition(), Math::Point2D(0.0f, 0.0f));
    // A removed object ignores Destroy.
    child->Remove();
    child->Destroy();
    EXPECT_FALSE(child->IsDestroyed());
}

// An object whose script the test gives it.
class ScriptedObject : public GameObject {
public:
    // Stores the script in the inherited script member, which Destroy calls into and Remove
    // clears, as the test below checks.
    void GiveScript(LuaScript* given) { script = given; }
};

TEST(GameObjectTest, DestroyTwiceRunsTheScriptHookOnce) {
    // The main state is opened before any script is created and closed only after the object
    // holding the script is gone.
    ASSERT_TRUE(LuaScript::OpenMainState());
    // The process id in the file name keeps parallel runs from sharing one script file.
    const std::string path = "/tmp/brk_framework_destroy_" + std::to_string(static_cast<long>(getpid())) + ".lua";
    // The script counts its Destroy calls in a global, read back below from the script's thread.
    std::ofstream(path) << "count = 0\nfunction Destroy() count = count + 1 end\n";
    {
        // The inner scope releases the object before the Lua state is closed.
        Core::Pointer<ScriptedObject> object = new ScriptedObject;
        LuaScript* const script = LuaScript::Create();
        ASSERT_NE(script, nullptr);
        ASSERT_EQ(script->Run(path.c_str()), 0);
        object->GiveScript(script);
        object->Destroy();
        // The second Destroy must not run the hook again, so count stays 1.
        object->Destroy();
        // Pushes the global onto the thread's stack, reads it at index -1, then pops it to leave
        // the stack as it was.
        lua_getglobal(script->GetThread(), "count");
        EXPECT_EQ(lua_tonumber(script->GetThread(), -1), 1.0);
        lua_pop(script->GetThread(), 1);
        EXPECT_TRUE(object->IsDestroyed());
        // Remove drops the script, so GetScript returns null afterwards.
        object->Remove();
        EXPECT_EQ(object->GetScript(), nullptr);
    }
    std::remove(path.c_str());
    LuaScript::CloseMainState();
}

TEST(GameObjectTest, ARemoteCopyMovesHalfwayToTheReceivedPoseAndNeverUpdates) {
    Log log;
    FrameworkHarness harness;
    Brackwell::Game& game = harness.Start(0);
    harness.RunFrames(2);
    // Switches the network engine into a session role; the role is set back to (false, false) at
    // the end so later code sees a local game.
    game.GetNetworkEngine()->SetSessionRole(true, false);
    LoggingObject* const copy = new LoggingObject(&log, "copy");
    // A net id with owner 2 and number 7; with the session role above, this makes the object a
    // remote copy.
    copy->SetNetObjectId(new Brackwell::NetObjectID(2, 7));
    // The received pose is the target the copy eases toward: x 10 and angle 40.
    copy->SetReceivedPose(Math::Point2D(10.0f, 0.0f), 40.0f);
    EXPECT_TRUE(copy->IsRemoteCopy());
    // Queued directly, as the network session adds the copies it makes.
    harness.GetLayer()->QueueAddition(copy);
    // Each frame covers half the remaining gap: 0 to 5, then 5 to 7.5, then 7.5 to 8.75.
    const float expected[] = {5.0f, 7.5f, 8.75f};
    for (const float x : expected) {
        harness.RunFrames(1);
        ExpectPoint(copy->GetPosition(), x, 0.0f);
    }
    // The angle eases the same way, from 0 through 20 and 30 to 35, toward 40.
    EXPECT_FLOAT_EQ(copy->GetRotationAngle(), 35.0f);
    EXPECT_EQ(copy->updates, 0);
    EXPECT_EQ(log, (Log{"copy.OnStart"})); // no update, no second or third pass
    // The owner changes; the object number stays.
    EXPECT_TRUE(copy->ChangeNetworkOwner(nullptr));
    EXPECT_EQ(copy->GetNetObjectId()->owner, 0);
    EXPECT_EQ(copy->GetNetObjectId()->number, 7);
    Core::Pointer<GameObject> local = new GameObject;
    // A local object without a net id refuses the owner change, and its input comes from the
    // game's own keyboard and mouse.
    EXPECT_FALSE(local->ChangeNetworkOwner(nullptr));
    EXPECT_EQ(local->GetNetworkKeyboard(), game.GetKeyboard());
    EXPECT_EQ(local->GetNetworkMouse(), game.GetMouse());
    // Restores the local role set aside at the start.
    game.GetNetworkEngine()->SetSessionRole(false, false);
}

// ---- collision ----

// An actor with one frame: a square of half size 8 and a circle of radius 8 (user id 3).
Collision2D::CollisionActor* MakeActor() {
    Collision2D::CollisionActor* const actor = new Collision2D::CollisionActor;
    Collision2D::CollisionAnimation* const animation = new Collision2D::CollisionAnimation;
    Collision2D::CollisionFrame* const frame = new Collision2D::CollisionFrame;
    frame->SetBoundingRectangle(Collision2D::QorRect(8.0f, -8.0f, 8.0f, -8.0f), true);
    frame->AddCircle(Math::Point2D(0.0f, 0.0f), 8.0f, 3, false);
    animation->AddCollisionFrame(frame);
    actor->AddCollisionAnimation(animation);
    return actor;
}

Collision2D::DynamicObject* MakeShape(Collision2D::CollisionActor* actor) {
    Collision2D::DynamicObject* const shape = new Collision2D::DynamicObject;
    // Uses the actor's animation 0, frame 0.
    shape->AddCollisionData(actor, 0, 0);
    // Every shape made here gets the same settings, so two of them meet as the geometric contacts
    // counted by GetNumberOfCollidedSprites(true).
    shape->SetCollisionType(true);
    shape->SetCanCollid(0, true);
    return shape;
}

class MovingObject : public GameObject {
public:
    // Moves 4 units right per update, so from x 0 the mover reaches a contact at a distance known
    // in advance.
    void Update(float) override { SetPositionXY(GetPositionX() + 4.0f, GetPositionY()); }
};

class CollisionQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Brackwell::Game& game = harness_.Start(0);
        harness_.RunFrames(2);
        layer_ = harness_.GetLayer();
        // The collision area spans x from -512 to 512 and y from -384 to 384, which covers the
        // mover's path along y 0.
        layer_->SetCollisionProperties(Math::Point2D(-512.0f, -384.0f), 1024, 768, 100);
        actor_ = MakeActor();
        // The game is given the actor as an asset; the fixture keeps the raw pointer only to build
        // more shapes from it.
        game.AddCollisionAssets(actor_);
        mover_ = new MovingObject;
        mover_->SetName("mover");
        // The shape is registered in the collision layer that belongs to this layer.
        mover_->AddCollision(MakeShape(actor_), layer_->GetCollisionId());
        layer_->AddGameObject(mover_);
    }

    // Runs frames until the mover reports a contact (at most 40).
    void RunUntilContact() {
        // Stops at the first frame with a contact, so the queries see that frame's results; if no
        // contact comes within 40 frames, the assertions that follow fail.
        for (int i = 0; i < 40 && !mover_->ObjectInCollision(); ++i) harness_.RunFrames(1);
    }

    FrameworkHarness harness_;
    Brackwell::Layer* layer_ = nullptr;
    Collision2D::CollisionActor* actor_ = nullptr;
    MovingObject* mover_ = nullptr;
};

TEST_F(CollisionQueryTest, AnObjectWithoutCollisionAnswersNothing) {
    // A plain object has no collision object: each query answers zero, false or null, and
    // RemoveCollision reports that nothing was removed.
    Core::Pointer<GameObject> plain = new GameObject;
    EXPECT_FALSE(plain->ObjectInCollision());
    EXPECT_EQ(plain->GetNumberOfCollidedSprites(true), 0);
    EXPECT_EQ(plain->GetNumberOfCollidedSprites(false), 0);
    EXPECT_EQ(plain->GetNumberOfCollidedCircles(), 0);
    EXPECT_EQ(plain->GetNumberOfCollidedLineSegments(), 0);
    EXPECT_EQ(plain->GetCollidedSprite(0, true), nullptr);
    EXPECT_EQ(plain->GetCollisionObject(), nullptr);
    EXPECT_EQ(plain->GetTileMapCollisionObject(), nullptr);
    EXPECT_FALSE(plain->RemoveCollision());
}

TEST_F(CollisionQueryTest, AStaticCircleIsReportedAsACircleContactOnly) {
    // A circle at (40,0) of radius 5 with user id 8, as checked below. The mover's radius 8 circle
    // reaches it once x is 27 or more; at 4 per frame that is the 7th update, at x 28.
    layer_->AddStaticCircle(Math::Point2D(40.0f, 0.0f), 5.0f, 0, 8);
    RunUntilContact();
    ASSERT_TRUE(mover_->ObjectInCollision());
    EXPECT_EQ(mover_->GetNumberOfCollidedSprites(true), 0);
    EXPECT_EQ(mover_->GetNumberOfCollidedSprites(false), 0);
    EXPECT_EQ(mover_->GetNumberOfCollidedCircles(), 1);
    // Circle queries match on the static circle's user id: 8 is hit, 9 is not, and no line segment
    // carries id 8.
    EXPECT_TRUE(mover_->IsCollidedWithCircle(8));
    EXPECT_FALSE(mover_->IsCollidedWithCircle(9));
    EXPECT_FALSE(mover_->IsCollidedWithLineSegment(8));
    // The mover's own circle has user id 3; with the flag off the other id (0) is ignored, and
    // with it on only 8 matches.
    EXPECT_TRUE(mover_->IsMyCircleCollided(3, false, 0));
    EXPECT_TRUE(mover_->IsMyCircleCollided(3, true, 8));
    EXPECT_FALSE(mover_->IsMyCircleCollided(3, true, 9));
    ASSERT_NE(mover_->GetCollidedCircleData(0), nullptr);
    EXPECT_EQ(mover_->GetCollidedCircleData(0)->userId, 8u);
    // Out of range: null, never a stale record.
    EXPECT_EQ(mover_->GetCollidedCircleData(1), nullptr);
    EXPECT_EQ(mover_->GetCollidedCircleData(-1), nullptr);
    EXPECT_EQ(mover_->GetCollidedSpriteGeometricData(0), nullptr);
    EXPECT_EQ(mover_->GetCollidedSprite(0, false), nullptr);
}

TEST_F(CollisionQueryTest, AnotherObjectIsFoundThroughItsCollisionObject) {
    Core::Pointer<GameObject> wall = new GameObject;
    wall->SetName("wall");
    // With the wall at x 60, two radius 8 circles meet when the mover reaches x 44, after 11
    // updates.
    wall->SetPositionXY(60.0f, 0.0f);
    wall->AddCollision(MakeShape(actor_), layer_->GetCollisionId());
    layer_->AddGameObject(wall.Get());
    RunUntilContact();
    // Both objects are geometric: the contact is a geometric one with the wall's circle.
    ASSERT_EQ(mover_->GetNumberOfCollidedSprites(true), 1);
    EXPECT_EQ(mover_->GetNumberOfCollidedSprites(false), 0);
    // Index 0 is the wall, and index 1 is past the only contact, so it gives null.
    EXPECT_EQ(mover_->GetCollidedSprite(0, true), wall.Get());
    EXPECT_EQ(mover_->GetCollidedSprite(1, true), nullptr);
    // Lookups by name respect the geometric flag and never report the mover itself.
    EXPECT_TRUE(mover_->IsCollidedWithSprite("wall", true));
    EXPECT_FALSE(mover_->IsCollidedWithSprite("wall", false));
    EXPECT_FALSE(mover_->IsCollidedWithSprite("mover", true));
    // The wall's circle carries user id 3, as every circle from MakeActor does.
    EXPECT_TRUE(mover_->IsCollidedWithSpriteCircle(3));
    EXPECT_FALSE(mover_->IsCollidedWithSpriteLineSegment(3));
    EXPECT_TRUE(mover_->IsMyCircleCollided(3, true, 3));
    EXPECT_EQ(mover_->GetCollidedSpriteGeometricData(1), nullptr);
    EXPECT_EQ(mover_->GetCollisionObject()->GetOwner(), mover_);
}

TEST_F(CollisionQueryTest, ASecondCollisionObjectReplacesTheFirst) {
    const Collision2D::CollisionLayer* const collisionLayer =
        harness_.GetGame().GetCollisionEngine()->GetLayer(layer_->GetCollisionId());
    // Live dynamic objects are counted as the total, less 1, less the free slots; before the
    // second AddCollision this is 1, the mover's.
    EXPECT_EQ(collisionLayer->GetDynamicObjectsNumber() - 1 - static_cast<int>(collisionLayer->GetFreeDynamicObjects().size()), 1);
    const std::int32_t first = mover_->GetCollisionId();
    // Adding a second shape to an object that has one puts it in place of the old one: the id is
    // non-zero and the live count stays 1.
    const std::int32_t second = mover_->AddCollision(MakeShape(actor_), layer_->GetCollisionId());
    EXPECT_NE(second, 0);
    (void)first; // the freed slot may be reused: the count tells that no ghost is left
    EXPECT_EQ(collisionLayer->GetDynamicObjectsNumber() - 1 - static_cast<int>(collisionLayer->GetFreeDynamicObjects().size()), 1);
    // A layer id that names no collision layer: refused, nothing kept.
    Core::Pointer<GameObject> other = new GameObject;
    EXPECT_EQ(other->AddCollision(MakeShape(actor_), 200), 0);
    EXPECT_EQ(other->GetCollisionId(), 0);
}

TEST_F(CollisionQueryTest, ACloneHasACollisionObjectOfItsOwnAtTheTemplatesPosition) {
    // Moved away from the origin so the clone's collision position can be told apart from a
    // default one.
    mover_->SetPositionXY(-100.0f, 30.0f);
    // The clone gets a collision object of its own, owned by the copy and placed where the
    // template stands, though the copy joins no layer.
    Core::Pointer<GameObject> copy = mover_->Clone();
    ASSERT_NE(copy->GetCollisionId(), 0);
    EXPECT_NE(copy->GetCollisionId(), mover_->GetCollisionId());
    ASSERT_NE(copy->GetCollisionObject(), nullptr);
    EXPECT_EQ(copy->GetCollisionObject()->GetOwner(), copy.Get());
    ExpectPoint(copy->GetCollisionObject()->position, -100.0f, 30.0f);
    EXPECT_EQ(copy->GetLayer(), nullptr);
}

TEST_F(CollisionQueryTest, TileMapEntryQueriesKeepTheWholeIndex) {
    // One frame fills the mover's collision results, so CurrentTileMap has a record to fill by
    // hand.
    harness_.RunFrames(1);
    Collision2D::CollisionResults* const results = mover_->GetCollisionResults();
    ASSERT_NE(results, nullptr);
    Collision2D::TMAP_C& contact = results->CurrentTileMap();
    // 300 entries with ids alternating 4 and 5 and cellX equal to the index; the last one must
    // come back as 299, past any 8-bit range.
    contact.newEntries.resize(300);
    for (std::size_t i = 0; i < contact.newEntries.size(); ++i) {
        contact.newEntries[i].id = static_cast<std::uint8_t>(i % 2 == 0 ? 4 : 5);
        contact.newEntries[i].cellX = static_cast<std::int32_t>(i);
    }
    contact.currentNewIdsNumber = 300;
    // AdvanceTileMaps runs before the queries, which then see the 300 hand-made entries.
    results->AdvanceTileMaps();
    std::vector<std::int32_t> found;
    // With an empty filter and a start of 0, all 300 indices come back in order.
    mover_->FindTileMapEntries(true, 0, 0, Brackwell::TileMapEntryFilter(), found);
    ASSERT_EQ(found.size(), 300u);
    EXPECT_EQ(found.back(), 299);
    Brackwell::TileMapEntryFilter filter;
    filter.tileId = 5;
    // From 280 with tile id 5, only the odd indices 281 to 299 match, since odd entries got id 5.
    mover_->FindTileMapEntries(true, 0, 280, filter, found);
    EXPECT_EQ(found, (std::vector<std::int32_t>{281, 283, 285, 287, 289, 291, 293, 295, 297, 299}));
    // Adding cellX 257 keeps tile id 5 as well, and entry 257 is odd, so it alone matches both.
    filter.cellX = 257;
    mover_->FindTileMapEntries(true, 0, 0, filter, found);
    EXPECT_EQ(found, (std::vector<std::int32_t>{257}));
    // The other flag value and tile-map index 1 both find nothing, and found is emptied rather
    // than kept from the previous call.
    mover_->FindTileMapEntries(false, 0, 0, Brackwell::TileMapEntryFilter(), found);
    EXPECT_TRUE(found.empty());
    mover_->FindTileMapEntries(true, 1, 0, Brackwell::TileMapEntryFilter(), found);
    EXPECT_TRUE(found.empty());
    // The first tile-map record is the one filled above, and there is no second.
    EXPECT_EQ(mover_->GetCollidedTileMapData(0), &contact);
    EXPECT_EQ(mover_->GetCollidedTileMapData(1), nullptr);
}

// ---- physics ----

TEST(GameObjectPhysicsTest, ABodyStartsAtTheObjectsPoseAndCarriesItsSpeed) {
    FrameworkHarness harness;
    Brackwell::Game& game = harness.Start(0);
    Physics2D::PhysicsEngine* const physics = game.GetPhysicsEngine();
    Core::Pointer<GameObject> object = new GameObject;
    // Before a body exists, speed and direction changes fail.
    EXPECT_FALSE(object->SetSpeed(5.0f));
    EXPECT_FALSE(object->SetVelocityDirection(Math::Vector2D(1.0f, 0.0f)));
    object->SetPositionXY(10.0f, 20.0f);
    object->SetRotationAngle(30.0f);
    // The body is created from the object's current pose: (10,20) and 30 degrees.
    const Physics2D::MassProperties mass(1.0f, 1.0f, Math::Point2D());
    ASSERT_TRUE(object->AddPhysicalProperties(&mass, 0));
    const std::int32_t id = object->GetPhysicsId();
    // A second AddPhysicalProperties is refused, and the first body's id is kept.
    EXPECT_FALSE(object->AddPhysicalProperties(&mass, 0));
    EXPECT_EQ(object->GetPhysicsId(), id);
    const Core::Pointer<Physics2D::RigidBody> body = physics->GetRigidBody(id);
    ExpectPoint(body->GetPosition(), 10.0f, 20.0f);
    EXPECT_NEAR(body->GetOrientation(), 30.0f, 1e-4f);
    Math::Vector2D velocity;
    const struct {
        Math::Vector2D start;
        float speed;
        Math::Vector2D expected;
    } speeds[] = {{{3.0f, 4.0f}, 5.0f, {3.0f, 4.0f}}, {{3.0f, 4.0f}, 10.0f, {6.0f, 8.0f}}, {{0.0f, 0.0f}, 5.0f, {0.0f, 0.0f}}};
    // SetSpeed scales the current velocity to the given length: (3,4) has length 5, so 5 keeps it
    // and 10 doubles it to (6,8), while a zero velocity has no direction and stays zero.
    for (const auto& c : speeds) {
        physics->SetRigidBodyVelocity(id, c.start);
        EXPECT_TRUE(object->SetSpeed(c.speed));
        physics->GetRigidBodyVelocity(id, velocity);
        ExpectPoint(velocity, c.expected.x, c.expected.y);
    }
    physics->SetRigidBodyVelocity(id, Math::Vector2D(3.0f, 4.0f));
    // SetVelocityDirection keeps the speed 5 of (3,4) and points it along (0,2), giving (0,5).
    EXPECT_TRUE(object->SetVelocityDirection(Math::Vector2D(0.0f, 2.0f)));
    physics->GetRigidBodyVelocity(id, velocity);
    ExpectPoint(velocity, 0.0f, 5.0f);
    // The pose callback moves the object with its body.
    body->SetPosition(Math::Point2D(1.0f, 2.0f));
    // Called directly, the pose callback copies the body's position onto the object.
    GameObject::OnRigidBodyPose(body.Get(), object.Get());
    ExpectPoint(object->GetPosition(), 1.0f, 2.0f);
    // Removal succeeds once; the second call finds no body.
    EXPECT_TRUE(object->RemovePhysicalProperties());
    EXPECT_FALSE(object->RemovePhysicalProperties());
}

} // namespace
