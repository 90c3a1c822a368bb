// Sources on OpenAL Soft's null device, which plays in real time. Tests that must control when
// the streaming pass runs start the engine with a period no test waits for and run the pass
// themselves.

#include "Internal_ALGuard.h"
#include "Sound_Engine.h"
#include "Sound_TestSupport.h"

#include <AL/al.h>
#include <gtest/gtest.h>

namespace {

using Sound::SoundData;
using Sound::SoundEngine;
using Sound::SoundSource;
using Sound::SourceMode;
using namespace SoundTest;

constexpr int kManualPasses = 600000; // ms: the thread's own pass never comes during a test

// Each test initialises its own engine and chooses the streaming period. files numbers the temp
// files so each sound gets its own name, and a stream's file is never overwritten by a later load
// in the same test.
class SoundSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UseOutput(Output::Null)) GTEST_SKIP() << "this process started OpenAL with another output";
    }

    // A 16-bit mono tone of `seconds` at 44100 Hz.
    SoundData* LoadTone(double seconds, float loopPoint) {
        const std::string path = WriteTempFile("tone" + std::to_string(++files) + ".wav", ToneWav({{440.0, seconds}}, 44100));
        return engine.LoadSound(path.c_str(), loopPoint);
    }
    SoundData* StreamTone(double seconds, float secondsPerBuffer) {
        const std::string path = WriteTempFile("stream" + std::to_string(++files) + ".wav", ToneWav({{440.0, seconds}}, 44100));
        return engine.CreateStream(path.c_str(), secondsPerBuffer, 2);
    }

    // Reads an integer source parameter straight from OpenAL, bypassing the engine, so the test
    // sees what OpenAL holds; if the query fails the result stays 0.
    static ALint Get(const SoundSource* source, ALenum parameter) {
        ALint value = 0;
        alGetSourcei(source->GetALSource(), parameter, &value);
        return value;
    }
    // The playback offset in seconds as OpenAL reports it, or 0 if the query fails.
    static float Seconds(const SoundSource* source) {
        ALfloat offset = 0.0f;
        alGetSourcef(source->GetALSource(), AL_SEC_OFFSET, &offset);
        return offset;
    }

    SoundEngine engine;
    int files = 0;
};

