/*
 * Owns one OpenAL device and context, the sound data it has loaded (with a cache of the sounds
 * loaded whole), and the sources that play them, which a streaming thread updates once per period.
 * Construction lists the devices and marks the Vorbis table ready. Initialize creates the locks
 * and the thread, opens the device (preferring the one opened ahead), makes a context and proves a
 * source can be made; Shutdown and the destructor undo these steps in reverse. Sources are added,
 * removed and worked on under the sources lock, which each streaming pass also holds. Checked
 * OpenAL calls go through alGuard_. Each release of sounds moves the engine to a new handle
 * generation drawn from a counter that all engines share.
 */
#include "Sound_Engine.h"

#include "Core_ScriptHandles.h"
#include "Internal_DeviceAhead.h"
#include "Internal_SoundReport.h"
#include "Internal_Vorbis.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace Sound {

namespace {

// Indexed by the model number 0 to kDistanceModelCount - 1, so the order here is the numbering;
// SetDistanceModel checks that range before it indexes.
const ALenum kDistanceModels[SoundEngine::kDistanceModelCount] = {
    AL_NONE,
    AL_INVERSE_DISTANCE,
    AL_INVERSE_DISTANCE_CLAMPED,
    AL_LINEAR_DISTANCE,
    AL_LINEAR_DISTANCE_CLAMPED,
    AL_EXPONENT_DISTANCE,
    AL_EXPONENT_DISTANCE_CLAMPED,
};

// The last handle generation handed to an engine, process-wide.
std::atomic<std::uint32_t> s_lastHandleGeneration{0};

// Pre-increment, so the first value handed out is 1, and each call, from any engine or thread,
// gets the next one.
std::uint32_t NextHandleGeneration() { return ++s_lastHandleGeneration; }

Core::String ALString(ALenum name) {
    const ALchar* const text = alGetString(name);
    // A null result becomes an empty string.
    return text != nullptr ? Core::String(text) : Core::String();
}

} // namespace

SoundEngine::SoundEngine() : handleGeneration_(NextHandleGeneration()) {
    // A list of names separated by NUL characters and ended by an empty name.
    const ALCchar* const list = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    const ALCchar* const defaultName = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    // Walks the NUL-separated list: each step skips a name and its terminator, and the empty name
    // ends the walk. defaultDevice_ becomes the index of the entry equal to OpenAL's default name;
    // with no match it keeps its initial value.
    for (const ALCchar* name = list; name != nullptr && *name != '\0'; name += std::strlen(name) + 1) {
        if (defaultName != nullptr && std::strcmp(name, defaultName) == 0) {
            defaultDevice_ = static_cast<std::int32_t>(deviceNames_.size());
        }
        deviceNames_.emplace_back(name);
    }
    // The Vorbis table stays ready for the engine's whole life; the destructor clears the mark
    // last.
    InitVorbisFunctions();
}

SoundEngine::~SoundEngine() {
    // Called first, with the engine's own address and size, before any member is torn down.
    Core::ForgetScriptHandles(this, sizeof(*this));
    // The thread goes first; sources and sounds then give their OpenAL names back while the
    // context still exists.
    StopStreamThread();
    // With the thread stopped, sources_ can be cleared without the lock. Sources go before sounds
    // because a source is attached to its sound.
    sources_.clear();
    FreeAllSounds();
    // Shutdown returns at once for an engine that never finished Initialize; FailInitialize has
    // already undone that case.
    Shutdown();
    ClearVorbisFunctions();
}

// Callers take a false result to mean that their work did not run.
bool SoundEngine::TakeSourcesLock() { return threadManager_.LockMutex(sourcesLock_); }

void SoundEngine::OpenDefaultDeviceAhead() { Internal::GetDeviceAhead().Start(); }

ALCdevice_struct* SoundEngine::OpenDevice(const char* name) {
    ALCdevice* device = nullptr;
    // A device opened ahead under the same name is taken, and its context is parked in
    // contextAhead_ for Initialize. Otherwise the device is opened here; Take has already closed
    // an ahead device of another name, so that device is not busy.
    if (Internal::GetDeviceAhead().Take(name, device, contextAhead_)) return device;
    return alcOpenDevice(name);
}

