#pragma once
// The one object through which the game makes sound: the OpenAL device and context, every
// loaded sound and every source, the listener, and a streaming thread that keeps streamed and
// intro-plus-loop sounds fed while the main thread goes on.
//
// Without an audio device Initialize fails and every other operation stays safe: it fails
// (false or null) without effect.

#include "Core_Memory.h"
#include "Core_String.h"
#include "Internal_ALGuard.h"
#include "PAL_ThreadManager.h"
#include "Sound_SoundData.h"
#include "Sound_SoundSource.h"
#include "Sound_Vector3.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Sound {

struct SoundCacheEntry {
    Core::String name;
    float loopPoint = 0.0f;
    SoundData* sound = nullptr; // owned by the engine's loaded sounds
    // Loaded or found since the last ReleaseUnwanted: kept by it for the next level.
    bool wanted = true;
    // Preloaded: kept by every ReleaseUnwanted.
    bool preloaded = false;
};

class SoundEngine {
public:
    // Distance models by number: 0 none, 1 inverse, 2 inverse clamped, 3 linear, 4 linear
    // clamped, 5 exponent, 6 exponent clamped.
    static constexpr std::int32_t kDistanceModelCount = 7;

    // Enumerates the output devices.
    SoundEngine();
    virtual ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Starts the streaming thread (one pass every `updatePeriodMs` ms) and opens device
    // `deviceIndex`, or the default device when the index is out of range. A failure leaves
    // nothing running.
    bool Initialize(std::int32_t deviceIndex, std::int32_t updatePeriodMs);

    // Has OpenAL's default device opened, and its context made, on a thread of their own while
    // the program goes on starting up (they take tens of milliseconds); the first engine that
    // opens that device takes them. Once per process; what nobody takes is closed at its end.
    static void OpenDefaultDeviceAhead();
    // Stops the thread and closes the device; sounds and sources stay until ReleaseAll or
    // destruction.
    void Shutdown();

    bool SetListenerPosition(const Vector3& position);
    const Vector3& GetListenerPosition() const { return listenerPosition_; }
    bool SetMasterGain(float gain);
    float GetMasterGain() const { return masterGain_; }
    // False for a number outside the table, or when OpenAL refuses the model.
    bool SetDistanceModel(std::int32_t model);
    std::int32_t GetDistanceModel() const { return distanceModel_; }

    // Destroys every source and every loaded sound; every handle given out is invalid after.
    void ReleaseAll();
    // Changes whenever the handles given out (sources and sounds) stop being valid: at every
    // ReleaseAll and ReleaseUnwanted, and from one engine to the next (no two engines of a process share a value).
    // A holder that keeps a handle across frames compares it before using the handle.
    std::uint32_t GetHandleGeneration() const { return handleGeneration_; }
    // As ReleaseAll, at a level switch: but the whole sounds loaded or found (FindSound) since
    // the previous such release stay loaded and cached, so that a level asking for the same
    // file again finds it without decoding it anew. A sound not asked for during a whole level
    // goes at the next switch. The handle generation changes all the same.
    void ReleaseUnwanted();

    // Loads the whole file; a loop point in (0, 1] splits it into an intro and a looping part.
    SoundData* LoadSound(const Core::String& name, float loopPoint);
    // Loads the file whole when its audio data is smaller than `threshold` bytes, else streams it.
    SoundData* LoadSoundAuto(const Core::String& name, std::uint32_t threshold);
    // A stream of `count` buffers (at least 2) of `secondsPerBuffer` each; never cached.
    SoundData* CreateStream(const Core::String& name, float secondsPerBuffer, std::uint32_t count);
    // The whole file (loop point 0) as LoadSound loads it, or as loaded earlier, kept until
    // ReleaseAll: ReleaseUnwanted never frees it. Null when it cannot be loaded.
    SoundData* PreloadSound(const Core::String& name);
    // The whole sound loaded earlier with exactly this name and loop point, or null. A sound
    // found is wanted: ReleaseUnwanted keeps it.
    SoundData* FindSound(const Core::String& name, float loopPoint);

