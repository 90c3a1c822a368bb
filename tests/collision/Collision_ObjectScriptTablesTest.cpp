// The collision classes that scripts receive, driven through their script tables: rectangles,
// static and frame shapes, actors, dynamic objects, tile maps with their tiles and cells.

#include "Collision_ScriptObjects.h"

#include "Collision_ScriptResults.h"
#include "CollisionTestActor.h"
#include "CollisionTestScene.h"
#include "Lua_ScriptEngine.h"
#include "PAL_FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Collision2D;
using Math::Point2D;

// Fixture giving each test a newly opened main Lua state, with a global P(x, y) that builds a
// point through CreatePoint so scripts can pass positions; TearDown closes the state again.
class ObjectScripts : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT inside SetUp stops the test before L is read from a state that failed to open.
        ASSERT_TRUE(LuaScript::OpenMainState());
        L = LuaScript::GetMainState();
        // Every later script that writes P(…) depends on this definition having run without error.
        ASSERT_EQ(Run("function P(x, y) local p = CreatePoint() p.X = x p.Y = y return p end"), "");
    }
    // Each test opens its own state in SetUp, so globals set by one test do not reach the next.
    void TearDown() override { LuaScript::CloseMainState(); }

    // Runs the code; the error message, or "" with the results left on the stack.
    std::string Run(const std::string& code) {
        // Emptying the stack first means every value from index 1 upward afterwards belongs to
        // this run alone.
        lua_settop(L, 0);
        // LUA_MULTRET keeps all results of the chunk. On a load or call failure the message is
        // left on top of the stack, which is read back below.
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            return lua_tostring(L, -1);
        }
        return "";
    }
    // Runs the code and gives every result as a number (booleans as 1 and 0).
    std::vector<double> Numbers(const std::string& code) {
        // An error is reported but not fatal. The stack then holds only the message, so the
        // returned vector is a single 0 unless the message reads as a number.
        const std::string error = Run(code);
        EXPECT_EQ(error, "") << code;
        std::vector<double> values;
        for (int i = 1; i <= lua_gettop(L); ++i) {
            // Values that are neither booleans nor numbers, such as nil or a table, come out as 0
            // through lua_tonumber.
            values.push_back(lua_isboolean(L, i) ? (lua_toboolean(L, i) ? 1.0 : 0.0) : lua_tonumber(L, i));
        }
        // The results are copied out, so the stack is cleared for the next helper call.
        lua_settop(L, 0);
        return values;
    }
    // pushed is the count returned by a push function. Anything but exactly one value fails here
    // before lua_setglobal pops the top into the global.
    void Global(const char* name, int pushed) {
        ASSERT_EQ(pushed, 1) << name;
        lua_setglobal(L, name);
    }
    // Every line must raise a script error, and leave the engine running.
    void ExpectErrors(const std::vector<std::string>& lines) {
        // Each line runs on its own with the stack reset, so one failing line cannot hide another.
        for (const std::string& line : lines) EXPECT_NE(Run(line), "") << line;
    }

    // Borrowed from LuaScript after OpenMainState; the fixture only caches it, and TearDown closes
    // it through CloseMainState.
    lua_State* L = nullptr;
};

TEST_F(ObjectScripts, RectanglesFromTheEngineReadAndWriteTheirFields) {
    CollisionTest::EngineScene s;
    const CollisionId id = s.AddObject(Point2D(10, 10), true, 2.0f);
    // The update fills in the current rectangle, which is the object's rectangle moved to its
    // position.
    s.engine.Update(1.0f / 60.0f);
    Global("engine", s.engine.PushToLua(L));
    lua_pushnumber(L, id);
    lua_setglobal(L, "id");

    // The stored rectangle is relative to the object's origin: with size 2 it spans -2 to 2 on
    // each axis.
    EXPECT_EQ(Numbers("local r = engine:GetObjectBoundingRectangle(id) return r.top, r.left, r.right, r.bottom"),
              (std::vector<double>{2, -2, 2, -2}));
    // The current top is the local top 2 shifted by position y 10, giving 12.
    EXPECT_EQ(Numbers("return engine:GetCurrentObjectBoundingRectangle(id).top"), (std::vector<double>{12}));
    // The script edits a returned rectangle and writes it back with the setter. The check below
    // shows the engine's copy takes the new top and left.
    ASSERT_EQ(Run("local r = engine:GetObjectBoundingRectangle(id) r.top = 7 r.left = -1.5 "
                  "engine:SetObjectBoundingRectangle(id, r)"),
              "");
    EXPECT_EQ(s.Object(id).boundingRectangle, QorRect(7, -1.5f, 2, -2));
    // The first line writes a string into a number field; the second writes a field the rectangle
    // does not have.
    ExpectErrors({"engine:GetObjectBoundingRectangle(id).top = 'high'",
                  "engine:GetObjectBoundingRectangle(id).width = 3"});
}

