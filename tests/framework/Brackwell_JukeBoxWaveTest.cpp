// What a jukebox's cross-fade sounds like: OpenAL Soft's wave-file writer records the mix (mono,
// 16-bit, 44100 Hz) while the jukebox is stepped by the writer's own sample clock, and the
// recording is read back once the game has closed its device. Every gain the jukebox sets is
// noted with the sample count the device had mixed when it was set, so the recording is held
// against what the jukebox asked for at that point of the recording, whatever the machine's load.
//
// OpenAL Soft takes its output once per process: the test runs again in a process of its own,
// this test binary started anew for this one test, so that nothing run before it has chosen
// another output.

#include "Brackwell_JukeBox.h"
#include "FrameworkHarness.h"
#include "Sound_SoundSource.h"
#include "Sound_TestSupport.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace SoundTest;

// Set in the environment of the process started for the recording alone.
constexpr char kOwnProcessMark[] = "BRK_JUKEBOX_WAVE_OWN_PROCESS";

// Runs the current test alone in a new process of this test binary and waits for it; true when
// it passed there. The child gets no GTEST_ settings of this run (no sharding, no output file).
bool PassesInAProcessOfItsOwn() {
    const ::testing::TestInfo* const info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::string self = "/proc/self/exe";
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "GTEST_", 6) != 0) environment.emplace_back(*entry);
    }
    environment.push_back(std::string(kOwnProcessMark) + "=1");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        ADD_FAILURE() << "the test process could not be started again";
        return false;
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The gains the jukebox had set for its two tracks, from the sample count the device had mixed
// when they were set (read after setting them).
struct Step {
    std::int64_t mixed = 0;   // samples
    double jukeboxTime = 0.0; // seconds of jukebox updates so far
    bool secondStarted = false;
    bool firstPresent = false;
    float first = 0.0f;
    float second = 0.0f;
};