template <typename Work>
bool SoundEngine::WithSourcesLock(Work&& work) {
    if (!TakeSourcesLock()) return false;
    work();
    threadManager_.UnlockMutex(sourcesLock_);
    return true;
}

bool SoundEngine::CreateLocks() {
    sourcesLock_ = threadManager_.CreateMutex(0);
    exitLock_ = threadManager_.CreateMutex(0);
    exitSignal_ = threadManager_.CreateCondition();
    // If any one of the three is missing, the whole set fails: DestroyLocks releases whatever was
    // made and nulls all three.
    if (sourcesLock_ != nullptr && exitLock_ != nullptr && exitSignal_ != nullptr) return true;
    DestroyLocks();
    return false;
}

void SoundEngine::DestroyLocks() {
    threadManager_.DestroyMutex(sourcesLock_);
    threadManager_.DestroyMutex(exitLock_);
    threadManager_.DestroyCondition(exitSignal_);
    sourcesLock_ = nullptr;
    exitLock_ = nullptr;
    exitSignal_ = nullptr;
}

bool SoundEngine::Initialize(std::int32_t deviceIndex, std::int32_t updatePeriodMs) {
    // A second Initialize is refused until Shutdown clears initialized_.
    if (initialized_) return false;
    updatePeriodMs_ = updatePeriodMs;
    if (!CreateLocks()) return false;
    // Reset before the thread exists, because StopStreamThread waits for the thread to set it.
    streamExited_ = false;
    streamThread_ = threadManager_.CreateThread(&SoundEngine::StreamThreadMain, nullptr, this,
                                                PAL::ThreadManager::PriorityNormal, false);
    if (streamThread_ == nullptr) {
        DestroyLocks();
        return false;
    }

    const std::int32_t count = static_cast<std::int32_t>(deviceNames_.size());
    // An out-of-range index, such as -1, falls back to the listed default: with 3 devices and
    // defaultDevice_ 1, a deviceIndex of 5 opens device 1.
    const std::int32_t index = deviceIndex >= 0 && deviceIndex < count ? deviceIndex : defaultDevice_;
    // With no device listed at all, OpenAL's own default is asked for.
    const char* const name = index < count ? deviceNames_[static_cast<std::size_t>(index)].c_str() : nullptr;
    device_ = OpenDevice(name);
    // Taken out at once, so every path below either uses this context or destroys it. It is set
    // only when an ahead device was taken, so device_ is then not null.
    ALCcontext* const ahead = std::exchange(contextAhead_, nullptr);
    if (device_ == nullptr) return FailInitialize(nullptr);
    // The ahead context was made with no attributes, so it is reused only when this engine asks
    // for none. Otherwise it is destroyed and a context is made with the engine's attributes.
    if (ahead != nullptr && GetContextAttributes() == nullptr) {
        context_ = ahead;
    } else {
        if (ahead != nullptr) alcDestroyContext(ahead);
        context_ = alcCreateContext(device_, GetContextAttributes());
    }
    if (context_ == nullptr) return FailInitialize(nullptr);
    // The probe and every later OpenAL call act on the current context, so this one must be
    // current first.
    if (alcMakeContextCurrent(context_) != ALC_TRUE) return FailInitialize(nullptr);

    // A listener-relative probe source without sound: it shows sources can be made.
    SoundSource* probe = nullptr;
    // A lock that cannot be taken fails the start as a refused probe does.
    const bool locked = WithSourcesLock([&] {
        sources_.emplace_back(alGuard_);
        // Listener-relative, not looping and with no sound. On failure the entry is popped, so
        // sources_ holds only created sources.
        if (sources_.back().Create(true, false)) {
            probe = &sources_.back();
        } else {
            sources_.pop_back();
        }
    });
    // On success the probe stays in sources_: it counts in GetSourceCount until the next
    // ReleaseUnwanted clears all sources.
    if (!locked || probe == nullptr) return FailInitialize(nullptr);

    ALfloat speed = 0.0f;
    // A failed read undoes the start, the probe source included.
    if (!alGuard_.Succeeds([&] { alGetFloatv(AL_SPEED_OF_SOUND, &speed); })) return FailInitialize(probe);
    speedOfSound_ = speed;
    // Applies the stored distanceModel_ to the new context; a model that is refused fails the
    // start.
    if (!SetDistanceModel(distanceModel_)) return FailInitialize(probe);
    // Not checked: a string OpenAL does not give just becomes empty.
    alGuard_.Unchecked([&] {
        vendor_ = ALString(AL_VENDOR);
        renderer_ = ALString(AL_RENDERER);
        version_ = ALString(AL_VERSION);
    });
    initialized_ = true;
    return true;
}

