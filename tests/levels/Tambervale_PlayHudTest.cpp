// The HUD of the play levels: "level_0"'s, and the later levels' as its differences.

#include "LevelRowsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace LevelRowsTest;

// Exact float comparison with no tolerance: any change to a coordinate counts as a difference.
bool Same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
bool Same(const Scale& a, const Scale& b) { return a.x == b.x && a.y == b.y; }

// The fields in which two rows of the same kind differ, as "name field" entries.
std::vector<std::string> Differences(const PlacedObject& a, const PlacedObject& b) {
    std::vector<std::string> fields;
    const auto note = [&](bool same, const char* field) {
        if (!same) fields.push_back(std::string(a.Name()) + " " + field);
    };
    // Rows of different kinds yield one "kind" entry and stop there, since their fields cannot be
    // compared.
    if (a.Kind() != b.Kind()) return {std::string(a.Name()) + " kind"};
    if (const TextRow* x = a.Text()) {
        const TextRow* y = b.Text();
        // The name is compared as well, because a later test pairs rows by index rather than by
        // name.
        note(Is(x->name, y->name), "name");
        note(Is(x->className, y->className), "class");
        note(Is(x->text, y->text), "text");
        note(Is(x->font, y->font), "font");
        note(Same(x->position, y->position), "position");
        // For example, a row differing only in position and z yields {"pauseBG position", "pauseBG
        // z"}, in this field order.
        note(x->z == y->z, "z");
        note(Same(x->scale, y->scale), "scale");
        note(x->opacity == y->opacity, "opacity");
        note(x->visible == y->visible, "visible");
    } else if (const SpriteRow* x = a.Sprite()) {
        const SpriteRow* y = b.Sprite();
        note(Is(x->name, y->name), "name");
        note(Is(x->className, y->className), "class");
        note(Same(x->position, y->position), "position");
        note(x->z == y->z, "z");
        note(Same(x->scale, y->scale), "scale");
        note(x->opacity == y->opacity, "opacity");
        note(x->visible == y->visible, "visible");
        note(x->animations == y->animations, "animations");
        note(x->play == y->play, "play");
        note(x->loop == y->loop, "loop");
        note(x->frame == y->frame, "frame");
        note(x->flipH == y->flipH, "flipH");
        note(x->actor == y->actor, "actor");
        note(x->collision == y->collision, "collision");
    } else {
        // Any other kind of row is reported rather than passing unchecked.
        fields.push_back(std::string(a.Name()) + " unexpected kind");
    }
    return fields;
}

std::string NamesInOrder(RowSpan<PlacedObject> objects) {
    std::string names;
    // Names are joined by single spaces, so "p1" then "p2" gives "p1 p2".
    for (const PlacedObject& object : objects) names += std::string(names.empty() ? "" : " ") + object.Name();
    return names;
}

// Indices 4 and 5 are the levels "level_0" and "level_1".
constexpr int kLevel0 = 4;
constexpr int kLevel1 = 5;

TEST(PlayHudTest, Level0HasTheTwoPanelsThePauseGroupAndTheOverlay) {
    const RowSpan<PlacedObject> hud = Objects(kLevel0, 0);
    EXPECT_EQ(NamesInOrder(hud),
              "p1 p2 pauseText fps indicatorText01 indicatorText22 indicatorText12 indicatorText02 indicatorText21 "
              "indicatorText11 pauseBG playerOneHUD playerTwoHUD healthBar2 healthBar1 comboBar1 comboBar2 "
              "indicator01 indicator11 indicator21 indicator02 indicator12 indicator22 p1 p2 menuBtn resumeBtn blank "
              "pauseDialog");
    // A text first and a sprite later bear each of the names "p1" and "p2".
    EXPECT_NE(hud[0].Text(), nullptr);
    // Indices 0 and 1 of the list above are the texts "p1" and "p2", and 23 and 24 are the sprites
    // of the same names.
    EXPECT_NE(hud[1].Text(), nullptr);
    EXPECT_NE(hud[23].Sprite(), nullptr);
    EXPECT_NE(hud[24].Sprite(), nullptr);
    for (const PlacedObject& object : hud) {
        // Only sprites are checked here; the texts' visibility is left to the other tests.
        if (object.Sprite() == nullptr) continue;
        // The pause group and the end dialog start hidden, the rest shown.
        const std::string name = object.Name();
        const bool hidden = name == "pauseBG" || name == "menuBtn" || name == "resumeBtn" || name == "pauseDialog";
        EXPECT_EQ(object.Sprite()->visible, !hidden) << name;
    }
}

