// What the levels place: counts per layer and class, the objects the game looks up by name,
// the numbered pairs, the templates and the texts.

#include "LevelExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

using namespace LevelRowsTest;

TEST(LevelContentTest, EveryLayerHoldsItsCountOfObjectsPerClass) {
    int total = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        for (int layer = 0; layer < kMaxLayerCount; ++layer) {
            // Layers past a level's own layer count are expected to come back empty.
            const RowSpan<PlacedObject> objects = Objects(level, layer);
            total += static_cast<int>(objects.size);
            // kCounts lists only the layers that hold objects; a layer with no entry there must be
            // empty.
            const auto expected = std::find_if(std::begin(kCounts), std::end(kCounts), [&](const LayerCount& c) {
                return c.level == level && c.layer == layer;
            });
            SCOPED_TRACE("level " + std::to_string(level) + " layer " + std::to_string(layer));
            if (expected == std::end(kCounts)) {
                EXPECT_TRUE(objects.empty());
                continue;
            }
            EXPECT_EQ(static_cast<int>(objects.size), expected->count);
            // The per-class counts of the layer's rows must equal the table's class breakdown.
            EXPECT_EQ(ClassCounts(objects), expected->classes);
            // Only sprite rows marked visible are counted; texts, tile maps and particle systems
            // never add to this count.
            const int visible = static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const PlacedObject& o) {
                return o.Sprite() != nullptr && o.Sprite()->visible;
            }));
            EXPECT_EQ(visible, expected->visibleSprites);
        }
    }
    // Same total the build test checks on the built objects.
    EXPECT_EQ(total, 579);
}

TEST(LevelContentTest, ObjectsOfEachKindCarryTheirKindsClass) {
    // The only classes a text row may carry.
    const std::set<std::string> texts = {"Brackwell::Text", "FPS", "SignText"};
    const std::set<std::string> particles = {"BulletParticle", "BombParticle"};
    for (int level = 0; level < kLevelCount; ++level) {
        for (const Found& f : AllObjects(level)) {
            const std::string className = f.object->ClassName();
            SCOPED_TRACE(std::to_string(level) + " " + f.object->Name());
            switch (f.object->Kind()) {
            // A count of 1 means the class is one of the allowed text classes.
            case ObjectKind::Text: EXPECT_EQ(texts.count(className), 1u); break;
            case ObjectKind::TileMap: EXPECT_EQ(className, "Brackwell::TileMap"); break;
            case ObjectKind::ParticleSystem: EXPECT_EQ(particles.count(className), 1u); break;
            case ObjectKind::Sprite:
                // A sprite may carry none of the text, particle or tile-map classes.
                EXPECT_EQ(texts.count(className) + particles.count(className), 0u);
                EXPECT_NE(className, "Brackwell::TileMap");
                break;
            }
            // Only the play layer holds tile maps and particle systems.
            if (f.object->Kind() == ObjectKind::TileMap || f.object->Kind() == ObjectKind::ParticleSystem) {
                // Tile maps and particle systems appear only from the first play level on, on
                // layer 1.
                EXPECT_GE(level, kFirstPlayLevel);
                EXPECT_EQ(f.layer, 1);
            }
        }
    }
}

// How FirstMatch accepts an object of the looked-up name: any sprite row, any text row, or a row
// whose class name equals the given one.
enum class Want { Sprite, Text, Class };

// One name the play levels must hold, with what kind of object must answer to it.
struct Lookup {
    const char* name;
    Want want;
    const char* className;  // for Want::Class
};

