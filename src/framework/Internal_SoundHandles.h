#pragma once
// Handles on the game's sound engine that framework objects keep across frames. The engine
// frees every voice, and every loaded sound the ending level did not ask for, at a level switch
// and before a saved game is loaded (ReleaseUnwanted); a handle taken before that must then read
// as gone, never be used. Each handle therefore remembers the engine's handle generation it was
// taken in.

#include <cstdint>

namespace Sound {
class SoundData;
class SoundSource;
}

namespace Brackwell::Internal {

// The running game's sound engine generation; 0 without a game or sound engine (no engine
// hands out 0).
std::uint32_t SoundHandleGeneration();

// A voice that one object owns: made by Create, freed by Destroy or with the handle. The sound
// engine's streaming thread frees no voice, so the owner frees it when it has stopped or ended.
class OwnedVoice {
public:
    OwnedVoice() = default;
    // Destroys the voice.
    ~OwnedVoice();
    OwnedVoice(const OwnedVoice&) = delete;
    OwnedVoice& operator=(const OwnedVoice&) = delete;

    // Destroys the current voice, then makes one for the sound; false (and no voice) when there
    // is no sound engine or it refuses.
    bool Create(::Sound::SoundData* sound, bool relative, bool looping);
    // The voice; null when there is none or the engine has freed it since.
    ::Sound::SoundSource* Get() const;
    // Stops and frees the voice in the engine (when it still exists there).
    void Destroy();
    // Takes other's voice over (other is left without one); the current voice is destroyed
    // first.
    void TakeFrom(OwnedVoice& other);
    // Whether both voices play the same sound (false when either has none).
    bool SameSoundAs(const OwnedVoice& other) const;

private:
    ::Sound::SoundSource* source_ = nullptr;
    std::uint32_t generation_ = 0;
};

} // namespace Brackwell::Internal
