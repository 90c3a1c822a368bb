// The sound engine on OpenAL Soft's null device, and without any device.

#include "Internal_DeviceAhead.h"
#include "Sound_Engine.h"
#include "Sound_TestSupport.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

using Sound::SoundData;
using Sound::SoundEngine;
using namespace SoundTest;

// Each test of this fixture runs on OpenAL's null output; when UseOutput reports that the process
// already runs OpenAL on another output, the test is skipped rather than failed.
class SoundEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UseOutput(Output::Null)) GTEST_SKIP() << "this process started OpenAL with another output";
    }
};

// Same as the fixture above, but with no output device at all, so every engine start is expected
// to fail.
class SoundEngineWithoutDevice : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UseOutput(Output::None)) GTEST_SKIP() << "this process started OpenAL with another output";
    }
};

// Starts at -1 so a query that writes nothing back shows as a size no real buffer has; index must
// be below the sound's buffer count.
ALint BufferSize(const SoundData* sound, std::uint32_t index) {
    ALint size = -1;
    alGetBufferi(sound->GetBufferNames()[index], AL_SIZE, &size);
    return size;
}

// Counts the process's threads from the entries of /proc/self/task, skipping names that start with
// a dot ("." and ".."); gives 0 when the directory cannot be opened.
int ThreadCount() {
    int count = 0;
    if (DIR* const dir = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

// Index 0 is in range and the other three are not; every one of them must still start the engine
// on a device, with speed of sound 343.3 and the clamped inverse distance model already set.
TEST_F(SoundEngineTest, InitializeOpensTheDefaultDeviceForAnyIndexOutOfRange) {
    // A temporary engine that is never initialized is enough to list the devices.
    const int devices = static_cast<int>(SoundEngine().GetDeviceNames().size());
    ASSERT_GT(devices, 0);
    for (const int index : {-1, 0, devices, devices + 5}) {
        SCOPED_TRACE(index);
        SoundEngine engine;
        EXPECT_GE(engine.GetDefaultDevice(), 0);
        EXPECT_LT(engine.GetDefaultDevice(), devices);
        ASSERT_TRUE(engine.Initialize(index, 30));
        EXPECT_TRUE(engine.IsInitialized());
        EXPECT_NE(engine.GetVendor(), "");
        EXPECT_NE(engine.GetVersion(), "");
        EXPECT_FLOAT_EQ(engine.GetSpeedOfSound(), 343.3f);
        EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_INVERSE_DISTANCE_CLAMPED);
        EXPECT_EQ(engine.GetSourceCount(), 1); // the probe source
        // A second start changes nothing.
        EXPECT_FALSE(engine.Initialize(index, 30));
        // The refused second start must not add another probe source.
        EXPECT_EQ(engine.GetSourceCount(), 1);
    }
}

// An engine whose sources lock can be refused, as a failing mutex would.
class RefusingLockEngine : public SoundEngine {
public:
    // Public so a test can allow the lock again on the same engine after a failed start.
    bool refuse = true;

protected:
    // While refusing, the short-circuit means the base lock is never taken, so no lock is left
    // held after the failed start.
    bool TakeSourcesLock() override { return !refuse && SoundEngine::TakeSourcesLock(); }
};

// The default device opened ahead goes, with its context, to the one asking for it by its name
// (or for OpenAL's default), once; asked for another device it closes and gives nothing.
TEST_F(SoundEngineTest, ADeviceOpenedAheadGoesOnceToTheOpenOfItsName) {
    // Only the device count matters here; the names come from an engine that is never started.
    const std::vector<Core::String> names = SoundEngine().GetDeviceNames();
    ASSERT_FALSE(names.empty());
    const char* const defaultName = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    ASSERT_NE(defaultName, nullptr);
    struct Case {
        const char* what;
        const char* name;
        bool taken;
    };
    // Going by the expected values, only the exact default device name takes the device; a null
    // name and an unknown name both get nothing and leave both out-parameters null.
    const Case cases[] = {{"its name", defaultName, true}, {"OpenAL's default", nullptr, false},
                          {"another device", "No such device", false}};
    for (const Case& c : cases) {
        Sound::Internal::DeviceAhead ahead;
        // Start runs twice; the Takes below still hand out at most one device and context.
        ahead.Start();
        ahead.Start();
        ALCdevice* device = nullptr;
        ALCcontext* context = nullptr;
        EXPECT_EQ(ahead.Take(c.name, device, context), c.taken) << c.what;
        EXPECT_EQ(device != nullptr, c.taken) << c.what;
        EXPECT_EQ(context != nullptr, c.taken) << c.what;
        // Whatever the first Take did, a second Take by the default name gets nothing: the device
        // is handed out, or closed, at most once.
        EXPECT_FALSE(ahead.Take(defaultName, device, context)) << c.what;
        // The context is destroyed before its device is closed, since OpenAL refuses to close a
        // device that still has contexts.
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
    }
    // Never asked: closed with it.
    Sound::Internal::DeviceAhead unused;
    // Started but never taken: it must release its device itself when it goes out of scope.
    unused.Start();
}

// An engine on the default device starts on the device and context opened ahead and plays.
TEST_F(SoundEngineTest, TheEngineStartsOnTheDeviceOpenedAhead) {
    // Has to come before Initialize; the engine on the default device (-1) then takes this device
    // and context instead of opening its own.
    SoundEngine::OpenDefaultDeviceAhead();
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 30));
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Taken by the engine: nothing is left to take.
    EXPECT_FALSE(Sound::Internal::GetDeviceAhead().Take(alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER), device,
                                                        context));
    // A non-empty version and an error-free alGenSources show a context is current on the device
    // that was taken.
    EXPECT_NE(engine.GetVersion(), "");
    ALuint source = 0;
    alGenSources(1, &source);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    alDeleteSources(1, &source);
}