// The objects the game finds by name in every play level.
const Lookup kPlayLookups[] = {
    {"playerOne", Want::Class, "Player"}, {"playerTwo", Want::Class, "Player"},
    {"grid", Want::Class, "Grid"}, {"grid", Want::Class, "Brackwell::TileMap"},
    {"ammo", Want::Class, "Ammo"}, {"bullet", Want::Class, "Bullet"}, {"bomb", Want::Class, "Bomb"},
    {"explosion", Want::Class, "Explosion"}, {"bulletParticle", Want::Class, "BulletParticle"},
    {"bombParticle", Want::Class, "BombParticle"}, {"enemy", Want::Class, "FastEnemy"},
    {"enemy", Want::Class, "SlowEnemy"}, {"treasure", Want::Class, "Treasure"}, {"goal", Want::Class, "Goal"},
    {"timerBar", Want::Sprite, nullptr}, {"timerBarBG", Want::Sprite, nullptr}, {"treasureLabel", Want::Sprite, nullptr},
    {"blank", Want::Class, "Blank"}, {"pauseDialog", Want::Sprite, nullptr}, {"pauseBG", Want::Sprite, nullptr},
    {"menuBtn", Want::Sprite, nullptr}, {"resumeBtn", Want::Sprite, nullptr}, {"p1", Want::Sprite, nullptr},
    {"p2", Want::Sprite, nullptr}, {"playerOneHUD", Want::Sprite, nullptr}, {"playerTwoHUD", Want::Sprite, nullptr},
    {"healthBar1", Want::Sprite, nullptr}, {"healthBar2", Want::Sprite, nullptr}, {"comboBar1", Want::Sprite, nullptr},
    {"comboBar2", Want::Sprite, nullptr}, {"aim1", Want::Sprite, nullptr}, {"aim2", Want::Sprite, nullptr},
    {"indicator01", Want::Sprite, nullptr}, {"indicator11", Want::Sprite, nullptr},
    {"indicator21", Want::Sprite, nullptr}, {"indicator02", Want::Sprite, nullptr},
    {"indicator12", Want::Sprite, nullptr}, {"indicator22", Want::Sprite, nullptr},
    {"indicatorText01", Want::Text, nullptr}, {"indicatorText11", Want::Text, nullptr},
    {"indicatorText21", Want::Text, nullptr}, {"indicatorText02", Want::Text, nullptr},
    {"indicatorText12", Want::Text, nullptr}, {"indicatorText22", Want::Text, nullptr},
    {"keyU", Want::Sprite, nullptr}, {"key3", Want::Sprite, nullptr}, {"buttonA1", Want::Sprite, nullptr},
    {"buttonA2", Want::Sprite, nullptr}, {"player1Dialog", Want::Sprite, nullptr},
    {"player2Dialog", Want::Sprite, nullptr},
};

// A name that must exist on a given non-play level with the given class.
struct ScreenLookup {
    int level;
    const char* name;
    const char* className;
};

// Levels 0 to 3, each ending with a blank object of class Blank.
const ScreenLookup kScreenLookups[] = {
    {0, "gear", "Brackwell::Sprite"}, {0, "fullscreenBox", "Brackwell::Sprite"}, {0, "audioBox", "Brackwell::Sprite"},
    {0, "blank", "Blank"}, {1, "blank", "Blank"}, {2, "morvaneLogo", "Brackwell::Sprite"},
    {2, "brackwellLogo", "Brackwell::Sprite"}, {2, "teamLogo", "Brackwell::Sprite"},
    {2, "controllerLogo", "Brackwell::Sprite"}, {2, "blank", "Blank"}, {3, "start", "Brackwell::Sprite"},
    {3, "options", "Brackwell::Sprite"}, {3, "credits", "Brackwell::Sprite"}, {3, "quit", "Brackwell::Sprite"},
    {3, "blank", "Blank"},
};

// The first object of the name that the lookup accepts, in lookup order.
const Found* FirstMatch(const std::vector<Found>& named, Want want, const char* className) {
    for (const Found& f : named) {
        // Sprite and Text ignore className; only Class compares it.
        const bool match = want == Want::Sprite ? f.object->Sprite() != nullptr
                           : want == Want::Text ? f.object->Text() != nullptr
                                                : Is(f.object->ClassName(), className);
        // Returns a pointer into named, which is valid only while that vector lives.
        if (match) return &f;
    }
    // Null when no object of the name passes the test.
    return nullptr;
}

