/*
 * Exercises entities, their box and grid colliders and transform moves. The fixture builds each
 * entity, starts it and only then adds a collider. It ends every entity and empties the shared
 * collider registry around each test, so no collider carries over from one test to the next.
 * Contacts are observed through RecordingEntity, whose hooks log each event as text. Moves go
 * through Transform::Move, and the tests check the resulting positions and leftover fractions.
 */
#include "Tambervale_BoxCollider.h"
#include "Tambervale_Entity.h"
#include "Tambervale_GridCollider.h"
#include "Tambervale_Transform.h"

#include "Core_Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An entity that records its collision hooks as "Enter b", "Stay b", "Exit b" (b: the other
// collider's owner name).
class RecordingEntity : public Entity {
public:
    void OnCollisionEnter(Collider* other) override { Record("Enter", other); }
    void OnCollisionStay(Collider* other) override { Record("Stay", other); }
    void OnCollisionExit(Collider* other) override { Record("Exit", other); }

    // Hook calls in the order they arrived; the tests compare the whole vector, so any extra or
    // missing event fails them.
    std::vector<std::string> events;

private:
    void Record(const char* what, Collider* other) {
        events.push_back(std::string(what) + " " + other->GetOwnerName().c_str());
    }
};

class EntityTest : public testing::Test {
protected:
    // The registry is shared by every collider, so each test starts with it empty.
    void SetUp() override { Collider::ClearRegistry(); }
    void TearDown() override {
        // Entities are ended before the registry is cleared, because OnEnd also takes an entity's
        // colliders out of the registry (see the destroyed-collider test).
        for (const Core::Pointer<Entity>& entity : entities) entity->OnEnd();
        Collider::ClearRegistry();
    }

    // A started, visible entity at (x, y) with a box collider of that size.
    template <typename E = Entity>
    E& Add(const char* name, float x, float y, float size, bool reports) {
        E* const entity = CORE_NEW E;
        entities.emplace_back(entity);
        entity->SetName(name);
        entity->SetPositionXY(x, y);
        // OnStart must come before AddComponent: starting replaces the component list with just
        // the transform, so a collider added earlier would be dropped.
        entity->OnStart();
        BoxCollider* const box = entity->AddComponent(std::unique_ptr<BoxCollider>(CORE_NEW BoxCollider(entity)));
        box->SetSize(size, size);
        box->SetReportsContacts(reports);
        return *entity;
    }

    // A started entity holding a grid collider with every cell free.
    GridCollider& AddGrid() {
        Entity* const entity = CORE_NEW Entity;
        entities.emplace_back(entity);
        entity->SetName("grid");
        entity->OnStart();
        return *entity->AddComponent(std::unique_ptr<GridCollider>(CORE_NEW GridCollider(entity)));
    }

    // Holds every entity a test builds so TearDown can end them all.
    std::vector<Core::Pointer<Entity>> entities;
};

TEST_F(EntityTest, BoxesOverlapOnlyWhenStrictlyInside) {
    struct Case {
        float dx, dy;
        bool overlaps;
    };
    // Both boxes are 12 wide, so at a distance of 12 they only touch and do not overlap, while at
    // 11.9 they do. This holds on either axis and with either sign, and diagonally only while both
    // offsets are under 12.
    const Case cases[] = {
        {12.0f, 0.0f, false}, {11.9f, 0.0f, true}, {-12.0f, 0.0f, false}, {-11.9f, 0.0f, true},
        {0.0f, 12.0f, false}, {0.0f, -11.9f, true}, {11.9f, 11.9f, true}, {12.0f, 11.9f, false},
    };
    Entity& a = Add("a", 0.0f, 0.0f, 12.0f, true);
    Entity& b = Add("b", 0.0f, 0.0f, 12.0f, false);
    for (const Case& c : cases) {
        b.GetCollider()->SetPosition(c.dx, c.dy);
        // Each case is checked from both sides, so the overlap test must give the same answer
        // either way round.
        EXPECT_EQ(a.GetCollider()->Overlaps(b.GetCollider(), 2), c.overlaps) << c.dx << ", " << c.dy;
        EXPECT_EQ(b.GetCollider()->Overlaps(a.GetCollider(), 2), c.overlaps) << c.dx << ", " << c.dy;
    }
}

