#pragma once
// A named list of a jukebox's tracks in playing order. Each entry names a track by its file
// path, says how many extra times it plays before the next one, and records whether it played
// in the current round.

#include "Core_Object.h"
#include "Core_String.h"

#include <cstdint>
#include <vector>

namespace Sound {
class SoundData;
}

namespace Brackwell {

class JukeBox;

struct PlaylistEntry {
    Core::String name;                   // the track's file path
    ::Sound::SoundData* sound = nullptr; // the jukebox's track of that name
    std::int32_t repeatCount = 0;        // extra plays before the next entry
    bool played = false;
};

class Playlist : public Core::Object {
public:
    Playlist(const Core::String& name, JukeBox* owner);
    // No name, no owner, no entries (creation by name before Load).
    Playlist();
    ~Playlist() override;

    static Core::Object* Create();

    void Save(Core::File* file) override;
    // Entries whose name is not one of the owner's tracks are dropped; a negative repeat count
    // becomes 0.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Playlist"; }
    int GetSize() const override { return static_cast<int>(sizeof(Playlist)); }

    const Core::String& GetName() const { return name_; }
    JukeBox* GetOwner() const { return owner_; }
    void SetOwner(JukeBox* owner) { owner_ = owner; }
    std::vector<PlaylistEntry>& GetEntries() { return entries_; }
    const std::vector<PlaylistEntry>& GetEntries() const { return entries_; }
    // An entry for the owner's track of that path; false (nothing added) when the owner has no
    // such track. A negative repeat count becomes 0.
    bool AddEntry(const Core::String& trackName, std::int32_t repeatCount);

    // True also for an empty playlist.
    bool AllPlayed() const;
    void ClearPlayed();

private:
    std::vector<PlaylistEntry> entries_;
    Core::String name_;
    // Not counted: the jukebox owns its playlists.
    JukeBox* owner_ = nullptr;
    // An owner that a stream named and nothing else holds.
    Core::Pointer<Core::Object> strayOwner_;
};

} // namespace Brackwell
