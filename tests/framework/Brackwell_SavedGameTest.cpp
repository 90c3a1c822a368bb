// Saved games and replays through the frame step: a game saved in the middle of play and loaded
// again plays the same frames, a recorded run replays to the same state, the replay file's
// bytes, the saves folder's names and listing, and files that cannot be taken.

#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Sprite.h"
#include "Collision_DynamicObject.h"
#include "Collision_Engine.h"
#include "Core_File.h"
#include "Core_Random.h"
#include "FrameworkHarness.h"
#include "SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Brackwell::Game;
using FrameworkTest::FrameworkHarness;

constexpr int kKeyA = 53;       // engine key index of A
constexpr int kVirtualKeyA = 0x41;

// A sprite that drifts, turns back from the sprites it touches, answers the A key, draws from
// Core's random sequence and, when it is a spawner, puts out a short-lived copy of itself every
// second of game time: every kind of state a saved game and a replay must carry.
class Drifter : public Brackwell::Sprite {
public:
    Drifter() = default;
    explicit Drifter(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& clips) : Sprite(clips) {}
    Drifter(const Drifter&) = default;

    static Core::Object* Create() { return new (__FILE__, __LINE__) Drifter; }
    const char* GetClassName() const override { return "FrameworkTest::Drifter"; }
    Drifter* Clone() override { return new (__FILE__, __LINE__) Drifter(*this); }

    void Update(float dt) override {
        Sprite::Update(dt);
        Game* const game = Game::GetInstance();
        Brackwell::GameObject* other = GetCollidedSprite(0, false);
        if (other == nullptr) other = GetCollidedSprite(0, true);
        if (other != nullptr) {
            velocity.x = -velocity.x;
            lastHit = other->GetID();
            ++hits;
        }
        if (game->GetKeyboard()->IsPressed(kKeyA)) velocity.y += 2.0f;
        if (Core::Rand() % 40 == 0) {
            velocity = Math::Vector2D(static_cast<float>(Core::Rand() % 200 - 100),
                                      static_cast<float>(Core::Rand() % 200 - 100));
        }
        Math::Point2D next = GetPosition() + velocity * dt;
        if (next.x < -300.0f || next.x > 300.0f) velocity.x = -velocity.x;
        if (next.y < -200.0f || next.y > 200.0f) velocity.y = -velocity.y;
        next = GetPosition() + velocity * dt;
        SetPosition(next);
        if (spawner && game->GetFrameClock() - lastSpawn >= 1000.0) {
            lastSpawn = game->GetFrameClock();
            Drifter* const copy = Clone();
            copy->spawner = false;
            copy->SetLifeTime(0.5f);
            copy->ResetAge();
            GetLayer()->AddGameObject(copy);
        }
    }

    void Save(Core::File* file) override {
        Sprite::Save(file);
        *file << velocity;
        file->WriteValue(lastSpawn);
        file->WriteValue(lastHit);
        file->WriteValue(hits);
        file->WriteValue(static_cast<std::uint8_t>(spawner ? 1 : 0));
    }
    void Load(Core::File* file) override {
        Sprite::Load(file);
        *file >> velocity;
        file->ReadValue(lastSpawn);
        file->ReadValue(lastHit);
        file->ReadValue(hits);
        std::uint8_t flag = 0;
        file->ReadValue(flag);
        spawner = flag != 0;
    }

    Math::Vector2D velocity;
    double lastSpawn = 0.0; // game ms
    std::int32_t lastHit = -1;
    std::int32_t hits = 0;
    bool spawner = false;
};

CORE_REGISTER_CLASS("FrameworkTest::Drifter", &Drifter::Create);

Collision2D::CollisionActor* MakeRoundActor() {
    Collision2D::CollisionActor* const actor = new Collision2D::CollisionActor;
    Collision2D::CollisionAnimation* const animation = new Collision2D::CollisionAnimation;
    for (int f = 0; f < 2; ++f) {
        Collision2D::CollisionFrame* const frame = new Collision2D::CollisionFrame;
        frame->SetBoundingRectangle(Collision2D::QorRect(16.0f, -16.0f, 16.0f, -16.0f), true);
        frame->AddCircle(Math::Point2D(0.0f, 0.0f), 16.0f, 3, false);
        animation->AddCollisionFrame(frame);
    }
    actor->AddCollisionAnimation(animation);
    return actor;
}