TEST_F(EntityTest, ContactGivesEnterStayStayThenExit) {
    RecordingEntity& a = Add<RecordingEntity>("a", 0.0f, 0.0f, 12.0f, true);
    Entity& b = Add("b", 100.0f, 0.0f, 12.0f, false);
    // Frame by frame: 100 is far off; 5 overlaps (Enter); 6 and 7 still overlap (Stay, Stay); the
    // first 100 ends the contact (Exit); the second 100 gives nothing, since the contact is
    // already over.
    const float bx[] = {100.0f, 5.0f, 6.0f, 7.0f, 100.0f, 100.0f};
    for (const float x : bx) {
        // b is updated before a in each frame, so a's contact check runs after b has taken its new
        // x.
        b.SetPositionXY(x, 0.0f);
        b.Update(0.016f);
        a.Update(0.016f);
    }
    EXPECT_EQ(a.events, (std::vector<std::string>{"Enter b", "Stay b", "Stay b", "Exit b"}));
    // A passive collider calls no hooks of its own and keeps no touching list.
    EXPECT_TRUE(b.GetCollider()->GetTouching().empty());
}

TEST_F(EntityTest, InactiveEntityRunsNoComponents) {
    RecordingEntity& a = Add<RecordingEntity>("a", 0.0f, 0.0f, 12.0f, true);
    Add("b", 5.0f, 0.0f, 12.0f, false);
    // While a is inactive, Update skips its components, so the overlap with b goes unnoticed; it
    // is first reported as Enter once a is active again.
    a.SetActive(false);
    a.Update(0.016f);
    EXPECT_TRUE(a.events.empty());
    a.SetActive(true);
    a.Update(0.016f);
    EXPECT_EQ(a.events, (std::vector<std::string>{"Enter b"}));
}

TEST_F(EntityTest, DestroyedColliderLeavesTouchingListsAndItsSuccessorEntersAfresh) {
    RecordingEntity& a = Add<RecordingEntity>("a", 0.0f, 0.0f, 12.0f, true);
    Entity& b = Add("b", 5.0f, 0.0f, 12.0f, false);
    a.Update(0.016f);
    ASSERT_EQ(a.GetCollider()->GetTouching().size(), 1u);
    const std::size_t registered = Collider::GetRegistry().size();

    // Freeing b's collider removes it from a's touching list and from the registry without calling
    // a's Exit hook, which is why the expected log has no Exit.
    b.OnEnd(); // frees b's components
    EXPECT_TRUE(a.GetCollider()->GetTouching().empty());
    EXPECT_EQ(Collider::GetRegistry().size(), registered - 1);

    // A new collider in the same place is a new contact (the allocator may well hand it the
    // freed collider's address).
    b.OnStart();
    BoxCollider* const box = b.AddComponent(std::unique_ptr<BoxCollider>(CORE_NEW BoxCollider(&b)));
    box->SetSize(12.0f, 12.0f);
    // a treats the new collider as a fresh contact and logs a second Enter rather than a Stay.
    a.Update(0.016f);
    EXPECT_EQ(a.events, (std::vector<std::string>{"Enter b", "Enter b"}));
}

TEST_F(EntityTest, StartingTwiceReplacesTheComponents) {
    Entity& a = Add("a", 0.0f, 0.0f, 12.0f, true);
    const std::size_t registered = Collider::GetRegistry().size();
    // Two components: the transform made by OnStart and the box added by Add.
    ASSERT_EQ(a.GetComponentsCount(), 2u);
    // A second OnStart drops the box and its registry entry, leaving the transform as component 0
    // and the only component.
    a.OnStart();
    EXPECT_EQ(a.GetComponentsCount(), 1u);
    EXPECT_EQ(a.GetCollider(), nullptr);
    EXPECT_EQ(a.GetComponent(0), a.GetTransform());
    EXPECT_EQ(Collider::GetRegistry().size(), registered - 1);
    // OnEnd removes every component, the transform included.
    a.OnEnd();
    EXPECT_EQ(a.GetComponentsCount(), 0u);
    EXPECT_EQ(a.GetTransform(), nullptr);
}

