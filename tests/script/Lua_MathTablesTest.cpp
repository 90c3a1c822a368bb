#include "Lua_MathTables.h"

#include "Math_Circle2D.h"
#include "Math_Line2D.h"
#include "ScriptTestFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Script helpers: P and V make point and vector tables; S, C, R and Ln place a primitive
// through its own setters; flat turns results into numbers (a boolean as 1 or 0, a point or
// vector as X, Y, a segment as its two points, a ray as origin and direction, a list as its
// items: {call()} keeps every result of a call that is not the last argument).
const char* const kPrelude = R"(
function P(x, y) local p = CreatePoint() p.X = x p.Y = y return p end
function V(x, y) local v = CreateVector() v.X = x v.Y = y return v end
function S(s, ax, ay, bx, by) s:SetPointA(P(ax, ay)) s:SetPointB(P(bx, by)) end
function C(c, x, y, r) c:SetCenter(P(x, y)) c:SetRadius(r) end
function R(r, x, y, dx, dy) r:SetOrigin(P(x, y)) r:SetDirection(V(dx, dy)) end
function Ln(l, x, y, dx, dy) l:SetPoint(P(x, y)) l:SetDirection(V(dx, dy)) end
function flat(...)
  local out = {}
  local function add(...) for i = 1, select('#', ...) do out[#out + 1] = select(i, ...) end end
  local function walk(v)
    if type(v) == 'boolean' then add(v and 1 or 0)
    elseif type(v) == 'number' then add(v)
    elseif type(v) == 'table' and v.X then add(v.X, v.Y)
    elseif type(v) == 'table' then for _, item in ipairs(v) do walk(item) end
    elseif v.GetPointA then local a, b = v:GetPointA(), v:GetPointB() add(a.X, a.Y, b.X, b.Y)
    else local o, d = v:GetOrigin(), v:GetDirection() add(o.X, o.Y, d.X, d.Y) end
  end
  walk({...})
  return unpack(out)
end
)";

class MathTablesTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ASSERT_EQ(Run(kPrelude), "");
        Publish("a", a.PushToLua(L));
        Publish("b", b.PushToLua(L));
        Publish("c", c.PushToLua(L));
        Publish("c2", c2.PushToLua(L));
        Publish("r", r.PushToLua(L));
        Publish("r2", r2.PushToLua(L));
        Publish("l", l.PushToLua(L));
        Publish("l2", l2.PushToLua(L));
    }
    void Publish(const char* name, int pushed) {
        ASSERT_EQ(pushed, 1);
        lua_setglobal(L, name);
    }

    // Runs the code and compares every number it returns.
    void Expect(const std::string& code, const std::vector<double>& expected) {
        lua_settop(L, 0);
        const std::string error = Run(code);
        ASSERT_EQ(error, "") << code;
        ASSERT_EQ(lua_gettop(L), static_cast<int>(expected.size())) << code;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(lua_tonumber(L, static_cast<int>(i) + 1), expected[i], 0.0005) << code << " #" << i;
        }
        lua_settop(L, 0);
    }

    Math::LineSegment2D a, b;
    Math::Circle2D c, c2;
    Math::Ray2D r, r2;
    Math::Line2D l, l2;
};

TEST_F(MathTablesTest, SegmentMethodsReturnCodesPointsAndOverlapCopies) {
    const double halfPi = std::acos(0.0);
    Expect("S(a, 0, 0, 10, 0) S(b, 5, -5, 5, 5) return flat(a:ClassifyToLineSegment(b))", {0, 5, 0, 0, 0, 0, 0});
    Expect("S(b, 5, 0, 15, 0) return flat(a:ClassifyToLineSegment(b))", {19, 0, 0, 10, 0, 5, 0});
    Expect("return flat(a:ClassifyToLineSegment(P(2, 0), P(8, 0)))", {19, 0, 0, 2, 0, 8, 0});
    Expect("return flat(a:ClassifyToLineSegment(P(20, 0), P(30, 0)))", {21, 0, 0, 0, 0, 0, 0});
    Expect("S(b, 5, -5, 5, 5) return flat(a:Perpendicular(b), a:Parallel(b), a:AngleBetween(b))", {1, 0, halfPi});
    Expect("S(b, 0, 1, 10, 1) return flat(a:Parallel(b), a:Alligned(b))", {1, 0});
    Expect("S(a, -10, 0, 10, 0) C(c, 0, 0, 5) return flat(a:ClassifyToCircle(c))", {15, -5, 0, 5, 0});
    Expect("S(a, -10, 5, 10, 5) return flat({a:ClassifyToCircle(c)}, a:Tangent(c))", {13, 0, 5, 0, 0, 1, 0, 5});
    Expect("S(a, -2, 0, 2, 0) return flat({a:ClassifyToCircle(c)}, a:Tangent(c))", {1, 0, 0, 0, 0, 0, 0, 0});
    Expect("S(a, 0, 0, 10, 0) R(r, 5, 0, 1, 0) return flat(a:ClassifyToRay(r))", {19, 0, 0, 10, 0, 5, 0});
    Expect("S(a, 5, -5, 5, 5) Ln(l, 0, 0, 1, 0) return flat(a:ClassifyToLine(l))", {0, 5, 0});
    // The overlap is a copy: changing it leaves nothing else changed.
    Expect("S(a, 0, 0, 10, 0) S(b, 2, 0, 8, 0) local _, _, o = a:ClassifyToLineSegment(b) o:SetPointA(P(-1, -1))"
           " return flat(a, b)",
           {0, 0, 10, 0, 2, 0, 8, 0});
    EXPECT_EQ(a.pointB, Math::Point2D(10.0f, 0.0f)) << "the engine's object is the one the script changed";
}