    // Sources: handles are addresses of the engine's sources. Null handles give false.
    SoundSource* CreateSource(SoundData* sound, bool relative, bool looping);
    bool DestroySource(SoundSource* source);
    // Starts a stopped source, resumes a paused one; false when it is already playing.
    bool PlaySource(SoundSource* source);
    bool PauseSource(SoundSource* source);
    bool StopSource(SoundSource* source);
    bool RewindSource(SoundSource* source);
    bool IsSourcePlaying(SoundSource* source);
    // Started and not yet seen finished or stopped (a paused source is still started).
    bool IsSourceStarted(SoundSource* source);

    // One streaming pass over every source, as the streaming thread runs it each period.
    void RunStreamingPass();

    bool IsInitialized() const { return initialized_; }
    const std::vector<Core::String>& GetDeviceNames() const { return deviceNames_; }
    std::int32_t GetDefaultDevice() const { return defaultDevice_; }
    const Core::String& GetVendor() const { return vendor_; }
    const Core::String& GetRenderer() const { return renderer_; }
    const Core::String& GetVersion() const { return version_; }
    float GetSpeedOfSound() const { return speedOfSound_; }
    int GetSourceCount();
    int GetLoadedSoundCount() const { return static_cast<int>(loadedSounds_.size()); }
    int GetCachedSoundCount() const { return static_cast<int>(soundCache_.size()); }

protected:
    // Takes the sources lock; false when it cannot be taken. Every use of the source lists goes
    // through it (tests replace it to see a refused lock handled).
    virtual bool TakeSourcesLock();
    // The output: the system's device of that name (null: OpenAL's default), and the attribute
    // list its context is made with (null: none). Tests put a device in its place whose output
    // they render themselves, at their own pace.
    virtual ALCdevice_struct* OpenDevice(const char* name);
    virtual const int* GetContextAttributes() const { return nullptr; }

private:
    using SourceList = std::list<SoundSource, Core::Allocator<SoundSource>>;

    static void StreamThreadMain(PAL::Thread* thread);
    // Runs `work` with the sources lock held; false (without running it) when the lock cannot
    // be taken.
    template <typename Work>
    bool WithSourcesLock(Work&& work);
    // Runs `operation` on a non-null source under the sources lock; false otherwise.
    template <typename Operation>
    bool OnSource(SoundSource* source, Operation operation);
    bool CreateLocks();
    void DestroyLocks();
    // Asks the streaming thread to stop and waits until it has left its loop.
    void StopStreamThread();
    void CloseDevice();
    // Closes whatever a failed Initialize had opened (the probe source too) and returns false.
    bool FailInitialize(SoundSource* probe);
    void FreeAllSounds();
    SoundData* NewSound();

    // Declared first so that it outlives everything that calls OpenAL through it.
    ALGuard alGuard_;
    bool initialized_ = false;
    PAL::ThreadManager threadManager_;
    PAL::Thread* streamThread_ = nullptr;
    PAL::Mutex* sourcesLock_ = nullptr;
    PAL::Mutex* exitLock_ = nullptr;
    PAL::Condition* exitSignal_ = nullptr;
    // Set by the streaming thread under exitLock_ when it leaves its loop.
    bool streamExited_ = false;
    std::vector<Core::String> deviceNames_;
    std::int32_t defaultDevice_ = 0;
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    ALCcontext_struct* contextAhead_ = nullptr; // made with the device OpenDevice took, until used
    Core::String vendor_;
    Core::String renderer_;
    Core::String version_;
    std::vector<std::unique_ptr<SoundData>> loadedSounds_;
    std::vector<SoundCacheEntry> soundCache_;
    Vector3 listenerPosition_;
    float masterGain_ = 1.0f;
    float speedOfSound_ = 0.0f;
    std::int32_t distanceModel_ = 2;
    SourceList sources_;
    std::int32_t updatePeriodMs_ = 1;
    std::uint32_t handleGeneration_ = 0;
};

} // namespace Sound
