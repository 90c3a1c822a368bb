// The load report: one line per file and problem, to a sink that tests can take over.

#include "Core_LoadReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Sends load reports into the lines vector for each test, then puts back whatever sink was
// installed before.
class LoadReportSinkTest : public testing::Test {
protected:
    void SetUp() override { previous_ = Core::SetLoadReportSink(Capture()); }
    void TearDown() override { Core::SetLoadReportSink(previous_); }

    // The sink captures this, so it must be replaced before the fixture is destroyed; TearDown
    // does that.
    Core::LoadReportSink Capture() {
        return [this](const std::string& line) { lines.push_back(line); };
    }

    std::vector<std::string> lines;

private:
    Core::LoadReportSink previous_;
};

TEST_F(LoadReportSinkTest, OneLinePerFileAndProblemUntilTheSinkChanges) {
    Core::ReportLoadFailure("\\Resources\\Fonts\\x.fbf", "truncated metrics");
    Core::ReportLoadFailure("\\Resources\\Fonts\\x.fbf", "truncated metrics");
    Core::ReportLoadFailure("\\Resources\\Fonts\\x.fbf", "no such file");
    // A repeat of the same file and problem writes nothing, and so does an empty path, so four
    // calls give only two lines.
    Core::ReportLoadFailure("", "no such file");
    const std::vector<std::string> expected = {
        "Brackwell: cannot load \"\\Resources\\Fonts\\x.fbf\": truncated metrics",
        "Brackwell: cannot load \"\\Resources\\Fonts\\x.fbf\": no such file",
    };
    EXPECT_EQ(lines, expected);

    // A new sink starts with nothing written.
    const Core::LoadReportSink mine = Core::SetLoadReportSink(Capture());
    EXPECT_TRUE(static_cast<bool>(mine));
    Core::ReportLoadFailure("\\Resources\\Fonts\\x.fbf", "truncated metrics");
    EXPECT_EQ(lines.size(), 3u);
}

TEST(LoadReportFileAccess, SaysWhyAFileCannotBeRead) {
    const std::string folder = std::string(testing::TempDir()) + "load_report_access";
    ::mkdir(folder.c_str(), 0700);
    const std::string empty = folder + "/empty.bin";
    const std::string full = folder + "/full.bin";
    std::ofstream(empty, std::ios::binary).flush();
    std::ofstream(full, std::ios::binary) << "x";
    struct Case {
        std::string path;
        const char* expected;
    };
    const Case cases[] = {
        {folder + "/missing.bin", "no such file"},
        {folder + "/missing/inner.bin", "no such file"},
        {folder, "a folder, not a file"},
        {empty, "empty file"},
        {full, "readable"},
    };
    for (const Case& c : cases) {
        // The second argument is the text returned when the file can be read; without it, as in
        // the check after the loop, a readable file gives null.
        const char* const described = Core::DescribeFileAccess(c.path.c_str(), "readable");
        EXPECT_STREQ(described, c.expected) << c.path;
    }
    EXPECT_EQ(Core::DescribeFileAccess(full.c_str()), nullptr);
}

} // namespace
