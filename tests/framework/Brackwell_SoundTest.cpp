// The Sound object in a headless game on OpenAL Soft's null output: the sound cache, whole and
// streamed loading, its voice's lifetime, positional voices and its saved record.

#include "Brackwell_Camera.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Sound.h"
#include "Core_File.h"
#include "FrameworkHarness.h"
#include "Sound_Engine.h"
#include "Sound_TestSupport.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Brackwell::Sound;
using FrameworkTest::FrameworkHarness;

// The generated resource of that name, as the game names it.
Core::String SoundResource(const char* name) {
    // The result is compared with GetFileName and passed to FindSound, so it must be spelled
    // exactly as the sound records it; for "Tone440Mono.wav" it ends in
    // \Resources\Sounds\Tone440Mono.wav.
    return Brackwell::Game::GetDirectory() + "\\Resources\\Sounds\\" + name;
}

// Reads the position straight from the OpenAL source rather than through the Sound, so the restart
// and save tests see where the voice really is; the value starts at 0 and stays so if OpenAL
// writes nothing.
float PlaybackSeconds(const ::Sound::SoundSource* voice) {
    ALfloat seconds = 0.0f;
    alGetSourcef(voice->GetALSource(), AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Each test gets a started game that has already run one frame, so the engine and the level's
// layer exist before any Sound is made.
class SoundObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start returns the game by reference, and its address is kept for the tests' RestartLevel
        // calls.
        game = &harness.Start(0);
        harness.RunFrames(1);
        engine = game->GetSoundEngine();
        // The ASSERTs end the test before its body runs if the engine is missing or not
        // initialized.
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->IsInitialized());
    }

    // A sound added to the level's layer, which has taken it in after the next frame.
    Core::Pointer<Sound> AddSound(const Core::String& path, std::int32_t mode = Sound::PositionAtListener,
                                  bool looping = false) {
        // The third argument, 10 here, is the value the positional test later reads back as the
        // voice's reference distance; the loop point is 0 and no whole load is forced.
        Core::Pointer<Sound> sound = new Sound(path, mode, 10.0f, looping, 0.0f, false);
        harness.GetLayer()->AddGameObject(sound.Get());
        harness.RunFrames(1);
        return sound;
    }

    // The harness is built with one level named "level" and, as a member, is made before SetUp and
    // torn down after every test.
    FrameworkHarness harness{{"level"}};
    Brackwell::Game* game = nullptr;
    ::Sound::SoundEngine* engine = nullptr;
};

// Two Sounds on one path with loop point 0 share one SoundData and the cache holds 1 entry; loop
// point 0.5 makes a second entry, shared again by a second 0.5 Sound, for 2.
TEST_F(SoundObjectTest, SoundsAreCachedByPathAndLoopPoint) {
    const Core::String tone = SoundResource("Tone440Mono.wav");
    Core::Pointer<Sound> first = new Sound(tone, 0, 10.0f, false, 0.0f, false);
    Core::Pointer<Sound> second = new Sound(tone, 0, 10.0f, false, 0.0f, false);
    ASSERT_NE(first->GetSoundData(), nullptr);
    EXPECT_EQ(second->GetSoundData(), first->GetSoundData());
    EXPECT_EQ(first->GetFileName(), tone);
    EXPECT_EQ(engine->GetCachedSoundCount(), 1);

    Core::Pointer<Sound> split = new Sound(tone, 0, 10.0f, false, 0.5f, false);
    Core::Pointer<Sound> splitAgain = new Sound(tone, 0, 10.0f, false, 0.5f, false);
    EXPECT_NE(split->GetSoundData(), first->GetSoundData());
    EXPECT_EQ(splitAgain->GetSoundData(), split->GetSoundData());
    EXPECT_EQ(engine->GetCachedSoundCount(), 2);

    // A missing file gives no data and an empty file name, not the path asked for, and Play then
    // returns false.
    Core::Pointer<Sound> missing = new Sound(SoundResource("NoSuchSound.ogg"), 0, 10.0f, false, 0.0f, false);
    EXPECT_EQ(missing->GetSoundData(), nullptr);
    EXPECT_EQ(missing->GetFileName(), "");
    EXPECT_FALSE(missing->Play(false));
}