// One layer of eight drifters on crossing paths, two of them spawners.
Brackwell::Level* BuildDriftLevel(std::uint32_t) {
    Brackwell::Level* const level = FrameworkTest::MakePlainLevel("drift");
    Brackwell::Layer* const layer = level->GetLayer(0);
    layer->SetCollisionProperties(Math::Point2D(-512.0f, -384.0f), 1024, 768, 100);
    Game* const game = Game::GetInstance();
    game->AddCollisionAssets(MakeRoundActor());
    for (int i = 0; i < 8; ++i) {
        Drifter* const drifter = new (__FILE__, __LINE__) Drifter({FrameworkTest::MakeClip({0.1f, 0.15f})});
        drifter->SetName(i % 2 == 0 ? "left" : "right");
        drifter->SetPosition(Math::Point2D(i % 2 == 0 ? -150.0f : 150.0f, -140.0f + 80.0f * static_cast<float>(i / 2)));
        drifter->velocity = Math::Vector2D(i % 2 == 0 ? 90.0f : -90.0f, 0.0f);
        drifter->spawner = i < 2;
        drifter->Play(true);
        Collision2D::DynamicObject* const shape = new Collision2D::DynamicObject;
        shape->AddCollisionData(game->GetCollisionAssets().front(), 0, 0);
        shape->SetCollisionType(true);
        shape->SetCanCollid(0, true);
        drifter->AddCollision(shape, layer->GetCollisionId());
        drifter->SetCollisionActorIndex(0);
        layer->AddGameObject(drifter);
    }
    return level;
}

Bytes StateOf(Game& game) {
    Core::MemoryFile file;
    game.Save(&file);
    return Bytes(file.GetBuffer().bytes.begin(), file.GetBuffer().bytes.end());
}

// What a replay reproduces: the collision engine, the level with all its objects, the id
// counter, Core's random sequence and the frame clock (the GUI's cursor follows the live mouse).
Bytes ObjectsStateOf(Game& game) {
    Core::MemoryFile file;
    game.GetCollisionEngine()->Save(&file);
    file.WriteObject(game.GetCurrentLevel());
    file.WriteValue(Brackwell::GameObject::GetIdCounter());
    file.WriteValue(Core::GetRandomState());
    file.WriteValue(game.GetFrameClock());
    return Bytes(file.GetBuffer().bytes.begin(), file.GetBuffer().bytes.end());
}

std::vector<Drifter*> Drifters(Game& game) {
    std::vector<Brackwell::GameObject*> objects;
    game.GetCurrentLevel()->GetGameObjects(objects);
    std::vector<Drifter*> drifters;
    for (Brackwell::GameObject* const object : objects) {
        if (Drifter* const drifter = dynamic_cast<Drifter*>(object)) drifters.push_back(drifter);
    }
    return drifters;
}

// A game on the drift level, saving into a folder of the test's own.
class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Core::SeedRandom(12345);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = "/tmp/brk_saves_" + std::to_string(getpid()) + "_" + test;
        std::filesystem::remove_all(folder_);
        harness_.factory->builder = &BuildDriftLevel;
        game_ = &harness_.Start(0);
        game_->SetSavesFolder(EnginePath(folder_));
        harness_.RunFrames(2);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static Core::String EnginePath(std::string path) {
        std::replace(path.begin(), path.end(), '/', '\\');
        return Core::String(path.c_str());
    }
    Bytes ReadFile(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& name, const Bytes& bytes) const {
        std::filesystem::create_directories(folder_);
        std::ofstream out(folder_ + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ + "/" + name); }
    // The state one frame after taking `state` as it stands: what a frame step that starts by
    // loading `state` must end in.
    Bytes OneFrameFrom(const Bytes& state) {
        Core::MemoryFile file(state.data(), static_cast<int>(state.size()));
        EXPECT_EQ(game_->LoadGameFromStream(&file), Game::FileOperationSucceeded);
        harness_.RunFrames(1);
        return StateOf(*game_);
    }

    FrameworkHarness harness_;
    Game* game_ = nullptr;
    std::string folder_;
};