TEST(LevelContentTest, EveryPlayLevelHoldsTheObjectsTheGameLooksUp) {
    for (int level = kFirstPlayLevel; level < kLevelCount; ++level) {
        for (const Lookup& lookup : kPlayLookups) {
            SCOPED_TRACE(std::to_string(level) + " " + lookup.name);
            // Named keeps this vector alive for the found pointer used below.
            const std::vector<Found> named = Named(level, lookup.name);
            const Found* found = FirstMatch(named, lookup.want, lookup.className);
            // An ASSERT returns from the whole test, so one missing object stops the remaining
            // levels and lookups.
            ASSERT_NE(found, nullptr);
            // The panels, pause group and overlay stand on the HUD layer, everything else on the
            // play layer.
            const bool hud = lookup.want == Want::Text || Is(lookup.name, "blank") || Is(lookup.name, "pauseDialog") ||
                             Is(lookup.name, "pauseBG") || Is(lookup.name, "menuBtn") ||
                             Is(lookup.name, "resumeBtn") || Is(lookup.name, "p1") || Is(lookup.name, "p2") ||
                             std::string(lookup.name).find("HUD") != std::string::npos ||
                             std::string(lookup.name).rfind("healthBar", 0) == 0 ||
                             std::string(lookup.name).rfind("comboBar", 0) == 0 ||
                             std::string(lookup.name).rfind("indicator", 0) == 0;
            // Layer 0 for HUD names, layer 1 for the rest.
            EXPECT_EQ(found->layer, hud ? 0 : 1);
        }
        // The first player built becomes player 1.
        EXPECT_LT(Named(level, "playerOne")[0].number, Named(level, "playerTwo")[0].number) << level;
    }
    for (const ScreenLookup& lookup : kScreenLookups) {
        SCOPED_TRACE(std::to_string(lookup.level) + " " + lookup.name);
        // Screen levels need only the name and class to match.
        EXPECT_NE(FirstMatch(Named(lookup.level, lookup.name), Want::Class, lookup.className), nullptr);
    }
    // The splash logos start transparent.
    for (const char* logo : {"morvaneLogo", "brackwellLogo", "teamLogo", "controllerLogo"}) {
        // The first object of each logo name on level 2 is a sprite with opacity 0.
        EXPECT_EQ(Named(2, logo)[0].object->Sprite()->opacity, 0.0f) << logo;
    }
}

TEST(LevelContentTest, TemplatesAreHiddenAndTheAmmoHasItsThreeColours) {
    for (int level = kFirstPlayLevel; level < kLevelCount; ++level) {
        // All rows of these names are templates and must be hidden.
        for (const char* name : {"ammo", "bullet", "bomb", "explosion", "enemy", "bulletParticle", "bombParticle"}) {
            for (const Found& f : Named(level, name)) {
                SCOPED_TRACE(std::to_string(level) + " " + name);
                // A row of these names that is not a sprite is read as a particle system, which
                // holds for bulletParticle and bombParticle.
                const bool visible = f.object->Sprite() != nullptr ? f.object->Sprite()->visible
                                                                   : f.object->ParticleSystem()->visible;
                EXPECT_FALSE(visible);
            }
        }
        // The first ammo row of the level.
        const SpriteRow& ammo = *Named(level, "ammo")[0].object->Sprite();
        const AnimationSet& orbs = *GetAnimationSet(ammo.animations);
        // ASSERT so the three animation names below can be read.
        ASSERT_EQ(orbs.animationCount, 3);
        EXPECT_STREQ(orbs.animations[0].name, "Red Orb");
        EXPECT_STREQ(orbs.animations[1].name, "Green Orb");
        EXPECT_STREQ(orbs.animations[2].name, "Blue Orb");
        // The ammo row is built with play off.
        EXPECT_FALSE(ammo.play);
    }
}

// Where the enemy templates sit in a play level's build order.
struct EnemyTemplates {
    int level;
    int firstEnemy;         // build number of the first "enemy" of any enemy class
    AnimationSetId fast;    // set of the first FastEnemy
    int firstSlow;          // build number of the first SlowEnemy
};

// The three enemy templates differ in order from level to level, and the spawners clone the
// first of the class they spawn.
const EnemyTemplates kEnemies[] = {
    {4, 26, Set::FastEnemy, 27}, {5, 18, Set::Enemy, 20}, {6, 12, Set::Enemy, 12},
    {7, 33, Set::Enemy, 36},     {8, 26, Set::FastEnemy, 27}, {9, 29, Set::FastEnemy, 30},
};

