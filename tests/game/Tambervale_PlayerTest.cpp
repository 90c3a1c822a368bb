/*
 * Tests the player and the objects it fires, throws or meets, using the PlayTest fixture's level
 * of two players. The objects covered are bullets, bombs, explosions, particle bursts, pickups,
 * spawners and the camera. Start builds the level with players one and two, optionally at given
 * positions. Give fills ammo slots, Hold presses keys, the fake pads set stick and trigger states,
 * and Frames advances whole frames of about 16.7 ms. Live<T> lists the live objects of a name, so
 * counts of bullets, pickups and particle systems show what was spawned or freed. An object placed
 * during a frame joins its layer only on the next frame, so many checks come one frame after the
 * action.
 */
#include "Tambervale_Ammo.h"
#include "Tambervale_AmmoSpawner.h"
#include "Tambervale_Bomb.h"
#include "Tambervale_BombParticle.h"
#include "Tambervale_BoxCollider.h"
#include "Tambervale_BulletParticle.h"
#include "Tambervale_Explosion.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_GameClock.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_Grid.h"
#include "Tambervale_Hittable.h"
#include "Tambervale_MainCamera.h"
#include "Tambervale_Player.h"

#include "FrameworkHarness.h"
#include "PlayLevelFixture.h"
#include "Input_GamepadStateSource.h"
#include "Input_VirtualKey.h"
#include "Math_Utilities.h"
#include "Brackwell_Sound.h"
#include "Brackwell_TileMap.h"
#include "Collision_TileMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