TEST_F(ObjectScripts, StaticShapesAnswerTheirMethodsAndFields) {
    CollisionTest::EngineScene s;
    // A user id of -1 is read back below as 4294967295, its unsigned 32-bit value.
    s.AddCircle(Point2D(5, 6), 3, -1);
    s.AddSegment(Point2D(0, 0), Point2D(4, 0), 8);
    Global("engine", s.engine.PushToLua(L));
    Math::Circle2D extra(Point2D(1, 1), 9);
    Global("extra", extra.PushToLua(L));

    // Static shapes come back as a Lua array per layer, so [1] is the first circle of layer 0.
    EXPECT_EQ(Numbers("c = engine:GetStaticCircles(0)[1] "
                      "return c:GetId(), c:GetUserId(), c:GetCircle():GetRadius(), c.circle:GetCenter().Y"),
              (std::vector<double>{1, 4294967295.0, 3, 6}));
    // Z groups keep the low byte; geometry is copied in, the script's own object stays apart.
    EXPECT_EQ(Numbers("c:SetZCollision(256 + 7) c:SetUserId(12) c.circle = extra extra:SetRadius(2) "
                      "return c:GetZ_Collision(), c:GetUserId(), c.circle:GetRadius()"),
              (std::vector<double>{7, 12, 9}));
    // The check reads the engine's own circle: 263 kept its low byte 7, and the assigned geometry
    // took extra's centre.
    const StaticCollisionCircle& circle = *s.engine.GetLayer(0)->GetStaticCircle(1);
    EXPECT_EQ(circle.zCollision, 7);
    EXPECT_EQ(circle.geometry.center, Point2D(1, 1));
    // SetCircle copies extra's radius 4. The radius of 5 seen afterwards can only come from
    // writing through the circle that GetCircle returned.
    ASSERT_EQ(Run("extra:SetRadius(4) c:SetCircle(extra) c:GetCircle():SetRadius(5)"), "");
    EXPECT_EQ(circle.geometry.radius, 5.0f) << "GetCircle hands out the shape's own circle";

    EXPECT_EQ(Numbers("l = engine:GetStaticLineSegments(0)[1] "
                      "return l:GetId(), l:GetUserId(), l.lineSegment:GetPointB().X, l:GetLineSegment():GetPointA().X"),
              (std::vector<double>{1, 8, 4, 0}));
    // The failures cover a number or a segment where a circle belongs, a user id beyond 32 bits,
    // an unknown field and a circle method called on a segment.
    ExpectErrors({"c.circle = 5", "c.circle = l", "c:SetCircle(l)", "l:SetLineSegment(extra)", "c:SetUserId(1e12)",
                  "c.serialNumber = 3", "l:GetCircle()"});
    // None of the failed lines touched the circle: it still holds the radius set through
    // GetCircle.
    EXPECT_EQ(circle.geometry.radius, 5.0f);
}