TEST_F(EntityTest, OnStartTakesActiveFromVisibility) {
    Entity* const hidden = CORE_NEW Entity;
    entities.emplace_back(hidden);
    hidden->SetVisible(false);
    // A hidden entity starts inactive but still gets its transform.
    hidden->OnStart();
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_NE(hidden->GetTransform(), nullptr);
}

TEST_F(EntityTest, CloneCopiesTheSpriteWithoutComponents) {
    Entity& a = Add("a", 3.0f, 4.0f, 12.0f, true);
    // Clone keeps the class and the position but none of the components, so the copy has no
    // collider.
    const Core::Pointer<Entity> copy(a.Clone());
    EXPECT_STREQ(copy->GetClassName(), "Entity");
    EXPECT_EQ(copy->GetPositionX(), 3.0f);
    EXPECT_EQ(copy->GetComponentsCount(), 0u);
    EXPECT_EQ(copy->GetCollider(), nullptr);
    // The class registry can also build an Entity from its class name alone.
    const Core::Pointer<Core::Object> made(Core::ClassRegistry::Create("Entity"));
    ASSERT_TRUE(made);
    EXPECT_STREQ(made->GetClassName(), "Entity");
}

TEST_F(EntityTest, MoveTakesWholePixelsAndKeepsTheRemainder) {
    Entity& a = Add("a", 0.0f, 0.0f, 12.0f, false);
    struct Step {
        float x, remainder;
    };
    // Trace of three Move(0.3) calls. First, 0.3 rounds to 0 and 0.3 is kept. Then 0.6 rounds to
    // 1, keeping -0.4. Last, -0.4 + 0.3 = -0.1 rounds to 0, keeping -0.1. The whole part is
    // rounded to the nearest pixel, not truncated.
    const Step steps[] = {{0.0f, 0.3f}, {1.0f, -0.4f}, {1.0f, -0.1f}};
    for (const Step& s : steps) {
        a.GetTransform()->Move(0.3f, 0.0f);
        EXPECT_FLOAT_EQ(a.GetPositionX(), s.x);
        EXPECT_NEAR(a.GetTransform()->GetRemainderX(), s.remainder, 1e-6f);
    }
}

