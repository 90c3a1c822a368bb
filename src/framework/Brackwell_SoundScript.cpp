// The script tables of sound objects ("Sound": the GameObject rows, the script values and the
// voice rows) and of the jukebox ("JukeBox").

#include "Brackwell_JukeBox.h"
#include "Brackwell_Sound.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;

int GetFileName(Sound* o, lua_State* s) { return PushText(s, o->GetFileName()); }
int Play(Sound* o, lua_State* s) {
    o->Play(ToBool(s, 1));
    return 0;
}
int Stop(Sound* o, lua_State*) {
    o->Stop();
    return 0;
}
int Pause(Sound* o, lua_State*) {
    o->Pause();
    return 0;
}
int Rewind(Sound* o, lua_State*) {
    o->Rewind();
    return 0;
}
int IsPlaying(Sound* o, lua_State* s) { return PushBool(s, o->IsPlaying()); }
int SetVolume(Sound* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetVolume(CheckFloat(s, 1));
    return 0;
}
int GetVolume(Sound* o, lua_State* s) { return PushNumber(s, o->GetVolume()); }
int SetPitch(Sound* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetPitch(CheckFloat(s, 1));
    return 0;
}
int GetPitch(Sound* o, lua_State* s) { return PushNumber(s, o->GetPitch()); }
int SetIntensity(Sound* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetIntensity(CheckFloat(s, 1));
    return 0;
}
int GetIntensity(Sound* o, lua_State* s) { return PushNumber(s, o->GetIntensity()); }
int SetLooping(Sound* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetLooping(ToBool(s, 1));
    return 0;
}
int GetLooping(Sound* o, lua_State* s) { return PushBool(s, o->GetLooping()); }

const LuaMethodRow<Sound> kSoundRows[] = {
    {"GetFileName", &GetFileName},
    {"Play", &Play},
    {"Stop", &Stop},
    {"Pause", &Pause},
    {"Rewind", &Rewind},
    {"IsPlaying", &IsPlaying},
    {"SetVolume", &SetVolume},
    {"GetVolume", &GetVolume},
    {"SetPitch", &SetPitch},
    {"GetPitch", &GetPitch},
    {"SetIntensity", &SetIntensity},
    {"GetIntensity", &GetIntensity},
    {"SetLooping", &SetLooping},
    {"GetLooping", &GetLooping},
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
int StopMusic(JukeBox* o, lua_State*) {
    o->StopMusic();
    return 0;
}
int PauseMusic(JukeBox* o, lua_State*) {
    o->PauseMusic();
    return 0;
}
int RewindMusic(JukeBox* o, lua_State*) {
    o->RewindMusic();
    return 0;
}
int IsMusicPlaying(JukeBox* o, lua_State* s) { return PushBool(s, o->IsPlaying()); }
int SetMusicVolume(JukeBox* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const float volume = CheckFloat(s, 1);
    o->SetMusicVolume(volume, HasArguments(s, 2) ? CheckFloat(s, 2) : 0.0f);
    return 0;
}
int GetMusicVolume(JukeBox* o, lua_State* s) { return PushNumber(s, o->GetMusicVolume()); }
int SetRepeat(JukeBox* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetRepeat(ToBool(s, 1));
    return 0;
}
int GetRepeat(JukeBox* o, lua_State* s) { return PushBool(s, o->GetRepeat()); }
int SetShuffle(JukeBox* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetShuffle(ToBool(s, 1));
    return 0;
}
int GetShuffle(JukeBox* o, lua_State* s) { return PushBool(s, o->GetShuffle()); }
int SetFadeTime(JukeBox* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetFadeTime(CheckFloat(s, 1));
    return 0;
}
int GetFadeTime(JukeBox* o, lua_State* s) { return PushNumber(s, o->GetFadeTime()); }
int GetCurrentTrack(JukeBox* o, lua_State* s) { return PushNumber(s, o->GetCurrentTrack()); }
int NextTrack(JukeBox* o, lua_State*) {
    o->NextTrack();
    return 0;
}
int PreviousTrack(JukeBox* o, lua_State*) {
    o->PreviousTrack();
    return 0;
}

const LuaMethodRow<JukeBox> kJukeBoxRows[] = {
    {"PlayMusic", &PlayMusic},
    {"SetCurrentPlaylist", &SetCurrentPlaylist},
    {"StopMusic", &StopMusic},
    {"PauseMusic", &PauseMusic},
    {"RewindMusic", &RewindMusic},
    {"IsPlaying", &IsMusicPlaying},
    {"SetMusicVolume", &SetMusicVolume},
    {"GetMusicVolume", &GetMusicVolume},
    {"SetRepeat", &SetRepeat},
    {"GetRepeat", &GetRepeat},
    {"SetShuffle", &SetShuffle},
    {"GetShuffle", &GetShuffle},
    {"SetFadeTime", &SetFadeTime},
    {"GetFadeTime", &GetFadeTime},
    {"GetCurrentTrack", &GetCurrentTrack},
    {"NextTrack", &NextTrack},
    {"PreviousTrack", &PreviousTrack},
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