namespace {

namespace Key = Input::VirtualKey;

// Stands in for an enemy: a passive box named "enemy_" that counts the bullets' hits.
class FakeEnemy : public Entity, public Hittable {
public:
    // The base start runs first, then the 64 by 64 box is added, which makes the object collide.
    void OnStart() override {
        Entity::OnStart();
        std::unique_ptr<BoxCollider> box(CORE_NEW BoxCollider(this));
        box->SetSize(64.0f, 64.0f);
        AddComponent(std::move(box));
    }
    // Bullets and explosions call this; the count lets a test see how many hits landed.
    void Hit() override { ++hits; }
    int hits = 0;
};

using PlayLevel::FakePads;
using PlayLevel::Place;
using PlayLevel::PlayTest;

TEST_F(PlayTest, StartHandsOutIndicesKeysAndPartners) {
    Start();
    EXPECT_EQ(0, one->GetPad());
    EXPECT_EQ(1, two->GetPad());
    EXPECT_EQ(two, one->GetPartner());
    EXPECT_EQ(one, two->GetPartner());
    // A player starts at full health, 20, with an empty first slot.
    EXPECT_EQ(20, one->GetHealth());
    EXPECT_EQ(kAmmoEmpty, one->GetSlot(0)->GetColour());
}

TEST_F(PlayTest, RedFiresOnEverySeventhFrameAtSixtyFramesPerSecond) {
    Start();
    Give(one, {{kAmmoRed, 12}});
    // Holding T fires the first slot.
    Hold(Key::LetterA + ('T' - 'A'));
    std::vector<int> shotFrames;
    std::int32_t count = 12;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        // A drop in the first slot's count marks a frame on which a shot was fired.
        if (one->GetSlot(0)->GetCount() != count) shotFrames.push_back(frame);
        count = one->GetSlot(0)->GetCount();
    }
    ASSERT_EQ(5u, shotFrames.size());
    // Five shots in 30 frames, each 7 frames after the last.
    for (std::size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(7, shotFrames[i] - shotFrames[i - 1]);
    Frames(1); // the last shot joins the layer
    const std::vector<Bullet*> bullets = Live<Bullet>("bullet_");
    ASSERT_FALSE(bullets.empty());
    EXPECT_FLOAT_EQ(8.0f, bullets.back()->GetSpeed());
    // Each of the five shots started the shoot sound once.
    EXPECT_EQ(5, one->GetSound(Player::kShootSound).GetStartCount());
}

TEST_F(PlayTest, GreenFiresFiveBulletsForOneUnitAndSharesItsTimerWithBlue) {
    Start();
    Give(one, {{kAmmoGreen, 1}, {kAmmoBlue, 3}});
    Hold(Key::LetterA + ('T' - 'A'));
    Frames(2);
    // One green unit fires all five bullets, so the empty green slot is removed and blue moves up
    // to the first slot.
    EXPECT_EQ(kAmmoBlue, one->GetSlot(0)->GetColour()); // the spent green slot was compacted
    std::vector<float> angles;
    for (const Bullet* const bullet : Live<Bullet>("bullet_")) {
        angles.push_back(Math::AngleInDegrees(bullet->GetFlightDirection()));
        EXPECT_NEAR(1.0f, std::hypot(bullet->GetFlightDirection().x, bullet->GetFlightDirection().y), 1e-4f);
    }
    ASSERT_EQ(5u, angles.size());
    const float expected[] = {30.0f, 15.0f, 0.0f, -15.0f, -30.0f};
    for (std::size_t i = 0; i < 5; ++i) {
        // The angles are folded into -180 to 180, so 330 degrees compares as -30.
        const float a = angles[i] > 180.0f ? angles[i] - 360.0f : angles[i];
        EXPECT_NEAR(expected[i], a, 0.6f) << i;
    }
    // The bomb waits for the same 500 ms: 30 frames of 16.7 ms are exactly 500, the 31st fires.
    int bombFrame = -1;
    for (int frame = 1; frame <= 40 && bombFrame < 0; ++frame) {
        Frames(1);
        if (one->GetSlot(0)->GetCount() == 2) bombFrame = frame;
    }
    // Blue's count falls from 3 to 2 when its bomb fires, which shows that blue waits on green's
    // timer.
    EXPECT_EQ(30, bombFrame);
    Frames(1);
    EXPECT_EQ(1u, Live<Bomb>("bomb_").size());
}

TEST_F(PlayTest, SpentFirstSlotIsRefilledFromTheNextOnTheFollowingFrame) {
    Start();
    Give(one, {{kAmmoRed, 1}, {kAmmoGreen, 3}});
    Hold(Key::LetterA + ('T' - 'A'));
    Frames(1);
    // The emptied slot keeps its colour during the frame that spent it.
    EXPECT_EQ(kAmmoRed, one->GetSlot(0)->GetColour());
    EXPECT_EQ(0, one->GetSlot(0)->GetCount());
    Hold(Key::LetterA + ('T' - 'A'), false);
    Frames(1);
    // One frame later, the green slot has moved up into the first place and the last slot is
    // empty.
    EXPECT_EQ(kAmmoGreen, one->GetSlot(0)->GetColour());
    EXPECT_EQ(3, one->GetSlot(0)->GetCount());
    EXPECT_EQ(kAmmoEmpty, one->GetSlot(1)->GetColour());
}

// The colour picked up, whether the partner's slots all match, and the count expected in every
// slot of the player and of the partner.
struct ComboCase {
    std::int32_t colour;
    bool partnerMatches;
    std::int32_t expectedCount;
    std::int32_t expectedPartnerCount;
};

TEST_F(PlayTest, ThirdMatchingPickupStartsSingleOrDoubleCombos) {
    const ComboCase cases[] = {{kAmmoRed, false, 12, 3}, {kAmmoRed, true, 24, 12}, {kAmmoGreen, false, 6, 3},
                               {kAmmoBlue, true, 12, 12}};
    Start();
    for (const ComboCase& c : cases) {
        Give(one, {{c.colour, 1}, {c.colour, 1}});
        // The partner has three blue slots, or blue, green, blue when it must not match.
        Give(two, {{kAmmoBlue, 3}, {c.partnerMatches ? kAmmoBlue : kAmmoGreen, 3}, {kAmmoBlue, 3}});
        // Ends the combo from the previous case, so each case starts with neither player in a
        // combo.
        one->EndCombo();
        two->EndCombo();
        // The third matching colour starts the combo. Every slot becomes 12 for red alone and 24
        // with a matching partner, whose slots all become 12.
        one->PickUp(Pickup(c.colour, 1, 3000.0f, 3000.0f));
        for (std::int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(c.expectedCount, one->GetSlot(i)->GetCount()) << c.colour << " " << c.partnerMatches;
            EXPECT_EQ(c.expectedPartnerCount, two->GetSlot(i)->GetCount()) << c.colour << " " << c.partnerMatches;
        }
        EXPECT_TRUE(one->IsComboActive());
        EXPECT_EQ(c.partnerMatches, two->IsComboActive());
    }
}

TEST_F(PlayTest, ComboHealsEveryHalfSecondAndEndsAfterFiveSeconds) {
    Start();
    for (int i = 0; i < 10; ++i) {
        one->Hurt();
        // 25 frames is just over 400 ms, so each hurt lands after the previous blink has ended.
        Frames(25); // the blink lasts 400 ms
    }
    ASSERT_EQ(10, one->GetHealth());
    // Health 10 out of 20 scales the bar to one half.
    EXPECT_FLOAT_EQ(0.5f, healthBar->GetScaleX());
    Give(one, {{kAmmoRed, 1}, {kAmmoRed, 1}, {kAmmoRed, 1}});
    one->ActivateCombo(1);
    Frames(300); // exactly 5000 ms: still on
    EXPECT_TRUE(one->IsComboActive());
    // A step needs more than 500 ms since the last one, which is 31 frames. 300 frames therefore
    // hold steps at frames 31, 62 and so on up to 279, nine in all, taking health from 10 to 19.
    EXPECT_EQ(19, one->GetHealth()); // a step at every frame more than 500 ms after the last
    Frames(1);
    EXPECT_FALSE(one->IsComboActive());
}

TEST_F(PlayTest, PickupsAreRefusedInAComboOrWithFullSlots) {
    Start();
    Give(one, {{kAmmoRed, 5}, {kAmmoGreen, 3}, {kAmmoBlue, 2}});
    // All three slots are full and already hold other counts, so this red pickup is left lying.
    Ammo* const first = Pickup(kAmmoRed, 6, 1000.0f, 1000.0f);
    Frames(3);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(5, one->GetSlot(0)->GetCount());

    // Three matching slots start the combo below; then a single red slot leaves two slots free.
    Give(one, {{kAmmoRed, 12}, {kAmmoRed, 12}, {kAmmoRed, 12}});
    one->ActivateCombo(1);
    Give(one, {{kAmmoRed, 12}});
    // The combo alone keeps this pickup from being taken, because slots are free.
    Ammo* const second = Pickup(kAmmoBlue, 3, 1010.0f, 1000.0f);
    Frames(3);
    EXPECT_FALSE(second->IsDestroyed());

    one->EndCombo();
    // Once the combo has ended, the new pickup goes into the first free slot.
    Pickup(kAmmoBlue, 3, 990.0f, 1000.0f);
    Frames(2);
    // The two refused pickups are still there.
    EXPECT_EQ(2u, Live<Ammo>("ammo_").size()); // the third was taken
    EXPECT_EQ(kAmmoBlue, one->GetSlot(1)->GetColour());
    EXPECT_EQ(1, one->GetSound(Player::kPickupSound).GetStartCount());
}

// The camera centres on the midpoint of the players, so a player 688 pixels above (1248 to the
// right of) the other stands exactly on the top (right) margin; the key toward it moves nothing.
TEST_F(PlayTest, KeyboardStopsAPlayerExactlyAtTheViewMargin) {
    struct Case {
        const char* key;
        char letter;
        float oneX, oneY, twoX, twoY;
    };
    const Case cases[] = {
        {"W at the top", 'W', 1000.0f, 1688.0f, 1000.0f, 1000.0f},
        {"S at the bottom", 'S', 1000.0f, 1000.0f, 1000.0f, 1688.0f},
        {"D at the right", 'D', 2248.0f, 1000.0f, 1000.0f, 1000.0f},
        {"A at the left", 'A', 1000.0f, 1000.0f, 2248.0f, 1000.0f},
    };
    // Each case sets both positions, lets the camera settle, then presses the key for a single
    // frame.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        one->SetPositionXY(c.oneX, c.oneY);
        two->SetPositionXY(c.twoX, c.twoY);
        Frames(1); // the camera takes the midpoint
        // The exact float comparison holds because these midpoints are whole numbers.
        ASSERT_EQ((c.oneX + c.twoX) / 2.0f, static_cast<float>(camera->GetCenterX()));
        ASSERT_EQ((c.oneY + c.twoY) / 2.0f, static_cast<float>(camera->GetCenterY()));
        Hold(Key::LetterA + (c.letter - 'A'));
        Frames(1);
        Hold(Key::LetterA + (c.letter - 'A'), false);
        EXPECT_FLOAT_EQ(c.oneX, one->GetPositionX());
        EXPECT_FLOAT_EQ(c.oneY, one->GetPositionY());
    }
}