TEST(LevelContentTest, EnemyLookupsFindTheTemplateOfTheirClass) {
    for (const EnemyTemplates& expected : kEnemies) {
        const std::vector<Found> enemies = Named(expected.level, "enemy");
        // Each play level holds exactly three enemy templates.
        ASSERT_EQ(enemies.size(), 3u) << expected.level;
        EXPECT_EQ(enemies[0].number, expected.firstEnemy) << expected.level;
        // FirstMatch returns the earliest enemy of each class in build order.
        const Found* fast = FirstMatch(enemies, Want::Class, "FastEnemy");
        const Found* slow = FirstMatch(enemies, Want::Class, "SlowEnemy");
        ASSERT_NE(fast, nullptr);
        ASSERT_NE(slow, nullptr);
        EXPECT_EQ(fast->object->Sprite()->animations, expected.fast) << expected.level;
        EXPECT_EQ(slow->number, expected.firstSlow) << expected.level;
        for (const Found& enemy : enemies) {
            // All three templates share the scale 0.9.
            EXPECT_EQ(enemy.object->Sprite()->scale.x, 0.9f);
            EXPECT_EQ(enemy.object->Sprite()->scale.y, 0.9f);
        }
    }
}

// The digit that pairs a numbered object: the last character, but the fifth for a sign.
int DigitOf(const std::string& name, std::size_t at) {
    // Returns -1 for a position past the end or a non-digit. For example, gate3 at 4 gives 3. For
    // an empty name, size() - 1 wraps to the largest size_t, so the range check gives -1.
    return at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) ? name[at] - '0' : -1;
}

// The gates a play layer holds, compared as one space-separated string.
struct GateCase {
    int level;
    const char* gates;  // the gates' names in build order
};

// Level 5 holds no gate at all.
const GateCase kGates[] = {
    {4, "gate0"}, {5, ""}, {6, "gate0"}, {7, "gate0 gate1 gate2 gate3"},
    {8, "gate0 gate2 gate1 gate3"}, {9, "gate1 gate1 gate0 gate3"},
};

TEST(LevelContentTest, NumberedObjectsPairUpAndGatesComeBeforeTheGrid) {
    for (const GateCase& expected : kGates) {
        const int level = expected.level;
        SCOPED_TRACE(level);
        std::string gates;
        std::set<int> gateDigits, switchDigits, trapSwitchDigits, trapSpawnerDigits, signDigits, signTextDigits;
        const RowSpan<PlacedObject> play = Objects(level, 1);
        // Stays 0 if the layer has no Grid.
        int grid = 0;
        // The 1-based build position within the play layer.
        int number = 0;
        int lastGate = 0;
        for (const PlacedObject& object : play) {
            ++number;
            const std::string name = object.Name();
            const std::string className = object.ClassName();
            if (className == "Grid") grid = number;
            // The digit that pairs gates, switches, trap switches and trap spawners.
            const int last = DigitOf(name, name.size() - 1);
            if (className == "Gate") {
                // Joins names with single spaces, in build order.
                gates += (gates.empty() ? "" : " ") + name;
                EXPECT_EQ(name.rfind("gate", 0), 0u) << name;
                // gate plus exactly one character.
                EXPECT_EQ(name.size(), 5u) << name;
                gateDigits.insert(last);
                lastGate = number;
            }
            // The reverse check: no other class may use a name starting with gate.
            if (name.rfind("gate", 0) == 0) {
                EXPECT_EQ(className, "Gate") << name;
            }
            if (className == "Switch") switchDigits.insert(last);
            if (className == "TrapSwitch") trapSwitchDigits.insert(last);
            if (className == "TrapSpawner") trapSpawnerDigits.insert(last);
            // Signs pair on the fifth character, sign0 giving 0.
            if (className == "Sign") signDigits.insert(DigitOf(name, 4));
            if (name.rfind("ammoSpawner", 0) == 0) {
                // The 11 characters of ammoSpawner are cut off, leaving the suffix.
                const std::string suffix = name.substr(11);
                EXPECT_TRUE(suffix.empty() || suffix == "R" || suffix == "G" || suffix == "B") << name;
            }
        }
        // The sign texts stand on the HUD layer, so their digits are collected there.
        for (const PlacedObject& object : Objects(level, 0)) {
            if (Is(object.ClassName(), "SignText")) {
                const std::string name = object.Name();
                signTextDigits.insert(DigitOf(name, name.size() - 1));
            }
        }
        EXPECT_EQ(gates, expected.gates);
        // A gate starts before the Grid that toggles it.
        EXPECT_LT(lastGate, grid);
        EXPECT_EQ(gateDigits, switchDigits);
        EXPECT_EQ(trapSwitchDigits, trapSpawnerDigits);
        EXPECT_EQ(signDigits, signTextDigits);
        // No gate, switch or sign may lack its pairing digit.
        EXPECT_EQ(gateDigits.count(-1) + switchDigits.count(-1) + signDigits.count(-1), 0u);
    }
    // "level_5" has no gate 2: the Grid's toggling at start stops there and leaves the bridge
    // "gate3" as built, hidden.
    const SpriteRow& bridge = *Named(9, "gate3")[0].object->Sprite();
    EXPECT_EQ(bridge.animations, Set::Bridge8x4);
    EXPECT_FALSE(bridge.visible);
}