TEST_F(SoundObjectTest, SoundsBelowTheThresholdLoadWholeAndLargerOnesStream) {
    struct Case {
        const char* file;
        float loopPoint;
        bool loadWhole;
        std::uint32_t buffers; // 1 whole, 2 intro and loop, 2 a stream's ring
        bool cached;           // whole sounds are cached, streams are not
    };
    // Tone440Mono.wav holds 88,200 bytes of audio, Tone220Long.ogg 1,411,200 once decoded.
    const Case cases[] = {
        {"Tone440Mono.wav", 0.0f, false, 1, true},
        {"Tone220Long.ogg", 0.0f, false, 2, false},
        {"Tone220Long.ogg", 0.0f, true, 1, true},
        {"Tone220Long.ogg", 0.5f, false, 2, true},
    };
    // Tone440Mono.wav at 88,200 bytes is under kStreamThreshold, and Tone220Long.ogg at 1,411,200
    // reaches it; only the large file with loop point 0 and no whole load streams through a ring
    // of 2 buffers outside the cache, while loadWhole gives one cached buffer and loop point 0.5
    // gives two cached ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " loop point " + std::to_string(c.loopPoint));
        Core::Pointer<Sound> sound = new Sound(SoundResource(c.file), 0, 10.0f, false, c.loopPoint, c.loadWhole);
        const ::Sound::SoundData* const data = sound->GetSoundData();
        ASSERT_NE(data, nullptr);
        // The threshold is checked against the decoded size, which only the .ogg case reaches.
        EXPECT_EQ(data->GetDataSize() >= Sound::kStreamThreshold, std::string(c.file) == "Tone220Long.ogg");
        EXPECT_EQ(data->GetBufferCount(), c.buffers);
        EXPECT_EQ(data->GetLoopPoint(), c.loopPoint);
        // FindSound with the same path and loop point returns this very data only if it was
        // cached, so the streamed case must give back a different pointer.
        EXPECT_EQ(engine->FindSound(SoundResource(c.file), c.loopPoint) == data, c.cached);
    }
}

// Play(false) on a voice already past 0.2 s returns false and keeps the voice and its position;
// Play(true) reuses the same voice but rewinds it.
TEST_F(SoundObjectTest, PlayWithoutRestartGoesOnAndPlayWithRestartStartsOver) {
    Core::Pointer<Sound> sound = AddSound(SoundResource("Tone440Mono.wav"));
    ASSERT_TRUE(sound->Play(false));
    ::Sound::SoundSource* const voice = sound->GetVoice();
    ASSERT_NE(voice, nullptr);
    // Real playback must pass 0.2 s within the limit of 3000 given to WaitUntil, so the later
    // check that the restart rewound it means something.
    ASSERT_TRUE(SoundTest::WaitUntil([&] { return PlaybackSeconds(voice) >= 0.2f; }, 3000));
    EXPECT_FALSE(sound->Play(false)); // already playing: the engine leaves it be
    EXPECT_EQ(sound->GetVoice(), voice);
    EXPECT_GE(PlaybackSeconds(voice), 0.2f);
    EXPECT_TRUE(sound->IsPlaying());

    EXPECT_TRUE(sound->Play(true));
    EXPECT_EQ(sound->GetVoice(), voice);
    // The bound of 0.15 s leaves room for the little playback between the restart and the read.
    EXPECT_LT(PlaybackSeconds(voice), 0.15f);
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(SoundObjectTest, AVoiceThatStoppedOrEndedIsGoneTheFrameAfter) {
    // The ended case uses a 440 Hz tone of 0.05 s at 44100 samples per second, short enough to
    // finish on its own; the stopped case uses the resource and Stop.
    const std::string blip = SoundTest::WriteTempFile("blip.wav", SoundTest::ToneWav({{440.0, 0.05}}, 44100));
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "ended");
        Core::Pointer<Sound> sound = AddSound(stop ? SoundResource("Tone440Mono.wav") : Core::String(blip.c_str()));
        // The count is taken after the object is added, so the one extra voice is the one Play
        // makes.
        const int voicesBefore = engine->GetSourceCount();
        sound->SetVolume(0.25f);
        sound->SetPitch(1.5f);
        ASSERT_TRUE(sound->Play(false));
        EXPECT_EQ(engine->GetSourceCount(), voicesBefore + 1);
        if (stop) {
            sound->Stop();
            EXPECT_FALSE(sound->IsPlaying());
        } else {
            // The natural end is seen through the engine's started state of the voice, not through
            // IsPlaying.
            ASSERT_TRUE(SoundTest::WaitUntil([&] { return !engine->IsSourceStarted(sound->GetVoice()); }, 3000));
        }
        // The finished voice stays attached until the next frame, which releases it and brings the
        // engine's count back.
        EXPECT_NE(sound->GetVoice(), nullptr);
        harness.RunFrames(1);
        EXPECT_EQ(sound->GetVoice(), nullptr);
        EXPECT_EQ(engine->GetSourceCount(), voicesBefore);

        // A new voice with what was stored.
        ASSERT_TRUE(sound->Play(false));
        // Volume and pitch were set before the first Play and kept by the Sound, so the fresh
        // voice gets gain 0.25 and pitch 1.5.
        EXPECT_FLOAT_EQ(sound->GetVoice()->GetGain(), 0.25f);
        EXPECT_FLOAT_EQ(sound->GetVoice()->GetPitch(), 1.5f);
        // Each pass counts voices afresh, so the second pass does not depend on when this
        // destroyed object's voice goes.
        sound->Destroy();
    }
}

