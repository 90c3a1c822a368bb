#pragma once
// The game's handle on one sound effect or title: a Brackwell::Sound made from a short name
// ("\Resources\Sounds\<name>.ogg"), added to layer 1 of the level that is current at the time,
// and played from its start on request. The handle counts its sound, so the object never goes
// while the handle lives; once its level has ended (the sound left its layer) the handle does
// nothing.
//
// Two static operations mute and unmute all sound through the master volume; unmuting keeps the
// silence the options screen asked for.

#include "Brackwell_Sound.h"
#include "Core_Object.h"
#include "Core_String.h"

#include <cstdint>
#include <vector>

// The effects the game's objects make when they start, by name.
namespace SfxName {
inline constexpr const char* kShoot = "ShootSfx";
inline constexpr const char* kHurt = "HurtSfx";
inline constexpr const char* kPickup = "PickupSfx";
inline constexpr const char* kPass = "PassSfx";
inline constexpr const char* kSwitch = "SwitchSfx";
inline constexpr const char* kMenuMove = "MenuBtnSfx";
inline constexpr const char* kMenuClick = "MenuBtnClickSfx";
} // namespace SfxName

class Sfx {
public:
    // No sound: every operation does nothing.
    Sfx() = default;
    // Needs a current level with a layer 1; without one, or for a name that is not a plain file
    // name, the handle holds no sound.
    explicit Sfx(const Core::String& name);

    // Stops the sound when it plays and plays it again from its start.
    void Restart();
    // How often Restart started the sound (a handle without a usable sound starts nothing).
    std::int32_t GetStartCount() const { return startCount; }
    void SetLooping(bool looping);
    // Null without a sound.
    Brackwell::Sound* GetSound() const { return sound.Get(); }
    // A sound that is held and still on its level's layer.
    bool IsUsable() const;

    // While a saved game is restored: the sounds its level held, which new handles take by name
    // (first come, first taken) in place of making new ones, so that each object keeps its sound.
    // An empty list ends the restore; sounds no handle took stay as they were.
    static void SetLoadedSounds(std::vector<Core::Pointer<Brackwell::Sound>> sounds);

    // Decodes every effect of SfxName once for the game's sound engine, which keeps them across
    // level switches: starting a level then decodes none of them.
    static void PreloadEffects();

    // Master volume 0.
    static void MuteAll();
    // Master volume 1, unless the options screen muted the audio.
    static void UnmuteAll();
    // The options screen's audio switch: one flag for the whole run, false at start.
    static void SetAudioMuted(bool muted);
    static bool IsAudioMuted();

private:
    Core::Pointer<Brackwell::Sound> sound;
    std::int32_t startCount = 0;
};
