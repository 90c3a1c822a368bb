// The jukebox in a headless game on OpenAL Soft's null output. Playback is driven by Update with
// chosen frame times; a track "ends" when the test stops its voice, as the engine reports a
// track that played to its end.

#include "Brackwell_JukeBox.h"
#include "Brackwell_Level.h"
#include "Core_File.h"
#include "FrameworkHarness.h"
#include "Sound_Engine.h"
#include "Sound_TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Brackwell::JukeBox;
using FrameworkTest::FrameworkHarness;

// An exact binary fraction, so elapsed times add up without rounding.
constexpr float kDt = 1.0f / 64.0f;

// A silent track of `seconds` (8-bit mono at 2000 Hz: 60 s are 120,000 bytes, loaded whole).
Core::String SilentTrack(const std::string& name, int seconds) {
    const SoundTest::Bytes samples(static_cast<std::size_t>(seconds) * 2000u, 128);
    return SoundTest::WriteTempFile(name, SoundTest::MakeWav({{"fmt ", SoundTest::PlainFmt(1, 2000, 8)}, {"data", samples}}))
        .c_str();
}

class JukeBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = &harness.Start(0);
        harness.RunFrames(1);
        engine = game->GetSoundEngine();
        ASSERT_TRUE(engine->IsInitialized());
        baseVoices = engine->GetSourceCount();
    }

    // A jukebox whose "Default" playlist holds `count` silent 60 s tracks.
    Core::Pointer<JukeBox> MakeJukeBox(int count) {
        std::vector<Core::String> paths;
        for (int i = 0; i < count; ++i) paths.push_back(SilentTrack("track" + std::to_string(i) + ".wav", 60));
        Core::Pointer<JukeBox> jukebox = new JukeBox;
        jukebox->SetTracks(paths);
        return jukebox;
    }

    // The current track ends (as when it played to its end).
    void EndTrack(JukeBox& jukebox) { ASSERT_TRUE(engine->StopSource(jukebox.GetVoice())); }

    // Updates until the current track has played `seconds` (or it changed).
    void PlayFor(JukeBox& jukebox, float seconds) {
        const std::int32_t track = jukebox.GetCurrentTrack();
        while (jukebox.GetElapsed() < seconds && jukebox.GetCurrentTrack() == track) jukebox.Update(kDt);
    }

    FrameworkHarness harness{{"level"}};
    Brackwell::Game* game = nullptr;
    ::Sound::SoundEngine* engine = nullptr;
    int baseVoices = 0;
};

TEST_F(JukeBoxTest, ASixtySecondTrackCrossFadesIntoTheNextOverItsLastTwoSeconds) {
    Core::Pointer<JukeBox> jukebox = MakeJukeBox(2);
    jukebox->SetFadeTime(2.0f);
    ASSERT_TRUE(jukebox->PlayMusic(0));
    EXPECT_EQ(jukebox->GetVoice()->GetGain(), 0.0f);

    float t = 0.0f;
    ::Sound::SoundSource* first = jukebox->GetVoice();
    while (jukebox->GetCurrentTrack() == 0) {
        jukebox->Update(kDt);
        t += kDt;
        // Fading in over 2 s, with no fading voice while the first track plays.
        if (t == 1.0f) {
            EXPECT_FLOAT_EQ(first->GetGain(), 0.5f);
        }
        if (t == 2.0f) {
            EXPECT_EQ(first->GetGain(), 1.0f);
        }
        if (jukebox->GetCurrentTrack() == 0) {
            EXPECT_EQ(jukebox->GetFadingVoice(), nullptr);
        }
        ASSERT_LT(t, 61.0f);
    }
    // The next entry began 2 s before the end, while the first one fades out.
    EXPECT_EQ(t, 58.0f);
    EXPECT_EQ(jukebox->GetFadingVoice(), first);
    ::Sound::SoundSource* const second = jukebox->GetVoice();
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->GetGain(), 0.0f, 0.01f);
    EXPECT_NEAR(first->GetGain(), 1.0f, 0.01f);
    while (t < 60.0f) {
        jukebox->Update(kDt);
        t += kDt;
        if (t == 59.0f) {
            EXPECT_NEAR(second->GetGain(), 0.5f, 0.01f);
            EXPECT_NEAR(first->GetGain(), 0.5f, 0.01f);
        }
        if (t == 59.875f) {
            EXPECT_NE(jukebox->GetFadingVoice(), nullptr);
        }
    }
    // At the end of the first track's 60 s: silent and gone, the second at full volume.
    EXPECT_EQ(jukebox->GetFadingVoice(), nullptr);
    EXPECT_EQ(second->GetGain(), 1.0f);
    EXPECT_EQ(engine->GetSourceCount(), baseVoices + 1);
}