TEST_F(PlayTest, KeyboardMovesFivePixelsPerAxisInsideTheViewMargins) {
    // Player one far above player two: the camera's centre y is 1350 and its top margin 1694.
    Start(1000.0f, 1690.0f, 1000.0f, 1010.0f);
    Hold(Key::LetterA + ('W' - 'A'));
    Hold(Key::LetterA + ('D' - 'A'));
    Frames(1);
    EXPECT_FLOAT_EQ(1005.0f, one->GetPositionX());
    // 1690 is inside the 1694 margin, so one full 5 pixel step is taken, and it may end past the
    // margin.
    EXPECT_FLOAT_EQ(1695.0f, one->GetPositionY());
    // Facing is not normalised: W and D together give (1, 1).
    EXPECT_FLOAT_EQ(1.0f, one->GetFacing().x);
    EXPECT_FLOAT_EQ(1.0f, one->GetFacing().y);
    // The camera follows the midpoint, so the margin climbs half as fast as the player: at 1700
    // the player is past it (top 1355 + 360 - 16 = 1699) and only x moves on.
    Frames(4);
    EXPECT_FLOAT_EQ(1025.0f, one->GetPositionX());
    EXPECT_FLOAT_EQ(1700.0f, one->GetPositionY());
    EXPECT_EQ(1355, camera->GetCenterY());
}