bool SoundEngine::FailInitialize(SoundSource* probe) {
    // Nothing stays running: destruction then never races with the streaming thread.
    StopStreamThread();
    // The probe is removed only when it is still the last source, and before CloseDevice, so that
    // its OpenAL source is deleted while its context exists.
    if (probe != nullptr && &sources_.back() == probe) sources_.pop_back(); // while its context exists
    DestroyLocks();
    speedOfSound_ = 0.0f;
    CloseDevice();
    return false;
}

void SoundEngine::Shutdown() {
    if (!initialized_) return;
    StopStreamThread();
    DestroyLocks();
    vendor_.clear();
    renderer_.clear();
    version_.clear();
    speedOfSound_ = 0.0f;
    CloseDevice();
    initialized_ = false;
}

void SoundEngine::StopStreamThread() {
    // A second call, or one after the thread could not be created, returns here.
    if (streamThread_ == nullptr) return;
    // exitLock_ is held from before the stop request until the wait, so the thread's signal
    // cannot come before the wait; the flag guards against wake-ups without a signal.
    if (threadManager_.LockMutex(exitLock_)) {
        // The stop is requested while exitLock_ is held; the thread can set streamExited_ only
        // once WaitCondition releases the lock.
        threadManager_.StopThread(streamThread_, false);
        while (!streamExited_) {
            // A failed wait ends the loop instead of retrying without end.
            if (!threadManager_.WaitCondition(exitSignal_, exitLock_)) break;
        }
        threadManager_.UnlockMutex(exitLock_);
    }
    // Cleared even when the lock could not be taken, so a later call does not try to stop the
    // thread again.
    streamThread_ = nullptr;
}

