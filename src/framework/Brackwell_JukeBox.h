#pragma once
// The music of a level: tracks played one after another from playlists, with cross-fades. A
// level owns at most one jukebox, updates it once per frame after its layers and stops its
// music when it ends.
//
// The jukebox owns its two voices, the current track's and the previous track's while that one
// fades out, and frees each when it ends, stops or has faded; destroying the jukebox frees both.

#include "Brackwell_Playlist.h"
#include "Core_Object.h"
#include "Core_String.h"
#include "Internal_SoundHandles.h"

#include <cstdint>
#include <vector>

namespace Sound {
class SoundData;
class SoundSource;
}

namespace Brackwell {

class JukeBox : public Core::Object {
public:
    // Tracks of this many bytes or more are streamed.
    static constexpr std::uint32_t kStreamThreshold = 0x40000;

    // No tracks and no playlists; stopped.
    JukeBox();
    // Frees both voices; its playlists held elsewhere are left without owner.
    ~JukeBox() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    int PushToLua(lua_State* state) override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::JukeBox"; }
    int GetSize() const override { return static_cast<int>(sizeof(JukeBox)); }

    // Loads each path (whole below kStreamThreshold bytes, else streamed; failures are left
    // out) and makes a playlist "Default" of the loaded tracks in order. Frees the voices and
    // resets the playback state: stopped, no current playlist before "Default", volume 1, no
    // fade, repeat and shuffle off.
    void SetTracks(const std::vector<Core::String>& paths);
    // A new playlist; it becomes the current one when there is none.
    Playlist* CreatePlaylist(const Core::String& name);
    // The first playlist of that name, or null.
    Playlist* FindPlaylist(const Core::String& name) const;
    // Stops the music and makes the playlist current (nothing plays yet); false when there is
    // no playlist of that name.
    bool SetCurrentPlaylist(const Core::String& name);
    Playlist* GetCurrentPlaylist() const { return currentPlaylist_; }
    const std::vector<Core::Pointer<Playlist>>& GetPlaylists() const { return playlists_; }
    const std::vector<::Sound::SoundData*>& GetTracks() const { return tracks_; }
    // The track loaded from exactly that path, or null.
    ::Sound::SoundData* FindTrack(const Core::String& path) const;

    // Plays entry `index` of the current playlist, fading it in over the fade time while the
    // track that played fades out. An index outside the playlist picks a random unplayed entry
    // with shuffle, else the first. False without a current playlist, with an empty one, or
    // when the engine cannot play the track.
    bool PlayMusic(std::int32_t index);
    // Fades the current track out over the fade time and forgets the playlist's round.
    virtual void StopMusic();
    void PauseMusic();
    // Back to the start of the track; a playing track plays on from there.
    void RewindMusic();
    // The current track's voice exists and plays.
    bool IsPlaying() const;
    // Goes to `volume` over `seconds` (at once for 0 or less); ignored while no track plays.
    void SetMusicVolume(float volume, float seconds);
    // The current voice's gain; 0 without one.
    float GetMusicVolume() const;
    // Seconds; a negative value stores 0.
    void SetFadeTime(float seconds);
    float GetFadeTime() const { return fadeTime_; }
    void SetRepeat(bool repeat) { repeat_ = repeat; }
    bool GetRepeat() const { return repeat_; }
    void SetShuffle(bool shuffle) { shuffle_ = shuffle; }
    bool GetShuffle() const { return shuffle_; }
    // The entry playing; -1 for none.
    std::int32_t GetCurrentTrack() const { return currentIndex_; }
    void NextTrack();
    void PreviousTrack();

    // Advances playback and fades (dt in seconds): repeats an entry that ended and has repeats
    // due, starts the next entry when the current one ended or is within the fade time of its
    // end, and moves the gains of both voices.
    virtual void Update(float dt);

    // ---- state, for the level and tests ----
    bool IsStarted() const { return playing_; }
    std::int32_t GetRepeatCounter() const { return repeatCounter_; }
    float GetElapsed() const { return elapsed_; }
    float GetFadeInRate() const { return fadeInRate_; }
    float GetFadeOutRate() const { return fadeOutRate_; }
    ::Sound::SoundSource* GetVoice() const { return voice_.Get(); }
    ::Sound::SoundSource* GetFadingVoice() const { return fadingVoice_.Get(); }
    // True while Load runs (a playlist read inside it names this jukebox as its owner).
    bool IsLoading() const { return loading_; }

private:
    // The current playlist's entry at the current index, or null.
    PlaylistEntry* CurrentEntry() const;
    // Whether the current entry still has plays due.
    bool RepeatsDue() const;
    // The current voice becomes the fading one, reaching gain 0 after `seconds` (at the next
    // Update for 0 seconds or less); the fading voice it replaces is freed.
    void BeginFadeOut(float seconds);
    // A random entry not yet played in this round (one must exist).
    std::int32_t DrawUnplayedEntry() const;
    // Marks the current entry played and starts the next one, fading in over the fade time.
    void PlayNextEntry();
    // Makes and plays a voice for the entry, starting at gain 0 and fading in; false (no voice)
    // when the engine cannot.
    bool StartEntryVoice(const PlaylistEntry& entry);
    // The engine's handles change at a level switch: tracks kept beyond it are loaded again and
    // the entries point at them afresh.
    void RefreshTracks();
    void LoadTracks(const std::vector<Core::String>& paths);

    std::vector<::Sound::SoundData*> tracks_;
    std::vector<Core::String> trackPaths_;
    std::uint32_t tracksGeneration_ = 0;
    std::vector<Core::Pointer<Playlist>> playlists_;
    // Not counted: one of playlists_.
    Playlist* currentPlaylist_ = nullptr;
    std::int32_t currentIndex_ = -1;
    std::int32_t repeatCounter_ = 0;
    Internal::OwnedVoice voice_;
    Internal::OwnedVoice fadingVoice_;
    bool playing_ = false;
    bool repeat_ = false;
    bool shuffle_ = false;
    float musicVolume_ = 1.0f;
    float fadeTime_ = 0.0f;    // seconds
    float fadeInRate_ = 0.0f;  // gain per second; 0: the volume at once
    float fadeOutRate_ = 0.0f; // gain per second, negative while fading
    float elapsed_ = 0.0f;     // seconds the current track has played
    bool loading_ = false;
};

} // namespace Brackwell
