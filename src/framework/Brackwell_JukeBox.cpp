/*
 * Plays a level's music: it loads tracks into the sound engine, groups them into playlists, and
 * each frame moves playback along while cross-fading between two voices, the current one and one
 * fading out. PlayMusic and PlayNextEntry start an entry through StartEntryVoice, which begins at
 * gain 0 and sets fadeInRate_ toward musicVolume_. BeginFadeOut hands the current voice to
 * fadingVoice_ with a negative fadeOutRate_. Update applies both rates, replays an ended entry
 * while repeats are due, and starts the next entry once the time left falls within the fade time.
 * Save and Load keep track names relative to the resource folder, the playlists and the playback
 * state.
 */
#include "Brackwell_JukeBox.h"

#include "Brackwell_Game.h"
#include "Core_File.h"
#include "Core_Random.h"
#include "Internal_FrameworkServices.h"
#include "Sound_Engine.h"

#include <algorithm>
#include <cstring>

namespace Brackwell {

namespace {

// Registered under the same string GetClassName returns.
CORE_REGISTER_CLASS("Brackwell::JukeBox", &JukeBox::Create);

// find is case-sensitive, so both spellings are searched, the lower-case one first.
const char kResourcesLower[] = "\\resources";
const char kResourcesUpper[] = "\\Resources";

// A track's name as saved: from the resource folder on, so a saved game loads its music from
// wherever the game is installed. A track outside that folder keeps its name as given.
Core::String SavedTrackName(const Core::String& path) {
    std::size_t at = path.find(kResourcesLower);
    if (at == Core::String::npos) at = path.find(kResourcesUpper);
    // The name keeps its leading backslash: a path ending in \Resources\music\a.ogg is saved as
    // \Resources\music\a.ogg.
    return at == Core::String::npos ? path : path.Substring(static_cast<unsigned>(at));
}

// The path a saved name stands for: a name from the resource folder on below the executable's
// folder, any other name as it stands.
Core::String LoadedTrackPath(const Core::String& name) {
    // The saved name supplies the backslash, so Game::GetDirectory() is joined to it with no
    // separator added.
    const bool belowResources = name.compare(0, std::strlen(kResourcesLower), kResourcesLower) == 0 ||
                                name.compare(0, std::strlen(kResourcesUpper), kResourcesUpper) == 0;
    return belowResources ? Game::GetDirectory() + name : name;
}

} // namespace

JukeBox::JukeBox() = default;

JukeBox::~JukeBox() {
    // Both voices are freed before the playlists are let go.
    voice_.Destroy();
    fadingVoice_.Destroy();
    // A playlist held elsewhere must not reach back into a jukebox that is gone.
    for (const Core::Pointer<Playlist>& playlist : playlists_) {
        // A playlist that another jukebox has taken as owner keeps that owner.
        if (playlist->GetOwner() == this) playlist->SetOwner(nullptr);
    }
}

Core::Object* JukeBox::Create() { return CORE_NEW JukeBox; }

int JukeBox::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "JukeBox"); }

// ---- tracks and playlists ----

void JukeBox::LoadTracks(const std::vector<Core::String>& paths) {
    // tracks_ and trackPaths_ are cleared and filled together, so index i pairs a track with its
    // path; FindTrack relies on that pairing.
    tracks_.clear();
    trackPaths_.clear();
    // The generation is recorded even when there is no engine, so RefreshTracks does not retry
    // until the generation changes.
    tracksGeneration_ = Internal::SoundHandleGeneration();
    ::Sound::SoundEngine* const engine = Internal::Sounds();
    if (engine == nullptr) return;
    for (const Core::String& path : paths) {
        ::Sound::SoundData* const sound = engine->LoadSoundAuto(path, kStreamThreshold);
        // A path that fails to load is left out of both lists, so RefreshTracks never tries it
        // again.
        if (sound == nullptr) continue;
        tracks_.push_back(sound);
        trackPaths_.push_back(path);
    }
}

void JukeBox::RefreshTracks() {
    const std::uint32_t generation = Internal::SoundHandleGeneration();
    // An unchanged generation, or a zero one, leaves the tracks and the entries as they are.
    if (generation == tracksGeneration_ || generation == 0) return;
    // A copy is needed because LoadTracks clears trackPaths_ while it reads the paths.
    const std::vector<Core::String> paths = trackPaths_;
    LoadTracks(paths);
    for (const Core::Pointer<Playlist>& playlist : playlists_) {
        // Each entry is looked up again by name; an entry whose name is no loaded path gets a null
        // sound.
        for (PlaylistEntry& entry : playlist->GetEntries()) entry.sound = FindTrack(entry.name);
    }
}

