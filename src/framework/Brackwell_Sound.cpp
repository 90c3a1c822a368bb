/*
 * Wraps one engine sound and at most one voice for a game object. Initialize stores the settings
 * and takes the sound through AcquireSound; the constructor, Clone and Load all call it.
 * AcquireSound records the engine's handle generation, and CurrentSound acquires the sound again
 * by file name once that generation has changed. Play makes the voice on demand, and the setters
 * update the stored values and any live voice. FrameUpdate places the voice each frame and frees
 * it once it is no longer started. Saved records and network updates share one PlaybackState
 * layout, taken from the live voice when there is one.
 */
#include "Brackwell_Sound.h"

#include "Brackwell_Camera.h"
#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Core_File.h"
#include "Core_Path.h"
#include "Engine_ResourcePath.h"
#include "Internal_FrameworkServices.h"
#include "Lua_ScriptEngine.h"
#include "Sound_Engine.h"

namespace Brackwell {

namespace {

// Lets the stream create an empty Sound by name before Load.
CORE_REGISTER_CLASS("Brackwell::Sound", &Sound::Create);

// The playback state that saved records and network updates both carry, in this order.
struct PlaybackState {
    float volume = 1.0f;
    float pitch = 1.0f;
    float intensity = 0.0f;
    // Flags are stored as one byte each, 0 or 1.
    std::uint8_t looping = 0;
    std::uint8_t playing = 0;
};

// The field order must match ReadPlayback exactly.
void WritePlayback(Core::File& file, const PlaybackState& state) {
    file.WriteValue(state.volume);
    file.WriteValue(state.pitch);
    file.WriteValue(state.intensity);
    file.WriteValue(state.looping);
    file.WriteValue(state.playing);
}

// The volume and pitch as the voice has them while there is one.
PlaybackState PlaybackOf(const Sound& sound) {
    PlaybackState state;
    state.volume = sound.GetVolume();
    state.pitch = sound.GetPitch();
    state.intensity = sound.GetIntensity();
    state.looping = sound.GetLooping() ? 1 : 0;
    state.playing = sound.IsPlaying() ? 1 : 0;
    return state;
}

// False when the stream failed.
bool ReadPlayback(Core::File& file, PlaybackState& state) {
    file.ReadValue(state.volume);
    file.ReadValue(state.pitch);
    file.ReadValue(state.intensity);
    file.ReadValue(state.looping);
    file.ReadValue(state.playing);
    // The stream is checked once, after all five reads, so a failure in any field gives false.
    return !file.Failed();
}

} // namespace

Sound::Sound(const Core::String& path, std::int32_t positionMode, float intensity, bool looping, float loopPoint,
             bool loadWhole) {
    Initialize(path, positionMode, intensity, looping, loopPoint, loadWhole);
}

Sound::Sound() = default;

Sound::~Sound() { voice_.Destroy(); }

Core::Object* Sound::Create() { return CORE_NEW Sound; }

int Sound::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Sound"); }

void Sound::Initialize(const Core::String& path, std::int32_t positionMode, float intensity, bool looping,
                       float loopPoint, bool loadWhole) {
    // Freed first, because Play only makes a voice when none exists, and an old voice would keep
    // the previous sound.
    voice_.Destroy();
    loadWhole_ = loadWhole;
    loopPoint_ = loopPoint;
    // AcquireSound reads loopPoint_ and loadWhole_, so these two must be set before it.
    AcquireSound(path);
    // The name is taken from the sound found. It is empty when no sound was found, and then
    // CurrentSound cannot load it again later.
    fileName_ = sound_ != nullptr ? sound_->GetFileName() : Core::String();
    intensity_ = intensity;
    looping_ = looping;
    positionMode_ = positionMode;
    volume_ = 1.0f;
    pitch_ = 1.0f;
}

void Sound::AcquireSound(const Core::String& path) {
    sound_ = nullptr;
    // The generation is recorded even when nothing loads, so CurrentSound does not retry until the
    // next level switch.
    soundGeneration_ = Internal::SoundHandleGeneration();
    ::Sound::SoundEngine* const engine = Internal::Sounds();
    if (engine == nullptr || path.empty()) return;
    sound_ = engine->FindSound(path, loopPoint_);
    if (sound_ != nullptr) return;
    // A loop point of 2.5, or loadWhole, forces a whole load. Otherwise LoadSoundAuto chooses by
    // kStreamThreshold.
    sound_ = loopPoint_ != 0.0f || loadWhole_ ? engine->LoadSound(path, loopPoint_)
                                               : engine->LoadSoundAuto(path, kStreamThreshold);
}

::Sound::SoundData* Sound::CurrentSound() {
    // The engine's handles change at a level switch: an object kept beyond it finds its sound
    // again in the engine's cache, or loads its file again.
    if (soundGeneration_ != Internal::SoundHandleGeneration()) AcquireSound(fileName_);
    return sound_;
}

::Sound::SoundData* Sound::GetSoundData() const {
    // Being const, this cannot acquire the sound again. A handle from an older generation gives
    // null instead of the stale pointer.
    return soundGeneration_ == Internal::SoundHandleGeneration() ? sound_ : nullptr;
}

// ---- playback ----

bool Sound::Play(bool restart) {
    ::Sound::SoundEngine* const engine = Internal::Sounds();
    ::Sound::SoundData* const sound = CurrentSound();
    if (engine == nullptr || sound == nullptr) return false;
    ::Sound::SoundSource* voice = voice_.Get();
    if (voice == nullptr) {
        // The at-listener mode is passed as the creation flag.
        if (!voice_.Create(sound, positionMode_ == PositionAtListener, looping_)) return false;
        voice = voice_.Get();
    } else if (restart) {
        engine->StopSource(voice);
    }
    // These guards match the setters, which never store a negative volume or a pitch of 0 or less.
    if (volume_ >= 0.0f) voice->SetGain(volume_);
    if (pitch_ > 0.0f) voice->SetPitch(pitch_);
    voice->SetLooping(looping_);
    return engine->PlaySource(voice);
}

void Sound::Stop() {
    if (::Sound::SoundSource* const voice = voice_.Get()) Internal::Sounds()->StopSource(voice);
}

void Sound::Pause() {
    if (::Sound::SoundSource* const voice = voice_.Get()) Internal::Sounds()->PauseSource(voice);
}

void Sound::Rewind() {
    if (::Sound::SoundSource* const voice = voice_.Get()) Internal::Sounds()->RewindSource(voice);
}

bool Sound::IsPlaying() const {
    ::Sound::SoundSource* const voice = voice_.Get();
    return voice != nullptr && Internal::Sounds()->IsSourcePlaying(voice);
}

void Sound::SetVolume(float volume) {
    // SetVolume(-1) leaves both the stored volume and the voice unchanged.
    if (volume < 0.0f) return;
    volume_ = volume;
    if (::Sound::SoundSource* const voice = voice_.Get()) voice->SetGain(volume);
}

float Sound::GetVolume() const {
    const ::Sound::SoundSource* const voice = voice_.Get();
    // Reads the voice's own gain, so a gain set directly on the voice is what Save and network
    // updates send.
    return voice != nullptr ? voice->GetGain() : volume_;
}

void Sound::SetPitch(float pitch) {
    if (pitch <= 0.0f) return;
    pitch_ = pitch;
    if (::Sound::SoundSource* const voice = voice_.Get()) voice->SetPitch(pitch);
}

float Sound::GetPitch() const {
    const ::Sound::SoundSource* const voice = voice_.Get();
    return voice != nullptr ? voice->GetPitch() : pitch_;
}

void Sound::SetLooping(bool looping) {
    looping_ = looping;
    if (::Sound::SoundSource* const voice = voice_.Get()) voice->SetLooping(looping);
}

// ---- frame ----

void Sound::Update(float dt) { GameObject::Update(dt); }

void Sound::FrameUpdate(float dt) {
    // GameObject's frame runs Update; a second call here would run the script's hook twice.
    GameObject::FrameUpdate(dt);
    ::Sound::SoundSource* const voice = voice_.Get();
    if (voice == nullptr) return;
    // Applied every frame because SetIntensity only stores the value.
    voice->SetReferenceDistance(intensity_);
    const Layer* depthLayer = nullptr;
    bool positional = true;
    // Only the two layer modes place the voice. At-listener and any unknown mode skip positioning.
    if (positionMode_ == PositionOnCameraLayer) {
        const Camera* const camera = Camera::GetActiveListener();
        depthLayer = camera != nullptr ? camera->GetLayer() : nullptr;
    } else if (positionMode_ == PositionOnOwnLayer) {
        depthLayer = layer;
    } else {
        positional = false;
    }
    if (positional) {
        ::Sound::Vector3 at;
        at.x = position.x;
        at.y = position.y;
        // The depth is the layer's z order, or 0 when there is no camera or no layer.
        at.z = depthLayer != nullptr ? depthLayer->GetZOrder() : 0.0f;
        voice->SetPosition(at);
    }
    // A voice that was stopped or played to its end is freed; the next Play makes a new one.
    if (!Internal::Sounds()->IsSourceStarted(voice)) voice_.Destroy();
}

void Sound::Destroy() {
    // Stop keeps the voice. It is freed by a later FrameUpdate, by Remove or by the destructor.
    GameObject::Destroy();
    Stop();
}

void Sound::Remove() {
    voice_.Destroy();
    GameObject::Remove();
}

// ---- copies and records ----

Sound* Sound::Clone() {
    Sound* const copy = CORE_NEW Sound;
    // Initialize resets volume and pitch to 1, so the stored values are applied after it.
    copy->Initialize(fileName_, positionMode_, intensity_, looping_, loopPoint_, loadWhole_);
    copy->SetVolume(volume_);
    copy->SetPitch(pitch_);
    copy->SetName(name);
    copy->SetPosition(position);
    if (scripted && script != nullptr) script->CallHookWithObject("OnClone", this);
    return copy;
}

void Sound::Save(Core::File* file) {
    GameObject::Save(file);
    *file << Core::GetFileName(fileName_);
    file->WriteValue(positionMode_);
    file->WriteValue(loopPoint_);
    file->WriteValue(static_cast<std::uint8_t>(loadWhole_ ? 1 : 0));
    // Volume and pitch come from the voice while it exists, else from the stored values.
    WritePlayback(*file, PlaybackOf(*this));
}

void Sound::Load(Core::File* file) {
    GameObject::Load(file);
    Core::String storedName;
    std::int32_t mode = PositionAtListener;
    float loopPoint = 0.0f;
    std::uint8_t loadWhole = 0;
    PlaybackState state;
    *file >> storedName;
    file->ReadValue(mode);
    file->ReadValue(loopPoint);
    file->ReadValue(loadWhole);
    // On a failed stream nothing below runs, and the object stays as GameObject::Load left it.
    if (!ReadPlayback(*file, state)) return;
    // The stored name comes from a file: it may only name a file of the sounds folder.
    Core::String path;
    // A name that does not resolve becomes an empty path. Initialize then finds no sound, and Play
    // returns false.
    if (!Core::ResolveResourcePath(Game::GetDirectory() + "\\Resources\\Sounds", storedName, path)) path.clear();
    Initialize(path, mode, state.intensity, state.looping != 0, loopPoint, loadWhole != 0);
    SetVolume(state.volume);
    SetPitch(state.pitch);
    // Play runs after volume and pitch are restored, so the new voice starts with them.
    if (state.playing != 0) Play(false);
}

void Sound::NetworkSyncSend(Core::File* file) {
    GameObject::NetworkSyncSend(file);
    WritePlayback(*file, PlaybackOf(*this));
}

void Sound::NetworkSyncReceive(Core::File* file) {
    GameObject::NetworkSyncReceive(file);
    PlaybackState state;
    if (!ReadPlayback(*file, state)) return;
    SetLooping(state.looping != 0);
    // Stored directly; the next FrameUpdate passes it to the voice.
    intensity_ = state.intensity;
    SetVolume(state.volume);
    SetPitch(state.pitch);
    if (state.playing != 0) {
        // Restarts only when the voice is not already playing, so a running sound is not cut on
        // every update.
        if (!IsPlaying()) Play(true);
    } else {
        Stop();
    }
}

} // namespace Brackwell
