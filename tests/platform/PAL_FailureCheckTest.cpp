/*
 * Tests the check pair: BeginWin32Check records the failing function, the enclosing function, a
 * line and a file. EndWin32Check(false) returns, and EndWin32Check(true) shows a message box and
 * ends the process with an exit code taken from errno. The box handler is swapped for PrintBox so
 * the death tests can match the box text on stderr.
 */
#include "PAL_FailureCheck.h"
#include "PAL_MessageBox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

namespace {

// Shows the box on stderr, where the death test reads it.
PAL::MessageBoxChoice PrintBox(const PAL::MessageBoxRequest& request) {
    std::fprintf(stderr, "[%s|%d] %s\n", request.caption.c_str(), static_cast<int>(request.icon), request.text.c_str());
    return PAL::MessageBoxChoice::Ok;
}

class FailureCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // The threadsafe style runs the death test in a fresh run of the test binary rather than a
        // bare fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The old handler is kept so TearDown can restore it.
        previous_ = PAL::SetMessageBoxHandler(&PrintBox);
    }
    void TearDown() override { PAL::SetMessageBoxHandler(previous_); }

private:
    PAL::MessageBoxHandler previous_ = nullptr;
};

TEST_F(FailureCheckTest, PassingCheckReturns) {
    PAL::BeginWin32Check("open", "Test::Open", 10, "Test_File");
    PAL::EndWin32Check(false);
    SUCCEED();
}

TEST_F(FailureCheckTest, FailureShowsTheCallSiteAndExitsWithTheErrorCode) {
    // The reported line is one past the number given: 41 shows as "Line: 42". The icon prints as 3
    // in the caption prefix.
    EXPECT_EXIT(
        {
            PAL::BeginWin32Check("open", "Test::Open", 41, "Test_File");
            errno = ENOENT;
            PAL::EndWin32Check(true);
        },
        testing::ExitedWithCode(ENOENT),
        "\\[Error\\|3\\] The \"open\" function failed with error 2: No such file or directory\n"
        "Enclosing Function: Test::Open\nFile: Test_File\nLine: 42");
}

TEST_F(FailureCheckTest, FailureWithoutErrorTextStillEndsTheProcess) {
    // Without errno set, the text reads error 1 and the process exits with code 1.
    EXPECT_EXIT(
        {
            PAL::BeginWin32Check("SDL_GL_MakeCurrent", "PAL::Window::Destory", 7, "PAL_Window");
            PAL::EndWin32Check(true);
        },
        testing::ExitedWithCode(1),
        "failed with error 1: Unknown error\nEnclosing Function: PAL::Window::Destory\nFile: PAL_Window\nLine: 8");
}

TEST(FailureCheck, ExitCodesAreEightBitsAndNeverZero) {
    // Trace: 256 leaves low bits 0, which becomes 1; 300 gives 300 - 256 = 44; -1 gives 255; 0
    // becomes 1.
    const std::pair<int, int> cases[] = {{2, 2}, {255, 255}, {256, 1}, {300, 44}, {-1, 255}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(PAL::ExitCodeForError(c.first), c.second) << c.first;
}

} // namespace