void JukeBox::SetTracks(const std::vector<Core::String>& paths) {
    // The voices are freed before LoadTracks, while they still hold the old tracks.
    voice_.Destroy();
    fadingVoice_.Destroy();
    LoadTracks(paths);
    // With no current playlist, CreatePlaylist makes "Default" the current one.
    currentPlaylist_ = nullptr;
    currentIndex_ = -1;
    repeatCounter_ = 0;
    Playlist* const playlist = CreatePlaylist("Default");
    // Entries follow the order of paths, including any path whose load failed.
    for (const Core::String& path : paths) playlist->AddEntry(path, 0);
    musicVolume_ = 1.0f;
    fadeTime_ = 0.0f;
    playing_ = false;
    fadeInRate_ = 0.0f;
    fadeOutRate_ = 0.0f;
    repeat_ = false;
    shuffle_ = false;
    elapsed_ = 0.0f;
}

::Sound::SoundData* JukeBox::FindTrack(const Core::String& path) const {
    // Linear scan with exact string comparison; the first matching path wins.
    for (std::size_t i = 0; i < trackPaths_.size(); ++i) {
        if (trackPaths_[i] == path) return tracks_[i];
    }
    return nullptr;
}

Playlist* JukeBox::CreatePlaylist(const Core::String& name) {
    Playlist* const playlist = CORE_NEW Playlist(name, this);
    playlists_.emplace_back(playlist);
    // currentPlaylist_ is a plain pointer into playlists_, which holds the counted reference.
    if (currentPlaylist_ == nullptr) currentPlaylist_ = playlist;
    return playlist;
}

Playlist* JukeBox::FindPlaylist(const Core::String& name) const {
    for (const Core::Pointer<Playlist>& playlist : playlists_) {
        if (playlist->GetName() == name) return playlist.Get();
    }
    return nullptr;
}

bool JukeBox::SetCurrentPlaylist(const Core::String& name) {
    Playlist* const found = FindPlaylist(name);
    if (found == nullptr) return false;
    // StopMusic fades the old track out and clears the old playlist's round before the switch.
    StopMusic();
    currentIndex_ = -1;
    repeatCounter_ = 0;
    if (currentPlaylist_ != nullptr) currentPlaylist_->ClearPlayed();
    currentPlaylist_ = found;
    return true;
}

PlaylistEntry* JukeBox::CurrentEntry() const {
    if (currentPlaylist_ == nullptr) return nullptr;
    std::vector<PlaylistEntry>& entries = currentPlaylist_->GetEntries();
    // -1 means no entry; an index outside the entries also yields null.
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<std::int32_t>(entries.size())) return nullptr;
    return &entries[static_cast<std::size_t>(currentIndex_)];
}

bool JukeBox::RepeatsDue() const {
    const PlaylistEntry* const entry = CurrentEntry();
    // repeatCount counts plays beyond the first. With repeatCount 2, the first end finds counter 0
    // and replays (counter 1), the second end replays again (counter 2), and the third end moves
    // on, for three plays in all.
    return entry != nullptr && entry->repeatCount > repeatCounter_;
}

std::int32_t JukeBox::DrawUnplayedEntry() const {
    const std::vector<PlaylistEntry>& entries = currentPlaylist_->GetEntries();
    // 0 is returned for an empty or fully played playlist; PlayMusic and PlayNextEntry clear a
    // full round before they draw.
    if (entries.empty() || currentPlaylist_->AllPlayed()) return 0;
    const int count = static_cast<int>(entries.size());
    for (;;) {
        // Draws until it hits an unplayed entry. The AllPlayed check above guarantees that one
        // exists, so the loop ends.
        const int i = Core::Rand() % count;
        if (!entries[static_cast<std::size_t>(i)].played) return i;
    }
}

// ---- playback ----

bool JukeBox::StartEntryVoice(const PlaylistEntry& entry) {
    ::Sound::SoundEngine* const engine = Internal::Sounds();
    // On any failure voice_ is destroyed, so a half-made voice never stays current.
    if (engine == nullptr || !voice_.Create(entry.sound, true, false) || !engine->PlaySource(voice_.Get())) {
        voice_.Destroy();
        return false;
    }
    voice_.Get()->SetGain(0.0f);
    // The fade-in rate comes from gain 0. With volume 1 and a 2-second fade time the rate is 0.5
    // per second; with fade time 0 the rate is 0, and Update sets the full volume at once.
    SetMusicVolume(musicVolume_, fadeTime_);
    return true;
}