TEST_F(SoundEngineTest, AStartWhoseSourcesLockIsRefusedFailsAndLeavesNothingRunning) {
    // Creating and joining a thread first puts any thread started on first thread creation into
    // the baseline count.
    std::thread([] {}).join();
    const int threadsBefore = ThreadCount();
    RefusingLockEngine engine;
    // With the lock refused, Initialize fails and leaves no state behind: not initialized and a
    // speed of sound of 0.
    EXPECT_FALSE(engine.Initialize(-1, 1));
    EXPECT_FALSE(engine.IsInitialized());
    EXPECT_EQ(engine.GetSpeedOfSound(), 0.0f);
    // Polls until every thread the failed start created has ended; 2000 bounds the wait.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == threadsBefore; }, 2000));
    // Once the lock can be taken the same engine starts as usual.
    engine.refuse = false;
    // No probe source survives the failed start, so the count rises from 0 to 1 only on the
    // successful one.
    EXPECT_EQ(engine.GetSourceCount(), 0);
    ASSERT_TRUE(engine.Initialize(-1, 30));
    EXPECT_EQ(engine.GetSourceCount(), 1);
}

// Shutdown on an engine that never started, and a second Shutdown, do nothing; after a shutdown
// the engine reads as empty and can be started again.
TEST_F(SoundEngineTest, ShutdownStopsOnceAndTheEngineCanStartAgain) {
    SoundEngine engine;
    engine.Shutdown(); // never started: nothing happens
    ASSERT_TRUE(engine.Initialize(-1, 10));
    engine.Shutdown();
    EXPECT_FALSE(engine.IsInitialized());
    EXPECT_EQ(engine.GetVendor(), "");
    EXPECT_EQ(engine.GetSpeedOfSound(), 0.0f);
    engine.Shutdown();
    // Fails because Shutdown released the context the gain would be set on.
    EXPECT_FALSE(engine.SetMasterGain(0.5f)); // no context any more
    ASSERT_TRUE(engine.Initialize(-1, 10));
    EXPECT_TRUE(engine.SetMasterGain(0.5f));
}

TEST_F(SoundEngineTest, DistanceModelsMapToOpenALAndUnknownNumbersAreRefused) {
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 30));
    // Indexed by the engine's model number: number n maps to models[n], so 2 is
    // AL_INVERSE_DISTANCE_CLAMPED, the model Initialize sets.
    const ALenum models[] = {AL_NONE,
                             AL_INVERSE_DISTANCE,
                             AL_INVERSE_DISTANCE_CLAMPED,
                             AL_LINEAR_DISTANCE,
                             AL_LINEAR_DISTANCE_CLAMPED,
                             AL_EXPONENT_DISTANCE,
                             AL_EXPONENT_DISTANCE_CLAMPED};
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(engine.SetDistanceModel(n));
        EXPECT_EQ(engine.GetDistanceModel(), n);
        EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), models[n]);
    }
    // Numbers outside 0..6 are refused; the last accepted model (6) stays in both the engine and
    // OpenAL.
    for (const int bad : {7, -1, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine.SetDistanceModel(bad));
        EXPECT_EQ(engine.GetDistanceModel(), 6);
        EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_EXPONENT_DISTANCE_CLAMPED);
    }
}

