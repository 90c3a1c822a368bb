/*
 * Drives one OpenAL source through the guard, whose Succeeds returns whether a call went through
 * and whose Unchecked runs a call and ignores the outcome. Create makes the source once. Attach
 * binds a sound's buffers and picks the mode from their count: one buffer is static, two with a
 * nonzero loop point is intro-plus-loop, and any other count above one is a stream. Update, one
 * pass of the streaming thread, dispatches on that mode. For the intro-plus-loop and stream modes
 * it unqueues played buffers and, for streams, refills them from the SoundData. mode_, started_
 * and sound_ are read by that thread as well as by the engine's calls.
 */
#include "Sound_SoundSource.h"

#include "Internal_ALGuard.h"
#include "Sound_SoundData.h"

#include <AL/al.h>

#include <vector>

namespace Sound {

namespace {

// The serial of the next OpenAL source, process-wide; the first source gets 1.
std::atomic<std::int32_t> serialCounter{0};

} // namespace

SoundSource::SoundSource(ALGuard& guard) : guard_(guard) {}

SoundSource::~SoundSource() {
    // Only a created source holds an OpenAL name; Detach stops it and unbinds its buffers before
    // the name is deleted.
    if (!created_) return;
    Detach();
    guard_.Unchecked([&] { alDeleteSources(1, &alSource_); });
    alSource_ = 0;
}

bool SoundSource::Create(bool relative, bool looping) {
    if (created_) return false;
    ALuint name = 0;
    if (!guard_.Succeeds([&] { alGenSources(1, &name); })) return false;
    // If marking the source relative fails, the new name is deleted and the object stays
    // uncreated, so a later Create can try again.
    if (!guard_.Succeeds([&] { alSourcei(name, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE); })) {
        guard_.Unchecked([&] { alDeleteSources(1, &name); });
        return false;
    }
    alSource_ = name;
    relative_ = relative;
    // mode_ is still None here, so this only stores the wish; Attach passes it to OpenAL once a
    // static sound is bound.
    SetLooping(looping);
    serial_ = ++serialCounter;
    created_ = true;
    return true;
}

bool SoundSource::Attach(SoundData* sound) {
    if (sound == nullptr) return Detach();
    // Buffers cannot change under a playing source; for a stream, Stop also rewinds it to its
    // start.
    Stop();
    if (sound_ != nullptr && !Detach()) return false;
    const std::uint32_t count = sound->GetBufferCount();
    if (count == 1) {
        const ALint buffer = static_cast<ALint>(sound->GetBufferNames()[0]);
        if (!guard_.Succeeds([&] { alSourcei(alSource_, AL_BUFFER, buffer); })) return false;
        mode_ = SourceMode::Static;
        SetLooping(looping_.load()); // now applied to OpenAL
        sound_ = sound;
        return true;
    }
    if (count > 1) {
        // Two buffers with loop point 0.5 give IntroLoop; two buffers with loop point 0, or three
        // or more buffers, give Stream.
        const SourceMode mode =
            count == 2 && sound->GetLoopPoint() != 0.0f ? SourceMode::IntroLoop : SourceMode::Stream;
        if (!guard_.Succeeds([&] {
                // The whole ring is queued in order; for IntroLoop the intro is first and the loop
                // part second.
                alSourceQueueBuffers(alSource_, static_cast<ALsizei>(count), sound->GetBufferNames());
            })) {
            return false;
        }
        mode_ = mode;
        sound_ = sound;
        return true;
    }
    // A sound with no buffers yet, for example one never uploaded, binds nothing.
    return false;
}

bool SoundSource::Detach() {
    Stop();
    // The mode is cleared before unbinding, so even when unbinding fails, Update does no more work
    // on this source.
    mode_ = SourceMode::None;
    if (!guard_.Succeeds([&] { alSourcei(alSource_, AL_BUFFER, 0); })) return false;
    sound_ = nullptr;
    return true;
}

bool SoundSource::Stop() {
    if (!guard_.Succeeds([&] { alSourceStop(alSource_); })) return false;
    started_ = false;
    return mode_ == SourceMode::Stream ? Rewind() : true;
}

bool SoundSource::Rewind() {
    // Read before the stop below, which would make the state no longer AL_PLAYING.
    const bool wasPlaying = ReadState() == AL_PLAYING;
    if (mode_ == SourceMode::Stream) {
        if (!guard_.Succeeds([&] { alSourceStop(alSource_); })) return false;
        const int processed = sound_ != nullptr ? ReadCount(AL_BUFFERS_PROCESSED) : 0;
        // Only processed buffers can be unqueued; the data is rewound first so the refill reads
        // from the beginning.
        if (processed > 0) {
            sound_->RewindData();
            std::vector<std::uint32_t> names(static_cast<std::size_t>(processed));
            Unqueue(processed, names.data());
            RefillAllBuffers();
        }
    }
    if (!guard_.Succeeds([&] { alSourceRewind(alSource_); })) return false;
    // A source that was playing starts again from the beginning; otherwise it stays in its initial
    // state.
    return wasPlaying ? Play() : true;
}

bool SoundSource::Play() {
    if (!guard_.Succeeds([&] { alSourcePlay(alSource_); })) return false;
    started_ = true;
    return true;
}

bool SoundSource::Pause() { return guard_.Succeeds([&] { alSourcePause(alSource_); }); }

bool SoundSource::IsPlaying() const { return ReadState() == AL_PLAYING; }

int SoundSource::ReadState() const { return ReadCount(AL_SOURCE_STATE); }

int SoundSource::ReadCount(int parameter) const {
    ALint value = 0;
    // On an error the result is 0, which no caller takes as AL_PLAYING or as a buffer count.
    if (!guard_.Succeeds([&] { alGetSourcei(alSource_, parameter, &value); })) return 0;
    return value;
}

void SoundSource::Unqueue(int count, std::uint32_t* names) {
    guard_.Unchecked([&] { alSourceUnqueueBuffers(alSource_, count, names); });
}

void SoundSource::RefillAllBuffers() {
    // Each chunk is read with no wrap, so a sound shorter than the ring leaves its later buffers
    // empty and unqueued.
    for (std::uint32_t i = 0; i < sound_->GetBufferCount(); ++i) {
        ALuint name = sound_->GetBufferNames()[i];
        if (sound_->StreamChunk(name, false) != 0) guard_.Unchecked([&] { alSourceQueueBuffers(alSource_, 1, &name); });
    }
}

void SoundSource::Update() {
    switch (mode_) {
    case SourceMode::Static:
        if (started_) {
            // A sound that played to its end is seen finished.
            const int state = ReadState();
            // Stopped or initial means it ran out; started_ is cleared so later passes skip it,
            // and if the stop fails the next pass tries again.
            if (state != AL_PLAYING && state != AL_PAUSED && guard_.Succeeds([&] { alSourceStop(alSource_); })) {
                started_ = false;
            }
        }
        break;
    case SourceMode::IntroLoop:
        // A non-looping intro-plus-loop sound just plays its two queued buffers once.
        if (started_ && looping_.load()) UpdateIntroLoop();
        break;
    case SourceMode::Stream:
        if (started_ && sound_ != nullptr) UpdateStream();
        break;
    case SourceMode::None:
        break;
    }
}

void SoundSource::UpdateIntroLoop() {
    const int processed = ReadCount(AL_BUFFERS_PROCESSED);
    if (processed == 1) {
        // The intro has played: only the loop buffer stays queued, repeating.
        ALuint intro = 0;
        Unqueue(1, &intro);
        // AL_LOOPING repeats the whole queue, which now holds the loop buffer alone.
        guard_.Unchecked([&] { alSourcei(alSource_, AL_LOOPING, AL_TRUE); });
    } else if (processed == 2) {
        // Both parts played before the pass came by and the source stopped: loop part again.
        ALuint names[2] = {0, 0};
        Unqueue(2, names);
        guard_.Unchecked([&] {
            // names[1] is the loop buffer, the second one in queue order.
            alSourceQueueBuffers(alSource_, 1, &names[1]);
            alSourcei(alSource_, AL_LOOPING, AL_TRUE);
        });
        Play();
    }
}

void SoundSource::UpdateStream() {
    const int processed = ReadCount(AL_BUFFERS_PROCESSED);
    for (int i = 0; i < processed; ++i) {
        ALuint name = 0;
        Unqueue(1, &name);
        // The refill wraps to the start only while looping; at the end of a non-looping stream,
        // buffers that get no data are left off the queue.
        if (sound_->StreamChunk(name, looping_.load()) != 0) {
            guard_.Unchecked([&] { alSourceQueueBuffers(alSource_, 1, &name); });
        }
    }
    const int state = ReadState();
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    if (ReadCount(AL_BUFFERS_QUEUED) != 0) {
        Play(); // the stream starved: go on with what is queued
    } else if (looping_.load()) {
        sound_->RewindData();
        RefillAllBuffers();
        Play();
    } else {
        // The stream ended: leave it stopped at its beginning, buffers refilled and queued.
        guard_.Unchecked([&] {
            // OpenAL counts every queued buffer as processed once the source stops, so the Rewind
            // below unqueues them, rewinds the data and refills them all from the start.
            alSourceQueueBuffers(alSource_, static_cast<ALsizei>(sound_->GetBufferCount()), sound_->GetBufferNames());
        });
        if (guard_.Succeeds([&] { alSourceStop(alSource_); })) {
            started_ = false;
            Rewind();
        }
    }
}

bool SoundSource::SetPosition(const Vector3& position) {
    if (!guard_.Succeeds([&] { alSource3f(alSource_, AL_POSITION, position.x, position.y, position.z); })) return false;
    position_ = position;
    return true;
}

bool SoundSource::SetLooping(bool looping) {
    // Only a static source loops in OpenAL; looping a queue would repeat the whole ring instead of
    // the sound.
    if (mode_ == SourceMode::Static &&
        !guard_.Succeeds([&] { alSourcei(alSource_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE); })) {
        return false;
    }
    looping_.store(looping);
    return true;
}

bool SoundSource::SetGain(float gain) {
    if (!guard_.Succeeds([&] { alSourcef(alSource_, AL_GAIN, gain); })) return false;
    gain_ = gain;
    return true;
}

bool SoundSource::SetPitch(float pitch) {
    if (!guard_.Succeeds([&] { alSourcef(alSource_, AL_PITCH, pitch); })) return false;
    pitch_ = pitch;
    return true;
}

bool SoundSource::SetReferenceDistance(float distance) {
    if (!guard_.Succeeds([&] { alSourcef(alSource_, AL_REFERENCE_DISTANCE, distance); })) return false;
    referenceDistance_ = distance;
    return true;
}

} // namespace Sound