TEST_F(SoundSourceTest, CreatingAndDestroyingSources) {
    ASSERT_TRUE(engine.Initialize(-1, kManualPasses));
    SoundData* const tone = LoadTone(0.1, 0.0f);
    ASSERT_NE(tone, nullptr);
    // The count is taken after the load, so later checks compare against it rather than assuming
    // the engine starts with no sources.
    const int probe = engine.GetSourceCount();

    EXPECT_EQ(engine.CreateSource(nullptr, true, false), nullptr);
    Sound::ALGuard guard;
    SoundData noBuffers(guard);
    // A record that was never opened or loaded is refused too, and neither failure adds a source.
    EXPECT_EQ(engine.CreateSource(&noBuffers, true, false), nullptr);
    EXPECT_EQ(engine.GetSourceCount(), probe); // a failed creation leaves nothing behind

    SoundSource* const a = engine.CreateSource(tone, true, false);
    SoundSource* const b = engine.CreateSource(tone, false, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Serials count up by one for each created source.
    EXPECT_EQ(b->GetSerial(), a->GetSerial() + 1);
    EXPECT_EQ(a->GetMode(), SourceMode::Static);
    EXPECT_EQ(a->GetSoundData(), tone);
    EXPECT_TRUE(a->IsRelative());
    EXPECT_EQ(Get(a, AL_SOURCE_RELATIVE), AL_TRUE);
    EXPECT_EQ(Get(b, AL_SOURCE_RELATIVE), AL_FALSE);
    EXPECT_EQ(engine.GetSourceCount(), probe + 2);

    EXPECT_TRUE(engine.DestroySource(a));
    EXPECT_FALSE(engine.DestroySource(a)); // no longer in the list
    EXPECT_FALSE(engine.DestroySource(nullptr));
    // A source built outside the engine is not in its list, so destroying it fails and leaves the
    // count alone.
    SoundSource stranger(guard);
    EXPECT_FALSE(engine.DestroySource(&stranger));
    EXPECT_EQ(engine.GetSourceCount(), probe + 1);
}

TEST_F(SoundSourceTest, PlayPauseResumeStopOnAStaticSound) {
    ASSERT_TRUE(engine.Initialize(-1, kManualPasses));
    SoundSource* const source = engine.CreateSource(LoadTone(2.0, 0.0f), true, false);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(engine.IsSourceStarted(source));

    ASSERT_TRUE(engine.PlaySource(source));
    // Waits up to 2 s for the null device, which plays in real time, to pass 0.1 s.
    ASSERT_TRUE(WaitUntil([&] { return Seconds(source) > 0.1f; }, 2000));
    // Already playing: not restarted.
    const float before = Seconds(source);
    // PlaySource returns false for a source that is already playing and leaves its offset where it
    // was.
    EXPECT_FALSE(engine.PlaySource(source));
    EXPECT_GE(Seconds(source), before);

    ASSERT_TRUE(engine.PauseSource(source));
    EXPECT_FALSE(engine.IsSourcePlaying(source));
    EXPECT_TRUE(engine.IsSourceStarted(source));
    const float paused = Seconds(source);
    // The pass must tell a paused source from one that has ended, and here it keeps the paused one
    // started.
    engine.RunStreamingPass(); // a paused sound is not seen finished
    EXPECT_TRUE(engine.IsSourceStarted(source));

    EXPECT_TRUE(engine.PlaySource(source)); // resumes where it paused
    EXPECT_TRUE(engine.IsSourcePlaying(source));
    EXPECT_GE(Seconds(source), paused);

    EXPECT_TRUE(engine.StopSource(source));
    EXPECT_FALSE(engine.IsSourceStarted(source));
    EXPECT_FALSE(engine.IsSourcePlaying(source));
    EXPECT_TRUE(engine.PlaySource(source)); // from the beginning
    // After a stop, playing starts again from the beginning, so the offset is below where the
    // pause left it.
    EXPECT_LT(Seconds(source), paused);
    EXPECT_TRUE(engine.RewindSource(source));
    EXPECT_TRUE(engine.IsSourcePlaying(source)); // a playing source plays on after a rewind
}

TEST_F(SoundSourceTest, AStaticSoundThatEndedIsSeenFinishedByTheNextPass) {
    ASSERT_TRUE(engine.Initialize(-1, kManualPasses));
    SoundSource* const source = engine.CreateSource(LoadTone(0.05, 0.0f), true, false);
    ASSERT_TRUE(engine.PlaySource(source));
    // OpenAL stops the 0.05 s sound on its own, but the engine counts it as started until a pass
    // notices.
    ASSERT_TRUE(WaitUntil([&] { return !engine.IsSourcePlaying(source); }, 2000));
    EXPECT_TRUE(engine.IsSourceStarted(source));
    engine.RunStreamingPass();
    EXPECT_FALSE(engine.IsSourceStarted(source));
}

// For a stream, the looping flag is kept on the source and read back from it, while OpenAL's own
// AL_LOOPING stays false.
TEST_F(SoundSourceTest, LoopingReachesOpenALOnlyForStaticSounds) {
    ASSERT_TRUE(engine.Initialize(-1, kManualPasses));
    SoundSource* const looping = engine.CreateSource(LoadTone(0.1, 0.0f), true, true);
    EXPECT_EQ(Get(looping, AL_LOOPING), AL_TRUE);
    EXPECT_TRUE(looping->SetLooping(false));
    EXPECT_EQ(Get(looping, AL_LOOPING), AL_FALSE);

    SoundSource* const stream = engine.CreateSource(StreamTone(0.5, 0.1f), true, false);
    EXPECT_EQ(stream->GetMode(), SourceMode::Stream);
    EXPECT_TRUE(stream->SetLooping(true));
    EXPECT_TRUE(stream->IsLooping());
    EXPECT_EQ(Get(stream, AL_LOOPING), AL_FALSE);
}

TEST_F(SoundSourceTest, SettersKeepTheirValueWhenOpenALRefuses) {
    ASSERT_TRUE(engine.Initialize(-1, kManualPasses));
    SoundSource* const source = engine.CreateSource(LoadTone(0.1, 0.0f), false, false);
    EXPECT_TRUE(source->SetGain(0.5f));
    EXPECT_FALSE(source->SetGain(-1.0f));
    EXPECT_EQ(source->GetGain(), 0.5f);
    EXPECT_TRUE(source->SetPitch(2.0f));
    EXPECT_FALSE(source->SetPitch(-1.0f));
    EXPECT_EQ(source->GetPitch(), 2.0f);
    EXPECT_TRUE(source->SetReferenceDistance(10.0f));
    EXPECT_FALSE(source->SetReferenceDistance(-1.0f));
    EXPECT_EQ(source->GetReferenceDistance(), 10.0f);
    EXPECT_TRUE(source->SetPosition({1.0f, 2.0f, 3.0f}));
    EXPECT_FALSE(source->SetPosition({0.0f, std::numeric_limits<float>::infinity(), 0.0f}));
    EXPECT_EQ(source->GetPosition().y, 2.0f);
}

TEST_F(SoundSourceTest, AnIntroPlaysOnceAndThenItsLoopPartRepeats) {
    ASSERT_TRUE(engine.Initialize(-1, kManualPasses));
    SoundData* const sound = LoadTone(0.2, 0.5f);
    SoundSource* const source = engine.CreateSource(sound, true, true);
    // A loop point combined with looping gives the IntroLoop mode, which is checked here before
    // anything plays.
    ASSERT_EQ(source->GetMode(), SourceMode::IntroLoop);
    ASSERT_TRUE(engine.PlaySource(source));
    ASSERT_TRUE(WaitUntil([&] { return Get(source, AL_BUFFERS_PROCESSED) >= 1; }, 2000));
    // Once the first buffer is processed, the pass leaves a single buffer queued and turns on
    // OpenAL looping for it.
    engine.RunStreamingPass();
    EXPECT_EQ(Get(source, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(Get(source, AL_LOOPING), AL_TRUE);
    // The loop part comes round three times (its offset falls back at each turn), and plays on.
    int turns = 0;
    // A turn is counted each time the offset falls below its last reading.
    float last = Seconds(source);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const float now = Seconds(source);
            if (now < last) ++turns;
            last = now;
            return turns >= 3;
        },
        5000));
    EXPECT_TRUE(engine.IsSourcePlaying(source));

    // Both parts already played before the pass came: the loop part is started again.
    SoundSource* const late = engine.CreateSource(sound, true, true);
    ASSERT_TRUE(engine.PlaySource(late));
    ASSERT_TRUE(WaitUntil([&] { return !engine.IsSourcePlaying(late); }, 2000));
    engine.RunStreamingPass();
    EXPECT_TRUE(engine.IsSourcePlaying(late));
    EXPECT_EQ(Get(late, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(Get(late, AL_LOOPING), AL_TRUE);

    // Without looping both parts play once.
    SoundSource* const once = engine.CreateSource(sound, true, false);
    ASSERT_TRUE(engine.PlaySource(once));
    // The pass runs inside the wait, yet the non-looping source ends with 2 processed buffers and
    // without OpenAL looping.
    EXPECT_TRUE(WaitUntil(
        [&] {
            engine.RunStreamingPass();
            return !engine.IsSourcePlaying(once);
        },
        3000));
    EXPECT_EQ(Get(once, AL_BUFFERS_PROCESSED), 2);
    EXPECT_EQ(Get(once, AL_LOOPING), AL_FALSE);
}

TEST_F(SoundSourceTest, AStarvedStreamIsRestartedByTheNextPass) {
    ASSERT_TRUE(engine.Initialize(-1, kManualPasses));
    // Two buffers of 50 ms of a 1 s stream: without a pass it runs dry after 100 ms.
    SoundSource* const source = engine.CreateSource(StreamTone(1.0, 0.05f), true, false);
    ASSERT_TRUE(engine.PlaySource(source));
    ASSERT_TRUE(WaitUntil([&] { return !engine.IsSourcePlaying(source); }, 2000));
    EXPECT_TRUE(engine.IsSourceStarted(source));
    // Started stays true after OpenAL runs dry; the pass refills both buffers and plays the stream
    // again.
    engine.RunStreamingPass();
    EXPECT_TRUE(engine.IsSourcePlaying(source));
    EXPECT_EQ(Get(source, AL_BUFFERS_QUEUED), 2);
}

TEST_F(SoundSourceTest, AStreamThatEndedIsLeftStoppedAtItsBeginningReadyToPlay) {
    // A 2 ms period lets the thread's own passes carry the 0.15 s stream, three 50 ms buffers, to
    // its end.
    ASSERT_TRUE(engine.Initialize(-1, 2));
    SoundSource* const source = engine.CreateSource(StreamTone(0.15, 0.05f), true, false);
    ASSERT_TRUE(engine.PlaySource(source));
    ASSERT_TRUE(WaitUntil([&] { return !engine.IsSourceStarted(source); }, 3000));
    // After the end, the source is back in AL_INITIAL with both buffers queued, so PlaySource
    // plays it again and it ends once more.
    EXPECT_EQ(Get(source, AL_SOURCE_STATE), AL_INITIAL);
    EXPECT_EQ(Get(source, AL_BUFFERS_QUEUED), 2);
    EXPECT_TRUE(engine.PlaySource(source));
    EXPECT_TRUE(engine.IsSourcePlaying(source));
    EXPECT_TRUE(WaitUntil([&] { return !engine.IsSourceStarted(source); }, 3000));
}

TEST_F(SoundSourceTest, SourcesAreSafeToUseWhileTheStreamingThreadRuns) {
    // A 1 ms period keeps the thread's passes running among the calls below.
    ASSERT_TRUE(engine.Initialize(-1, 1));
    SoundSource* const stream = engine.CreateSource(StreamTone(0.2, 0.05f), true, true);
    SoundSource* const effect = engine.CreateSource(LoadTone(0.03, 0.0f), true, false);
    SoundSource* const intro = engine.CreateSource(LoadTone(0.05, 0.5f), true, true);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(intro, nullptr);
    SoundSource* const all[] = {stream, effect, intro};
    // The source changes with i % 3 and the operation with i % 7. As 3 and 7 share no factor,
    // every source meets every operation once per 21 rounds. The sleep every tenth round lets
    // passes fall between calls.
    for (int i = 0; i < 300; ++i) {
        SoundSource* const s = all[i % 3];
        switch (i % 7) {
        case 0: engine.PlaySource(s); break;
        case 1: engine.PauseSource(s); break;
        case 2: engine.StopSource(s); break;
        case 3: engine.RewindSource(s); break;
        case 4: s->SetLooping(i % 2 == 0); break;
        case 5: s->SetGain(0.5f); break;
        // Only reads the state; the result is discarded.
        default: engine.IsSourceStarted(s) && engine.IsSourcePlaying(s); break;
        }
        if (i % 10 == 0) SleepMs(1);
    }
    stream->SetLooping(true);
    engine.StopSource(stream);
    ASSERT_TRUE(engine.PlaySource(stream));
    // Once the device has mixed more than the stream's length, it still plays: it loops.
    const std::int64_t played = MixedSamples();
    ASSERT_GE(played, 0);
    ASSERT_TRUE(WaitUntil([&] { return MixedSamples() - played > kOutputRate * 3 / 10; }, 5000));
    EXPECT_TRUE(engine.IsSourceStarted(stream));
    // Playing is polled for up to 1 s instead of read once, because a started stream can briefly
    // not be playing, as the starved-stream test shows.
    EXPECT_TRUE(WaitUntil([&] { return engine.IsSourcePlaying(stream); }, 1000));
    // A source is destroyed while the streaming thread still runs.
    EXPECT_TRUE(engine.DestroySource(intro));
}

} // namespace