TEST_F(SoundEngineTest, ListenerSettersKeepTheirValueWhenOpenALRefuses) {
    SoundEngine engine;
    // Before Initialize the stored gain is already 1.0.
    EXPECT_EQ(engine.GetMasterGain(), 1.0f);
    ASSERT_TRUE(engine.Initialize(-1, 30));
    EXPECT_TRUE(engine.SetMasterGain(0.25f));
    // OpenAL refuses a negative gain; the setter returns false and both the stored value and
    // OpenAL's listener gain stay 0.25.
    EXPECT_FALSE(engine.SetMasterGain(-1.0f));
    EXPECT_EQ(engine.GetMasterGain(), 0.25f);
    ALfloat gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.25f);

    EXPECT_TRUE(engine.SetListenerPosition({1.0f, 2.0f, 3.0f}));
    // A NaN coordinate is refused in the same way and the earlier position is kept.
    EXPECT_FALSE(engine.SetListenerPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}));
    EXPECT_EQ(engine.GetListenerPosition().x, 1.0f);
    EXPECT_EQ(engine.GetListenerPosition().z, 3.0f);
}

TEST_F(SoundEngineTest, ReleaseAllEmptiesEverythingWhileTheThreadGoesOn) {
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 5));
    SoundData* const whole = engine.LoadSound(ResourcePath("Tone440Mono.wav").c_str(), 0.0f);
    SoundData* const stream = engine.CreateStream(ResourcePath("Tone220Long.ogg").c_str(), 0.5f, 2);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(engine.CreateSource(whole, true, false), nullptr);
    Sound::SoundSource* const music = engine.CreateSource(stream, true, true);
    ASSERT_TRUE(engine.PlaySource(music));
    // Three sources: the probe source plus the two created here.
    EXPECT_EQ(engine.GetSourceCount(), 3);
    EXPECT_EQ(engine.GetLoadedSoundCount(), 2);
    // Only the whole sound is cached; the stream counts as loaded but not cached.
    EXPECT_EQ(engine.GetCachedSoundCount(), 1);
    const std::uint32_t generation = engine.GetHandleGeneration();
    // A fresh engine gets a different handle generation, so handles from one engine do not match
    // another.
    EXPECT_NE(SoundEngine().GetHandleGeneration(), generation);

    // Drops every source (the probe source too), every loaded sound and the cache, and moves to a
    // new handle generation.
    engine.ReleaseAll();
    // Holders of the handles given out see that they are gone.
    EXPECT_NE(engine.GetHandleGeneration(), generation);
    EXPECT_EQ(engine.GetSourceCount(), 0);
    EXPECT_EQ(engine.GetLoadedSoundCount(), 0);
    EXPECT_EQ(engine.GetCachedSoundCount(), 0);
    EXPECT_EQ(engine.FindSound(ResourcePath("Tone440Mono.wav").c_str(), 0.0f), nullptr);

    // A short sound played after it is seen finished by the streaming thread.
    SoundData* const blip = engine.LoadSound(WriteTempFile("blip.wav", ToneWav({{440.0, 0.05}}, 44100)).c_str(), 0.0f);
    Sound::SoundSource* const source = engine.CreateSource(blip, true, false);
    ASSERT_TRUE(engine.PlaySource(source));
    EXPECT_TRUE(WaitUntil([&] { return !engine.IsSourceStarted(source); }, 3000));
}