void JukeBox::BeginFadeOut(float seconds) {
    // After this call voice_ is empty, and the voice that was current sits in fadingVoice_.
    fadingVoice_.TakeFrom(voice_);
    const ::Sound::SoundSource* const fading = fadingVoice_.Get();
    // No time left to fade in: the voice goes at the next Update instead of dividing by zero.
    fadeOutRate_ = fading != nullptr && seconds > 0.0f ? -fading->GetGain() / seconds : 0.0f;
}

bool JukeBox::PlayMusic(std::int32_t index) {
    // Refreshing first keeps entry.sound valid if the engine's handles changed since the last
    // frame.
    RefreshTracks();
    if (currentPlaylist_ == nullptr || currentPlaylist_->GetEntries().empty()) return false;
    std::vector<PlaylistEntry>& entries = currentPlaylist_->GetEntries();
    const std::int32_t count = static_cast<std::int32_t>(entries.size());
    // A finished round starts over before an entry is chosen.
    if (currentPlaylist_->AllPlayed()) currentPlaylist_->ClearPlayed();
    std::int32_t chosen = index;
    // A negative index, or one past the end, picks a random unplayed entry when shuffle is on,
    // else the first entry.
    if (index < 0 || index >= count) chosen = shuffle_ ? DrawUnplayedEntry() : 0;
    PlaylistEntry& entry = entries[static_cast<std::size_t>(chosen)];
    entry.played = false;
    // Any voice still fading from an earlier switch is freed at once, so only the outgoing track
    // fades.
    fadingVoice_.Destroy();
    const ::Sound::SoundSource* const playing = voice_.Get();
    if (playing != nullptr && playing->GetSoundData() == entry.sound) {
        voice_.Destroy(); // a track does not fade against itself
    } else {
        BeginFadeOut(fadeTime_);
    }
    // On failure the index and playing_ stay unchanged, but the old track is already fading out.
    if (!StartEntryVoice(entry)) return false;
    currentIndex_ = chosen;
    elapsed_ = 0.0f;
    repeatCounter_ = 0;
    playing_ = true;
    return true;
}

void JukeBox::StopMusic() {
    // voice_ moves to fadingVoice_. With playing_ false, Update starts nothing new.
    BeginFadeOut(fadeTime_);
    if (currentPlaylist_ != nullptr) currentPlaylist_->ClearPlayed();
    repeatCounter_ = 0;
    playing_ = false;
    elapsed_ = 0.0f;
    currentIndex_ = -1;
}

void JukeBox::PauseMusic() {
    if (::Sound::SoundSource* const voice = voice_.Get()) Internal::Sounds()->PauseSource(voice);
}

void JukeBox::RewindMusic() {
    // elapsed_ restarts too, so the cross-fade toward the end is timed from the track's start
    // again.
    if (::Sound::SoundSource* const voice = voice_.Get()) Internal::Sounds()->RewindSource(voice);
    elapsed_ = 0.0f;
}

bool JukeBox::IsPlaying() const {
    ::Sound::SoundSource* const voice = voice_.Get();
    return voice != nullptr && Internal::Sounds()->IsSourcePlaying(voice);
}

void JukeBox::SetMusicVolume(float volume, float seconds) {
    const ::Sound::SoundSource* const voice = voice_.Get();
    // Without a voice, neither the target volume nor the rate changes; the next track fades to the
    // volume stored earlier.
    if (voice == nullptr) return;
    musicVolume_ = volume;
    // The rate starts from the current gain: going from 1 to 0.5 over 2 seconds gives -0.25 per
    // second, and Update's clamp stops it at 0.5.
    fadeInRate_ = seconds > 0.0f ? (volume - voice->GetGain()) / seconds : 0.0f;
}

float JukeBox::GetMusicVolume() const {
    const ::Sound::SoundSource* const voice = voice_.Get();
    return voice != nullptr ? voice->GetGain() : 0.0f;
}

void JukeBox::SetFadeTime(float seconds) { fadeTime_ = std::max(seconds, 0.0f); }

void JukeBox::NextTrack() {
    // Does not wrap around: on the last entry nothing happens.
    if (currentPlaylist_ != nullptr && currentIndex_ + 1 < static_cast<std::int32_t>(currentPlaylist_->GetEntries().size())) {
        PlayMusic(currentIndex_ + 1);
    }
}