TEST_F(SavedGameTest, AGameLoadedInTheMiddleOfPlayPlaysTheSameFramesAsWithoutTheRoundTrip) {
    harness_.RunFrames(60);
    ASSERT_EQ(game_->Save("middle"), Game::FileRequestQueued);
    harness_.RunFrames(1); // saved at the start of this frame's step, before its input
    EXPECT_EQ(game_->GetLastFileOperationResult(), Game::FileOperationSucceeded);
    harness_.RunFrames(299);
    const Bytes straight = StateOf(*game_);
    std::int32_t hits = 0;
    for (const Drifter* const drifter : Drifters(*game_)) hits += drifter->hits;
    // The run is worth comparing: contacts were met and copies were put out and taken off.
    EXPECT_GT(hits, 0);

    EXPECT_GT(Brackwell::GameObject::GetIdCounter(), 8);

    ASSERT_EQ(game_->Load("middle"), Game::FileRequestQueued);
    harness_.RunFrames(300);
    EXPECT_EQ(game_->GetLastFileOperationResult(), Game::FileOperationSucceeded);
    EXPECT_EQ(StateOf(*game_), straight);
}

TEST_F(SavedGameTest, ALoadTakesThePendingSwitchFromTheSavedGame) {
    // Saved at the start of the step, before the switch of the same step runs.
    ASSERT_EQ(game_->GoToLevelIndex(1), Game::RequestQueued);
    game_->Save("switching");
    harness_.RunFrames(1);
    EXPECT_EQ(game_->GetCurrentLevelIndex(), 1u);
    // The switch requested before the load is dropped; the saved one runs right after it.
    ASSERT_EQ(game_->GoToLevelIndex(2), Game::RequestQueued);
    game_->Load("switching");
    harness_.RunFrames(1);
    EXPECT_EQ(game_->GetLastFileOperationResult(), Game::FileOperationSucceeded);
    EXPECT_EQ(game_->GetCurrentLevelIndex(), 1u);
    EXPECT_FALSE(game_->IsLevelSwitchPending());
    EXPECT_EQ(harness_.factory->created, (std::vector<std::uint32_t>{0, 1, 1}));
}

TEST_F(SavedGameTest, ARecordedRunReplaysToTheSameStateAndThenReturns) {
    harness_.RunFrames(30);
    ASSERT_EQ(game_->ReplayRecordingStart("run1"), Game::FileRequestQueued);

    for (int frame = 0; frame < 120; ++frame) {
        harness_.keys->held[kVirtualKeyA] = (frame / 15) % 2 == 1;
        harness_.mouse->x = frame;
        harness_.RunFrames(1);
    }
    ASSERT_EQ(game_->ReplayRecordingStop(), Game::FileRequestQueued);
    EXPECT_FALSE(game_->IsRecording());
    const Bytes recorded = ObjectsStateOf(*game_);
    harness_.keys->held[kVirtualKeyA] = false;
    harness_.RunFrames(1); // writes the replay
    EXPECT_TRUE(Exists("run1_gameSaved"));
    const Bytes file = ReadFile("run1_replayData");
    Core::MemoryFile reader(file.data(), static_cast<int>(file.size()));
    std::vector<Brackwell::ReplayFrame> frames;
    ASSERT_TRUE(Game::ReadReplayFrames(&reader, frames));
    // Every recorded frame is kept, the last one too.
    ASSERT_EQ(frames.size(), 120u);
    EXPECT_TRUE(frames[20].keyboardChanged);
    EXPECT_EQ(frames[20].mouseRecord.x, 20);
    harness_.RunFrames(25); // the game goes on elsewhere

    ASSERT_EQ(game_->ReplayStart("run1"), Game::FileRequestQueued);
    harness_.RunFrames(120);
    const Bytes replayed = ObjectsStateOf(*game_);
    const auto differ = std::mismatch(replayed.begin(), replayed.end(), recorded.begin(), recorded.end());
    EXPECT_EQ(replayed.size(), recorded.size());
    EXPECT_TRUE(replayed == recorded) << "first difference at byte " << (differ.first - replayed.begin());
    EXPECT_FALSE(game_->IsReplaying()); // the last frame ended it
    harness_.RunFrames(1);
    // Back to the state saved when the replay started, played on by the frame that loaded it.
    const Bytes returned = StateOf(*game_);
    EXPECT_EQ(OneFrameFrom(ReadFile("gameSaved_OnReplayStart")), returned);
}