// A sound counts as wanted once loaded or found after the previous release; ReleaseUnwanted keeps
// wanted whole sounds and always drops streams and sources.
TEST_F(SoundEngineTest, ReleaseUnwantedKeepsTheWholeSoundsAskedForAndFreesStreamsAndSources) {
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 5));
    const std::string path = ResourcePath("Tone440Mono.wav");
    SoundData* const whole = engine.LoadSound(path.c_str(), 0.0f);
    SoundData* const split = engine.LoadSound(path.c_str(), 0.5f);
    SoundData* const stream = engine.CreateStream(ResourcePath("Tone220Long.ogg").c_str(), 0.5f, 2);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(split, nullptr);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(engine.PlaySource(engine.CreateSource(whole, true, false)));
    ASSERT_TRUE(engine.PlaySource(engine.CreateSource(stream, true, true)));
    const std::uint32_t generation = engine.GetHandleGeneration();

    // Everything loaded during the level is wanted; the stream goes all the same.
    engine.ReleaseUnwanted();
    EXPECT_NE(engine.GetHandleGeneration(), generation);
    EXPECT_EQ(engine.GetSourceCount(), 0);
    EXPECT_EQ(engine.GetLoadedSoundCount(), 2);
    // The same file at loop points 0.0 and 0.5 makes two separate cache entries.
    EXPECT_EQ(engine.GetCachedSoundCount(), 2);

    // Only the whole sound is asked for again: the split one goes at the next release.
    EXPECT_EQ(engine.FindSound(path.c_str(), 0.0f), whole);
    // Between the two releases only the 0.0 sound was found again, so the 0.5 one is freed now.
    engine.ReleaseUnwanted();
    EXPECT_EQ(engine.GetLoadedSoundCount(), 1);
    EXPECT_EQ(engine.FindSound(path.c_str(), 0.5f), nullptr);
    EXPECT_EQ(engine.FindSound(path.c_str(), 0.0f), whole);
    // The kept sound plays to its end.
    Sound::SoundSource* const source = engine.CreateSource(whole, true, false);
    ASSERT_TRUE(engine.PlaySource(source));
    // The kept buffers are still usable: the sound plays through, with 30000 as the upper bound on
    // the wait.
    EXPECT_TRUE(WaitUntil([&] { return !engine.IsSourceStarted(source); }, 30000));

    // ReleaseAll keeps nothing.
    engine.ReleaseAll();
    EXPECT_EQ(engine.GetLoadedSoundCount(), 0);
    EXPECT_EQ(engine.GetCachedSoundCount(), 0);
}

// The loop point is a fraction of the data length, cut down to a whole frame: 1000 bytes are 250
// frames of 4 bytes.
TEST_F(SoundEngineTest, WholeSoundsSplitIntoIntroAndLoopAtTheLoopPoint) {
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 30));
    // 1000 bytes of 16-bit stereo: 4-byte frames.
    const std::string path =
        WriteTempFile("split.wav", MakeWav({{"fmt ", PlainFmt(2, 8000, 16)}, {"data", Bytes(1000, 0)}}));
    struct Case {
        float loopPoint;
        std::uint32_t buffers;
        ALint intro; // the single buffer's size for a whole sound
        ALint loop;
        float stored;
    };
    // Worked cases: 0.3 gives 300 bytes (75 frames) and a 700-byte loop; 0.301 gives 301 bytes,
    // rounded down to 300, but the stored point stays 0.301; 1.5 is stored as 1.0 with an empty
    // loop buffer; negative and NaN become 0.0 with a single buffer.
    const Case cases[] = {
        {0.0f, 1, 1000, 0, 0.0f},     {0.5f, 2, 500, 500, 0.5f},  {0.3f, 2, 300, 700, 0.3f},
        {0.301f, 2, 300, 700, 0.301f}, {1.5f, 2, 1000, 0, 1.0f}, {-0.5f, 1, 1000, 0, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1, 1000, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loopPoint);
        SoundData* const sound = engine.LoadSound(path.c_str(), c.loopPoint);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->GetBufferCount(), c.buffers);
        EXPECT_EQ(sound->GetLoopPoint(), c.stored);
        EXPECT_EQ(BufferSize(sound, 0), c.intro);
        if (c.buffers == 2) {
            EXPECT_EQ(BufferSize(sound, 1), c.loop);
            // The stored loop point, not the requested one, is the cache key.
            EXPECT_EQ(engine.FindSound(path.c_str(), c.stored), sound);
        }
        EXPECT_FALSE(sound->IsOpen());
        EXPECT_TRUE(sound->GetPcm().empty()); // the data lives in OpenAL only
    }
    // The cache matches the stored loop point exactly, and the name exactly.
    EXPECT_EQ(engine.FindSound(path.c_str(), 1.5f), nullptr);
    EXPECT_EQ(engine.FindSound((path + "x").c_str(), 0.0f), nullptr);
}

