#pragma once
// One playing voice: an OpenAL source bound to one sound, statically (one buffer), as an intro
// followed by a looping part (two queued buffers), or as a stream that the engine's streaming
// thread keeps refilling. The engine owns every source; its address is the caller's handle.

#include "Sound_Vector3.h"

#include <atomic>
#include <cstdint>

namespace Sound {

class ALGuard;
class SoundData;
class SoundEngine;

enum class SourceMode : std::int32_t { None = 0, Static = 1, IntroLoop = 2, Stream = 3 };

class SoundSource {
public:
    explicit SoundSource(ALGuard& guard);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Setters report an OpenAL error as false and keep the previous value.
    bool SetPosition(const Vector3& position);
    // Applied to OpenAL for a static sound; streams and intro-plus-loop sounds loop through
    // the streaming thread, which reads the stored wish.
    bool SetLooping(bool looping);
    bool SetGain(float gain);
    bool SetPitch(float pitch);
    bool SetReferenceDistance(float distance);

    const Vector3& GetPosition() const { return position_; }
    bool IsLooping() const { return looping_.load(); }
    bool IsRelative() const { return relative_; }
    float GetGain() const { return gain_; }
    float GetPitch() const { return pitch_; }
    float GetReferenceDistance() const { return referenceDistance_; }
    SoundData* GetSoundData() const { return sound_; }
    SourceMode GetMode() const { return mode_; }
    std::int32_t GetSerial() const { return serial_; }
    std::uint32_t GetALSource() const { return alSource_; }

private:
    // Everything below changes or reads what the streaming thread uses: the engine calls it
    // with its sources lock held.
    friend class SoundEngine;

    bool Create(bool relative, bool looping);
    bool Attach(SoundData* sound);
    bool Detach();
    bool Rewind();
    bool Play();
    bool Pause();
    // Stops; a stream is then rewound to its beginning. False when the stop failed, or with the
    // rewind's result for a stream.
    bool Stop();
    bool IsPlaying() const;
    bool IsStarted() const { return started_; }
    // The streaming thread's work on this source for one pass.
    void Update();

    // OpenAL's state of the source (AL_PLAYING, ...), or 0 when it cannot be read.
    int ReadState() const;
    int ReadCount(int parameter) const;
    void UpdateIntroLoop();
    void UpdateStream();
    // Unqueues `count` processed buffers into `names`.
    void Unqueue(int count, std::uint32_t* names);
    // Reads a chunk into each of the sound's buffers in order and queues those that got data.
    void RefillAllBuffers();

    ALGuard& guard_;
    bool created_ = false;
    SourceMode mode_ = SourceMode::None;
    std::int32_t serial_ = 0;
    Vector3 position_;
    bool relative_ = false;
    // Written by the caller's setter, read by the streaming thread.
    std::atomic<bool> looping_{false};
    bool started_ = false;
    float gain_ = 1.0f;
    float pitch_ = 1.0f;
    float referenceDistance_ = 0.0f;
    std::uint32_t alSource_ = 0;
    SoundData* sound_ = nullptr;
};

} // namespace Sound