TEST_F(ObjectScripts, ActorsFramesAndFrameShapesAreBuiltFromScripts) {
    CollisionTest::ActorBuilder builder;
    // The builder's actor starts with one animation holding one frame, whose rectangle runs from
    // -1 to 1 on each axis.
    builder.Animation().Frame(QorRect(1, -1, 1, -1));
    const CollisionTest::OwnedActor actor = builder.Build();
    CollisionAnimation* const animation = actor->animations[0];
    // Once the frame is added to the animation, the actor's release frees it, so the test never
    // deletes it.
    CollisionFrame* const frame = CORE_NEW CollisionFrame;
    Global("actor", PushScriptObject(L, actor.get()));
    Global("animation", PushScriptObject(L, animation));
    Global("frame", PushScriptObject(L, frame));
    Global("rect", PushQorRect(L, QorRect(10, -2, 6, -4)));

    // Each entry is listed once, however often a script adds it: the actor's release frees it once.
    ASSERT_EQ(Run("animation:AddCollisionFrame(frame) animation:AddCollisionFrame(frame) "
                  "actor:AddCollisionAnimation(animation) animation:AddCollisionFrame()"),
              "");
    // Two frames means the builder's frame plus frame: the repeated add and the call with no
    // argument added nothing, and the repeated animation add left one animation.
    ASSERT_EQ(animation->frames.size(), 2u);
    EXPECT_EQ(animation->frames[1], frame);
    EXPECT_EQ(actor->animations.size(), 1u);

    // The argument shapes choose the kind: point and flag give a hot spot, two points give a
    // segment, point and radius give a circle. The call without a trailing flag adds nothing, as
    // the counts of one show.
    ASSERT_EQ(Run("frame:AddCollisionData(P(3, 4), true) "
                  "frame:AddCollisionData(P(1, 2), P(5, 3), 7, true) "
                  "frame:AddCollisionData(P(3, -4), 2, 0, true) "
                  "frame:AddCollisionData(P(9, 9), 1, 1) "
                  "frame:SetBoundingRectangle(rect) "
                  "frame:SetBoundingRectangle(rect, true, 1)"),
              "");
    ASSERT_EQ(frame->hotSpots.size(), 1u);
    ASSERT_EQ(frame->lineSegments.size(), 1u);
    ASSERT_EQ(frame->circles.size(), 1u);
    // From top 10, left -2, right 6, bottom -4 the HV-flipped rectangle is top 4, left -6, right
    // 2, bottom -10: each side is negated and moved to the opposite side.
    EXPECT_EQ(frame->rectangleHVFlip, QorRect(4, -6, 2, -10));
    ASSERT_EQ(Run("frame:SetBoundingRectangle(rect, false)"), "");
    // With false the rectangle is stored unflipped, so the HV slot holds rect as given.
    EXPECT_EQ(frame->rectangleHVFlip, QorRect(10, -2, 6, -4));

    // The frame owns its shapes through smart pointers; the script receives the raw objects.
    Global("segment", PushScriptObject(L, frame->lineSegments[0].get()));
    Global("circle", PushScriptObject(L, frame->circles[0].get()));
    Global("spot", PushScriptObject(L, frame->hotSpots[0].get()));
    // Segment end A (1, 2) flipped both ways is (-1, -2). The circle centre (3, -4) and hot spot
    // (3, 4) give -3 for a horizontal flip, and the hot spot gives -4 for a vertical one.
    EXPECT_EQ(Numbers("local a = segment.lineSegmentHVFlip:GetPointA() "
                      "return a.X, a.Y, segment:GetUserId(), circle.circleHFlip:GetCenter().X, "
                      "spot:GetHotSpotHFlip().X, spot:GetHotSpotVFlip().Y"),
              (std::vector<double>{-1, -2, 7, -3, -3, -4}));  // the turned segment keeps its end order
    // circleVFlip of centre (3, -4) is (3, 4), so copying it into circleNoFlip gives the (3, 4)
    // checked below. SetHotSpotHVFlip with no point leaves (-3, -4) in place.
    ASSERT_EQ(Run("segment:SetUserId(-1) circle:SetUserId(3) segment.lineSegmentVFlip = segment.lineSegmentNoFlip "
                  "circle.circleNoFlip = circle.circleVFlip spot:SetHotSpotNoFlip(P(6, 5)) spot:SetHotSpotHVFlip()"),
              "");
    EXPECT_EQ(Numbers("return segment:GetUserId()"), (std::vector<double>{4294967295.0}));
    EXPECT_EQ(frame->circles[0]->userId, 3);
    // Assigning one field to another copies the segment, so the VFlip slot now ends at the
    // unflipped B (5, 3).
    EXPECT_EQ(frame->lineSegments[0]->lineSegmentVFlip.pointB, Point2D(5, 3));
    EXPECT_EQ(frame->circles[0]->circleNoFlip.center, Point2D(3, 4));
    EXPECT_EQ(frame->hotSpots[0]->hotSpotNoFlip, Point2D(6, 5));
    EXPECT_EQ(frame->hotSpots[0]->hotSpotHVFlip, Point2D(-3, -4));
    // Each line hands over a wrong kind of value, a nil shape or a string where a radius goes.
    ExpectErrors({"animation:AddCollisionFrame(actor)", "actor:AddCollisionAnimation(frame)",
                  "frame:SetBoundingRectangle(frame)", "segment.lineSegmentNoFlip = circle.circleNoFlip",
                  "circle.circleNoFlip = nil", "frame:AddCollisionData(P(1, 1), 'wide', 0, true)"});
}