TEST(LevelContentTest, BridgesAreGatesDrawnWithABridgeAndBuiltShownInLevel4) {
    struct Gate {
        const char* name;
        AnimationSetId set;
        bool visible;
    };
    // Level 8's gates, with their animation sets and whether each is built shown.
    const Gate level4[] = {{"gate0", Set::Bridge8x4, true},
                           {"gate1", Set::GateH8, false},
                           {"gate2", Set::GateV4, false},
                           {"gate3", Set::Bridge8x4, true}};
    for (const Gate& gate : level4) {
        const SpriteRow& row = *Named(8, gate.name)[0].object->Sprite();
        EXPECT_EQ(row.animations, gate.set) << gate.name;
        EXPECT_EQ(row.visible, gate.visible) << gate.name;
        // Gates are drawn without a "Gate" prefix only where they are bridges.
        const bool gateImage = std::string(GetAnimationSet(row.animations)->animations[0].name).rfind("Gate", 0) == 0;
        EXPECT_EQ(gateImage, gate.set != Set::Bridge8x4) << gate.name;
    }
    // Four pillars stand around each bridge at the same offsets.
    const Point offsets[] = {{69, 96}, {71, -81}, {-71, 96}, {-71, -81}};
    const std::vector<Found> pillars = Named(8, "pillar");
    // Four pillars per bridge, for the two bridges gate0 and gate3.
    ASSERT_EQ(pillars.size(), 8u);
    for (std::size_t bridge = 0; bridge < 2; ++bridge) {
        const Point at = Named(8, bridge == 0 ? "gate0" : "gate3")[0].object->Sprite()->position;
        for (const Point& offset : offsets) {
            // Positions must match exactly; there is no tolerance.
            const bool found = std::any_of(pillars.begin(), pillars.end(), [&](const Found& p) {
                const Point pos = p.object->Sprite()->position;
                return pos.x == at.x + offset.x && pos.y == at.y + offset.y;
            });
            EXPECT_TRUE(found) << bridge << " " << offset.x << "," << offset.y;
        }
    }
}

TEST(LevelContentTest, TheTileMapIsBuiltFirstOnEveryPlayLayer) {
    struct Map {
        const char* folder;
        float z;
    };
    // One entry per play level, indexed by level - kFirstPlayLevel.
    const Map maps[] = {
        {"\\Resources\\TileMaps\\level_0\\grid953\\", -0.01f}, {"\\Resources\\TileMaps\\level_1\\grid148\\", 0.0f},
        {"\\Resources\\TileMaps\\level_2\\grid620\\", 0.0f},   {"\\Resources\\TileMaps\\level_3\\grid623\\", -0.01f},
        {"\\Resources\\TileMaps\\level_4\\grid1167\\", 0.0f},  {"\\Resources\\TileMaps\\level_5\\grid1168\\", -0.01f},
    };
    for (int level = kFirstPlayLevel; level < kLevelCount; ++level) {
        const Map& expected = maps[level - kFirstPlayLevel];
        // The first row of the play layer must be the tile map.
        const TileMapRow* map = Objects(level, 1)[0].TileMap();
        ASSERT_NE(map, nullptr) << level;
        EXPECT_STREQ(map->name, "grid");
        EXPECT_STREQ(map->folder, expected.folder);
        EXPECT_STREQ(map->tileBank, "tileBank_grid.png");
        EXPECT_STREQ(map->renderingGrid, "rendering_grid.txt");
        EXPECT_STREQ(map->collisionGrid, "collision_grid.txt");
        EXPECT_EQ(map->position.x, 0.0f);
        EXPECT_EQ(map->position.y, 0.0f);
        EXPECT_EQ(map->z, expected.z) << level;
        EXPECT_TRUE(map->visible);
    }
}

