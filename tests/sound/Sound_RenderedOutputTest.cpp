// What comes out: the engine plays into an OpenAL Soft loopback device whose mix (mono, 16-bit,
// 44100 Hz) the test renders itself, 10 ms at a time, running a streaming pass before each step
// as the streaming thread does. Sound time is the test's own: a loaded machine changes nothing.

#include "Sound_Engine.h"
#include "Sound_TestSupport.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Sound::SoundData;
using Sound::SoundEngine;
using Sound::SoundSource;
using namespace SoundTest;

// The loopback functions, looked up as OpenAL extensions are.
LPALCLOOPBACKOPENDEVICESOFT OpenLoopback() {
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}
LPALCRENDERSAMPLESSOFT RenderSamples() {
    return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
}

// An engine whose output is a loopback device.
class LoopbackEngine : public SoundEngine {
public:
    ALCdevice* device = nullptr;

protected:
    ALCdevice* OpenDevice(const char*) override {
        const LPALCLOOPBACKOPENDEVICESOFT open = OpenLoopback();
        device = open != nullptr ? open(nullptr) : nullptr;
        return device;
    }
    const int* GetContextAttributes() const override {
        static const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT,           ALC_FREQUENCY, kOutputRate,
                                         0};
        return attributes;
    }
};

class SoundOutputTest : public ::testing::Test {
protected:
    static constexpr int kStep = kOutputRate / 100; // 10 ms

    void SetUp() override {
        if (!UseOutput(Output::Null)) GTEST_SKIP() << "this process started OpenAL with another output";
        render_ = RenderSamples();
        ASSERT_NE(render_, nullptr) << "OpenAL Soft renders loopback devices";
        // The streaming thread waits a minute between passes: the test runs them.
        ASSERT_TRUE(engine.Initialize(-1, 60000));
        ASSERT_NE(engine.device, nullptr);
    }

    // Renders `seconds` of output onto the recording.
    void Render(double seconds) {
        const int steps = static_cast<int>(seconds * 100.0 + 0.5);
        for (int i = 0; i < steps; ++i) Step();
    }
    // Renders until the condition holds (at most `limit` seconds); true once it held.
    template <typename Condition>
    bool RenderUntil(Condition condition, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 100.0); ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
    void Step() {
        engine.RunStreamingPass();
        const std::size_t at = recording.size();
        recording.resize(at + kStep);
        render_(engine.device, &recording[at], kStep);
    }

    // 0.3 s of 440 Hz followed by 0.3 s of 880 Hz.
    static std::string TwoTones() {
        return WriteTempFile("two.wav", ToneWav({{440.0, 0.3}, {880.0, 0.3}}, kOutputRate));
    }
    double FrequencyAt(std::size_t at, double seconds) const {
        return MeasureFrequency(recording, at, at + static_cast<std::size_t>(seconds * kOutputRate));
    }

    LoopbackEngine engine;
    std::vector<std::int16_t> recording;

private:
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
};

TEST_F(SoundOutputTest, AOneSecondToneComesOutAsOneSecondOfItsFrequency) {
    // Small enough to be loaded whole, and large enough to be streamed.
    for (const char* file : {"Tone440Mono.wav", "Tone440Stereo.ogg"}) {
        SCOPED_TRACE(file);
        recording.clear();
        SoundData* const tone = engine.LoadSoundAuto(ResourcePath(file).c_str(), 262144);
        SoundSource* const source = engine.CreateSource(tone, true, false);
        ASSERT_TRUE(engine.PlaySource(source));
        ASSERT_TRUE(RenderUntil([&] { return !engine.IsSourceStarted(source); }, 3.0));
        Render(0.1);
        const std::vector<Stretch> sound = FindStretches(recording, 0.02);
        ASSERT_EQ(sound.size(), 1u);
        EXPECT_NEAR(sound[0].Seconds(), 1.0, 0.02);
        EXPECT_NEAR(MeasureFrequency(recording, sound[0].begin, sound[0].end), 440.0, 2.0);
        EXPECT_TRUE(engine.DestroySource(source));
    }
}

TEST_F(SoundOutputTest, ALoopingStreamPlaysPastItsLengthWithoutAGap) {
    // 0.5 s of 440 Hz (a whole number of periods) streamed in four 0.1 s buffers.
    const std::string path = WriteTempFile("loop.wav", ToneWav({{440.0, 0.5}}, kOutputRate));
    SoundSource* const source = engine.CreateSource(engine.CreateStream(path.c_str(), 0.1f, 4), true, true);
    ASSERT_TRUE(engine.PlaySource(source));
    Render(1.3);
    EXPECT_TRUE(engine.IsSourceStarted(source));
    ASSERT_TRUE(engine.StopSource(source));
    Render(0.1);
    // A gap of even 5 ms would split the sound in two.
    const std::vector<Stretch> sound = FindStretches(recording, 0.005);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_GT(sound[0].Seconds(), 1.25);
    EXPECT_NEAR(MeasureFrequency(recording, sound[0].begin, sound[0].end), 440.0, 2.0);
}

TEST_F(SoundOutputTest, AStoppedStreamPlaysAgainFromItsBeginning) {
    SoundSource* const source = engine.CreateSource(engine.CreateStream(TwoTones().c_str(), 0.1f, 4), true, false);
    ASSERT_TRUE(engine.PlaySource(source));
    Render(0.5); // into the 880 Hz part
    ASSERT_TRUE(engine.StopSource(source));
    Render(0.15);
    ASSERT_TRUE(engine.PlaySource(source));
    Render(0.15);
    ASSERT_TRUE(engine.StopSource(source));
    Render(0.1);
    const std::vector<Stretch> sound = FindStretches(recording, 0.05);
    ASSERT_EQ(sound.size(), 2u);
    EXPECT_NEAR(sound[0].Seconds(), 0.5, 0.02);
    EXPECT_NEAR(sound[1].Seconds(), 0.15, 0.02);
    EXPECT_NEAR(FrequencyAt(sound[0].end - 4410, 0.1), 880.0, 5.0);
    EXPECT_NEAR(FrequencyAt(sound[1].begin, 0.1), 440.0, 5.0);
}

TEST_F(SoundOutputTest, APausedSoundStaysStartedAndResumesWhereItPaused) {
    SoundSource* const source = engine.CreateSource(engine.LoadSound(TwoTones().c_str(), 0.0f), true, false);
    ASSERT_TRUE(engine.PlaySource(source));
    Render(0.15);
    ASSERT_TRUE(engine.PauseSource(source));
    Render(0.2); // with a streaming pass every 10 ms meanwhile
    EXPECT_TRUE(engine.IsSourceStarted(source));
    EXPECT_FALSE(engine.IsSourcePlaying(source));
    ASSERT_TRUE(engine.PlaySource(source));
    ASSERT_TRUE(RenderUntil([&] { return !engine.IsSourceStarted(source); }, 3.0));
    Render(0.1);
    const std::vector<Stretch> sound = FindStretches(recording, 0.05);
    ASSERT_EQ(sound.size(), 2u);
    // Nothing is played twice or skipped: the two parts add up to the file's 0.6 s.
    EXPECT_NEAR(sound[0].Seconds(), 0.15, 0.02);
    EXPECT_NEAR(sound[0].Seconds() + sound[1].Seconds(), 0.6, 0.02);
    EXPECT_NEAR(FrequencyAt(sound[1].begin, 0.05), 440.0, 10.0);
    EXPECT_NEAR(FrequencyAt(sound[1].end - 4410, 0.1), 880.0, 5.0);
}

} // namespace