TEST_F(ObjectScripts, DynamicObjectsAnswerTheirMethods) {
    CollisionTest::EngineScene s;
    const CollisionId id = s.AddObject(Point2D(10, 10), true, 2.0f);
    DynamicObject& object = s.Object(id);
    // The object is pushed as the engine's collision object, while actor and rect are plain script
    // values.
    Global("o", PushCollisionObject(L, s.engine.GetCollisionObject(id)));
    Global("actor", PushScriptObject(L, s.actors.back().get()));
    Global("rect", PushQorRect(L, QorRect(3, -3, 3, -3)));

    // SetCurrentCollisionFrame(0, 0, true, false) is what leaves hFlip at 1 in the checks below.
    ASSERT_EQ(Run("o:SetZCollision(255) o:SetPosition(1, P(30, 40)) o:SetOldPosition(P(20, 40)) "
                  "o:SetOrientation(90) o:SetOldOrientation(80) o:SetUpdateOnIdle(true) o:SetCollisionType(false) "
                  "o:SetCanCollid(9, true) o:SetCollisionThickness(0.5) o:SetBoundingRectangleCheckingTileMap(false) "
                  "o:SetCurrentCollisionFrame(0, 0, true, false) o:SetCanCollid(10) o:SetCollisionActor(actor)"),
              "");
    EXPECT_EQ(object.zCollision, 254);
    EXPECT_EQ(object.position, Point2D(30, 40));
    EXPECT_EQ(object.oldPosition, Point2D(20, 40));
    EXPECT_EQ(object.orientation, 90.0f);
    EXPECT_EQ(object.oldOrientation, 80.0f);
    EXPECT_TRUE(object.updateOnIdle);
    EXPECT_FALSE(object.collisionType);
    EXPECT_TRUE(object.GetCanCollid(9));
    EXPECT_FALSE(object.GetCanCollid(10)) << "a setter without all its arguments does nothing";
    EXPECT_EQ(object.collisionThickness, 0.5f);
    EXPECT_EQ(object.hFlip, 1);
    EXPECT_EQ(object.actor, s.actors.back().get());

    // The update builds the current rectangle and current shapes that the reads below depend on.
    s.engine.Update(1.0f / 60.0f);
    // At position (30, 40) with size 2 the current bottom is 38 and the current circle's centre y
    // is 40. The actor has no segments or hot spots, and GetCanCollid with no index returns no
    // values at all.
    EXPECT_EQ(Numbers("return o:GetBoundingRectangle().left, o:GetCurrentBoundingRectangle().bottom, "
                      "o:GetCanCollid(9), o:GetBoundingRectangleCheckingTileMap(), #o:GetCircles(), "
                      "o:GetCurrentCircles()[1]:GetCenter().Y, #o:GetLineSegments(), #o:GetCurrentLineSegments(), "
                      "#o:GetHotSpots(), #o:GetCurrentHotSpots(), o:GetCurrentHotSpot(0).X, "
                      "select('#', o:GetCanCollid())"),
              (std::vector<double>{-2, 38, 1, 0, 1, 40, 0, 0, 0, 0, 0, 0}));
    // The rectangle of the current frame, shared by every object of the actor.
    ASSERT_EQ(Run("o:SetBoundingRectangle(rect, false) o:AddCollisionData(actor, 0, 0)"), "");
    // Setting through the object wrote into the actor's frame 0; rect was copied there unflipped.
    EXPECT_EQ(s.actors.back()->animations[0]->frames[0]->rectangleHFlip, QorRect(3, -3, 3, -3));
    ExpectErrors({"o:SetBoundingRectangle(o)", "o:AddCollisionData(o)", "o:SetCollisionActor(rect, 0, 0)",
                  "o:SetCurrentCollisionFrame('a', 0, true, true)", "o.position = 3"});
}