TEST(LevelContentTest, EveryPlayLayerEndsWithTheTwoParticleTemplates) {
    for (int level = kFirstPlayLevel; level < kLevelCount; ++level) {
        const RowSpan<PlacedObject> play = Objects(level, 1);
        // ASSERT so the last two rows can be indexed.
        ASSERT_GE(play.size, 2u);
        const ParticleSystemRow* bullet = play[play.size - 2].ParticleSystem();
        const ParticleSystemRow* bomb = play[play.size - 1].ParticleSystem();
        ASSERT_NE(bullet, nullptr) << level;
        ASSERT_NE(bomb, nullptr) << level;
        // The template systems stand at (0, 3190) in "level_1", "level_4" and "level_5".
        const float y = level == 5 || level == 8 || level == 9 ? 3190.0f : 0.0f;
        for (const ParticleSystemRow* row : {bullet, bomb}) {
            EXPECT_EQ(row->position.x, 0.0f);
            EXPECT_EQ(row->position.y, y) << level;
            EXPECT_EQ(row->z, 0.0f);
            EXPECT_FALSE(row->visible);
            // Each template's class must have particle settings.
            EXPECT_NE(GetParticleSettings(row->className), nullptr);
        }
        EXPECT_STREQ(bullet->name, "bulletParticle");
        EXPECT_STREQ(bullet->className, "BulletParticle");
        EXPECT_EQ(bullet->particleCount, 8);
        EXPECT_STREQ(bomb->name, "bombParticle");
        EXPECT_STREQ(bomb->className, "BombParticle");
        EXPECT_EQ(bomb->particleCount, 64);
    }
}

TEST(LevelContentTest, ParticleSettingsAreThoseOfTheBulletAndTheBomb) {
    const ParticleSettings* bullet = GetParticleSettings("BulletParticle");
    const ParticleSettings* bomb = GetParticleSettings("BombParticle");
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bomb, nullptr);
    // A class without settings, and a null name, both give null.
    EXPECT_EQ(GetParticleSettings("ParticleSystem"), nullptr);
    EXPECT_EQ(GetParticleSettings(nullptr), nullptr);
    // Values shared by both particle classes.
    for (const ParticleSettings* s : {bullet, bomb}) {
        EXPECT_EQ(s->boundingSize, 256.0f);
        EXPECT_EQ(s->gravity.x, 0.0f);
        EXPECT_EQ(s->gravity.y, 0.0f);
        EXPECT_EQ(s->emitterAngleMin, 0.0f);
        EXPECT_EQ(s->emitterAngleMax, 360.0f);
        EXPECT_TRUE(s->recycleParticles);
        EXPECT_EQ(s->srcBlendFactor, 6);
        EXPECT_EQ(s->dstBlendFactor, 7);
        EXPECT_EQ(s->speedMin, 128.0f);
        EXPECT_EQ(s->speedMax, 128.0f);
        EXPECT_EQ(s->directionMode, 0);
        EXPECT_EQ(s->startScaleMin.x, 1.0f);
        EXPECT_EQ(s->startScaleMax.y, 1.0f);
        EXPECT_TRUE(s->useLocalCoordinates);
        EXPECT_EQ(s->warmUp, 0.0f);
    }
    // Values that differ between the bullet and the bomb, checked one class at a time.
    EXPECT_EQ(bullet->emissionRateMax, 128.0f);
    EXPECT_EQ(bullet->lifeTimeMin, 0.2f);
    EXPECT_EQ(bullet->startColorMax.g, 0.8f);
    EXPECT_EQ(bullet->endColorMin.g, 0.4f);
    EXPECT_EQ(bullet->endScaleMax.x, 0.01f);
    EXPECT_EQ(bomb->emissionRateMin, 256.0f);
    EXPECT_EQ(bomb->lifeTimeMax, 0.5f);
    EXPECT_EQ(bomb->startColorMin.r, 0.6f);
    EXPECT_EQ(bomb->startColorMax.b, 0.0f);
    EXPECT_EQ(bomb->endColorMin.a, 0.0f);
    EXPECT_EQ(bomb->endColorMax.r, 0.4f);
    EXPECT_EQ(bomb->endScaleMin.y, 2.0f);
}

// The sprites of a play layer that stand outside the map and are not parked, as one
// space-separated string in build order.
struct Outside {
    int level;
    const char* names;  // the play layer's objects outside the map that are not parked ones
};

// Templates and the sprites the game moves into place are parked below the map; a few more
// objects stand outside it as built.
const Outside kOutside[] = {
    {4, ""}, {5, "sign0"}, {6, "switch0 gate0 sign0"}, {7, ""}, {8, "sign0"}, {9, "sign0"},
};