TEST_F(SoundEngineTest, LoadSoundAutoStreamsFromTheThresholdUp) {
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 30));
    // 8-bit mono: 1000 bytes of audio data.
    const std::string path =
        WriteTempFile("auto.wav", MakeWav({{"fmt ", PlainFmt(1, 8000, 8)}, {"data", Bytes(1000, 128)}}));
    // With data of exactly the threshold the sound streams, so equal counts as big enough to
    // stream.
    SoundData* const streamed = engine.LoadSoundAuto(path.c_str(), 1000);
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->IsOpen());
    EXPECT_EQ(streamed->GetBufferCount(), 2u);
    // 8000 Hz 8-bit mono is 8000 bytes a second; half a second is 4000 bytes.
    EXPECT_EQ(streamed->GetChunkSize(), 4000u); // half a second
    // Streams stay out of the cache; only the whole sound loaded below with threshold 1001 is
    // cached.
    EXPECT_EQ(engine.GetCachedSoundCount(), 0);

    SoundData* const whole = engine.LoadSoundAuto(path.c_str(), 1001);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(whole->IsOpen());
    EXPECT_EQ(whole->GetBufferCount(), 1u);
    EXPECT_EQ(engine.FindSound(path.c_str(), 0.0f), whole);

    // A file that cannot be opened gives null and adds nothing to the loaded count of 2.
    EXPECT_EQ(engine.LoadSoundAuto("/no/such/file.ogg", 262144), nullptr);
    EXPECT_EQ(engine.GetLoadedSoundCount(), 2);
}

TEST_F(SoundEngineTest, ACutWavPlaysTheBytesItHoldsAsAStreamThenEnds) {
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 30));
    // The data chunk claims almost 4 GB; the file holds one second (16000 bytes).
    const std::string path =
        WriteTempFile("cut.wav", MakeWav({{"fmt ", PlainFmt(1, 8000, 16)}, {"data", Bytes(16000, 3), 0xFFFFFFF0}}));
    // 8000 Hz 16-bit mono is 16000 bytes a second, so 0.25 seconds makes 4000-byte chunks.
    SoundData* const stream = engine.CreateStream(path.c_str(), 0.25f, 2);
    ASSERT_NE(stream, nullptr);
    // Two chunks of 4000 bytes went into the buffers; the rest follows, then the end.
    unsigned streamed = 2 * 4000;
    // Refills the two buffers in turn; once the 16000 bytes present are used up, every later chunk
    // adds 0 however large the header says the data is.
    for (int i = 0; i < 10; ++i) streamed += stream->StreamChunk(stream->GetBufferNames()[i % 2], false);
    EXPECT_EQ(streamed, 16000u);
    EXPECT_EQ(stream->StreamChunk(stream->GetBufferNames()[0], true), 4000u) << "a looping stream starts over";
    // Loaded by size it is streamed; loaded whole it is refused.
    EXPECT_EQ(engine.LoadSound(path.c_str(), 0.0f), nullptr);
    // 0x40000 is below the size the header claims, so the sound is streamed and the cut data is
    // accepted.
    SoundData* const automatic = engine.LoadSoundAuto(path.c_str(), 0x40000);
    ASSERT_NE(automatic, nullptr);
    EXPECT_GT(automatic->GetChunkSize(), 0u);
}

TEST_F(SoundEngineTest, EveryStreamIsItsOwn) {
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 30));
    const std::string music = ResourcePath("Tone220Long.ogg");
    // Over the threshold, each load opens its own stream: distinct objects, both open, neither
    // cached.
    SoundData* const a = engine.LoadSoundAuto(music.c_str(), 262144);
    SoundData* const b = engine.LoadSoundAuto(music.c_str(), 262144);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(b->IsOpen());
    EXPECT_NEAR(a->GetDuration(), 8.0, 0.01);
    EXPECT_EQ(engine.FindSound(music.c_str(), 0.0f), nullptr);

    struct Case {
        float seconds;
        std::uint32_t count;
        std::uint32_t buffers;
        std::uint32_t chunk; // 176400 bytes per second, 4-byte frames
    };
    // 0.3331 seconds is 58759.44 bytes at 176400 bytes a second, cut down to whole frames: 14689
    // frames, 58756 bytes. Counts 0 and 1 still give 2 buffers.
    const Case cases[] = {{0.5f, 0, 2, 88200}, {0.5f, 1, 2, 88200}, {0.3331f, 3, 3, 58756}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SoundData* const stream = engine.CreateStream(music.c_str(), c.seconds, c.count);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->GetBufferCount(), c.buffers);
        EXPECT_EQ(stream->GetChunkSize(), c.chunk);
        for (std::uint32_t i = 0; i < c.buffers; ++i) EXPECT_EQ(BufferSize(stream, i), static_cast<ALint>(c.chunk));
    }
    // A buffer shorter than one frame, or of no time at all, cannot stream.
    for (const float seconds : {0.0f, -1.0f, 0.00001f}) EXPECT_EQ(engine.CreateStream(music.c_str(), seconds, 2), nullptr);
}

