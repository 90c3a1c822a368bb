/*
 * Tests Sfx sound handles against a game run by a framework harness. SetUp gives the harness a
 * level builder, starts "level_0" and runs one frame so a level with layers exists before any Sfx
 * is made. The tests check that a named Sfx makes its sound on layer 1, that Restart rewinds
 * playback and counts starts, and that a handle with no sound or whose level is gone does nothing.
 * The last test checks how the static mute calls set the game's master volume, which TearDown
 * resets between tests.
 */
#include "Sfx.h"

#include "Brackwell_Layer.h"
#include "FrameworkHarness.h"
#include "Sound_SoundSource.h"
#include "Sound_TestSupport.h"

#include <AL/al.h>
#include <gtest/gtest.h>

namespace {

// Reads the OpenAL playback offset of the sound's voice, or returns 0 when the sound has no voice.
float PlaybackSeconds(const Brackwell::Sound* sound) {
    ALfloat seconds = 0.0f;
    if (sound->GetVoice() != nullptr) alGetSourcef(sound->GetVoice()->GetALSource(), AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Levels of three layers (the sounds go on layer 1), or of one layer for "bare".
class SfxTest : public testing::Test {
protected:
    void SetUp() override {
        // Called with an index into the harness's level names; every level except "bare" gets two
        // more layers on top of the plain level's own.
        harness.factory->builder = [this](std::uint32_t index) {
            Brackwell::Level* const level = FrameworkTest::MakePlainLevel(harness.factory->names[index]);
            if (harness.factory->names[index] != "bare") {
                level->AddLayer(CORE_NEW Brackwell::Layer(1.0f));
                level->AddLayer(CORE_NEW Brackwell::Layer(2.0f));
            }
            return level;
        };
        game = &harness.Start(0);
        // One frame lets the started level come into being, so layer 1 exists when a test builds
        // its first Sfx.
        harness.RunFrames(1);
    }
    // The mute flag is static and outlives each test; MuteAndUnmuteKeepTheOptionsChoice leaves it
    // set.
    void TearDown() override { Sfx::SetAudioMuted(false); }

    FrameworkTest::FrameworkHarness harness{{"level_0", "level_1", "bare"}};
    Brackwell::Game* game = nullptr;
};

TEST_F(SfxTest, MakesANamedSoundOnLayerOneAndRestartsIt) {
    Sfx shoot("ShootSfx");
    Brackwell::Sound* const sound = shoot.GetSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetName(), "ShootSfx");
    EXPECT_EQ(sound->GetLayer(), harness.GetLayer(1));
    EXPECT_TRUE(sound->GetFileName().EndsWith("ShootSfx.ogg"));
    EXPECT_FALSE(sound->GetLooping());
    EXPECT_FLOAT_EQ(sound->GetIntensity(), 10.0f);
    // The sound is only looked up in the layer after a frame has run.
    harness.RunFrames(1);
    EXPECT_EQ(harness.GetLayer(1)->FindGameObject("ShootSfx"), sound);

    Sfx music("Tone220Long");
    music.SetLooping(true);
    EXPECT_TRUE(music.GetSound()->GetLooping());
    music.Restart();
    EXPECT_TRUE(music.GetSound()->IsPlaying());
    // Played on for a while, however long the machine takes to get there.
    ASSERT_TRUE(SoundTest::WaitUntil([&] { return PlaybackSeconds(music.GetSound()) >= 0.1f; }, 5000));
    const float played = PlaybackSeconds(music.GetSound());
    music.Restart(); // from the start again
    EXPECT_TRUE(music.GetSound()->IsPlaying());
    EXPECT_LT(PlaybackSeconds(music.GetSound()), played);
    // Both Restart calls count; a sound that is only created, like shoot, counts zero.
    EXPECT_EQ(2, music.GetStartCount());
    EXPECT_EQ(0, shoot.GetStartCount());
}

TEST_F(SfxTest, WithoutASoundEveryOperationDoesNothing) {
    Sfx none;
    none.Restart();
    none.SetLooping(true);
    EXPECT_EQ(none.GetSound(), nullptr);
    EXPECT_EQ(0, none.GetStartCount());
    // A name with path separators makes no sound.
    EXPECT_EQ(Sfx("..\\..\\ShootSfx").GetSound(), nullptr); // not a plain name
    ASSERT_EQ(game->GoToLevel("bare"), Brackwell::Game::RequestQueued);
    harness.RunFrames(1);
    EXPECT_EQ(Sfx("ShootSfx").GetSound(), nullptr); // no layer 1
}

TEST_F(SfxTest, OutlivesItsLevelWithoutPlaying) {
    Sfx switchSound("SwitchSfx");
    harness.RunFrames(1);
    ASSERT_TRUE(switchSound.IsUsable());
    ASSERT_EQ(game->GoToNextLevel(), Brackwell::Game::RequestQueued);
    harness.RunFrames(2);
    // The level that made it is gone; the handle keeps the object but leaves it silent.
    ASSERT_NE(switchSound.GetSound(), nullptr);
    EXPECT_FALSE(switchSound.IsUsable());
    switchSound.Restart();
    EXPECT_FALSE(switchSound.GetSound()->IsPlaying());
    EXPECT_EQ(0, switchSound.GetStartCount());
}

TEST_F(SfxTest, MuteAndUnmuteKeepTheOptionsChoice) {
    Sfx::MuteAll();
    // With the options mute off, MuteAll sets the master volume to 0 and UnmuteAll sets it back to
    // 1.
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 0.0f);
    Sfx::UnmuteAll();
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 1.0f);
    Sfx::SetAudioMuted(true);
    Sfx::MuteAll();
    Sfx::UnmuteAll();
    // Once SetAudioMuted(true) is set, UnmuteAll leaves the volume at 0.
    EXPECT_FLOAT_EQ(game->GetMasterVolume(), 0.0f);
    EXPECT_TRUE(Sfx::IsAudioMuted());
}

} // namespace