// A level whose rendering grid names two cells outside the map: the drawn map refuses it whole
// and keeps its initial tiles, nearly all walls. Its collision grid is whole, with one wall at
// column 40 (x 1280 to 1311); player one walks by that grid.
TEST_F(PlayTest, ARefusedRenderingGridLeavesPlayerOneWalkingByTheCollisionGrid) {
    // The files are written into the test temporary folder so that the tile maps can read them.
    const std::string folder = std::string(testing::TempDir()) + "refused_rendering_";
    // Cell indices run from 0 to 99, so (100, 31) and (32, 250) fall outside.
    std::ofstream(folder + "rendering_grid.txt", std::ios::binary)
        << "w: 100\nh: 100\ndim: 32\nnumOfTiles: 1\n\ntile 0\nuv: 0 0\nnum: 1\ndurations: 1\ntileIndices: 0\nfl: 0\n\n"
           "cellsCount: 3\n(31,31,0,0)\n(100,31,0,0)\n(32,250,0,0)\n";
    std::string collisionGrid = "w: 100\nh: 100\ndim: 32\nnumOfTiles: 3\n\n";
    for (int t = 0; t < 3; ++t) {
        collisionGrid += "tile " + std::to_string(t) + "\nnum: 1\ndurations: 1\nbankIndices: " + std::to_string(t) +
                         "\nid: " + std::to_string(t + 1) + "\n\n";
    }
    collisionGrid += "cellsCount: 100\n";
    // A cell in column 40 of every row uses tile 2, which covers x 1280 to 1311 at 32 pixels a
    // cell.
    for (int row = 0; row < 100; ++row) collisionGrid += "(40," + std::to_string(row) + ",2)\n";
    std::ofstream(folder + "collision_grid.txt", std::ios::binary) << collisionGrid;

    Brackwell::TileMap* map = nullptr;
    extra = [&](Brackwell::Layer* layer) {
        map = CORE_NEW Brackwell::TileMap(100, 100, nullptr, (folder + "rendering_grid.txt").c_str());
        map->SetName("grid");
        Collision2D::TileMap* const collision = CORE_NEW Collision2D::TileMap;
        collision->ReadInformation((folder + "collision_grid.txt").c_str());
        collision->SetBoundingRectangle(3200.0f, 0.0f, 3200.0f, 0.0f);
        map->AddCollision(collision, layer->GetCollisionId());
        layer->AddGameObject(map);
        Place<Grid>(layer, "grid", 0.0f, 0.0f, false);
    };
    // Player two stands below, out of player one's way.
    Start(1000.0f, 1000.0f, 1000.0f, 1200.0f);
    ASSERT_NE(map, nullptr);
    // The drawn map reports the malformed grid instead of loading part of it.
    ASSERT_EQ(map->GetGridResult(), Brackwell::TileMap::GridMalformed);

    Hold(Key::LetterA + ('D' - 'A'));
    Frames(4);
    // Four frames at 5 pixels a frame, with the drawn map's walls ignored.
    EXPECT_FLOAT_EQ(1020.0f, one->GetPositionX());
    // On to the wall, where it stops.
    Frames(60);
    const float stopped = one->GetPositionX();
    // It stopped before the wall's left edge at 1280 and well past its start.
    EXPECT_GT(stopped, 1200.0f);
    EXPECT_LT(stopped, 1280.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(stopped, one->GetPositionX());
}

TEST_F(PlayTest, GamepadDeadZonesAndSpeedCurve) {
    Start();
    pads->connected[0] = true;
    struct StickCase {
        std::int16_t x;
        float expectedPixelsOverFourFrames;
    };
    // Below the dead zone nothing; half the travel beyond it a quarter of the speed; full travel 5.
    const StickCase cases[] = {{7849, 0.0f}, {static_cast<std::int16_t>(7849 + 24918 / 2), 5.0f}, {32767, 20.0f}};
    for (const StickCase& c : cases) {
        pads->states[0].leftX = c.x;
        const float before = one->GetPositionX();
        Frames(4);
        EXPECT_NEAR(c.expectedPixelsOverFourFrames, one->GetPositionX() - before, 1.0f) << c.x;
    }
    pads->states[0].leftX = 0;
    // 8689 is inside the right stick's dead zone and 8690 is past it.
    pads->states[0].rightY = 8689; // inside the right dead zone: facing stays (1, 0)
    Frames(1);
    EXPECT_FLOAT_EQ(1.0f, one->GetFacing().x);
    pads->states[0].rightY = 8690;
    Frames(1);
    EXPECT_NEAR(1.0f, one->GetFacing().y, 1e-5f);
}

TEST_F(PlayTest, GamepadPassSoundsAndNeedsTheTriggerToFallBetweenPasses) {
    Start(1000.0f, 1000.0f, 1000.0f, 1400.0f); // the partner out of the passes' way
    pads->connected[0] = true;
    Give(one, {{kAmmoRed, 6}, {kAmmoGreen, 3}, {kAmmoBlue, 3}});
    // The trigger is held through the first two frames for one pass, released to 0, and raised
    // again for the second pass.
    const std::uint8_t triggers[] = {200, 200, 0, 200};
    const int passesAfter[] = {1, 1, 1, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        pads->states[0].leftTrigger = triggers[i];
        Frames(1);
        EXPECT_EQ(passesAfter[i], one->GetSound(Player::kPassSound).GetStartCount()) << i;
    }
    Frames(1);
    // Both passed pickups are still lying free, because the partner stands out of their way.
    EXPECT_EQ(2u, Live<Ammo>("ammo_").size());
}

TEST_F(PlayTest, ThrownPickupLeavingTheMapIsDestroyed) {
    Start(1000.0f, 1000.0f, 1000.0f, 1400.0f);
    Give(one, {{kAmmoRed, 6}});
    // Holding Y throws the first slot as a pickup.
    Hold(Key::LetterA + ('Y' - 'A'));
    Frames(2);
    const std::vector<Ammo*> thrown = Live<Ammo>("ammo_");
    ASSERT_EQ(1u, thrown.size());
    // A thrown pickup belongs to no spawner.
    EXPECT_EQ(nullptr, thrown[0]->GetSpawner());
    EXPECT_EQ(kAmmoEmpty, one->GetSlot(0)->GetColour());
    // 3196 is just short of the map's 3200 pixel width, and the throw carries the pickup past it
    // on the next frame.
    thrown[0]->SetPositionXY(3196.0f, 1000.0f);
    Frames(1);
    EXPECT_TRUE(Live<Ammo>("ammo_").empty());
}

TEST_F(PlayTest, ShotsAreRemovedOnePixelBeyondTheViewsEdgeNotOnIt) {
    Start(); // camera centre (1050, 1000): the right edge is x 1690
    Bullet* const bullet = Place<Bullet>(harness.GetLayer(0), "bullet_", 1666.0f, 1000.0f, true);
    bullet->SetDirection(1.0f, 0.0f);
    bullet->SetSpeed(8.0f);
    Frames(3); // joins, 1682, 1690
    // Sitting exactly on the edge, the bullet survives.
    EXPECT_FLOAT_EQ(1690.0f, bullet->GetPositionX());
    EXPECT_FALSE(bullet->IsDestroyed());
    bullet->SetSpeed(1.0f);
    Frames(1);
    // One pixel further, at 1691, the bullet is gone and has left a burst.
    EXPECT_TRUE(Live<Bullet>("bullet_").empty());
    Frames(1);
    EXPECT_EQ(2u, Live<BulletParticle>("bulletParticle").size()); // the template and the burst
}

TEST_F(PlayTest, BulletHitsAnEnemyOnceAndLeavesOneBurst) {
    Start();
    FakeEnemy* const enemy = Place<FakeEnemy>(harness.GetLayer(0), "enemy_", 1300.0f, 1000.0f, true);
    Bullet* const bullet = Place<Bullet>(harness.GetLayer(0), "bullet_", 1250.0f, 1000.0f, true);
    bullet->SetDirection(1.0f, 0.0f);
    bullet->SetSpeed(8.0f);
    Frames(4);
    // Once inside the enemy's box, the bullet hits once and is removed, so later frames add no
    // hits.
    EXPECT_EQ(1, enemy->hits);
    EXPECT_TRUE(Live<Bullet>("bullet_").empty());
    EXPECT_EQ(2u, Live<BulletParticle>("bulletParticle").size()); // template and one burst
}

TEST_F(PlayTest, BombKillsAnyEnemyAndItsExplosionAndBurstsGoAway) {
    Start();
    Place<FakeEnemy>(harness.GetLayer(0), "enemy_", 1300.0f, 1000.0f, true);
    Place<FakeEnemy>(harness.GetLayer(0), "enemy_", 1300.0f, 1060.0f, true);
    Bomb* const bomb = Place<Bomb>(harness.GetLayer(0), "bomb_", 1250.0f, 1000.0f, true);
    bomb->SetDirection(1.0f, 0.0f);
    bomb->SetSpeed(8.0f);
    Frames(4);
    EXPECT_TRUE(Live<Bomb>("bomb_").empty());
    ASSERT_EQ(1u, Live<Explosion>("explosion_").size());
    Frames(1);
    // Both enemies are gone: the first was reached by the bomb and the one 60 pixels below was
    // caught by its explosion.
    EXPECT_TRUE(Live<FakeEnemy>("enemy_").empty()); // the one nearby was caught by the explosion
    EXPECT_EQ(2u, Live<BulletParticle>("bulletParticle").size());
    EXPECT_EQ(2u, Live<BombParticle>("bombParticle").size());
    // 30 frames is just over 500 ms.
    Frames(30); // more than 500 ms: the explosion removes itself
    EXPECT_TRUE(Live<Explosion>("explosion_").empty());
    Frames(95); // more than 2000 ms: the bursts are gone, the templates stay
    EXPECT_EQ(1u, Live<BulletParticle>("bulletParticle").size());
    EXPECT_EQ(1u, Live<BombParticle>("bombParticle").size());
}

// The burst among the live particle systems of that name (the template is none).
template <typename T>
T* FindBurst(const std::vector<T*>& systems) {
    // Returns the first burst in the list, or null when every system is a template.
    for (T* const system : systems) {
        if (system->IsBurst()) return system;
    }
    return nullptr;
}

TEST_F(PlayTest, BurstsEmitOnceAndGoWhenTheirParticlesHaveDiedOrTwoSecondsAfterTheirStart) {
    struct Case {
        float lifeTime;  // seconds, of every particle of both templates
        int framesAlive; // after the bursts started, still there
        int framesGone;  // and gone
    };
    // The levels' short-lived particles end the bursts early; long-lived ones meet the 2000 ms limit
    // (120 frames).
    const Case cases[] = {{0.2f, 5, 30}, {10.0f, 115, 125}};
    Start();
    BulletParticle* const bulletTemplate = FindObject<BulletParticle>("bulletParticle");
    BombParticle* const bombTemplate = FindObject<BombParticle>("bombParticle");
    ASSERT_NE(nullptr, bulletTemplate);
    ASSERT_NE(nullptr, bombTemplate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifeTime);
        bulletTemplate->SetParticleLifeTime(c.lifeTime, c.lifeTime);
        bombTemplate->SetParticleLifeTime(c.lifeTime, c.lifeTime);
        // Gives the templates time to emit particles that carry the new lifetime before the bursts
        // copy them.
        Frames(15); // the templates' particles take the new lifetime
        Bomb* const bomb = Place<Bomb>(harness.GetLayer(0), "bomb_", 1200.0f, 1000.0f, true);
        Frames(1);
        bomb->Destroy();
        // Destroying the bomb makes the bursts at its position, 1200.
        Frames(1); // the bursts join the layer and start
        BulletParticle* const bulletBurst = FindBurst(Live<BulletParticle>("bulletParticle"));
        BombParticle* const bombBurst = FindBurst(Live<BombParticle>("bombParticle"));
        ASSERT_NE(nullptr, bulletBurst);
        ASSERT_NE(nullptr, bombBurst);
        const Brackwell::ParticleSystem* const bursts[] = {bulletBurst, bombBurst};
        for (const Brackwell::ParticleSystem* const burst : bursts) {
            EXPECT_FALSE(burst->GetRecycleParticles());
            EXPECT_TRUE(burst->GetVisible());
            EXPECT_FLOAT_EQ(1200.0f, burst->GetPositionX());
        }
        // A bullet burst holds 8 particles and a bomb burst holds 64.
        EXPECT_EQ(8u, bulletBurst->GetParticleCount());
        EXPECT_EQ(64u, bombBurst->GetParticleCount());
        EXPECT_FLOAT_EQ(128.0f, bulletBurst->GetEmissionRateMax()); // the template's
        EXPECT_FLOAT_EQ(1024.0f, bombBurst->GetEmissionRateMin());
        EXPECT_FLOAT_EQ(1024.0f, bombBurst->GetEmissionRateMax());
        // Counted from the bursts' start, each list holds the template and its burst until the
        // burst goes.
        Frames(c.framesAlive);
        EXPECT_EQ(2u, Live<BulletParticle>("bulletParticle").size());
        EXPECT_EQ(2u, Live<BombParticle>("bombParticle").size());
        Frames(c.framesGone - c.framesAlive);
        EXPECT_EQ(1u, Live<BulletParticle>("bulletParticle").size());
        EXPECT_EQ(1u, Live<BombParticle>("bombParticle").size());
    }
    // The templates were never bursts and stay.
    EXPECT_FALSE(bulletTemplate->IsBurst());
    EXPECT_TRUE(bulletTemplate->GetRecycleParticles());
}