TEST_F(SavedGameTest, ARecordingInProgressIsWrittenBeforeAReplayStarts) {
    ASSERT_EQ(game_->ReplayRecordingStart("live"), Game::FileRequestQueued);
    harness_.RunFrames(10);
    const Bytes recorded = ObjectsStateOf(*game_);
    ASSERT_EQ(game_->ReplayStart("live"), Game::FileRequestQueued);
    EXPECT_FALSE(game_->IsRecording());
    harness_.RunFrames(1);
    EXPECT_EQ(ReadFile("live_replayData").size() > 4 ? ReadFile("live_replayData")[0] : 0, 10);
    EXPECT_TRUE(game_->IsReplaying());
    harness_.RunFrames(9);
    EXPECT_FALSE(game_->IsReplaying());
    EXPECT_TRUE(ObjectsStateOf(*game_) == recorded);
}

TEST_F(SavedGameTest, TheReplayStopKeyReturnsToTheStateBeforeTheReplay) {
    ASSERT_EQ(game_->ReplayRecordingStart("short"), Game::FileRequestQueued);
    harness_.RunFrames(40);
    game_->ReplayRecordingStop();
    harness_.RunFrames(1);
    game_->ReplayStart("short");
    harness_.RunFrames(5);
    EXPECT_TRUE(game_->IsReplaying());
    harness_.keys->held[0x1B] = true; // Escape
    harness_.RunFrames(1);
    EXPECT_FALSE(game_->IsReplaying());
    harness_.keys->held[0x1B] = false;
    harness_.RunFrames(1);
    EXPECT_EQ(game_->GetLastFileOperationResult(), Game::FileOperationSucceeded);
    const Bytes returned = StateOf(*game_);
    EXPECT_EQ(OneFrameFrom(ReadFile("gameSaved_OnReplayStart")), returned);
}

// A saved game taken while recording brings the recording back when loaded, also after a
// replay has run in between: its frames are written under the recording's own name.
TEST_F(SavedGameTest, ARecordingBroughtBackByALoadIsWrittenUnderItsOwnName) {
    ASSERT_EQ(game_->ReplayRecordingStart("run"), Game::FileRequestQueued);
    harness_.RunFrames(3);
    ASSERT_EQ(game_->Save("during"), Game::FileRequestQueued);
    harness_.RunFrames(1);
    ASSERT_EQ(game_->ReplayRecordingStop(), Game::FileRequestQueued);
    harness_.RunFrames(1);
    ASSERT_EQ(game_->ReplayStart("run"), Game::FileRequestQueued);
    harness_.RunFrames(8);
    game_->ReplayStop();
    harness_.RunFrames(1);
    ASSERT_FALSE(game_->IsReplaying());
    std::filesystem::remove(folder_ + "/run_replayData");
    ASSERT_EQ(game_->Load("during"), Game::FileRequestQueued);
    harness_.RunFrames(1);
    ASSERT_TRUE(game_->IsRecording());
    harness_.RunFrames(2);
    ASSERT_EQ(game_->ReplayRecordingStop(), Game::FileRequestQueued);
    harness_.RunFrames(1);
    EXPECT_EQ(game_->GetLastFileOperationResult(), Game::FileOperationSucceeded);
    EXPECT_TRUE(Exists("run_replayData"));
}

