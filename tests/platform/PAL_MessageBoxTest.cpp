/*
 * Tests ShowMessageBox through a replaceable handler. Each fixture installs Answer, which stores
 * the request it receives in g_lastRequest and returns g_answer. That lets the tests check how
 * flags and icon values become a request and how the pressed button is turned back into a flag.
 * TearDown reinstalls whatever handler SetUp replaced, so tests do not leak their handler.
 */
#include "PAL_MessageBox.h"

#include <gtest/gtest.h>

namespace {

PAL::MessageBoxRequest g_lastRequest;
PAL::MessageBoxChoice g_answer = PAL::MessageBoxChoice::Ok;

PAL::MessageBoxChoice Answer(const PAL::MessageBoxRequest& request) {
    g_lastRequest = request;
    return g_answer;
}

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override { previous_ = PAL::SetMessageBoxHandler(&Answer); }
    void TearDown() override { PAL::SetMessageBoxHandler(previous_); }

private:
    PAL::MessageBoxHandler previous_ = nullptr;
};

// Each flag sum adds the button flags that the last test maps the choices to. For example, 34 is
// 32 (Ok) plus 2 (Cancel); 72 is 64 (Retry) plus 8 (Ignore) plus 0 (Abort); 274 is 256 plus 16
// plus 2. A sum that matches no row, such as 73 or -1, falls back to a single OK button.
TEST_F(MessageBoxTest, FlagSumsChooseTheButtonRow) {
    using B = PAL::MessageBoxButtons;
    struct Case {
        int flags;
        B row;
    };
    const Case cases[] = {
        {34, B::OkCancel},       {72, B::AbortRetryIgnore}, {274, B::YesNoCancel},
        {272, B::YesNo},         {66, B::RetryCancel},      {134, B::CancelTryAgainContinue},
        {32, B::Ok},             {0, B::Ok},                {73, B::Ok}, // anything else: one OK button
        {-1, B::Ok},
    };
    for (const Case& c : cases) {
        PAL::ShowMessageBox("caption", "text", 0, c.flags);
        EXPECT_EQ(g_lastRequest.buttons, c.row) << c.flags;
    }
    EXPECT_EQ(g_lastRequest.caption, "caption");
    EXPECT_EQ(g_lastRequest.text, "text");
}

TEST_F(MessageBoxTest, IconValues) {
    using I = PAL::MessageBoxIconKind;
    const std::pair<int, I> cases[] = {{1, I::Information}, {2, I::Warning}, {3, I::Error},
                                       {4, I::Question},    {0, I::None},    {5, I::None}};
    for (const auto& c : cases) {
        PAL::ShowMessageBox("c", "t", c.first, 32);
        EXPECT_EQ(g_lastRequest.icon, c.second) << c.first;
    }
}

TEST_F(MessageBoxTest, PressedButtonComesBackAsItsFlag) {
    using C = PAL::MessageBoxChoice;
    // Abort maps to 0, and None maps to 32, the same flag as Ok.
    const std::pair<C, int> cases[] = {
        {C::Ok, 32},      {C::Cancel, 2}, {C::Abort, 0},     {C::Retry, 64},   {C::Ignore, 8},
        {C::Yes, 256},    {C::No, 16},    {C::TryAgain, 128}, {C::Continue, 4},
        {C::None, 32}, // a box that could not be shown
    };
    for (const auto& c : cases) {
        g_answer = c.first;
        EXPECT_EQ(PAL::ShowMessageBox("c", "t", 3, 72), c.second);
    }
}

TEST_F(MessageBoxTest, NullHandlerRestoresTheDefault) {
    // Passing nullptr installs the default handler and returns Answer, the handler SetUp
    // installed.
    EXPECT_EQ(PAL::SetMessageBoxHandler(nullptr), &Answer);
    const PAL::MessageBoxHandler defaultHandler = PAL::SetMessageBoxHandler(&Answer);
    EXPECT_NE(defaultHandler, nullptr);
    EXPECT_NE(defaultHandler, &Answer);
}

} // namespace