TEST_F(PlayTest, EachPlayerSoundIsALevelSoundThatItsActionStarts) {
    Start();
    struct Named {
        Player::SoundKind kind;
        const char* name;
    };
    const Named sounds[] = {{Player::kShootSound, "ShootSfx"},
                            {Player::kHurtSound, "HurtSfx"},
                            {Player::kPickupSound, "PickupSfx"},
                            {Player::kPassSound, "PassSfx"}};
    for (const Named& named : sounds) {
        for (const Player* const player : {one, two}) {
            // Each player's sound object is looked up by name from layer 1 and is idle at start.
            const Brackwell::Sound* const sound = player->GetSound(named.kind).GetSound();
            ASSERT_NE(nullptr, sound) << named.name;
            EXPECT_EQ(Core::String(named.name), sound->GetName());
            EXPECT_EQ(harness.GetLayer(1), sound->GetLayer());
            EXPECT_FALSE(sound->IsPlaying());
        }
    }
    // Each player has its own hurt sound object, so one player's hurt does not start the other's
    // sound.
    EXPECT_NE(one->GetSound(Player::kHurtSound).GetSound(), two->GetSound(Player::kHurtSound).GetSound());
    one->Hurt();
    EXPECT_TRUE(one->GetSound(Player::kHurtSound).GetSound()->IsPlaying());
    EXPECT_EQ(1, one->GetSound(Player::kHurtSound).GetStartCount());
    // Within the blink the second hurt changes nothing, so the sound is not started again.
    one->Hurt(); // ignored while blinking: not started again
    EXPECT_EQ(1, one->GetSound(Player::kHurtSound).GetStartCount());
    EXPECT_FALSE(two->GetSound(Player::kHurtSound).GetSound()->IsPlaying());
}