TEST_F(MathTablesTest, CopiesPushedByTheMathLayerBelongToTheScript) {
    // The copies outlive their source, are marked as the script's own and are freed by the
    // collector (leak checking fails the test otherwise).
    {
        const Math::LineSegment2D temporary(Math::Point2D(1, 2), Math::Point2D(3, 4));
        Publish("copy", Math::PushLineSegment2DCopy(L, temporary));
        Publish("rayCopy", Math::PushRay2DCopy(L, Math::Ray2D(Math::Point2D(5, 6), Math::Vector2D(0, 1))));
    }
    Expect("return flat(copy, rayCopy)", {1, 2, 3, 4, 5, 6, 0, 1});
    for (const char* const name : {"copy", "rayCopy"}) {
        lua_getglobal(L, name);
        EXPECT_TRUE(Core::IsOwnedAddressInLua(L, -1)) << name;
        lua_pop(L, 1);
    }
    a.PushToLua(L);
    EXPECT_FALSE(Core::IsOwnedAddressInLua(L, -1)) << "an engine object stays the engine's";
    lua_pop(L, 1);
    ASSERT_EQ(Run("copy = nil rayCopy = nil collectgarbage('collect')"), "");
}

TEST_F(MathTablesTest, CircleMethodsTakeACircleOrACentreAndRadius) {
    Expect("C(c, 0, 0, 5) C(c2, 8, 0, 5) return flat(c:ClassifyToCircle(c2))", {15, 4, 3, 4, -3});
    Expect("return flat(c:ClassifyToCircle(P(10, 0), 5))", {28, 5, 0, 0, 0});
    Expect("return flat(c:ClassifyToCircle(P(20, 0), 5))", {2, 0, 0, 0, 0});
    Expect("S(a, 0, 0, 10, 0) return flat(c:ClassifyToLineSegment(a))", {14, 5, 0, 0, 0});
    Expect("c:SetRadius(2.5) return flat(c:GetRadius(), c:GetCenter())", {2.5, 0, 0});
    Expect("return select('#', c:SetRadius()), select('#', c:ClassifyToCircle()), c:GetRadius()", {0, 0, 2.5});
    EXPECT_EQ(c.radius, 2.5f);
}

TEST_F(MathTablesTest, RayMethodsTakeRaysLinesSegmentsAndCircles) {
    Expect("C(c, 0, 0, 5) R(r, -10, 0, 1, 0) return flat(r:ClassifyToCircle(c))", {15, -5, 0, 5, 0});
    Expect("R(r, -10, 5, 1, 0) return flat({r:ClassifyToCircle(c)}, r:Tangent(c))", {14, 0, 5, 0, 0, 1, 0, 5});
    // Overlap as a ray copy, or as a segment between the origins.
    Expect("R(r, 0, 0, 1, 0) R(r2, 5, 0, 1, 0) return flat(r:ClassifyToRay(r2))", {23, 0, 0, 0, 0, 0, 0, 5, 0, 1, 0});
    Expect("R(r2, 5, 0, -1, 0) return flat(r:ClassifyToRay(r2))", {22, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0});
    Expect("Ln(l, 0, 0, 0, 1) R(r2, 0, 0, 0, 3) return flat(r:Perpendicular(l), r:Parallel(l), r:AngleBetween(r2))",
           {1, 0, 90});
    Expect("S(a, 0, 0, 10, 0) R(r, 5, 0, -1, 0) return flat(r:ClassifyToLineSegment(a))", {19, 0, 0, 0, 0, 5, 0});
    // A ray without direction lying on the segment overlaps it in its origin, seen from either side.
    Expect("R(r, 10, 0, 0, 0) return flat({r:ClassifyToLineSegment(a)}, a:ClassifyToRay(r))",
           {19, 0, 0, 10, 0, 10, 0, 19, 0, 0, 10, 0, 10, 0});
    Expect("R(r, 4, 0, 0, 0) return flat(r:ClassifyToLineSegment(a))", {19, 0, 0, 4, 0, 4, 0});
    Expect("Ln(l, 0, 0, 1, 0) R(r, 5, -5, 0, 1) return flat(r:ClassifyToLine(l))", {0, 5, 0});
    // Without an argument a ray's direction becomes (0, 0); a line keeps its own.
    Expect("R(r, 1, 2, 3, 4) Ln(l, 1, 2, 3, 4) r:SetDirection() l:SetDirection() r:SetOrigin()"
           " return flat(r:GetDirection(), l:GetDirection(), r:GetOrigin())",
           {0, 0, 3, 4, 1, 2});
}

TEST_F(MathTablesTest, LineMethodsMeetCirclesLinesRaysAndSegments) {
    Expect("C(c, 0, 0, 5) Ln(l, -10, 0, 1, 0) return flat(l:ClassifyToCircle(c))", {0, -5, 0, 5, 0});
    Expect("Ln(l, 0, 5, 1, 0) return flat({l:ClassifyToCircle(c)}, l:Tangent(c))", {13, 0, 5, 0, 0, 1, 0, 5});
    Expect("Ln(l, 0, 0, 1, 0) Ln(l2, 3, -1, 0, 2) return flat({l:ClassifyToLine(l2)}, l:ClassifyToLine(l))",
           {0, 3, 0, 19, 0, 0});
    Expect("R(r, 5, 0, -2, 0) return flat(l:ClassifyToRay(r))", {19, 0, 0});
    Expect("S(a, 5, -5, 5, 5) return flat(l:ClassifyToLineSegment(a))", {0, 5, 0});
    Expect("R(r, 0, 0, 0, 1) return flat(l:Perpendicular(r), l:Parallel(l2), l:AngleBetween(r))", {1, 0, 90});
    Expect("return flat(l:GetPoint())", {0, 0});
}

} // namespace