void JukeBox::PreviousTrack() {
    // Nothing happens at index 0, or when no entry is current (-1).
    if (currentPlaylist_ != nullptr && currentIndex_ - 1 >= 0) PlayMusic(currentIndex_ - 1);
}

void JukeBox::PlayNextEntry() {
    if (currentPlaylist_ == nullptr) return;
    std::vector<PlaylistEntry>& entries = currentPlaylist_->GetEntries();
    const std::int32_t count = static_cast<std::int32_t>(entries.size());
    // The finished entry counts as played for this round, so shuffle will not draw it again.
    if (PlaylistEntry* const current = CurrentEntry()) current->played = true;
    if (currentPlaylist_->AllPlayed()) {
        if (!repeat_) return; // every entry played: silence, the music stays on
        currentPlaylist_->ClearPlayed();
    }
    // Without shuffle the next entry is the one that follows; from -1 it is entry 0.
    std::int32_t next = shuffle_ ? DrawUnplayedEntry() : currentIndex_ + 1;
    if (repeat_ && next >= count) next = 0;
    // Past the end without repeat nothing starts; repeatCounter_ is reset by the callers, not
    // here.
    if (next < 0 || next >= count) return;
    const PlaylistEntry& entry = entries[static_cast<std::size_t>(next)];
    const ::Sound::SoundSource* const fading = fadingVoice_.Get();
    // A fading voice of the same track is freed, so a track does not fade out against itself; with
    // one entry and repeat, this always applies.
    if (fading != nullptr && fading->GetSoundData() == entry.sound) fadingVoice_.Destroy();
    if (!StartEntryVoice(entry)) return;
    elapsed_ = 0.0f;
    currentIndex_ = next;
}

void JukeBox::Update(float dt) {
    // Refreshing first keeps entry sounds valid before any entry is started.
    RefreshTracks();
    ::Sound::SoundEngine* const engine = Internal::Sounds();
    if (engine == nullptr) return;
    ::Sound::SoundSource* voice = voice_.Get();
    if (voice == nullptr) {
        elapsed_ = 0.0f;
    } else if (!engine->IsSourceStarted(voice)) {
        // The track ended or was stopped.
        if (!playing_) {
            // A track that ends while playback is stopped is freed, and nothing follows it.
            voice_.Destroy();
            return;
        }
        if (RepeatsDue()) {
            ++repeatCounter_;
            // A repeat starts at full volume on the same voice, with no fade-in.
            voice->SetGain(musicVolume_);
            engine->PlaySource(voice);
            elapsed_ = 0.0f;
            return;
        }
        repeatCounter_ = 0;
        voice_.Destroy();
        elapsed_ = 0.0f;
        // voice_ is already freed here, so PlayNextEntry makes a fresh voice with no fade-out.
        PlayNextEntry();
    } else if (playing_ && engine->IsSourcePlaying(voice)) {
        elapsed_ += dt;
        const ::Sound::SoundData* const sound = voice->GetSoundData();
        // With a 60-second track, 58.5 seconds elapsed and a fade time of 2, remaining is 1.5.
        // Since 2 >= 1.5, the track fades out over 1.5 seconds while the next one starts.
        const float remaining = (sound != nullptr ? static_cast<float>(sound->GetDuration()) : 0.0f) - elapsed_;
        // A track with repeats due is skipped here and plays to its end, where it is replayed
        // above.
        if (!RepeatsDue() && fadeTime_ >= remaining) {
            // The cross-fade: this track reaches silence as it ends while the next one fades in.
            BeginFadeOut(remaining);
            elapsed_ = 0.0f;
            repeatCounter_ = 0;
            PlayNextEntry();
        }
    }

    // Read again: the branches above may have replaced or freed the voice.
    voice = voice_.Get();
    if (voice != nullptr) {
        float gain = musicVolume_;
        // Both directions clamp at musicVolume_: rising from 0.2 at 0.5 per second with dt 0.1
        // gives 0.25, and a rate of 0 sets musicVolume_ at once.
        if (fadeInRate_ > 0.0f) {
            gain = std::min(voice->GetGain() + fadeInRate_ * dt, musicVolume_);
        } else if (fadeInRate_ < 0.0f) {
            gain = std::max(voice->GetGain() + fadeInRate_ * dt, musicVolume_);
        }
        voice->SetGain(gain);
    }

    ::Sound::SoundSource* const fading = fadingVoice_.Get();
    if (fading == nullptr) return;
    // A fading voice of the same track as the current one, or one with no negative rate (a
    // zero-second fade), is freed at once.
    if (voice_.SameSoundAs(fadingVoice_) || !(fadeOutRate_ < 0.0f)) {
        fadingVoice_.Destroy();
        return;
    }
    const float gain = fading->GetGain() + fadeOutRate_ * dt;
    fading->SetGain(std::max(gain, 0.0f));
    // The gain is clamped to 0 on the source; once it reaches 0 the voice is freed and the rate
    // reset.
    if (gain <= 0.0f) {
        fadeOutRate_ = 0.0f;
        fadingVoice_.Destroy();
    }
}