// The count goes up by 2 for two looping voices, back to up by 1 when the scoped pointer ends, and
// back to the start one frame after Destroy.
TEST_F(SoundObjectTest, TheVoiceIsFreedWhenTheObjectLeavesItsLayerOrGoes) {
    const int voicesBefore = engine->GetSourceCount();
    Core::Pointer<Sound> destroyed = AddSound(SoundResource("Tone440Mono.wav"), 0, true);
    ASSERT_TRUE(destroyed->Play(false));
    {
        // This object is never added to a layer, and its voice is already gone when the pointer
        // leaves the scope, without a frame.
        Core::Pointer<Sound> released = new Sound(SoundResource("Tone440Mono.wav"), 0, 10.0f, true, 0.0f, false);
        ASSERT_TRUE(released->Play(false));
        EXPECT_EQ(engine->GetSourceCount(), voicesBefore + 2);
    }
    EXPECT_EQ(engine->GetSourceCount(), voicesBefore + 1);
    destroyed->Destroy();
    // IsPlaying turns false at once, but the voice pointer is cleared only when the layer removes
    // the object in the next frame.
    EXPECT_FALSE(destroyed->IsPlaying());
    harness.RunFrames(1); // the layer takes it off
    EXPECT_EQ(destroyed->GetVoice(), nullptr);
    EXPECT_EQ(engine->GetSourceCount(), voicesBefore);
}

// The object is in no layer, so the level switch cannot remove it; it must drop both voice and
// data, and Play then looks the sound up again by its name.
TEST_F(SoundObjectTest, AnObjectKeptBeyondALevelSwitchNeverUsesAFreedHandle) {
    Core::Pointer<Sound> kept = new Sound(SoundResource("Tone440Mono.wav"), 0, 10.0f, true, 0.0f, false);
    ASSERT_TRUE(kept->Play(false));
    // RestartLevel only queues the switch, which the two frames then carry out.
    ASSERT_EQ(game->RestartLevel(), Brackwell::Game::RequestQueued);
    harness.RunFrames(2); // the engine frees every voice and changes its handles
    EXPECT_EQ(kept->GetVoice(), nullptr);
    EXPECT_EQ(kept->GetSoundData(), nullptr);
    EXPECT_FALSE(kept->IsPlaying());
    // The sound is found again.
    EXPECT_TRUE(kept->Play(false));
    EXPECT_NE(kept->GetSoundData(), nullptr);
}

// Only the first buffer name is read, which for a whole sound is its one buffer; -1 stays if
// OpenAL writes nothing.
ALint BufferBytes(const ::Sound::SoundData* sound) {
    ALint bytes = -1;
    alGetBufferi(sound->GetBufferNames()[0], AL_SIZE, &bytes);
    return bytes;
}

