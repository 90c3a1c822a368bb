/*
 * Builds playlists from a jukebox's tracks and streams them. AddEntry looks each track up through
 * the owning jukebox and keeps its sound pointer, so an entry exists only for a track the owner
 * has. Save writes the name, the owner object, the entry count and each entry's name and repeat
 * count. Load reads them back in that order and rebuilds the entries through AddEntry, so the
 * owner has to be known before any entry is read. The played flags are not written, so a loaded
 * playlist starts with none played.
 */
#include "Brackwell_Playlist.h"

#include "Brackwell_JukeBox.h"
#include "Core_File.h"
#include "Internal_FrameworkServices.h"

#include <algorithm>

namespace Brackwell {

namespace {
// Registers Create under the class name, so a stream can make an empty Playlist by name and then
// call Load on it.
CORE_REGISTER_CLASS("Brackwell::Playlist", &Playlist::Create);
}

Playlist::Playlist(const Core::String& name, JukeBox* owner) : name_(name), owner_(owner) {}

Playlist::Playlist() = default;

Playlist::~Playlist() = default;

Core::Object* Playlist::Create() { return CORE_NEW Playlist; }

bool Playlist::AddEntry(const Core::String& trackName, std::int32_t repeatCount) {
    ::Sound::SoundData* const sound = owner_ != nullptr ? owner_->FindTrack(trackName) : nullptr;
    if (sound == nullptr) return false;
    PlaylistEntry entry;
    entry.name = trackName;
    entry.sound = sound;
    // Clamps at zero: a count of -3 is stored as 0, so the track plays once before the next entry.
    entry.repeatCount = std::max(repeatCount, 0);
    entries_.push_back(entry);
    return true;
}

bool Playlist::AllPlayed() const {
    return std::all_of(entries_.begin(), entries_.end(), [](const PlaylistEntry& e) { return e.played; });
}

void Playlist::ClearPlayed() {
    for (PlaylistEntry& entry : entries_) entry.played = false;
}

void Playlist::Save(Core::File* file) {
    *file << name_;
    file->WriteObject(owner_);
    file->WriteValue(static_cast<std::uint32_t>(entries_.size()));
    for (const PlaylistEntry& entry : entries_) {
        *file << entry.name;
        file->WriteValue(entry.repeatCount);
    }
}

void Playlist::Load(Core::File* file) {
    *file >> name_;
    Core::Object* const ownerObject = file->ReadObject();
    // A stream object that is not a JukeBox leaves owner_ null, and every AddEntry below then
    // returns false.
    owner_ = dynamic_cast<JukeBox*>(ownerObject);
    // The jukebox whose Load reads this playlist holds it; any other object the stream made only
    // here would be held by nothing.
    const bool ownerLoading = owner_ != nullptr && owner_->IsLoading();
    if (ownerObject != nullptr && ownerObject->GetReferenceCount() == 0 && !ownerLoading) strayOwner_ = ownerObject;
    std::int32_t count = 0;
    // On a failed count read the previous entries stay; only after a good count is the list
    // cleared.
    if (!Internal::ReadCount(file, count)) return;
    entries_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        Core::String trackName;
        std::int32_t repeatCount = 0;
        *file >> trackName;
        // A failed read stops here and keeps the entries already added.
        if (!file->ReadValue(repeatCount)) return;
        // An entry whose track the owner lacks is dropped silently, so the loaded list can be
        // shorter than count.
        AddEntry(trackName, repeatCount);
    }
}

} // namespace Brackwell