// ---- records ----

void JukeBox::Save(Core::File* file) {
    // Load reads the fields in exactly this order.
    file->WriteValue(static_cast<std::uint32_t>(trackPaths_.size()));
    for (const Core::String& path : trackPaths_) *file << SavedTrackName(path);
    file->WriteValue(static_cast<std::uint32_t>(playlists_.size()));
    for (const Core::Pointer<Playlist>& playlist : playlists_) file->WriteObject(playlist.Get());
    // The current playlist is written as an object reference; Load matches it against the
    // playlists read just before.
    file->WriteObject(currentPlaylist_);
    file->WriteValue(currentIndex_);
    file->WriteValue(repeatCounter_);
    file->WriteValue(static_cast<std::uint8_t>(playing_ ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(repeat_ ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(shuffle_ ? 1 : 0));
    file->WriteValue(musicVolume_);
    file->WriteValue(fadeTime_);
    file->WriteValue(fadeInRate_);
    file->WriteValue(fadeOutRate_);
    file->WriteValue(elapsed_);
    // Whether the voice actually plays is stored apart from playing_; only this flag makes Load
    // restart the music.
    file->WriteValue(static_cast<std::uint8_t>(IsPlaying() ? 1 : 0));
}

void JukeBox::Load(Core::File* file) {
    // Lets a playlist read below see that its owner is still loading.
    loading_ = true;
    std::int32_t count = 0;
    std::vector<Core::String> paths;
    if (Internal::ReadCount(file, count)) {
        for (std::int32_t i = 0; i < count && !file->Failed(); ++i) {
            Core::String name;
            *file >> name;
            paths.push_back(LoadedTrackPath(name));
        }
    }
    // A failure in the track list leaves the jukebox as it was.
    if (file->Failed()) {
        loading_ = false;
        return;
    }
    // SetTracks frees the voices, resets the playback state and adds a fresh "Default" before the
    // saved playlists are appended.
    SetTracks(paths);
    if (Internal::ReadCount(file, count)) {
        for (std::int32_t i = 0; i < count && !file->Failed(); ++i) {
            const Core::Pointer<Playlist> playlist = Internal::ReadObjectOf<Playlist>(file);
            if (!playlist) continue;
            // A playlist read back points to this jukebox as its owner.
            playlist->SetOwner(this);
            playlists_.push_back(playlist);
        }
    }
    Core::Object* const current = file->ReadObject();
    const auto listed = std::find_if(playlists_.begin(), playlists_.end(),
                                     [current](const Core::Pointer<Playlist>& p) { return p.Get() == current; });
    // Only a listed playlist can be current: the jukebox holds it.
    currentPlaylist_ = listed != playlists_.end() ? listed->Get() : nullptr;
    std::uint8_t playing = 0;
    std::uint8_t repeat = 0;
    std::uint8_t shuffle = 0;
    std::uint8_t voicePlaying = 0;
    file->ReadValue(currentIndex_);
    file->ReadValue(repeatCounter_);
    file->ReadValue(playing);
    file->ReadValue(repeat);
    file->ReadValue(shuffle);
    file->ReadValue(musicVolume_);
    file->ReadValue(fadeTime_);
    file->ReadValue(fadeInRate_);
    file->ReadValue(fadeOutRate_);
    file->ReadValue(elapsed_);
    file->ReadValue(voicePlaying);
    loading_ = false;
    // On a failed read the flags keep the reset values SetTracks gave them.
    if (file->Failed()) return;
    playing_ = playing != 0;
    repeat_ = repeat != 0;
    shuffle_ = shuffle != 0;
    // The track restarts from its beginning, and PlayMusic resets elapsed_ and repeatCounter_ to
    // 0. A saved index of -1 picks an entry as PlayMusic does for any index outside the playlist.
    if (voicePlaying != 0) PlayMusic(currentIndex_);
}

} // namespace Brackwell