TEST_F(SoundObjectTest, AnEffectAskedForAgainAfterALevelSwitchIsKeptNotDecodedAnew) {
    // Files of this test alone, which it changes on disk between the levels.
    const std::string effect = SoundTest::WriteTempFile("effect.wav", SoundTest::ToneWav({{440.0, 0.1}}, 44100));
    const std::string other = SoundTest::WriteTempFile("other.wav", SoundTest::ToneWav({{660.0, 0.1}}, 44100));
    const Core::Pointer<Sound> first = AddSound(effect.c_str());
    // other.wav is asked for only in the first level, so it is the entry dropped at the second
    // switch.
    AddSound(other.c_str());
    ASSERT_NE(first->GetSoundData(), nullptr);
    const ALint bytes = BufferBytes(first->GetSoundData());
    const ALuint buffer = first->GetSoundData()->GetBufferNames()[0];

    ASSERT_EQ(game->RestartLevel(), Brackwell::Game::RequestQueued);
    harness.RunFrames(2);
    // A file read anew would now give a longer sound.
    SoundTest::WriteTempFile("effect.wav", SoundTest::ToneWav({{220.0, 0.3}}, 44100));
    const Core::Pointer<Sound> again = AddSound(effect.c_str());
    ASSERT_NE(again->GetSoundData(), nullptr);
    // The same buffer name and byte size after the file grew from 0.1 s to 0.3 s show the cached
    // data was kept and the file was not read again.
    EXPECT_EQ(again->GetSoundData()->GetBufferNames()[0], buffer);
    EXPECT_EQ(BufferBytes(again->GetSoundData()), bytes);
    ASSERT_TRUE(again->Play(false));
    ASSERT_NE(again->GetVoice(), nullptr);
    ALint queued = 0;
    // AL_BUFFER on a source gives the buffer attached to it, which must be the kept one, not one
    // decoded from the rewritten file.
    alGetSourcei(again->GetVoice()->GetALSource(), AL_BUFFER, &queued);
    EXPECT_EQ(static_cast<ALuint>(queued), buffer);

    // The other file was not asked for during the level: it goes at the next switch, and so
    // does the effect after a level without it.
    const int cached = engine->GetCachedSoundCount();
    ASSERT_EQ(game->RestartLevel(), Brackwell::Game::RequestQueued);
    harness.RunFrames(2);
    // effect.wav was used again in the level just ended and survives, so the count falls by
    // exactly one; it goes only after a level that did not ask for it.
    EXPECT_EQ(engine->GetCachedSoundCount(), cached - 1);
    EXPECT_EQ(engine->FindSound(other.c_str(), 0.0f), nullptr);
    ASSERT_EQ(game->RestartLevel(), Brackwell::Game::RequestQueued);
    harness.RunFrames(2);
    EXPECT_EQ(engine->FindSound(effect.c_str(), 0.0f), nullptr);
}

// Counts each call before passing it on to Sound::Update, so the sound behaves as before while the
// test sees how often the layer calls it.
class CountingSound : public Sound {
public:
    using Sound::Sound;
    void Update(float dt) override {
        ++updates;
        Sound::Update(dt);
    }
    int updates = 0;
};

TEST_F(SoundObjectTest, UpdateRunsOncePerFrame) {
    Core::Pointer<CountingSound> sound = new CountingSound(SoundResource("Tone440Mono.wav"), 0, 10.0f, false, 0.0f, false);
    harness.GetLayer()->AddGameObject(sound.Get());
    harness.RunFrames(5);
    // Five frames must give five calls, none skipped and none doubled.
    EXPECT_EQ(sound->updates, 5);
}

// A level of two layers: the camera's at depth 5, the sounds' at depth -3.
Brackwell::Level* TwoLayerLevel() {
    // The layer depths become the z values the positional test expects: 5 for the camera's layer
    // and the listener, -3 for the sounds' own layer; the sounds' layer is added first, so it is
    // GetLayer(0) and the camera's is GetLayer(1).
    Brackwell::Level* const level = new Brackwell::Level;
    Brackwell::Layer* const sounds = new Brackwell::Layer(-3.0f);
    Brackwell::Layer* const cameras = new Brackwell::Layer(5.0f);
    level->AddLayer(sounds);
    level->AddLayer(cameras);
    Brackwell::Camera* const camera = new Brackwell::Camera(45.0f);
    camera->SetName("camera");
    camera->SetPositionXY(100.0f, 50.0f);
    // As active listener, the camera places the engine's listener, which starts at (100, 50).
    camera->MakeActiveListener();
    cameras->AddGameObject(camera);
    return level;
}