TEST_F(SoundEngineTest, OpenALErrorsOfTheStreamingThreadAreNeverTakenForTheMainThreads) {
    SoundEngine engine;
    ASSERT_TRUE(engine.Initialize(-1, 0)); // passes back to back
    Sound::SoundSource* const source =
        engine.CreateSource(engine.LoadSound(ResourcePath("Tone440Mono.wav").c_str(), 0.0f), true, false);
    ASSERT_TRUE(engine.PlaySource(source));
    // With its OpenAL source gone, every pass raises errors on the streaming thread.
    const ALuint name = source->GetALSource();
    alDeleteSources(1, &name);
    int refused = 0;
    // OpenAL keeps one error state per context, shared by all threads; 50000 calls while the
    // streaming thread runs back to back must never pick up that thread's errors as their own.
    for (int i = 0; i < 50000; ++i) refused += engine.SetMasterGain(i % 2 == 0 ? 0.5f : 1.0f) ? 0 : 1;
    EXPECT_EQ(refused, 0);
}

TEST_F(SoundEngineWithoutDevice, EveryOperationFailsSafelyAndNothingKeepsRunning) {
    const std::string wav = ResourcePath("Tone440Mono.wav");
    // A sanitizer may start a helper thread at the first thread creation: let it come first.
    std::thread([] {}).join();
    // Repeated over 20 rounds so a thread left behind by any failed start would show in the count.
    const int threadsBefore = ThreadCount();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        SoundEngine engine;
        EXPECT_FALSE(engine.Initialize(-1, 1));
        EXPECT_FALSE(engine.IsInitialized());
        // The streaming thread was stopped again (its last steps after leaving the engine may
        // take a moment).
        EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == threadsBefore; }, 2000));

        EXPECT_EQ(engine.LoadSound(wav.c_str(), 0.0f), nullptr);
        EXPECT_EQ(engine.LoadSound(wav.c_str(), 0.5f), nullptr);
        EXPECT_EQ(engine.LoadSoundAuto(wav.c_str(), 0), nullptr);
        EXPECT_EQ(engine.CreateStream(wav.c_str(), 0.5f, 2), nullptr);
        EXPECT_EQ(engine.FindSound(wav.c_str(), 0.0f), nullptr);
        // A sound built on a guard with nothing loaded into it is refused just like a null sound.
        Sound::ALGuard guard;
        SoundData unloaded(guard);
        EXPECT_EQ(engine.CreateSource(&unloaded, true, false), nullptr);
        EXPECT_EQ(engine.CreateSource(nullptr, true, false), nullptr);
        EXPECT_FALSE(engine.PlaySource(nullptr));
        EXPECT_FALSE(engine.PauseSource(nullptr));
        EXPECT_FALSE(engine.StopSource(nullptr));
        EXPECT_FALSE(engine.RewindSource(nullptr));
        EXPECT_FALSE(engine.IsSourcePlaying(nullptr));
        EXPECT_FALSE(engine.IsSourceStarted(nullptr));
        EXPECT_FALSE(engine.DestroySource(nullptr));
        EXPECT_FALSE(engine.SetListenerPosition({1.0f, 2.0f, 3.0f}));
        EXPECT_FALSE(engine.SetMasterGain(0.5f));
        EXPECT_EQ(engine.GetMasterGain(), 1.0f);
        EXPECT_FALSE(engine.SetDistanceModel(2));
        // A streaming pass, ReleaseAll and Shutdown must all be callable on an engine that never
        // started.
        engine.RunStreamingPass();
        engine.ReleaseAll();
        EXPECT_EQ(engine.GetSourceCount(), 0);
        engine.Shutdown();
        EXPECT_FALSE(engine.Initialize(-1, 1)); // fails again the same way
    }
}

} // namespace
