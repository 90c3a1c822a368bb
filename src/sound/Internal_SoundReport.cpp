/*
 * Turns a sound load result into one load-report line for the file. Failures to open and damaged
 * files get file-access details. A damaged file's wording depends on its last three letters,
 * compared case-insensitively.
 */
#include "Internal_SoundReport.h"

#include "Core_LoadReport.h"

#include <cctype>

namespace Sound {
namespace Internal {

namespace {

bool EndsWithNoCase(const Core::String& name, const char* ending, std::size_t length) {
    if (name.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[name.size() - length + i]);
        // Only the name's character is folded, so `ending` must be given in lower case; "song.OGG"
        // and "song.Ogg" both match "ogg".
        if (std::tolower(c) != ending[i]) return false;
    }
    return true;
}

const char* DescribeBadFile(const Core::String& name) {
    if (EndsWithNoCase(name, "ogg", 3)) return "not a playable Ogg Vorbis file (damaged or truncated)";
    if (EndsWithNoCase(name, "wav", 3)) return "not a playable WAV file (damaged, truncated or an unsupported format)";
    return "neither a .wav nor an .ogg file";
}

} // namespace

void ReportSoundFailure(const Core::String& name, SoundResult result) {
    switch (result) {
    case SoundResult::Ok:
        return;
    case SoundResult::CannotOpen:
        Core::ReportLoadFailure(name, Core::DescribeFileAccess(name, "cannot open file"));
        return;
    case SoundResult::BadFile:
        Core::ReportLoadFailure(name, Core::DescribeFileAccess(name, DescribeBadFile(name)));
        return;
    case SoundResult::DecoderUnavailable:
        Core::ReportLoadFailure(name, "the Ogg Vorbis decoder is not available");
        return;
    case SoundResult::NotOpen:
        // NotOpen, and any value not listed in the switch, falls through to the generic line
        // below.
        break;
    }
    Core::ReportLoadFailure(name, "cannot read file");
}

} // namespace Internal
} // namespace Sound