TEST(SoundPositionTest, APositionalSoundFollowsItsObjectAndTheActiveCameraIsTheListener) {
    FrameworkHarness harness({"level"});
    // The builder replaces the default level with the two-layer one, and two frames run before the
    // camera is looked up.
    harness.factory->builder = [](std::uint32_t) { return TwoLayerLevel(); };
    Brackwell::Game& game = harness.Start(0);
    harness.RunFrames(2);
    ::Sound::SoundEngine* const engine = game.GetSoundEngine();
    Brackwell::GameObject* const camera = harness.GetLayer(1)->FindGameObject("camera");
    ASSERT_NE(camera, nullptr);
    const Core::String path = SoundResource("Tone440Mono.wav");
    // All three loop with reference distance 7 and differ only in their position mode.
    Core::Pointer<Sound> onCameraLayer = new Sound(path, Sound::PositionOnCameraLayer, 7.0f, true, 0.0f, false);
    Core::Pointer<Sound> onOwnLayer = new Sound(path, Sound::PositionOnOwnLayer, 7.0f, true, 0.0f, false);
    Core::Pointer<Sound> atListener = new Sound(path, Sound::PositionAtListener, 7.0f, true, 0.0f, false);
    for (Sound* sound : {onCameraLayer.Get(), onOwnLayer.Get(), atListener.Get()}) {
        sound->SetPositionXY(10.0f, 20.0f);
        harness.GetLayer(0)->AddGameObject(sound);
        ASSERT_TRUE(sound->Play(false));
    }
    harness.RunFrames(1);
    // Only the voice at the listener is relative to it; the camera-layer voice is placed in world
    // space.
    EXPECT_FALSE(onCameraLayer->GetVoice()->IsRelative());
    EXPECT_TRUE(atListener->GetVoice()->IsRelative());
    EXPECT_FLOAT_EQ(onCameraLayer->GetVoice()->GetReferenceDistance(), 7.0f);

    struct Step {
        float x, y;          // the sounds' position
        float cameraX, cameraY;
    };
    // In the second step the sounds move to (-30, 40) and the camera to (120, -60); after one
    // frame the camera-layer voice is at (-30, 40, 5), the own-layer voice at z -3, the voice at
    // the listener stays at x 0, and the listener is at (120, -60, 5).
    for (const Step& step : {Step{10.0f, 20.0f, 100.0f, 50.0f}, Step{-30.0f, 40.0f, 120.0f, -60.0f}}) {
        SCOPED_TRACE(step.x);
        for (Sound* sound : {onCameraLayer.Get(), onOwnLayer.Get(), atListener.Get()}) sound->SetPositionXY(step.x, step.y);
        camera->SetPositionXY(step.cameraX, step.cameraY);
        harness.RunFrames(1);
        const ::Sound::Vector3& cameraLayerVoice = onCameraLayer->GetVoice()->GetPosition();
        EXPECT_EQ(cameraLayerVoice.x, step.x);
        EXPECT_EQ(cameraLayerVoice.y, step.y);
        EXPECT_EQ(cameraLayerVoice.z, 5.0f);
        EXPECT_EQ(onOwnLayer->GetVoice()->GetPosition().z, -3.0f);
        EXPECT_EQ(onOwnLayer->GetVoice()->GetPosition().x, step.x);
        EXPECT_EQ(atListener->GetVoice()->GetPosition().x, 0.0f); // stays at the listener
        const ::Sound::Vector3& listener = engine->GetListenerPosition();
        EXPECT_EQ(listener.x, step.cameraX);
        EXPECT_EQ(listener.y, step.cameraY);
        EXPECT_EQ(listener.z, 5.0f);
    }
}

