// What a jukebox's cross-fade sounds like: OpenAL Soft's wave-file writer records the mix (mono,
// 16-bit, 44100 Hz) in real time while the jukebox is updated with the real frame times, and the
// recording is read back once the game has closed its device.

#include "Brackwell_JukeBox.h"
#include "FrameworkHarness.h"
#include "Sound_TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace SoundTest;

TEST(JukeBoxWaveOutputTest, TheFirstTrackFadesOutWhileTheSecondFadesInWithoutAGap) {
    if (!UseOutput(Output::Wave)) GTEST_SKIP() << "this process started OpenAL with another output";
    // Two 1 s tones with a 0.4 s fade: the second starts 0.6 s into the first.
    const Core::String first = WriteTempFile("first.wav", ToneWav({{440.0, 1.0}}, kWaveRate)).c_str();
    const Core::String second = WriteTempFile("second.wav", ToneWav({{880.0, 1.0}}, kWaveRate)).c_str();
    // The recording runs in real time: a run in which the process was held up between updates
    // (a loaded machine) steps the fade coarsely, so it is recorded again, up to three times.
    const auto record = [&] {
        FrameworkTest::FrameworkHarness harness({"level"});
        harness.Start(0);
        harness.RunFrames(1);
        Core::Pointer<Brackwell::JukeBox> jukebox = new Brackwell::JukeBox;
        jukebox->SetTracks({first, second});
        jukebox->SetFadeTime(0.4f);
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        if (!jukebox->PlayMusic(0)) {
            ADD_FAILURE() << "the first track does not play";
            return true;
        }
        Clock::time_point last = start;
        Clock::duration longest{};
        while (last - start < std::chrono::milliseconds(1450)) {
            SleepMs(2);
            const Clock::time_point now = Clock::now();
            jukebox->Update(std::chrono::duration<float>(now - last).count());
            longest = std::max(longest, now - last);
            last = now;
        }
        EXPECT_EQ(jukebox->GetCurrentTrack(), 1);
        // Leaving frees the jukebox's voices; the game closes the device and the recording ends.
        return longest < std::chrono::milliseconds(25);
    };
    bool steady = false;
    for (int attempt = 0; attempt < 3 && !steady; ++attempt) steady = record();
    if (!steady) GTEST_SKIP() << "the process was held up during every real-time recording";

    const std::vector<std::int16_t> out = ReadWaveOutput();
    // A gap of even 5 ms would split the sound in two.
    const std::vector<Stretch> sound = FindStretches(out, 0.005);
    ASSERT_EQ(sound.size(), 1u);
    ASSERT_GT(sound[0].Seconds(), 1.3);
    // Levels over 50 ms windows from the start of the sound (whole periods of both tones).
    const auto level = [&](double frequency, double from) {
        const std::size_t begin = sound[0].begin + static_cast<std::size_t>(from * kWaveRate);
        return ToneLevel(out, begin, begin + static_cast<std::size_t>(0.05 * kWaveRate), frequency);
    };
    constexpr double kFull = 16383.0; // a tone at full volume
    EXPECT_NEAR(level(440.0, 0.40), kFull, 1500.0);
    EXPECT_LT(level(880.0, 0.40), 500.0);
    // The cross-fade: the first falls while the second rises, and together they stay loud.
    const double times[] = {0.62, 0.75, 0.88};
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(times[i]);
        EXPECT_LT(level(440.0, times[i]), level(440.0, times[i - 1]) - 1500.0);
        EXPECT_GT(level(880.0, times[i]), level(880.0, times[i - 1]) + 1500.0);
    }
    for (const double t : times) EXPECT_GT(level(440.0, t) + level(880.0, t), 0.7 * kFull) << t;
    EXPECT_LT(level(440.0, 1.10), 500.0);
    EXPECT_NEAR(level(880.0, 1.10), kFull, 1500.0);
}

} // namespace