TEST(JukeBoxWaveOutputTest, TheFirstTrackFadesOutWhileTheSecondFadesInWithoutAGap) {
    if (std::getenv(kOwnProcessMark) == nullptr) {
        EXPECT_TRUE(PassesInAProcessOfItsOwn()) << "the recording failed in its own process (its output is above)";
        return;
    }
    ASSERT_TRUE(UseOutput(Output::Wave)) << "a fresh process chooses its output";
    // Two 1 s tones with a 0.4 s fade: the second starts 0.6 s into the first.
    const Core::String first = WriteTempFile("first.wav", ToneWav({{440.0, 1.0}}, kWaveRate)).c_str();
    const Core::String second = WriteTempFile("second.wav", ToneWav({{880.0, 1.0}}, kWaveRate)).c_str();
    std::vector<Step> steps;
    {
        FrameworkTest::FrameworkHarness harness({"level"});
        harness.Start(0);
        harness.RunFrames(1);
        ASSERT_GE(MixedSamples(), 0) << "OpenAL Soft tells its device clock";
        Core::Pointer<Brackwell::JukeBox> jukebox = new Brackwell::JukeBox;
        jukebox->SetTracks({first, second});
        jukebox->SetFadeTime(0.4f);
        ASSERT_EQ(jukebox->GetTracks().size(), 2u);
        double time = 0.0;
        const auto note = [&] {
            Step step;
            step.jukeboxTime = time;
            for (const Sound::SoundSource* const voice : {jukebox->GetVoice(), jukebox->GetFadingVoice()}) {
                if (voice == nullptr) continue;
                if (voice->GetSoundData() == jukebox->GetTracks()[0]) {
                    step.firstPresent = true;
                    step.first = voice->GetGain();
                } else if (voice->GetSoundData() == jukebox->GetTracks()[1]) {
                    step.secondStarted = true;
                    step.second = voice->GetGain();
                }
            }
            step.mixed = MixedSamples();
            steps.push_back(step);
        };
        std::int64_t last = MixedSamples();
        ASSERT_TRUE(jukebox->PlayMusic(0)) << "the first track plays";
        note();
        // Every time the device has mixed more, the jukebox moves on by exactly that much.
        while (time < 1.45) {
            std::int64_t now = last;
            ASSERT_TRUE(WaitUntil([&] { return (now = MixedSamples()) > last; }, 10000)) << "the device mixes on";
            const float dt = static_cast<float>(now - last) / kWaveRate;
            time += dt;
            last = now;
            jukebox->Update(dt);
            note();
        }
        EXPECT_EQ(jukebox->GetCurrentTrack(), 1);
        // Leaving frees the jukebox's voices; the game closes the device and the recording ends.
    }

    // The jukebox in its own time: the first fades in over 0.4 s and is at full by 0.6 s, when
    // the second starts; then the first falls while the second rises, together as loud as one
    // track, until only the second plays at full (from 1.2 s on the second fades out in turn as
    // its own end nears).
    std::size_t secondStart = 0;
    while (secondStart < steps.size() && !steps[secondStart].secondStarted) ++secondStart;
    ASSERT_LT(secondStart, steps.size());
    ASSERT_GT(secondStart, 0u);
    EXPECT_GE(steps[secondStart].jukeboxTime, 0.6);
    EXPECT_LT(steps[secondStart - 1].jukeboxTime, 0.6);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.jukeboxTime);
        if (step.jukeboxTime >= 0.4 && i < secondStart) {
            EXPECT_FLOAT_EQ(step.first, 1.0f);
        }
        if (i <= secondStart || step.jukeboxTime >= 1.2) continue;
        if (step.firstPresent) {
            EXPECT_LE(step.first, steps[i - 1].first);
            EXPECT_NEAR(step.first + step.second, 1.0f, 0.1f);
        }
        EXPECT_GE(step.second, steps[i - 1].second);
        if (step.jukeboxTime >= 1.05) {
            EXPECT_FALSE(step.firstPresent);
            EXPECT_FLOAT_EQ(step.second, 1.0f);
        }
    }

    // The recording follows: the mix from sample S to the next count seen, E, took the gains of
    // the last step set before S was mixed, or of a step set when S had just been mixed (the
    // device may have begun the next block), gliding from those of the block before.
    const std::vector<std::int16_t> out = ReadWaveOutput();
    ASSERT_GE(static_cast<std::int64_t>(out.size()), steps.back().mixed);
    constexpr double kFull = 16383.0; // a tone at full volume
    constexpr double kSlack = 1500.0;
    std::vector<std::int64_t> counts;
    for (const Step& step : steps) counts.push_back(step.mixed);
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    // The gains that may have applied from sample `at` on.
    const auto candidates = [&](std::int64_t at) {
        std::vector<const Step*> found;
        const Step* before = nullptr;
        for (const Step& step : steps) {
            if (step.mixed < at) before = &step;
            if (step.mixed == at) found.push_back(&step);
        }
        if (before != nullptr) found.push_back(before);
        return found;
    };
    int blocks = 0;
    for (std::size_t b = 1; b + 1 < counts.size(); ++b) {
        std::vector<const Step*> possible = candidates(counts[b]);
        const std::vector<const Step*> earlier = candidates(counts[b - 1]);
        possible.insert(possible.end(), earlier.begin(), earlier.end());
        const std::size_t begin = static_cast<std::size_t>(counts[b]);
        const std::size_t end = static_cast<std::size_t>(counts[b + 1]);
        for (const double frequency : {440.0, 880.0}) {
            double low = 1.0;
            double high = 0.0;
            for (const Step* step : possible) {
                const double gain = frequency == 440.0 ? step->first : step->second;
                low = std::min(low, gain);
                high = std::max(high, gain);
            }
            const double level = ToneLevel(out, begin, end, frequency);
            EXPECT_GE(level, low * kFull - kSlack) << frequency << " Hz from sample " << begin;
            EXPECT_LE(level, high * kFull + kSlack) << frequency << " Hz from sample " << begin;
        }
        ++blocks;
    }
    EXPECT_GT(blocks, 20);
    // A gap of even 5 ms would split the sound in two.
    const std::vector<Stretch> sound = FindStretches(out, 0.005);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_GT(sound[0].Seconds(), 1.3);
}

} // namespace
