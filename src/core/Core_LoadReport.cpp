/*
 * Writes one deduplicated line per path and problem to a replaceable sink or to standard error,
 * and classifies why a file cannot be read. The sink and the set of written lines share one mutex
 * inside a function-local static, so reporting and swapping sinks may come from any thread.
 */
#include "Core_LoadReport.h"

#include "Core_Path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace Core {

namespace {

// Lines past this many distinct ones are still written, but no longer remembered: a script that
// asks for endless missing names cannot grow the set without bound.
constexpr std::size_t kRememberedLines = 4096;

struct LoadReport {
    std::mutex mutex;
    LoadReportSink sink;
    std::set<std::string> written;
};

LoadReport& Report() {
    static LoadReport report;
    return report;
}

} // namespace

void ReportLoadFailure(const String& path, const std::string& problem) {
    if (path.empty()) return;
    const std::string line = "Brackwell: cannot load \"" + path.ToStd() + "\": " + problem;
    LoadReport& report = Report();
    const std::lock_guard<std::mutex> lock(report.mutex);
    // A line already written is dropped.
    if (report.written.count(line) != 0) return;
    // Once the set holds 4096 lines, new lines are still written but can repeat.
    if (report.written.size() < kRememberedLines) report.written.insert(line);
    if (report.sink) {
        report.sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

LoadReportSink SetLoadReportSink(LoadReportSink sink) {
    LoadReport& report = Report();
    const std::lock_guard<std::mutex> lock(report.mutex);
    // A new sink starts with an empty set, so failures already reported are written to it again.
    report.written.clear();
    return std::exchange(report.sink, std::move(sink));
}

const char* DescribeFileAccess(const String& path, const char* whenReadable) {
    const std::string native = ToNativePath(path);
    struct stat status {};
    if (::stat(native.c_str(), &status) != 0) {
        // ENOENT and ENOTDIR mean the path does not exist. Any other stat error reads as "cannot
        // open file".
        return errno == ENOENT || errno == ENOTDIR ? "no such file" : "cannot open file";
    }
    if (S_ISDIR(status.st_mode)) return "a folder, not a file";
    // Opening the file checks permission to read, which stat alone does not show.
    std::FILE* const file = std::fopen(native.c_str(), "rb");
    if (file == nullptr) return "cannot open file";
    std::fclose(file);
    return status.st_size == 0 ? "empty file" : whenReadable;
}

} // namespace Core
