// The script tables of sound objects ("Sound": the GameObject rows, the script values and the
// voice rows) and of the jukebox ("JukeBox").

#include "Brackwell_JukeBox.h"
#include "Brackwell_Sound.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;

int Play(Sound* o, lua_State* s) {
    o->Play(ToBool(s, 1));
    return 0;
}

const LuaMethodRow<Sound> kSoundRows[] = {
    {"GetFileName", &GetRow<&Sound::GetFileName, Sound>},
    {"Play", &Play},
    {"Stop", &DoRow<&Sound::Stop, Sound>},
    {"Pause", &DoRow<&Sound::Pause, Sound>},
    {"Rewind", &DoRow<&Sound::Rewind, Sound>},
    {"IsPlaying", &GetRow<&Sound::IsPlaying, Sound>},
    {"SetVolume", &SetRow<&Sound::SetVolume, Sound>},
    {"GetVolume", &GetRow<&Sound::GetVolume, Sound>},
    {"SetPitch", &SetRow<&Sound::SetPitch, Sound>},
    {"GetPitch", &GetRow<&Sound::GetPitch, Sound>},
    {"SetIntensity", &SetRow<&Sound::SetIntensity, Sound>},
    {"GetIntensity", &GetRow<&Sound::GetIntensity, Sound>},
    {"SetLooping", &SetRow<&Sound::SetLooping, Sound>},
    {"GetLooping", &GetRow<&Sound::GetLooping, Sound>},
    {"Clone", &CloneRow<Sound>},
    {nullptr, nullptr},
};

// ---- jukebox ----

int PlayMusic(JukeBox* o, lua_State* s) {
    const std::int32_t index = HasArguments(s, 1) ? CheckInt(s, 1) : -1;
    o->PlayMusic(index);
    return 0;
}
int SetCurrentPlaylist(JukeBox* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const char* const name = CheckText(s, 1);
    return PushBool(s, o->SetCurrentPlaylist(name));
}
int SetMusicVolume(JukeBox* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const float volume = CheckFloat(s, 1);
    o->SetMusicVolume(volume, HasArguments(s, 2) ? CheckFloat(s, 2) : 0.0f);
    return 0;
}

const LuaMethodRow<JukeBox> kJukeBoxRows[] = {
    {"PlayMusic", &PlayMusic},
    {"SetCurrentPlaylist", &SetCurrentPlaylist},
    {"StopMusic", &DoRow<&JukeBox::StopMusic, JukeBox>},
    {"PauseMusic", &DoRow<&JukeBox::PauseMusic, JukeBox>},
    {"RewindMusic", &DoRow<&JukeBox::RewindMusic, JukeBox>},
    {"IsPlaying", &GetRow<&JukeBox::IsPlaying, JukeBox>},
    {"SetMusicVolume", &SetMusicVolume},
    {"GetMusicVolume", &GetRow<&JukeBox::GetMusicVolume, JukeBox>},
    {"SetRepeat", &SetRow<&JukeBox::SetRepeat, JukeBox>},
    {"GetRepeat", &GetRow<&JukeBox::GetRepeat, JukeBox>},
    {"SetShuffle", &SetRow<&JukeBox::SetShuffle, JukeBox>},
    {"GetShuffle", &GetRow<&JukeBox::GetShuffle, JukeBox>},
    {"SetFadeTime", &SetRow<&JukeBox::SetFadeTime, JukeBox>},
    {"GetFadeTime", &GetRow<&JukeBox::GetFadeTime, JukeBox>},
    {"GetCurrentTrack", &GetRow<&JukeBox::GetCurrentTrack, JukeBox>},
    {"NextTrack", &DoRow<&JukeBox::NextTrack, JukeBox>},
    {"PreviousTrack", &DoRow<&JukeBox::PreviousTrack, JukeBox>},
    {nullptr, nullptr},
};

void BindSoundTables(lua_State* state) {
    BindGameObjectRows(state, "Sound", {BRACKWELL_ROWS_WITHOUT_RECORDS});
    BindNetworkDataRows(state, "Sound");
    LuaBindMethods(state, "Sound", kSoundRows);
    LuaBindMethods(state, "JukeBox", kJukeBoxRows);
}

} // namespace

LUA_REGISTER_BINDING(&BindSoundTables);

} // namespace Brackwell