TEST_F(ObjectScripts, TileMapsTilesAndCellsAnswerTheirMethodsAndFields) {
    TileMap map;
    // The map lives on the test's stack and is pushed by pointer, so it must outlive every script
    // call below.
    Global("map", PushScriptObject(L, &map));
    // Relative names are read below the executable's folder; full names must lie below it.
    const std::string full =
        std::string(PAL::GetExecutableDirectory()) + "\\Resources\\TileMaps\\test\\small\\collision_grid.txt";
    lua_pushstring(L, full.c_str());
    lua_setglobal(L, "full");
    // A path stepping up with .. and a path starting at the root are both refused with 0, and the
    // map stays empty with 0 columns.
    EXPECT_EQ(Numbers("return map:ReadInformation('Resources\\\\TileMaps\\\\..\\\\TileMaps\\\\test\\\\small\\\\"
                      "collision_grid.txt'), map:ReadInformation('\\\\etc\\\\passwd'), map:NumberOfColumns()"),
              (std::vector<double>{0, 0, 0}));
    // Width and height are columns and rows times the cell dimension: 4 × 32 = 128 and 3 × 32 =
    // 96.
    EXPECT_EQ(Numbers("return map:ReadInformation('Resources\\\\TileMaps\\\\test\\\\small\\\\collision_grid.txt'), "
                      "map:ReadInformation(full), "
                      "map:NumberOfColumns(), map:NumberOfRows(), map:Dimension(), map:Width(), map:Height()"),
              (std::vector<double>{1, 1, 4, 3, 32, 128, 96}));

    // Cell (2, 2) is unused: its id reads 255 and it has no tile. GetCell outside the grid, at (9,
    // 9), returns no values.
    EXPECT_EQ(Numbers("cell = map:GetCell(0, 0) "
                      "return cell.isUsed, cell:Id(), cell:MyImage(), cell.myTileIndex, cell.MyTile:CurrentId(), "
                      "cell.MyTile:CurrentImage(), map:GetCellUsed(1, 1), map:GetCellUsed(2, 2), "
                      "select('#', map:GetCell(9, 9)), map:GetCollidedCellId(P(40, 40), 8), "
                      "map:GetCell(2, 2):Id(), map:GetCell(2, 2).MyTile == nil"),
              (std::vector<double>{1, 1, 7, 0, 1, 7, 1, 0, 0, 1, 255, 1}));
    // SetZCollision keeps the low byte, so 260 becomes 4. SetPosition with a bare number is
    // ignored, leaving the map at (10, 20).
    ASSERT_EQ(Run("cell.isUsed = false cell.MyTile.isActivated = false map:SetZCollision(260) "
                  "map:SetBoundingRectangle(3200, 0, 3200, 0) map:SetPosition(P(10, 20)) map:SetPosition(5)"),
              "");
    EXPECT_FALSE(map.GetCellUsed(0, 0));
    EXPECT_FALSE(map.tiles[0].isActivated);
    EXPECT_EQ(map.GetZCollision(), 4);
    // The update shifts the bounding rectangle by the position, so its left of 0 becomes 10 in the
    // current rectangle.
    map.Update(0.0f);
    EXPECT_EQ(Numbers("return map:GetBoundingRectangle().top, map:GetCurrentBoundingRectangle().left"),
              (std::vector<double>{3200, 10}));

    // The cells along an object's rectangle and next to its hot spots.
    CollisionTest::EngineScene s;
    const CollisionId id = s.AddObject(Point2D(42, 40), false, 5.0f);
    s.engine.Update(1.0f / 60.0f);
    // The map goes back to the origin, so cells are counted from (0, 0) for the object at (42,
    // 40).
    map.SetPosition(Point2D());
    Global("o", PushScriptObject(L, s.engine.GetDynamicObject(id)));
    // The rectangle test names one cell, with id 1; the hot-spot test names none.
    EXPECT_EQ(Numbers("local ids = map:GetCollidedCellsIDWithBoundingRectangle(o, 1) "
                      "return #ids, ids[1], #map:GetCollidedCellsIDWithHotSpots(o, 1)"),
              (std::vector<double>{1, 1, 0}));
    // myTileIndex and MyTile refuse writes; the other lines pass wrong types or index a missing
    // field.
    ExpectErrors({"cell.myTileIndex = 1", "cell.MyTile = cell.MyTile", "map:ReadInformation({})",
                  "map:GetCollidedCellsIDWithBoundingRectangle(map, 1)", "map:GetCell(0, 'x')",
                  "cell.nothing.x = 1"});
}

