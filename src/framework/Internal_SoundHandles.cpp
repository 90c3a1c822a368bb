/*
 * Keeps one sound source per OwnedVoice and treats it as gone once the sound engine's handle
 * generation moves on. Get compares the generation taken at Create with the current one, and
 * Destroy and SameSoundAs go through Get, so a source of an earlier generation is never destroyed
 * or compared.
 */
#include "Internal_SoundHandles.h"

#include "Internal_FrameworkServices.h"
#include "Sound_Engine.h"

namespace Brackwell::Internal {

std::uint32_t SoundHandleGeneration() {
    const ::Sound::SoundEngine* const engine = Sounds();
    return engine != nullptr ? engine->GetHandleGeneration() : 0;
}

OwnedVoice::~OwnedVoice() { Destroy(); }

bool OwnedVoice::Create(::Sound::SoundData* sound, bool relative, bool looping) {
    Destroy();
    ::Sound::SoundEngine* const engine = Sounds();
    if (engine == nullptr) return false;
    source_ = engine->CreateSource(sound, relative, looping);
    generation_ = engine->GetHandleGeneration();
    return source_ != nullptr;
}

::Sound::SoundSource* OwnedVoice::Get() const {
    if (source_ == nullptr || generation_ != SoundHandleGeneration()) return nullptr;
    return source_;
}

void OwnedVoice::Destroy() {
    ::Sound::SoundSource* const source = Get();
    source_ = nullptr;
    // source_ is cleared first, so a second Destroy or the destructor does nothing more.
    if (source != nullptr) Sounds()->DestroySource(source);
}

void OwnedVoice::TakeFrom(OwnedVoice& other) {
    if (&other == this) return;
    Destroy();
    source_ = other.source_;
    generation_ = other.generation_;
    // The other voice keeps no source, so its destructor leaves this one's voice alone.
    other.source_ = nullptr;
}

bool OwnedVoice::SameSoundAs(const OwnedVoice& other) const {
    const ::Sound::SoundSource* const mine = Get();
    const ::Sound::SoundSource* const theirs = other.Get();
    return mine != nullptr && theirs != nullptr && mine->GetSoundData() == theirs->GetSoundData();
}

} // namespace Brackwell::Internal