TEST_F(JukeBoxTest, AnEntryWithRepeatCountTwoPlaysThreeTimesBeforeTheCrossFade) {
    Core::Pointer<JukeBox> jukebox = MakeJukeBox(2);
    jukebox->GetCurrentPlaylist()->GetEntries()[0].repeatCount = 2;
    jukebox->SetFadeTime(2.0f);
    ASSERT_TRUE(jukebox->PlayMusic(0));
    ::Sound::SoundSource* const voice = jukebox->GetVoice();
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        PlayFor(*jukebox, 59.5f); // past the fade point: no cross-fade while repeats are due
        EXPECT_EQ(jukebox->GetCurrentTrack(), 0);
        EXPECT_EQ(jukebox->GetFadingVoice(), nullptr);
        EndTrack(*jukebox);
        jukebox->Update(kDt);
        EXPECT_EQ(jukebox->GetRepeatCounter(), play + 1);
        EXPECT_EQ(jukebox->GetVoice(), voice); // the same voice again from its start
        EXPECT_TRUE(jukebox->IsPlaying());
        EXPECT_EQ(jukebox->GetElapsed(), 0.0f);
    }
    PlayFor(*jukebox, 59.5f);
    EXPECT_EQ(jukebox->GetCurrentTrack(), 1);
    EXPECT_EQ(jukebox->GetFadingVoice(), voice);
    EXPECT_EQ(jukebox->GetRepeatCounter(), 0);
}

TEST_F(JukeBoxTest, WithoutRepeatEveryEntryPlaysOnceAndThenItStaysSilent) {
    Core::Pointer<JukeBox> jukebox = MakeJukeBox(3);
    ASSERT_TRUE(jukebox->PlayMusic(0));
    for (const std::int32_t next : {1, 2}) {
        EndTrack(*jukebox);
        jukebox->Update(kDt);
        EXPECT_EQ(jukebox->GetCurrentTrack(), next);
        EXPECT_TRUE(jukebox->IsPlaying());
    }
    EndTrack(*jukebox);
    for (int i = 0; i < 3; ++i) jukebox->Update(kDt);
    EXPECT_EQ(jukebox->GetVoice(), nullptr);
    EXPECT_FALSE(jukebox->IsPlaying());
    EXPECT_TRUE(jukebox->IsStarted()); // the music is still on, with nothing left to play
    EXPECT_EQ(engine->GetSourceCount(), baseVoices);
}

TEST_F(JukeBoxTest, ShufflePlaysEachTitleOncePerRound) {
    constexpr int kTitles = 4;
    constexpr int kRounds = 6;
    Core::Pointer<JukeBox> jukebox = MakeJukeBox(kTitles);
    jukebox->SetRepeat(true);
    jukebox->SetShuffle(true);
    ASSERT_TRUE(jukebox->PlayMusic(-1));
    std::vector<std::int32_t> order = {jukebox->GetCurrentTrack()};
    while (order.size() < kTitles * kRounds) {
        EndTrack(*jukebox);
        jukebox->Update(kDt);
        order.push_back(jukebox->GetCurrentTrack());
        // One voice at a time: ended voices do not pile up.
        ASSERT_EQ(engine->GetSourceCount(), baseVoices + 1);
    }
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::int32_t> titles(order.begin() + round * kTitles, order.begin() + (round + 1) * kTitles);
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, (std::vector<std::int32_t>{0, 1, 2, 3})) << "round " << round;
    }
}