TEST_F(PlayTest, TwentyFirstHurtLosesTheLevel) {
    Start();
    for (int i = 0; i < 20; ++i) {
        one->Hurt();
        // This second hurt falls within the blink, so only 20 of the 40 hurts land and each costs
        // one point.
        one->Hurt(); // ignored while blinking
        Frames(25);
    }
    EXPECT_EQ(0, one->GetHealth());
    EXPECT_EQ(0, losses);
    // A hurt at zero health counts the level as lost once.
    one->Hurt();
    EXPECT_EQ(1, losses);
}

TEST_F(PlayTest, AmmoSpawnerKeepsOnePickupOfItsColour) {
    Start();
    AmmoSpawner* const spawner = Place<AmmoSpawner>(harness.GetLayer(0), "ammoSpawnerG", 2000.0f, 2000.0f, true);
    // The G suffix makes a green spawner; its first pickup appears after 1000 ms.
    Frames(62); // more than 1000 ms after its start
    std::vector<Ammo*> pickups = Live<Ammo>("ammo_");
    ASSERT_EQ(1u, pickups.size());
    EXPECT_EQ(kAmmoGreen, pickups[0]->GetColour());
    EXPECT_EQ(3, pickups[0]->GetCount());
    EXPECT_EQ(spawner, pickups[0]->GetSpawner());
    Frames(120);
    EXPECT_EQ(1u, Live<Ammo>("ammo_").size());
    pickups[0]->Destroy();
    // While its pickup lives, the spawner adds no other; after the pickup is destroyed, a new one
    // appears only after a delay, so there is none at 59 frames and one by 62.
    Frames(59);
    EXPECT_TRUE(Live<Ammo>("ammo_").empty());
    Frames(3);
    EXPECT_EQ(1u, Live<Ammo>("ammo_").size());
}

