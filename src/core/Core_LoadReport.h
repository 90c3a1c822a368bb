#pragma once
// The one line a resource loader writes when a file it needs cannot be used: the game goes on
// without it (a grey pattern, no sound, an empty grid), so the player's terminal is the only
// place that says which file is at fault and why. Lines go to standard error unless a sink
// takes them (tests capture them).

#include "Core_String.h"

#include <functional>
#include <string>

namespace Core {

// Takes one line, without its line end.
using LoadReportSink = std::function<void(const std::string& line)>;

// Writes `Brackwell: cannot load "<path>": <problem>` once per path and problem for the life of
// the sink: a loader that tries the same file again (every frame, at every level start) writes
// one line. An empty path names no file and writes nothing. Any thread may call it.
void ReportLoadFailure(const String& path, const std::string& problem);

// Makes `sink` take the lines (null: standard error) and forgets which lines were written.
// Returns the sink that was in place (null for standard error).
LoadReportSink SetLoadReportSink(LoadReportSink sink);

// Why the file at an engine path cannot be read: "no such file", "a folder, not a file",
// "cannot open file" or "empty file"; `whenReadable` when it opens and holds at least one byte
// (the caller's own word for what else went wrong, or null).
const char* DescribeFileAccess(const String& path, const char* whenReadable = nullptr);

} // namespace Core