// Calls through a value whose object is gone (after the script position Lua puts in front).
const auto kGone = ::testing::EndsWith(": object no longer exists");

// A script may keep a shape's, an object's or the engine's value past its end, and a circle of
// either: calls and field reads through it are the script error "object no longer exists", and
// handing it over as an argument is refused.
TEST_F(ObjectScripts, ValuesKeptPastTheirObjectsEndRaise) {
    // extra belongs to neither scene, so the last line shows it still answers after the engine is
    // gone.
    Math::Circle2D extra(Point2D(1, 1), 9);
    Global("extra", extra.PushToLua(L));
    {
        // Closing the block destroys the scene, which ends the engine value stored in the global
        // engine.
        CollisionTest::EngineScene s;
        const CollisionId id = s.AddObject(Point2D(10, 10), true);
        const CollisionId circleId = s.AddCircle(Point2D(5, 6), 5);
        s.engine.Update(1.0f / 60.0f);
        Global("engine", s.engine.PushToLua(L));
        Global("object", PushScriptObject(L, s.engine.GetDynamicObject(id)));
        // These globals keep values taken from the static circle and the object alive in Lua past
        // the removals below.
        ASSERT_EQ(Run("circle = engine:GetStaticCircles(0)[1] geometry = circle.circle "
                      "current = object:GetCurrentCircles()[1]"),
                  "");
        EXPECT_EQ(Numbers("return geometry:GetRadius(), current:GetRadius(), object:GetCanCollid(0)"),
                  (std::vector<double>{5, 1, 1}));

        // Removing the static circle ends both its value and the geometry taken from it; the
        // object is unaffected.
        s.engine.RemoveCollisionObject(circleId);
        for (const char* call : {"return circle:GetId()", "return circle.circle", "circle.circle = extra",
                                 "return geometry:GetRadius()"}) {
            EXPECT_THAT(Run(call), kGone) << call;
        }
        // A dead value passed as an argument is reported as a bad argument of the receiving
        // method.
        EXPECT_THAT(Run("return extra:ClassifyToCircle(geometry)"),
                    ::testing::EndsWith(": bad argument #1 to 'ClassifyToCircle' (object no longer exists)"));

        // Removing the object also ends the current circle read from it earlier.
        s.engine.RemoveCollisionObject(id);
        EXPECT_THAT(Run("return object:GetCanCollid(0)"), kGone);
        EXPECT_THAT(Run("return current:GetRadius()"), kGone);
        // The engine itself still answers until the scene is destroyed.
        EXPECT_EQ(Numbers("return engine:GetObjectZCollision(0)"), (std::vector<double>{0}));
    }
    EXPECT_THAT(Run("return engine:GetObjectZCollision(0)"), kGone);
    EXPECT_EQ(Numbers("return extra:GetRadius()"), (std::vector<double>{9}));
}

// A tile map's cells and tiles live in lists that a new grid replaces: values taken from the old
// grid are gone once it is replaced, and with the map.
TEST_F(ObjectScripts, CellAndTileValuesKeptPastTheirGridRaise) {
    // Held by unique_ptr so the map can be destroyed halfway through while scripts still hold its
    // values.
    auto map = std::make_unique<TileMap>();
    Global("map", PushScriptObject(L, map.get()));
    const std::string readGrid = "return map:ReadInformation('Resources\\\\TileMaps\\\\test\\\\small\\\\collision_grid.txt')";
    ASSERT_EQ(Numbers(readGrid), (std::vector<double>{1}));
    ASSERT_EQ(Run("cell = map:GetCell(0, 0) tile = cell.MyTile"), "");
    EXPECT_EQ(Numbers("return cell:Id(), tile:CurrentId()"), (std::vector<double>{1, 1}));
    // Reading the grid again replaces the cell and tile lists, so the earlier cell and tile values
    // end.
    ASSERT_EQ(Numbers(readGrid), (std::vector<double>{1}));
    for (const char* call : {"return cell:Id()", "return cell.isUsed", "return tile:CurrentId()"}) {
        EXPECT_THAT(Run(call), kGone) << call;
    }
    // A cell from the new grid answers until the map itself is destroyed below.
    ASSERT_EQ(Run("cell = map:GetCell(0, 0)"), "");
    map.reset();
    EXPECT_THAT(Run("return cell:Id()"), kGone);
    EXPECT_THAT(Run("return map:Width()"), kGone);
}

} // namespace