TEST(PlayHudTest, LaterHudsAreLevel0sWithTheSignTextAndThreeChanges) {
    const RowSpan<PlacedObject> base = Objects(kLevel0, 0);
    const RowSpan<PlacedObject> hud = Objects(kLevel1, 0);
    // Exactly one row more than level_0: "signText0".
    ASSERT_EQ(hud.size, base.size + 1);
    EXPECT_EQ(NamesInOrder(hud),
              "p1 p2 pauseText fps indicatorText11 indicatorText01 indicatorText22 indicatorText12 indicatorText02 "
              "signText0 indicatorText21 pauseBG playerOneHUD playerTwoHUD healthBar2 healthBar1 comboBar1 comboBar2 "
              "indicator01 indicator11 indicator21 indicator02 indicator12 indicator22 p1 p2 menuBtn resumeBtn blank "
              "pauseDialog");

    // Every object but the sign text is level_0's object of the same name and kind.
    std::vector<std::string> differences;
    // Rows are matched by name and kind together, because "p1" and "p2" each name both a text and
    // a sprite; the inner loop keeps the last match.
    for (const PlacedObject& object : hud) {
        if (Is(object.Name(), "signText0")) continue;
        const PlacedObject* match = nullptr;
        for (const PlacedObject& candidate : base) {
            if (Is(candidate.Name(), object.Name()) && candidate.Kind() == object.Kind()) match = &candidate;
        }
        ASSERT_NE(match, nullptr) << object.Name();
        for (const std::string& field : Differences(object, *match)) differences.push_back(field);
    }
    // The differences come out in hud order: "p2" at index 1, "pauseBG" at 11 and "blank" at 28.
    EXPECT_EQ(differences, (std::vector<std::string>{"p2 text", "pauseBG position", "blank position"}));
    EXPECT_STREQ(hud[1].Text()->text, "Player 2");
    // hud[11] is "pauseBG", hud[28] is "blank" and hud[9] is "signText0", by the name list above.
    EXPECT_EQ(hud[11].Sprite()->position.y, 0.0f);
    EXPECT_EQ(hud[28].Sprite()->position.x, 0.0f);
    EXPECT_EQ(hud[28].Sprite()->position.y, 2675.0f);

    const TextRow& sign = *hud[9].Text();
    EXPECT_STREQ(sign.className, "SignText");
    EXPECT_STREQ(sign.font, "SignFont");
    EXPECT_EQ(sign.z, 0.1f);
    EXPECT_FALSE(sign.visible);
}

TEST(PlayHudTest, TheHudsOfLevel2To5EqualLevel1sButForLevel5sSignText) {
    const RowSpan<PlacedObject> level1 = Objects(kLevel1, 0);
    // Levels 6 to 9 ("level_2" to "level_5") keep level_1's row order, so rows are compared index
    // by index.
    for (int level = 6; level < kLevelCount; ++level) {
        const RowSpan<PlacedObject> hud = Objects(level, 0);
        ASSERT_EQ(hud.size, level1.size) << level;
        std::vector<std::string> differences;
        for (std::size_t i = 0; i < hud.size; ++i) {
            for (const std::string& field : Differences(hud[i], level1[i])) differences.push_back(field);
        }
        const std::vector<std::string> expected =
            level == 9 ? std::vector<std::string>{"signText0 text"} : std::vector<std::string>{};
        EXPECT_EQ(differences, expected) << level;
    }
    // The length of level_5's sign text pins that text down without repeating it here.
    EXPECT_EQ(std::string(Objects(9, 0)[9].Text()->text).size(), 21u);
}

TEST(PlayHudTest, EveryPlayHudMovesTheSamePanelObjects) {
    // The level moves player one's panel left and player two's right: each needs its objects.
    for (int level = kFirstPlayLevel; level < kLevelCount; ++level) {
        for (const char* player : {"1", "2"}) {
            for (const std::string name : {"healthBar", "comboBar", "indicator0", "indicator1", "indicator2"}) {
                // Each name gets the player's digit appended, so "indicator0" with "1" checks
                // "indicator01"; exactly one object may bear it.
                EXPECT_EQ(Named(level, (name + player).c_str()).size(), 1u) << level << " " << name << player;
            }
            for (const std::string name : {"indicatorText0", "indicatorText1", "indicatorText2"}) {
                const std::vector<Found> texts = Named(level, (name + player).c_str());
                ASSERT_EQ(texts.size(), 1u) << level << " " << name << player;
                // The indicator texts must be text rows on layer 0, the HUD layer.
                EXPECT_EQ(texts[0].layer, 0);
                EXPECT_NE(texts[0].object->Text(), nullptr);
            }
        }
    }
}

} // namespace