TEST_F(SavedGameTest, StartingAndStoppingInOneFrameWritesAnEmptyReplayWithItsStartingState) {
    game_->ReplayRecordingStart("none");
    game_->ReplayRecordingStop();
    harness_.RunFrames(1);
    EXPECT_EQ(ReadFile("none_replayData"), (Bytes{0x00, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(Exists("none_gameSaved"));
    // Its replay ends at its first frame step and returns to the state before it.
    ASSERT_EQ(game_->ReplayStart("none"), Game::FileRequestQueued);
    harness_.RunFrames(1);
    EXPECT_FALSE(game_->IsReplaying());
    harness_.RunFrames(1);
    EXPECT_EQ(game_->GetLastFileOperationResult(), Game::FileOperationSucceeded);
    const Bytes returned = StateOf(*game_);
    EXPECT_EQ(OneFrameFrom(ReadFile("gameSaved_OnReplayStart")), returned);
}

// The file names keys by engine key index while the keyboard lists virtual-key codes. Frames of
// zero length never reach the file: a frame whose clock did not move runs no frame step, so
// nothing is recorded for it.
TEST_F(SavedGameTest, HoldingAWritesItsKeyIndexAndFramesOfNoTimeRecordNothing) {
    ASSERT_EQ(game_->ReplayRecordingStart("held"), Game::FileRequestQueued);
    harness_.keys->held[kVirtualKeyA] = true;
    harness_.RunFrames(2);
    ASSERT_EQ(game_->GetReplayFrames().size(), 2u);
    // The clock stops: the next two frames still span the time read before, then none passes.
    harness_.clock.advancePerRead = 0.0;
    harness_.RunFrames(2);
    EXPECT_EQ(game_->GetReplayFrames().size(), 4u);
    harness_.RunFrames(3);
    EXPECT_EQ(game_->GetReplayFrames().size(), 4u);
    // Moving again, it takes two frames before one spans any time.
    harness_.clock.advancePerRead = FrameworkTest::kFrameMs;
    harness_.RunFrames(2);
    EXPECT_EQ(game_->GetReplayFrames().size(), 4u);
    harness_.keys->held[kVirtualKeyA] = false;
    ASSERT_EQ(game_->ReplayRecordingStop(), Game::FileRequestQueued);
    harness_.RunFrames(1);
    const Bytes pressed = {
        0x01, 0x01, 0x00, 0x00, 0x00, 0x35, 0x01, 0x00, 0x00, 0x00,  // key index 53, one record
        0x01, 0x01, 0x01, 0x01, 0x00,                                //   pressed in this frame
        0x00,                                                        // mouse unchanged
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // cursor 0, 0
        0x6F, 0x12, 0x83, 0x3C,                                      // dt 0.016
    };
    const Bytes held = {
        0x01, 0x01, 0x00, 0x00, 0x00, 0x35, 0x01, 0x00, 0x00, 0x00,  // key index 53, one record
        0x01, 0x00, 0x01, 0x00, 0x00,                                //   held on
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6F, 0x12, 0x83, 0x3C,
    };
    Bytes expected = {0x04, 0x00, 0x00, 0x00}; // the four frame steps taken
    expected.insert(expected.end(), pressed.begin(), pressed.end());
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), held.begin(), held.end());
    ASSERT_EQ(ReadFile("held_replayData"), expected);

    // Replayed with A up, the keyboard is given A again.
    ASSERT_EQ(game_->ReplayStart("held"), Game::FileRequestQueued);
    harness_.RunFrames(1);
    EXPECT_TRUE(game_->GetKeyboard()->IsPressed(kKeyA));
    EXPECT_TRUE(game_->GetKeyboard()->IsTriggered(kKeyA));
    harness_.RunFrames(1);
    EXPECT_TRUE(game_->GetKeyboard()->IsPressed(kKeyA));
    EXPECT_FALSE(game_->GetKeyboard()->IsTriggered(kKeyA));
}

TEST(ReplayFileTest, EntriesHaveTheirBytesAndBrokenFilesAreRefused) {
    Brackwell::ReplayFrame keys;
    keys.keyboardChanged = true;
    keys.keys = {0x41};
    keys.keyRecords = {Input::KeyRecord{1, 1, 0, 1, 0}};
    keys.mouseRecord.previousX = 5; // not stored
    keys.mouseRecord.x = 3;
    keys.mouseRecord.y = -1;
    keys.dt = 0.5f;
    Brackwell::ReplayFrame click;
    click.mouseChanged = true;
    click.buttons = {0};
    click.buttonRecords = {Input::KeyRecord{1, 1, 0, 1, 0}};
    click.dt = 0.25f;
    Core::MemoryFile file;
    Game::WriteReplayFrames(&file, {keys, click});
    const Bytes expected = {
        0x02, 0x00, 0x00, 0x00,                                      // two entries
        0x01, 0x01, 0x00, 0x00, 0x00, 0x35, 0x01, 0x00, 0x00, 0x00,  // keyboard: key index 53 (A), one record
        0x01, 0x01, 0x00, 0x01, 0x00,                                //   down, triggered, -, pressed, -
        0x00,                                                        // mouse unchanged
        0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,              // cursor 3, -1
        0x00, 0x00, 0x00, 0x3F,                                      // dt 0.5
        0x00,                                                        // keyboard unchanged
        0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // mouse: left button, one record
        0x01, 0x01, 0x00, 0x01, 0x00,                                //
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // cursor 0, 0
        0x00, 0x00, 0x80, 0x3E,                                      // dt 0.25
    };
    const Bytes written(file.GetBuffer().bytes.begin(), file.GetBuffer().bytes.end());
    ASSERT_EQ(written, expected);

    std::vector<Brackwell::ReplayFrame> read;
    Core::MemoryFile reader(expected.data(), static_cast<int>(expected.size()));
    ASSERT_TRUE(Game::ReadReplayFrames(&reader, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].keys, keys.keys); // the keyboard's virtual-key code again
    EXPECT_EQ(read[0].mouseRecord.previousX, 0);
    EXPECT_EQ(read[0].mouseRecord.y, -1);
    EXPECT_EQ(read[1].buttons, click.buttons);
    EXPECT_FLOAT_EQ(read[1].dt, 0.25f);
    // An entry of no time only a file made by hand holds (a recording has none): it is taken,
    // and the frame step it drives moves no clock.
    Bytes still = expected;
    std::fill(still.end() - 4, still.end(), 0x00);
    std::vector<Brackwell::ReplayFrame> stillRead;
    Core::MemoryFile stillReader(still.data(), static_cast<int>(still.size()));
    ASSERT_TRUE(Game::ReadReplayFrames(&stillReader, stillRead));
    ASSERT_EQ(stillRead.size(), 2u);
    EXPECT_EQ(stillRead[1].dt, 0.0f);

    // A code no key index names is left out with its record; a code named by several indices
    // (21) is written as the first of them.
    Brackwell::ReplayFrame odd;
    odd.keyboardChanged = true;
    odd.keys = {0x07, 0x15};
    odd.keyRecords = {Input::KeyRecord{1, 0, 1, 0, 0}, Input::KeyRecord{1, 1, 1, 1, 0}};
    Core::MemoryFile oddFile;
    Game::WriteReplayFrames(&oddFile, {odd});
    const Bytes oddExpected = {
        0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00,  // key index 15
        0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(Bytes(oddFile.GetBuffer().bytes.begin(), oddFile.GetBuffer().bytes.end()), oddExpected);

    struct Case {
        const char* what;
        std::size_t at;
        std::vector<unsigned char> bytes; // replaces the bytes from `at` on (empty: cut there)
    };
    const Case cases[] = {
        {"cut in an entry", 30, {}},
        {"nothing after the key records", 19, {}},
        {"key index beyond the key table", 9, {0xC4}},
        {"cut before the last dt", expected.size() - 2, {}},
        {"negative count", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"more entries than bytes", 0, {0x00, 0x00, 0x01, 0x00}},
        {"key count beyond the file", 5, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"not a number for dt", 28, {0x00, 0x00, 0xC0, 0x7F}},
        {"negative dt", 28, {0x00, 0x00, 0x80, 0xBF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes broken(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(c.at));
        if (!c.bytes.empty()) {
            broken.insert(broken.end(), c.bytes.begin(), c.bytes.end());
            broken.insert(broken.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.at + c.bytes.size()),
                          expected.end());
        }
        std::vector<Brackwell::ReplayFrame> none(1);
        Core::MemoryFile in(broken.data(), static_cast<int>(broken.size()));
        EXPECT_FALSE(Game::ReadReplayFrames(&in, none));
        EXPECT_EQ(none.size(), 1u);
    }
}

TEST_F(SavedGameTest, SaveNamesStayInsideTheSavesFolderWhichIsMadeWhenMissing) {
    const char* const bad[] = {"", "..", "../x", "a/b", "a\\b", "\\tmp\\x", "x..y", "c:x", "tab\tname"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        EXPECT_EQ(game_->Save(name), Game::FileRequestBadName);
        EXPECT_EQ(game_->Load(name), Game::FileRequestBadName);
        EXPECT_EQ(game_->ReplayRecordingStart(name), Game::FileRequestBadName);
        EXPECT_EQ(game_->ReplayStart(name), Game::FileRequestBadName);
    }
    EXPECT_EQ(game_->Save(std::string(201, 'x').c_str()), Game::FileRequestBadName);
    EXPECT_FALSE(game_->IsRecording());
    EXPECT_FALSE(game_->IsReplaying());
    harness_.RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(folder_));
    EXPECT_EQ(game_->Save("slot 1.sav"), Game::FileRequestQueued);
    harness_.RunFrames(1);
    EXPECT_TRUE(Exists("slot 1.sav"));
}

TEST_F(SavedGameTest, TheListingTellsSavedGamesFromReplays) {
    WriteFile("first", {1});
    WriteFile("RUN1_replaydata", {0, 0, 0, 0});
    WriteFile("RUN1_gameSaved", {1});
    WriteFile("other_gamesaved", {1});
    WriteFile("gameSaved_OnReplayStart", {1});
    std::filesystem::create_directories(folder_ + "/folder");
    std::vector<Core::String> saved = game_->GetSavedGameNames();
    std::vector<Core::String> replays = game_->GetReplayNames();
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<Core::String>{"first", "gameSaved_OnReplayStart"}));
    EXPECT_EQ(replays, (std::vector<Core::String>{"RUN1"}));
}

