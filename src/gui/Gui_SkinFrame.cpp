/*
 * Reads and writes a skin's frame list: a 32-bit count, then eight floats per frame in kFields
 * order. LoadSkinFile opens the file, reports why a load failed, and leaves frames empty on any
 * failure, because it clears them first and they are replaced only after a full read.
 */
#include "Gui_SkinFrame.h"

#include "Core_File.h"
#include "Core_LoadReport.h"

#include <cstdint>

namespace GUI {

namespace {

// The fields in file order.
constexpr float SkinFrame::*kFields[] = {&SkinFrame::x,          &SkinFrame::y,          &SkinFrame::width,
                                         &SkinFrame::height,     &SkinFrame::innerLeft,  &SkinFrame::innerRight,
                                         &SkinFrame::innerBottom, &SkinFrame::innerTop};

} // namespace

bool ReadSkinFrames(Core::File& file, std::vector<SkinFrame>& frames) {
    std::uint32_t count = 0;
    if (!file.ReadValue(count)) return false;
    // Checked against the data before anything is allocated.
    if (static_cast<std::uint64_t>(count) * SkinFrame::kRecordSize > file.Remaining()) return false;
    std::vector<SkinFrame> read(count);
    for (SkinFrame& frame : read) {
        for (float SkinFrame::*const field : kFields) {
            // A short read returns false with frames untouched, because the new list is swapped in
            // only after every record has been read.
            if (!file.ReadValue(frame.*field)) return false;
        }
    }
    frames.swap(read);
    return true;
}

void WriteSkinFrames(Core::File& file, const std::vector<SkinFrame>& frames) {
    file.WriteValue(static_cast<std::uint32_t>(frames.size()));
    for (const SkinFrame& frame : frames) {
        for (float SkinFrame::*const field : kFields) file.WriteValue(frame.*field);
    }
}

bool LoadSkinFile(const Core::String& path, std::vector<SkinFrame>& frames) {
    frames.clear();
    Core::DiskFile file(path, Core::DiskFile::ModeRead);
    if (file.Failed()) {
        Core::ReportLoadFailure(path, Core::DescribeFileAccess(path, "cannot open file"));
        return false;
    }
    if (!ReadSkinFrames(file, frames)) {
        Core::ReportLoadFailure(path, "truncated skin frames");
        return false;
    }
    return true;
}

} // namespace GUI