struct CameraCase {
    float oneX, oneY, twoX, twoY;
    std::int32_t x, y;
};

TEST_F(PlayTest, CameraFollowsTheMidpointInsideTheMap) {
    Start();
    // The centre is the midpoint clamped to 712 to 2488 in x and 432 to 2768 in y. 1000.5 becomes
    // 1000. Points at plus or minus 1e30 and -3e38 still clamp to the bounds, because their
    // midpoints stay finite.
    const CameraCase cases[] = {{100, 100, 300, 300, 712, 432},      {3100, 3100, 3150, 3150, 2488, 2768},
                                {1000, 1000, 1001, 1000, 1000, 1000}, {712, 1000, 712, 1000, 712, 1000},
                                {713, 1000, 713, 1000, 713, 1000},   {1e30f, 1e30f, 1e30f, 1e30f, 2488, 2768},
                                {-1e30f, -1e30f, -3e38f, -3e38f, 712, 432}};
    for (const CameraCase& c : cases) {
        one->SetPositionXY(c.oneX, c.oneY);
        two->SetPositionXY(c.twoX, c.twoY);
        // Updates the camera directly with zero elapsed time, without running a frame.
        camera->Update(0.0f);
        EXPECT_EQ(c.x, camera->GetCenterX()) << c.oneX;
        EXPECT_EQ(c.y, camera->GetCenterY()) << c.oneY;
        EXPECT_FLOAT_EQ(static_cast<float>(c.x), camera->GetPositionX());
    }
}

} // namespace
