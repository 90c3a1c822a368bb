/*
 * Builds Sfx handles from short sound names and keeps two process-wide states for them: the
 * options screen's mute flag and a list of sounds handed over while a saved game is restored. A
 * handle first takes a same-named sound off that list. Only when none is there does it resolve the
 * file under Sounds and add a new Brackwell::Sound to the sound layer of the current level.
 * Playing and looping check IsUsable first, so a handle whose sound has left its layer does
 * nothing.
 */
#include "Sfx.h"

#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_ResourcePath.h"
#include "Sound_Engine.h"

#include <utility>

namespace {

// Set only through SetAudioMuted; MuteAll ignores it and UnmuteAll honours it.
bool& AudioMuted() {
    static bool muted = false;
    return muted;
}

// The sound objects of the game go on this layer of the current level.
constexpr std::uint32_t kSoundLayer = 1;

// Filled by SetLoadedSounds and emptied one entry at a time as handles claim sounds by name.
std::vector<Core::Pointer<Brackwell::Sound>>& LoadedSounds() {
    static std::vector<Core::Pointer<Brackwell::Sound>> sounds;
    return sounds;
}

// The file of an effect or title by its short name; false for a name that is not a plain file name.
bool ResolveSoundPath(const Core::String& name, Core::String& path) {
    return Brackwell::ResolveResourceName("Sounds", name + ".ogg", path);
}

// The first loaded sound of that name, taken off the list; null without one.
Core::Pointer<Brackwell::Sound> TakeLoadedSound(const Core::String& name) {
    std::vector<Core::Pointer<Brackwell::Sound>>& sounds = LoadedSounds();
    // Scans in list order, so with two sounds of one name the first handle gets the first and the
    // next handle the second.
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
        if ((*it)->GetName() != name) continue;
        Core::Pointer<Brackwell::Sound> taken = *it;
        sounds.erase(it);
        return taken;
    }
    return nullptr;
}

} // namespace

Sfx::Sfx(const Core::String& name) {
    Brackwell::Game* const game = Brackwell::Game::GetInstance();
    Brackwell::Level* const level = game != nullptr ? game->GetCurrentLevel() : nullptr;
    Brackwell::Layer* const layer = level != nullptr ? level->GetLayer(kSoundLayer) : nullptr;
    // Without a sound layer the handle stays empty and the restore list is left untouched.
    if (layer == nullptr) return;
    sound = TakeLoadedSound(name);
    if (sound) return;
    Core::String path;
    if (!ResolveSoundPath(name, path)) return;
    sound = CORE_NEW Brackwell::Sound(path, Brackwell::Sound::PositionAtListener, 10.0f, false, 0.0f, false);
    sound->SetName(name);
    sound->SetPositionXY(0.0f, 0.0f);
    sound->SetVolume(1.0f);
    sound->SetPitch(1.0f);
    sound->SetLifeTime(0.0f);
    layer->AddGameObject(sound.Get());
}

void Sfx::PreloadEffects() {
    Brackwell::Game* const game = Brackwell::Game::GetInstance();
    ::Sound::SoundEngine* const engine = game != nullptr ? game->GetSoundEngine() : nullptr;
    if (engine == nullptr) return;
    for (const char* const name : {SfxName::kShoot, SfxName::kHurt, SfxName::kPickup, SfxName::kPass,
                                   SfxName::kSwitch, SfxName::kMenuMove, SfxName::kMenuClick}) {
        Core::String path;
        if (ResolveSoundPath(name, path)) engine->PreloadSound(path);
    }
}

void Sfx::SetLoadedSounds(std::vector<Core::Pointer<Brackwell::Sound>> sounds) { LoadedSounds() = std::move(sounds); }

bool Sfx::IsUsable() const { return sound && !sound->IsRemoved(); }

void Sfx::Restart() {
    if (!IsUsable()) return;
    if (sound->IsPlaying()) sound->Stop();
    // The count grows only when Play reports that the sound started.
    if (sound->Play(false)) ++startCount;
}

void Sfx::SetLooping(bool looping) {
    if (IsUsable()) sound->SetLooping(looping);
}

void Sfx::MuteAll() {
    if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->SetMasterVolume(0.0f);
}

void Sfx::UnmuteAll() {
    if (AudioMuted()) return;
    if (Brackwell::Game* const game = Brackwell::Game::GetInstance()) game->SetMasterVolume(1.0f);
}

void Sfx::SetAudioMuted(bool muted) { AudioMuted() = muted; }

bool Sfx::IsAudioMuted() { return AudioMuted(); }