// The record keeps path, mode, looping, intensity, volume and pitch, and a sound playing when
// saved plays again after Load, started anew near zero.
TEST_F(SoundObjectTest, APlayingLoopingSoundPlaysAgainAfterSaveAndLoad) {
    Core::Pointer<Sound> sound = AddSound(SoundResource("Tone440Mono.wav"), Sound::PositionOnOwnLayer, true);
    sound->SetIntensity(3.0f);
    sound->SetVolume(0.5f);
    sound->SetPitch(2.0f);
    ASSERT_TRUE(sound->Play(false));
    Core::MemoryFile saved;
    sound->Save(&saved);

    // The object is made through the class registry by name and then cast, which also checks that
    // the registered class is a Sound.
    Core::Pointer<Core::Object> made = Core::ClassRegistry::Create("Brackwell::Sound");
    Sound* const loaded = dynamic_cast<Sound*>(made.Get());
    ASSERT_NE(loaded, nullptr);
    // Read from a stream of its own: the saving stream would give back the objects it wrote.
    Core::MemoryFile file(saved.GetBuffer().GetData(), static_cast<int>(saved.GetBuffer().GetSize()));
    loaded->Load(&file);
    // Failed stays false only if every field was read.
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(loaded->GetFileName(), SoundResource("Tone440Mono.wav"));
    EXPECT_EQ(loaded->GetPositionMode(), Sound::PositionOnOwnLayer);
    EXPECT_TRUE(loaded->GetLooping());
    EXPECT_EQ(loaded->GetIntensity(), 3.0f);
    ASSERT_NE(loaded->GetVoice(), nullptr);
    EXPECT_TRUE(loaded->IsPlaying());
    EXPECT_FLOAT_EQ(loaded->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(loaded->GetPitch(), 2.0f);
    EXPECT_LT(PlaybackSeconds(loaded->GetVoice()), 0.15f);
}

TEST_F(SoundObjectTest, ASavedNameOutsideTheSoundsFolderLoadsNoFile) {
    // The record as a saved game holds it, with a name that climbs out of the folder.
    Core::MemoryFile file;
    // The record is written by hand in the order Load reads it: the GameObject part, the name, an
    // int32, a float, a byte, three floats, then two bytes.
    Core::Pointer<Brackwell::GameObject>(new Brackwell::GameObject)->Save(&file);
    file << Core::String("..\\..\\Sounds\\Tone440Mono.wav");
    file.WriteValue(std::int32_t{0});
    file.WriteValue(0.0f);
    file.WriteValue(std::uint8_t{0});
    for (const float value : {1.0f, 1.0f, 10.0f}) file.WriteValue(value);
    file.WriteValue(std::uint8_t{0});
    file.WriteValue(std::uint8_t{1});
    Core::Pointer<Sound> loaded = new Sound;
    loaded->Load(&file);
    // Even with a complete record, the climbing name must leave Load with no data and nothing
    // playing.
    EXPECT_EQ(loaded->GetSoundData(), nullptr);
    EXPECT_FALSE(loaded->IsPlaying());

    // A record cut off after the name makes the stream report failure, and the Sound is left with
    // no voice.
    Core::MemoryFile truncated;
    Core::Pointer<Brackwell::GameObject>(new Brackwell::GameObject)->Save(&truncated);
    truncated << Core::String("Tone440Mono.wav");
    loaded->Load(&truncated);
    EXPECT_TRUE(truncated.Failed());
    EXPECT_EQ(loaded->GetVoice(), nullptr);
}

// The clone shares the cached data and copies name, position, volume, looping and mode, but gets
// no voice even though the original is playing.
TEST_F(SoundObjectTest, ACloneSharesTheSoundButNotTheVoice) {
    Core::Pointer<Sound> sound = AddSound(SoundResource("Tone440Mono.wav"), Sound::PositionOnOwnLayer, true);
    sound->SetName("music");
    sound->SetPositionXY(4.0f, 5.0f);
    sound->SetVolume(0.75f);
    ASSERT_TRUE(sound->Play(false));
    Core::Pointer<Sound> copy = sound->Clone();
    EXPECT_EQ(copy->GetSoundData(), sound->GetSoundData());
    EXPECT_EQ(copy->GetVoice(), nullptr);
    EXPECT_EQ(copy->GetName(), "music");
    EXPECT_EQ(copy->GetPosition(), Math::Point2D(4.0f, 5.0f));
    EXPECT_FLOAT_EQ(copy->GetVolume(), 0.75f);
    EXPECT_TRUE(copy->GetLooping());
    EXPECT_EQ(copy->GetPositionMode(), Sound::PositionOnOwnLayer);
}

} // namespace