TEST_F(EntityTest, MoveStopsAtAPassiveBoxAndSlidesAlongIt) {
    // After a fourth step right the mover would overlap the blocker; the vertical pass then
    // runs from x = 3.
    Entity& mover = Add("mover", 0.0f, 0.0f, 12.0f, true);
    Entity& blocker = Add("blocker", 15.0f, 0.0f, 12.0f, false);
    // The boxes are 12 wide and start 15 apart. At x 3 they are 12 apart and only touch, and a
    // step to 4 would overlap them, so x stops at 3 and the blocked axis's remainder is cleared.
    mover.GetTransform()->Move(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(mover.GetPositionX(), 3.0f);
    EXPECT_FLOAT_EQ(mover.GetPositionY(), 5.0f);
    EXPECT_FLOAT_EQ(mover.GetTransform()->GetRemainderX(), 0.0f);

    // A collider of an inactive entity blocks nothing, though contacts still find it.
    blocker.SetActive(false);
    mover.SetPositionXY(0.0f, 0.0f);
    mover.GetTransform()->Move(5.0f, 0.0f);
    EXPECT_FLOAT_EQ(mover.GetPositionX(), 5.0f);
    // Overlaps ignores whether the owner is active: the boxes are only 5 apart.
    EXPECT_TRUE(mover.GetCollider()->Overlaps(blocker.GetCollider(), 2));
    // Nor does a collider that reports contacts.
    blocker.SetActive(true);
    // With reporting turned on the blocker no longer blocks, so only passive colliders of active
    // entities stop a move.
    blocker.GetCollider()->SetReportsContacts(true);
    mover.SetPositionXY(0.0f, 0.0f);
    mover.GetTransform()->Move(5.0f, 0.0f);
    EXPECT_FLOAT_EQ(mover.GetPositionX(), 5.0f);
}

TEST_F(EntityTest, BlockingCellsStopMovesButGiveNoContact) {
    GridCollider& grid = AddGrid();
    // Going by the pixel range given, the arguments are (row, column) and cells are 32 pixels.
    grid.SetCell(0, 2, GridCollider::kBlocking); // pixels x 64..95, y 0..31
    RecordingEntity& mover = Add<RecordingEntity>("mover", 40.0f, 16.0f, 12.0f, true);
    mover.GetTransform()->Move(30.0f, 0.0f);
    // Moving right from 40, the box stops at 57 with its right edge on pixel 63, the last one
    // before the blocking cell.
    EXPECT_FLOAT_EQ(mover.GetPositionX(), 57.0f); // right edge 63: the next step reaches x 64
    mover.SetPositionXY(60.0f, 16.0f);              // overlapping the cell
    // A blocking cell stops moves, yet Update reports no contact with it.
    mover.Update(0.016f);
    EXPECT_TRUE(mover.events.empty());
    // Once the same cell is a contact cell, the overlap is reported as Enter under the grid
    // entity's name.
    grid.SetCell(0, 2, GridCollider::kContact);
    mover.Update(0.016f);
    EXPECT_EQ(mover.events, (std::vector<std::string>{"Enter grid"}));
}

TEST_F(EntityTest, GridCellsOfCoordinatesTruncateTowardZero) {
    struct Case {
        float pixels;
        int cell;
    };
    const Case cases[] = {{0.0f, 0}, {31.9f, 0}, {32.0f, 1}, {-1.0f, 0}, {-31.0f, 0}, {-31.5f, -1},
                          {-32.0f, -1}, {3199.0f, 99}, {3200.0f, 100}, {1.0e9f, -1}, {-1.0e9f, -1}};
    // Cells are 32 pixels wide: 31.9 falls in cell 0, 32 in cell 1 and 3200 in cell 100. The
    // failure message prints the pixel value.
    for (const Case& c : cases) EXPECT_EQ(GridCollider::CellOfCoordinate(c.pixels), c.cell) << c.pixels;
}

TEST_F(EntityTest, GridNeverReadsOrWritesOutsideItsCells) {
    GridCollider& grid = AddGrid();
    // Outside counts as solid without contact.
    const int outside[][2] = {{-1, 0}, {0, -1}, {100, 5}, {5, 100}, {-5000, 70000}};
    for (const auto& cell : outside) {
        EXPECT_TRUE(grid.IsSolid(cell[0], cell[1]));
        EXPECT_EQ(grid.GetCell(cell[0], cell[1]), GridCollider::kOutsideValue);
        // Writes outside the grid change nothing, as the next reads of the same cells would show.
        grid.SetCell(cell[0], cell[1], 2); // ignored
    }
    // The last argument picks the cell value looked for. A box inside the free grid finds nothing.
    // One at x -40 reaches outside, which matches 1 but not 2. One at x 3199 reaches past column
    // 99.
    EXPECT_FALSE(grid.TestBox(16.0f, 16.0f, 6.0f, 6.0f, 1));
    EXPECT_TRUE(grid.TestBox(-40.0f, 16.0f, 6.0f, 6.0f, 1));
    EXPECT_FALSE(grid.TestBox(-40.0f, 16.0f, 6.0f, 6.0f, 2));
    EXPECT_TRUE(grid.TestBox(3199.0f, 16.0f, 6.0f, 6.0f, 1));
    // A rectangle reaching past every edge is clipped to the grid.
    grid.FillRect(200, -50, -50, 200, 1);
    int solid = 0;
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) solid += grid.IsSolid(row, column) ? 1 : 0;
    }
    EXPECT_EQ(solid, 10000);
    // A start beyond its end fills nothing, so cell (7, 7) keeps the value set above.
    grid.FillRect(5, 5, 10, 10, 0); // rows 10..4: empty
    EXPECT_TRUE(grid.IsSolid(7, 7));
}

TEST_F(EntityTest, TileValuesOfTheGridAtlas) {
    // Fixes the cell value given for each of six tiles of the grid atlas.
    EXPECT_EQ(GridCollider::CellValueOfTile(0, 0), 0);
    EXPECT_EQ(GridCollider::CellValueOfTile(1, 0), 2);
    EXPECT_EQ(GridCollider::CellValueOfTile(2, 0), 2);
    EXPECT_EQ(GridCollider::CellValueOfTile(3, 0), 1);
    EXPECT_EQ(GridCollider::CellValueOfTile(0, 1), 1);
    EXPECT_EQ(GridCollider::CellValueOfTile(1, 1), 1);
}

} // namespace