void SoundEngine::CloseDevice() {
    // The context stops being current before it is destroyed. This runs even when there is no
    // context.
    alcMakeContextCurrent(nullptr);
    if (context_ != nullptr) {
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

void SoundEngine::StreamThreadMain(PAL::Thread* thread) {
    // The engine travels as the thread's data, passed to CreateThread in Initialize.
    SoundEngine* const engine = static_cast<SoundEngine*>(thread->GetData());
    // A negative period is clamped, so -5 passes 0 to Sleep between passes.
    const unsigned period = static_cast<unsigned>(std::max(engine->updatePeriodMs_, 0));
    while (thread->ShouldContinue()) {
        engine->RunStreamingPass();
        PAL::ThreadManager::Sleep(period, thread);
    }
    // The engine may be gone as soon as exitLock_ is released: nothing touches it after.
    PAL::ThreadManager& manager = engine->threadManager_;
    if (!manager.LockMutex(engine->exitLock_)) return;
    // Set and signalled under exitLock_, which StopStreamThread holds from before its stop
    // request, so the signal cannot arrive before the wait.
    engine->streamExited_ = true;
    manager.SignalCondition(engine->exitSignal_, false);
    manager.UnlockMutex(engine->exitLock_);
}

void SoundEngine::RunStreamingPass() {
    // The lock is held for the whole loop, so calls on sources from other threads wait until the
    // pass ends. A lock that cannot be taken skips the pass.
    WithSourcesLock([&] {
        for (SoundSource& source : sources_) source.Update();
    });
}

bool SoundEngine::SetListenerPosition(const Vector3& position) {
    // The stored position changes only when OpenAL accepted the new one, so it matches what OpenAL
    // last accepted.
    if (!alGuard_.Succeeds([&] { alListener3f(AL_POSITION, position.x, position.y, position.z); })) return false;
    listenerPosition_ = position;
    return true;
}

bool SoundEngine::SetMasterGain(float gain) {
    // Same rule as for the position: a refused gain leaves masterGain_ as it was.
    if (!alGuard_.Succeeds([&] { alListenerf(AL_GAIN, gain); })) return false;
    masterGain_ = gain;
    return true;
}

bool SoundEngine::SetDistanceModel(std::int32_t model) {
    // Range check first: kDistanceModelCount itself, or any negative value, is rejected before it
    // could index the table.
    if (model < 0 || model >= kDistanceModelCount) return false;
    if (!alGuard_.Succeeds([&] { alDistanceModel(kDistanceModels[model]); })) return false;
    distanceModel_ = model;
    return true;
}

void SoundEngine::ReleaseAll() {
    // With both marks cleared, every cache entry is unwanted, so ReleaseUnwanted drops the whole
    // cache and every loaded sound.
    for (SoundCacheEntry& entry : soundCache_) entry.wanted = entry.preloaded = false;
    ReleaseUnwanted();
}

void SoundEngine::ReleaseUnwanted() {
    WithSourcesLock([&] {
        // Each source is stopped (a stream rewound) and detached as it goes.
        sources_.clear();
        // An entry survives only if it was looked up since the last release or was preloaded.
        // Survivors have wanted reset below, so the next release drops them unless they are used
        // again.
        const auto unwanted = [](const SoundCacheEntry& entry) { return !entry.wanted && !entry.preloaded; };
        soundCache_.erase(std::remove_if(soundCache_.begin(), soundCache_.end(), unwanted), soundCache_.end());
        // Streams are never cached, so they go with every sound no longer in the cache.
        const auto uncached = [&](const std::unique_ptr<SoundData>& sound) {
            // A stream has no cache entry, so every stream is freed; a whole sound survives while
            // any entry still points at it.
            return std::none_of(soundCache_.begin(), soundCache_.end(),
                                [&](const SoundCacheEntry& entry) { return entry.sound == sound.get(); });
        };
        loadedSounds_.erase(std::remove_if(loadedSounds_.begin(), loadedSounds_.end(), uncached), loadedSounds_.end());
        for (SoundCacheEntry& entry : soundCache_) entry.wanted = false;
    });
    // Drawn after the release from the shared counter, so it differs from every generation that
    // any engine has had.
    handleGeneration_ = NextHandleGeneration();
}

void SoundEngine::FreeAllSounds() {
    // The destructor calls this only after sources_ is cleared, so no source is still attached to
    // these sounds.
    loadedSounds_.clear();
    soundCache_.clear();
}

SoundData* SoundEngine::NewSound() { return CORE_NEW SoundData(alGuard_); }

SoundData* SoundEngine::LoadSound(const Core::String& name, float loopPoint) {
    std::unique_ptr<SoundData> sound(NewSound());
    // The failure line is written before the result is checked; for Ok it writes nothing.
    const SoundResult read = sound->LoadWhole(name);
    Internal::ReportSoundFailure(name, read);
    // A failed load or upload frees the sound through the unique_ptr and caches nothing.
    if (read != SoundResult::Ok || !sound->UploadWhole(loopPoint)) return nullptr;
    SoundData* const loaded = sound.get();
    loadedSounds_.push_back(std::move(sound));
    // Keyed by the name and by the loop point the sound reports back, which FindSound compares
    // with ==.
    soundCache_.push_back({name, loaded->GetLoopPoint(), loaded});
    return loaded;
}

SoundData* SoundEngine::LoadSoundAuto(const Core::String& name, std::uint32_t threshold) {
    std::uint32_t dataSize = 0;
    {
        // This record opens the file only to learn its size. It is destroyed at the closing brace,
        // so the loader below opens the file again.
        SoundData probe(alGuard_);
        const SoundResult opened = probe.Open(name);
        Internal::ReportSoundFailure(name, opened);
        if (opened != SoundResult::Ok) return nullptr;
        dataSize = probe.GetDataSize(); // taken before the record is closed and reset
    }
    // For example, with a threshold of 1000000, a data size of 300000 is loaded whole and cached,
    // and 5000000 is streamed in 2 buffers of 0.5 seconds each.
    return dataSize < threshold ? LoadSound(name, 0.0f) : CreateStream(name, 0.5f, 2);
}

SoundData* SoundEngine::CreateStream(const Core::String& name, float secondsPerBuffer, std::uint32_t count) {
    std::unique_ptr<SoundData> sound(NewSound());
    const SoundResult opened = sound->Open(name);
    Internal::ReportSoundFailure(name, opened);
    // Streams go into loadedSounds_ but never into the cache, so FindSound never returns one and
    // each call opens a new stream.
    if (opened != SoundResult::Ok || !sound->PrepareStream(secondsPerBuffer, count)) return nullptr;
    loadedSounds_.push_back(std::move(sound));
    return loadedSounds_.back().get();
}

SoundData* SoundEngine::PreloadSound(const Core::String& name) {
    // A sound cached with loop point 0 is reused and marked wanted; otherwise it is loaded and
    // cached.
    SoundData* const found = FindSound(name, 0.0f);
    SoundData* const sound = found != nullptr ? found : LoadSound(name, 0.0f);
    if (sound == nullptr) return nullptr;
    // Each cache entry for this sound is marked, which keeps it through ReleaseUnwanted until
    // ReleaseAll clears the mark.
    for (SoundCacheEntry& entry : soundCache_) {
        if (entry.sound == sound) entry.preloaded = true;
    }
    return sound;
}

SoundData* SoundEngine::FindSound(const Core::String& name, float loopPoint) {
    for (SoundCacheEntry& entry : soundCache_) {
        // The loop point must match exactly: a lookup with 0.5f does not find an entry cached at
        // 0.
        if (entry.name != name || entry.loopPoint != loopPoint) continue;
        // Marking the hit wanted keeps it through the next ReleaseUnwanted.
        entry.wanted = true;
        return entry.sound;
    }
    return nullptr;
}

SoundSource* SoundEngine::CreateSource(SoundData* sound, bool relative, bool looping) {
    if (sound == nullptr) return nullptr;
    SoundSource* created = nullptr;
    WithSourcesLock([&] {
        // Made in place at the end of sources_. A failed Create or Attach pops it, so no half-made
        // source stays; null is also returned when the lock cannot be taken.
        sources_.emplace_back(alGuard_);
        SoundSource& source = sources_.back();
        if (source.Create(relative, looping) && source.Attach(sound)) {
            created = &source;
        } else {
            sources_.pop_back();
        }
    });
    return created;
}

bool SoundEngine::DestroySource(SoundSource* source) {
    if (source == nullptr) return false;
    bool found = false;
    WithSourcesLock([&] {
        // Only a pointer found in sources_ is erased; an unknown or already destroyed one gives
        // false and nothing is touched.
        const auto it = std::find_if(sources_.begin(), sources_.end(),
                                     [source](const SoundSource& s) { return &s == source; });
        if (it == sources_.end()) return;
        sources_.erase(it); // stops, rewinds a stream, detaches and deletes the OpenAL source
        found = true;
    });
    return found;
}

template <typename Operation>
bool SoundEngine::OnSource(SoundSource* source, Operation operation) {
    bool result = false;
    // Unlike DestroySource, the pointer is not looked up, so the caller must pass a source that is
    // still in sources_. A null one, or a lock that cannot be taken, gives false.
    if (source != nullptr) WithSourcesLock([&] { result = operation(*source); });
    return result;
}

bool SoundEngine::PlaySource(SoundSource* source) {
    // A source that is already playing is refused: PlaySource returns false instead of restarting
    // it.
    return OnSource(source, [](SoundSource& s) { return !s.IsPlaying() && s.Play(); });
}

bool SoundEngine::PauseSource(SoundSource* source) {
    return OnSource(source, [](SoundSource& s) { return s.Pause(); });
}

bool SoundEngine::StopSource(SoundSource* source) {
    return OnSource(source, [](SoundSource& s) { return s.Stop(); });
}

bool SoundEngine::RewindSource(SoundSource* source) {
    return OnSource(source, [](SoundSource& s) { return s.Rewind(); });
}

bool SoundEngine::IsSourcePlaying(SoundSource* source) {
    return OnSource(source, [](SoundSource& s) { return s.IsPlaying(); });
}

bool SoundEngine::IsSourceStarted(SoundSource* source) {
    return OnSource(source, [](SoundSource& s) { return s.IsStarted(); });
}

int SoundEngine::GetSourceCount() {
    int count = 0;
    // Without the lock there is no streaming thread either.
    if (!WithSourcesLock([&] { count = static_cast<int>(sources_.size()); })) count = static_cast<int>(sources_.size());
    return count;
}

} // namespace Sound
