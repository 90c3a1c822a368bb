// What comes out: OpenAL Soft's wave-file writer records the mix (mono, 16-bit, 44100 Hz) in
// real time, and each test reads the recording back once the engine has closed its device.

#include "Sound_Engine.h"
#include "Sound_TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Sound::SoundData;
using Sound::SoundEngine;
using Sound::SoundSource;
using namespace SoundTest;

class SoundWaveOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UseOutput(Output::Wave)) GTEST_SKIP() << "this process started OpenAL with another output";
        Start();
    }

    void Start() {
        engine = std::make_unique<SoundEngine>();
        ASSERT_TRUE(engine->Initialize(-1, 5));
    }

    // Closes the device, which completes the recording, and returns it.
    std::vector<std::int16_t> Recording() {
        engine.reset();
        return ReadWaveOutput();
    }

    // 0.3 s of 440 Hz followed by 0.3 s of 880 Hz.
    static std::string TwoTones() { return WriteTempFile("two.wav", ToneWav({{440.0, 0.3}, {880.0, 0.3}}, kWaveRate)); }

    static double FrequencyAt(const std::vector<std::int16_t>& samples, std::size_t at, double seconds) {
        return MeasureFrequency(samples, at, at + static_cast<std::size_t>(seconds * kWaveRate));
    }

    std::unique_ptr<SoundEngine> engine;
};

TEST_F(SoundWaveOutputTest, AOneSecondToneComesOutAsOneSecondOfItsFrequency) {
    for (const char* file : {"Tone440Mono.wav", "Tone440Stereo.ogg"}) {
        SCOPED_TRACE(file);
        if (engine == nullptr) Start();
        SoundData* const tone = engine->LoadSoundAuto(ResourcePath(file).c_str(), 262144);
        SoundSource* const source = engine->CreateSource(tone, true, false);
        ASSERT_TRUE(engine->PlaySource(source));
        ASSERT_TRUE(WaitUntil([&] { return !engine->IsSourceStarted(source); }, 5000));
        const std::vector<std::int16_t> out = Recording();
        const std::vector<Stretch> sound = FindStretches(out, 0.02);
        ASSERT_EQ(sound.size(), 1u);
        EXPECT_NEAR(sound[0].Seconds(), 1.0, 0.02);
        EXPECT_NEAR(MeasureFrequency(out, sound[0].begin, sound[0].end), 440.0, 2.0);
    }
}

TEST_F(SoundWaveOutputTest, ALoopingStreamPlaysPastItsLengthWithoutAGap) {
    // 0.5 s of 440 Hz (a whole number of periods) streamed in four 0.1 s buffers, so that the
    // streaming thread may be late by a good part of a second on a busy machine.
    const std::string path = WriteTempFile("loop.wav", ToneWav({{440.0, 0.5}}, kWaveRate));
    SoundSource* const source = engine->CreateSource(engine->CreateStream(path.c_str(), 0.1f, 4), true, true);
    ASSERT_TRUE(engine->PlaySource(source));
    SleepMs(1300);
    EXPECT_TRUE(engine->IsSourceStarted(source));
    ASSERT_TRUE(engine->StopSource(source));
    const std::vector<std::int16_t> out = Recording();
    // A gap of even 5 ms would split the sound in two.
    const std::vector<Stretch> sound = FindStretches(out, 0.005);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_GT(sound[0].Seconds(), 1.2);
    EXPECT_NEAR(MeasureFrequency(out, sound[0].begin, sound[0].end), 440.0, 2.0);
}

TEST_F(SoundWaveOutputTest, AStoppedStreamPlaysAgainFromItsBeginning) {
    SoundSource* const source = engine->CreateSource(engine->CreateStream(TwoTones().c_str(), 0.1f, 4), true, false);
    ASSERT_TRUE(engine->PlaySource(source));
    SleepMs(500); // into the 880 Hz part
    ASSERT_TRUE(engine->StopSource(source));
    SleepMs(150);
    ASSERT_TRUE(engine->PlaySource(source));
    SleepMs(150);
    ASSERT_TRUE(engine->StopSource(source));
    const std::vector<std::int16_t> out = Recording();
    const std::vector<Stretch> sound = FindStretches(out, 0.05);
    ASSERT_EQ(sound.size(), 2u);
    EXPECT_NEAR(FrequencyAt(out, sound[0].end - 4410, 0.1), 880.0, 5.0);
    EXPECT_NEAR(FrequencyAt(out, sound[1].begin, 0.1), 440.0, 5.0);
}

TEST_F(SoundWaveOutputTest, APausedSoundStaysStartedAndResumesWhereItPaused) {
    SoundSource* const source = engine->CreateSource(engine->LoadSound(TwoTones().c_str(), 0.0f), true, false);
    ASSERT_TRUE(engine->PlaySource(source));
    SleepMs(150);
    ASSERT_TRUE(engine->PauseSource(source));
    SleepMs(200); // the streaming thread passes by many times meanwhile
    EXPECT_TRUE(engine->IsSourceStarted(source));
    EXPECT_FALSE(engine->IsSourcePlaying(source));
    ASSERT_TRUE(engine->PlaySource(source));
    ASSERT_TRUE(WaitUntil([&] { return !engine->IsSourceStarted(source); }, 3000));
    const std::vector<std::int16_t> out = Recording();
    const std::vector<Stretch> sound = FindStretches(out, 0.05);
    ASSERT_EQ(sound.size(), 2u);
    // Nothing is played twice or skipped: the two parts add up to the file's 0.6 s.
    EXPECT_NEAR(sound[0].Seconds() + sound[1].Seconds(), 0.6, 0.02);
    EXPECT_NEAR(FrequencyAt(out, sound[1].begin, 0.05), 440.0, 10.0);
    EXPECT_NEAR(FrequencyAt(out, sound[1].end - 4410, 0.1), 880.0, 5.0);
}

} // namespace
