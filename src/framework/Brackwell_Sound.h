#pragma once
// A game object that plays one sound file through the game's sound engine. The sound comes from
// the engine's cache (by path and loop point) or is loaded, whole below kStreamThreshold bytes
// and streamed above. The first Play makes the object's voice; the object owns it and frees it
// in the frame after it stopped or ended, when the object leaves its layer and when it is
// destroyed. Each frame the voice takes the object's intensity as its reference distance and,
// in the positional modes, the object's place.

#include "Brackwell_GameObject.h"
#include "Internal_SoundHandles.h"

#include <cstdint>

namespace Sound {
class SoundData;
class SoundSource;
}

namespace Brackwell {

class Sound : public GameObject {
public:
    // Audio data of this many bytes or more is streamed unless a whole load is asked for.
    static constexpr std::uint32_t kStreamThreshold = 0x40000;

    // Where the voice sits.
    enum PositionMode : std::int32_t {
        PositionAtListener = 0,   // relative to the listener, wherever the object is
        PositionOnCameraLayer = 1, // the object's x, y at the depth of the active camera's layer
        PositionOnOwnLayer = 2,   // the object's x, y at the depth of its own layer
    };

    // GameObject construction, then Initialize.
    Sound(const Core::String& path, std::int32_t positionMode, float intensity, bool looping, float loopPoint,
          bool loadWhole);
    // No sound and no voice; only Load may follow.
    Sound();
    // Frees the voice.
    ~Sound() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    int PushToLua(lua_State* state) override;
    // A new sound of the same file and settings, stored volume and pitch, name and position; no
    // voice.
    Sound* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Sound"; }
    int GetSize() const override { return static_cast<int>(sizeof(Sound)); }

    // ---- GameObject ----
    // GameObject's Destroy, then the voice is stopped.
    void Destroy() override;
    void NetworkSyncSend(Core::File* file) override;
    void NetworkSyncReceive(Core::File* file) override;
    // GameObject's frame (Update runs once), then the voice's distance and place; a voice that
    // stopped or ended is freed.
    void FrameUpdate(float dt) override;
    void Update(float dt) override;
    // Frees the voice, then GameObject's Remove.
    void Remove() override;

    // Takes the sound from the engine's cache (path and loop point) or loads it: whole for a
    // loop point other than 0 or with loadWhole, else whole below kStreamThreshold bytes and
    // streamed above. Stores the settings; volume and pitch become 1 and the voice is freed.
    void Initialize(const Core::String& path, std::int32_t positionMode, float intensity, bool looping,
                    float loopPoint, bool loadWhole);

    // Makes the voice when there is none; with restart a voice is stopped first (a stream goes
    // back to its start). Applies volume, pitch and looping and plays; a voice that already
    // plays goes on. False without a sound or when the engine refuses.
    bool Play(bool restart);
    void Stop();
    void Pause();
    // Back to the start; a playing voice plays on from there.
    void Rewind();
    bool IsPlaying() const;

    // Negative volumes are ignored.
    void SetVolume(float volume);
    // The voice's gain while there is a voice, else the stored volume.
    float GetVolume() const;
    // Pitches of 0 or less are ignored.
    void SetPitch(float pitch);
    float GetPitch() const;
    void SetLooping(bool looping);
    bool GetLooping() const { return looping_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    float GetIntensity() const { return intensity_; }

    // The path the sound was loaded from; empty when loading failed.
    const Core::String& GetFileName() const { return fileName_; }
    std::int32_t GetPositionMode() const { return positionMode_; }
    float GetLoopPoint() const { return loopPoint_; }
    bool GetLoadWhole() const { return loadWhole_; }
    // The sound (null when loading failed or the engine has freed it since).
    ::Sound::SoundData* GetSoundData() const;
    // The voice (null while there is none).
    ::Sound::SoundSource* GetVoice() const { return voice_.Get(); }

private:
    // The sound of `path` from the cache, else loaded as Initialize says.
    void AcquireSound(const Core::String& path);
    // The sound, taken again by its path when the engine freed every sound since it was taken.
    ::Sound::SoundData* CurrentSound();

    ::Sound::SoundData* sound_ = nullptr;
    std::uint32_t soundGeneration_ = 0;
    Internal::OwnedVoice voice_;
    Core::String fileName_;
    bool looping_ = false;
    float loopPoint_ = 0.0f;
    std::int32_t positionMode_ = PositionAtListener;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float intensity_ = 0.0f;
    bool loadWhole_ = false;
};

} // namespace Brackwell