TEST_F(JukeBoxTest, FadesWithNoTimeLeftAreImmediate) {
    Core::Pointer<JukeBox> jukebox = MakeJukeBox(2);
    jukebox->SetRepeat(true);
    // A fade time of 0: the track handed over by PlayMusic goes at the next Update.
    ASSERT_TRUE(jukebox->PlayMusic(0));
    jukebox->Update(kDt);
    EXPECT_EQ(jukebox->GetVoice()->GetGain(), 1.0f);
    ASSERT_TRUE(jukebox->PlayMusic(1));
    EXPECT_EQ(jukebox->GetFadeOutRate(), 0.0f);
    jukebox->Update(kDt);
    EXPECT_EQ(jukebox->GetFadingVoice(), nullptr);
    EXPECT_EQ(jukebox->GetVoice()->GetGain(), 1.0f);

    // A track whose counted time runs past its end while its voice still plays: no time is
    // left to fade, so it goes at once and the next one plays at full volume.
    PlayFor(*jukebox, 61.0f);
    EXPECT_EQ(jukebox->GetCurrentTrack(), 0);
    EXPECT_EQ(jukebox->GetFadingVoice(), nullptr);
    EXPECT_EQ(jukebox->GetVoice()->GetGain(), 1.0f);
    EXPECT_EQ(engine->GetSourceCount(), baseVoices + 1);

    // A volume change without fade seconds (or with a negative count) is immediate.
    jukebox->SetMusicVolume(0.5f, -1.0f);
    jukebox->Update(kDt);
    EXPECT_EQ(jukebox->GetMusicVolume(), 0.5f);
}

TEST_F(JukeBoxTest, StoppingFadesTheTrackOutAndForgetsTheCurrentEntry) {
    Core::Pointer<JukeBox> jukebox = MakeJukeBox(2);
    ASSERT_NE(jukebox->CreatePlaylist("other"), nullptr);
    EXPECT_EQ(jukebox->FindPlaylist("Default"), jukebox->GetCurrentPlaylist());
    jukebox->SetMusicVolume(0.3f, 0.0f); // nothing plays: ignored
    jukebox->SetFadeTime(1.0f);
    ASSERT_TRUE(jukebox->PlayMusic(1));
    PlayFor(*jukebox, 1.0f);
    EXPECT_EQ(jukebox->GetMusicVolume(), 1.0f);
    jukebox->StopMusic();
    EXPECT_EQ(jukebox->GetCurrentTrack(), -1);
    EXPECT_FALSE(jukebox->IsStarted());
    EXPECT_NE(jukebox->GetFadingVoice(), nullptr);
    EXPECT_EQ(jukebox->GetFadeOutRate(), -1.0f);
    for (int i = 0; i < 64; ++i) jukebox->Update(kDt);
    EXPECT_EQ(jukebox->GetFadingVoice(), nullptr);
    EXPECT_EQ(engine->GetSourceCount(), baseVoices);

    ASSERT_TRUE(jukebox->PlayMusic(0));
    EXPECT_FALSE(jukebox->SetCurrentPlaylist("missing"));
    EXPECT_TRUE(jukebox->SetCurrentPlaylist("other"));
    EXPECT_EQ(jukebox->GetCurrentTrack(), -1);
    EXPECT_FALSE(jukebox->PlayMusic(0)); // an empty playlist

    // A playlist that outlives its jukebox no longer reaches it.
    const Core::Pointer<Brackwell::Playlist> kept = jukebox->FindPlaylist("Default");
    jukebox = nullptr;
    EXPECT_EQ(kept->GetOwner(), nullptr);
    EXPECT_FALSE(kept->AddEntry(kept->GetEntries()[0].name, 0));
}