TEST_F(SavedGameTest, AFileThatCannotBeTakenLeavesTheRunningGameAsItWas) {
    harness_.RunFrames(20);
    game_->Save("good");
    harness_.RunFrames(1);
    const Bytes good = ReadFile("good");
    ASSERT_FALSE(good.empty());
    harness_.RunFrames(10);

    // A saved game whose level is a layer instead: the first byte of the level reference is
    // followed by its class name.
    Bytes wrongClass = good;
    const std::string levelName = "Brackwell::Level";
    const auto at = std::search(wrongClass.begin(), wrongClass.end(), levelName.begin(), levelName.end());
    ASSERT_NE(at, wrongClass.end());
    const std::string layerName = "Brackwell::Layer";
    std::copy(layerName.begin(), layerName.end(), at);
    // A saved game whose first drifter stands at a position that is not a number: its record
    // starts after the class name and the object's 4-byte id.
    Bytes notANumber = good;
    const std::string drifterName = "FrameworkTest::Drifter";
    const auto drifter = std::search(notANumber.begin(), notANumber.end(), drifterName.begin(), drifterName.end());
    ASSERT_NE(drifter, notANumber.end());
    const Bytes nan = {0x00, 0x00, 0xC0, 0x7F};
    std::copy(nan.begin(), nan.end(), drifter + static_cast<std::ptrdiff_t>(drifterName.size() + 4));
    struct Case {
        const char* what;
        Bytes bytes;
        Game::FileOperationResult result;
    };
    std::vector<Case> cases = {
        {"empty", {}, Game::FileOperationCorrupt},
        {"garbage", Bytes(64, 0xEE), Game::FileOperationCorrupt},
        {"wrong class", wrongClass, Game::FileOperationCorrupt},
        {"an object at a position that is not a number", notANumber, Game::FileOperationCorrupt},
    };
    // The object id counter, just before the physics engine (its presence byte, name length and
    // name): one that the next object made could not move on is refused.
    const std::string physicsName = "Physics2D::PhysicsEngine";
    const auto physics = std::search(good.begin(), good.end(), physicsName.begin(), physicsName.end());
    ASSERT_NE(physics, good.end());
    const std::ptrdiff_t counterAt = (physics - good.begin()) - 4 - 1 - 12;
    ASSERT_GE(counterAt, 0);
    for (const std::int32_t counter : {-1, std::numeric_limits<std::int32_t>::max()}) {
        Bytes bytes = good;
        std::memcpy(bytes.data() + counterAt, &counter, sizeof(counter));
        cases.push_back({"id counter out of range", bytes, Game::FileOperationCorrupt});
    }
    for (std::size_t size = 1; size < good.size(); size += good.size() / 7) {
        cases.push_back({"cut", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)),
                         Game::FileOperationCorrupt});
    }
    cases.push_back({"cut before its last byte", Bytes(good.begin(), good.end() - 1), Game::FileOperationCorrupt});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(c.bytes.size());
        WriteFile("broken", c.bytes);
        const Bytes before = StateOf(*game_);
        ASSERT_EQ(game_->Load("broken"), Game::FileRequestQueued);
        harness_.RunFrames(1);
        EXPECT_EQ(game_->GetLastFileOperationResult(), c.result);
        const Bytes after = StateOf(*game_);
        EXPECT_EQ(OneFrameFrom(before), after);
    }
    game_->Load("missing");
    harness_.RunFrames(1);
    EXPECT_EQ(game_->GetLastFileOperationResult(), Game::FileOperationOpenFailed);

    // A replay whose input cannot be read does not start: nothing is saved or loaded.
    for (const Bytes& input : {Bytes{}, Bytes{0x05, 0x00, 0x00, 0x00, 0x01}}) {
        WriteFile("bad_replayData", input);
        WriteFile("bad_gameSaved", good);
        const Bytes before = StateOf(*game_);
        ASSERT_EQ(game_->ReplayStart("bad"), Game::FileRequestQueued);
        harness_.RunFrames(1);
        EXPECT_FALSE(game_->IsReplaying());
        EXPECT_EQ(game_->GetLastFileOperationResult(), Game::FileOperationCorrupt);
        EXPECT_FALSE(Exists("gameSaved_OnReplayStart"));
        EXPECT_EQ(OneFrameFrom(before), StateOf(*game_));
    }
}

TEST_F(SavedGameTest, ANetworkGameWritesAndReadsNoFile) {
    game_->GetNetworkEngine()->SetSessionRole(true, true);
    EXPECT_EQ(game_->Save("net"), Game::FileRequestRefused);
    EXPECT_EQ(game_->Load("net"), Game::FileRequestRefused);
    // A recording still starts and stops, but writes nothing.
    game_->ReplayRecordingStart("netrun");
    EXPECT_TRUE(game_->IsRecording());
    harness_.RunFrames(3);
    EXPECT_EQ(game_->ReplayRecordingStop(), Game::FileRequestRefused);
    EXPECT_FALSE(game_->IsRecording());
    // A replay ends at the next frame step.
    EXPECT_EQ(game_->ReplayStart("netrun"), Game::FileRequestRefused);
    EXPECT_TRUE(game_->IsReplaying());
    harness_.RunFrames(1);
    EXPECT_FALSE(game_->IsReplaying());
    harness_.RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(folder_));
    game_->GetNetworkEngine()->SetSessionRole(false, false);
}

} // namespace