TEST(LevelContentTest, OnlyParkedObjectsAndAFewOthersStandOutsideTheMap) {
    // Template and placeholder names, which must sit at a negative y.
    const std::set<std::string> parked = {
        "ammo",     "bullet", "bomb",     "explosion", "enemy",    "treasureLabel", "timerBarBG",    "timerBar",
        "aim1",     "aim2",   "keyU",     "key3",      "buttonA1", "buttonA2",      "player1Dialog", "player2Dialog",
    };
    for (const Outside& expected : kOutside) {
        std::string others;
        for (const PlacedObject& object : Objects(expected.level, 1)) {
            const SpriteRow* sprite = object.Sprite();
            // Only sprite rows are placed and checked here.
            if (sprite == nullptr) continue;
            // Inclusive bounds of 0 to 3200 on both axes, so a y of 3190 counts as inside.
            const bool inside = sprite->position.x >= 0.0f && sprite->position.x <= 3200.0f &&
                                sprite->position.y >= 0.0f && sprite->position.y <= 3200.0f;
            if (parked.count(sprite->name) != 0) {
                // A parked sprite must be above y 0 whatever its x, even though that also puts it
                // outside the map.
                EXPECT_LT(sprite->position.y, 0.0f) << expected.level << " " << sprite->name;
            } else if (!inside) {
                // Other sprites outside the bounds are joined in build order and compared with the
                // table.
                others += (others.empty() ? "" : " ") + std::string(sprite->name);
            }
        }
        EXPECT_EQ(others, expected.names) << expected.level;
    }
}

// One expected text, where number is the 1-based position of the text in its layer.
struct TextCase {
    int level;
    int layer;
    int number;
    const char* text;
};

// Spacing, case and punctuation are part of the texts.
const TextCase kTexts[] = {
    {0, 0, 1, "Settings"},
    {0, 0, 2, "Toggle full screen"},
    {1, 1, 1, "President\nGame Instructor\nTech Instructor\nProducer\nDesign Lead\nTech Lead"},
    {1, 1, 3, "Credits"},
    {4, 0, 2, "Player 2pppppp"},
    {4, 0, 3, "You lose. Press Space to restart."},
    {4, 0, 4, ""},
    {4, 1, 2, "Collect  orbs  to  shoot  enemies."},
    {4, 1, 3, "Push  chest  to  X  to  win."},
    {4, 1, 4, "Collect  same  colors   for  combo."},
    {4, 1, 5, "Danger  on  the  left!!"},
    {4, 1, 6, "Treasure  to  the  right."},
    {4, 1, 7, "Combos give extra bullets and heal you."},
    {4, 1, 8, "SECRET ARENA!!!!!!"},
    {4, 1, 9, "This opens the gate."},
    {5, 0, 2, "Player 2"},
    {5, 0, 10, "Hello, I am a sign!"},
    {9, 0, 10, "Hello, I am a sign!ss"},
};

TEST(LevelContentTest, TextsKeepTheirExactSpacing) {
    for (const TextCase& expected : kTexts) {
        // Converts the 1-based number to a row index.
        const TextRow* text = Objects(expected.level, expected.layer)[expected.number - 1].Text();
        ASSERT_NE(text, nullptr) << expected.level << " " << expected.number;
        EXPECT_STREQ(text->text, expected.text);
    }
}

TEST(LevelContentTest, TheCreditsNameALineForEveryRole) {
    // The first two rows of level 1's layer 1 are the roles and the names.
    const std::string roles = Objects(1, 1)[0].Text()->text;
    const std::string names = Objects(1, 1)[1].Text()->text;
    // Five newlines in each means six lines, one name per role.
    EXPECT_EQ(std::count(roles.begin(), roles.end(), '\n'), 5);
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 5);
    // No trailing newline, so there is no empty seventh line.
    EXPECT_NE(names.back(), '\n');
    std::size_t start = 0;
    for (int line = 0; line < 6; ++line) {
        // Each line of names starts with "- " and has text after it.
        EXPECT_EQ(names.compare(start, 2, "- "), 0) << line;
        EXPECT_GT(names.size(), start + 2) << line;
        // After the sixth line, find returns npos and npos + 1 wraps to 0, but the loop ends
        // there.
        start = names.find('\n', start) + 1;
    }
}

} // namespace