TEST_F(JukeBoxTest, TracksInAndOutsideTheResourcesSurviveSaveAndLoad) {
    const Core::String inResources = Brackwell::Game::GetDirectory() + "\\Resources\\Sounds\\Tone440Mono.wav";
    const Core::String outside = SilentTrack("outside.wav", 60);
    Core::Pointer<JukeBox> jukebox = new JukeBox;
    jukebox->SetTracks({inResources, outside, SilentTrack("missing/none.wav", 1)});
    ASSERT_EQ(jukebox->GetTracks().size(), 2u);
    Brackwell::Playlist* const mine = jukebox->CreatePlaylist("mine");
    ASSERT_TRUE(mine->AddEntry(outside, 1));
    ASSERT_TRUE(mine->AddEntry(inResources, 0));
    EXPECT_FALSE(mine->AddEntry("no such track", 0));
    ASSERT_TRUE(jukebox->SetCurrentPlaylist("mine"));
    jukebox->SetRepeat(true);
    jukebox->SetFadeTime(1.5f);
    ASSERT_TRUE(jukebox->PlayMusic(1));
    Core::MemoryFile saved;
    saved.WriteObject(jukebox.Get());

    // A stream of its own, as a saved game is read: its object table starts empty.
    Core::MemoryFile file(saved.GetBuffer().GetData(), static_cast<int>(saved.GetBuffer().GetSize()));
    {
        // The record's first track name: from the resource folder on.
        Core::MemoryFile record(saved.GetBuffer().GetData(), static_cast<int>(saved.GetBuffer().GetSize()));
        std::uint8_t present = 0;
        Core::String className;
        std::uint32_t id = 0;
        std::uint32_t trackCount = 0;
        Core::String firstTrack;
        record.ReadValue(present);
        record >> className;
        record.ReadValue(id);
        record.ReadValue(trackCount);
        record >> firstTrack;
        EXPECT_EQ(className, "Brackwell::JukeBox");
        EXPECT_EQ(trackCount, 2u);
        EXPECT_EQ(firstTrack, "\\Resources\\Sounds\\Tone440Mono.wav");
    }
    Core::Pointer<JukeBox> loaded = dynamic_cast<JukeBox*>(file.ReadObject());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(file.Failed());
    ASSERT_EQ(loaded->GetTracks().size(), 2u);
    EXPECT_NE(loaded->FindTrack(inResources), nullptr);
    EXPECT_NE(loaded->FindTrack(outside), nullptr);
    // A fresh "Default", then the saved "Default" and "mine".
    ASSERT_EQ(loaded->GetPlaylists().size(), 3u);
    EXPECT_EQ(loaded->FindPlaylist("Default"), loaded->GetPlaylists()[0].Get());
    const Brackwell::Playlist* const current = loaded->GetCurrentPlaylist();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->GetName(), "mine");
    EXPECT_EQ(current->GetOwner(), loaded.Get());
    ASSERT_EQ(current->GetEntries().size(), 2u);
    EXPECT_EQ(current->GetEntries()[0].repeatCount, 1);
    EXPECT_EQ(current->GetEntries()[1].sound, loaded->FindTrack(inResources));
    EXPECT_TRUE(loaded->GetRepeat());
    EXPECT_EQ(loaded->GetFadeTime(), 1.5f);
    EXPECT_EQ(loaded->GetCurrentTrack(), 1);
    EXPECT_TRUE(loaded->IsPlaying());
}

TEST_F(JukeBoxTest, ACorruptRecordLoadsWithoutHarm) {
    Core::Pointer<JukeBox> jukebox = MakeJukeBox(2);
    jukebox->CreatePlaylist("second");
    ASSERT_TRUE(jukebox->PlayMusic(0));
    Core::MemoryFile whole;
    jukebox->Save(&whole);
    const std::vector<char> bytes = whole.GetBuffer().bytes;
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        SCOPED_TRACE(cut);
        Core::MemoryFile truncated(bytes.data(), static_cast<int>(cut));
        Core::Pointer<JukeBox> loaded = new JukeBox;
        loaded->Load(&truncated);
        loaded->Update(kDt);
    }
    // Counts far beyond the data.
    for (const std::uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
        Core::MemoryFile hostile;
        hostile.WriteValue(count);
        Core::Pointer<JukeBox> loaded = new JukeBox;
        loaded->Load(&hostile);
        EXPECT_TRUE(hostile.Failed());
        EXPECT_TRUE(loaded->GetTracks().empty());
    }
}

TEST(JukeBoxLevelTest, TheLevelDrivesItsJukeBoxAndItsMusicStopsWithIt) {
    FrameworkHarness harness({"level", "next"});
    Core::Pointer<JukeBox> jukebox;
    harness.factory->builder = [&](std::uint32_t index) {
        Brackwell::Level* const level = FrameworkTest::MakePlainLevel(harness.factory->names[index]);
        if (index == 0) {
            jukebox = new JukeBox;
            jukebox->SetTracks({SilentTrack("level.wav", 60)});
            level->SetJukeBox(jukebox.Get());
        }
        return level;
    };
    Brackwell::Game& game = harness.Start(0);
    harness.RunFrames(1);
    ::Sound::SoundEngine* const engine = game.GetSoundEngine();
    ASSERT_TRUE(jukebox->PlayMusic(0));
    harness.RunFrames(3);
    EXPECT_FLOAT_EQ(jukebox->GetElapsed(), 3 * FrameworkTest::kFrameSeconds);

    ASSERT_EQ(game.GoToLevelIndex(1), Brackwell::Game::RequestQueued);
    harness.RunFrames(2);
    EXPECT_EQ(jukebox->GetVoice(), nullptr);
    EXPECT_EQ(jukebox->GetFadingVoice(), nullptr);
    EXPECT_EQ(engine->GetSourceCount(), 0);

    // Kept beyond its level, it loads its tracks again before it plays.
    ASSERT_TRUE(jukebox->PlayMusic(0));
    EXPECT_TRUE(jukebox->IsPlaying());
}

} // namespace
