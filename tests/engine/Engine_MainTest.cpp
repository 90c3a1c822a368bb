/*
 * Runs Engine::RunApplicationWithFactory with an application that records each callback as a
 * letter in a global log: B for BeginFrame, U for Update, E for EndFrame, S for Shutdown and ~ for
 * the destructor. Each test then compares the whole sequence. Globals pick the frame whose Update
 * exits or throws, or make the constructor exit. The fixture resets those globals and drains the
 * message pump before and after every test, so a posted quit cannot reach another test.
 */
#include "Core_Initializer.h"
#include "Engine_Main.h"
#include "PAL_MessagePump.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// What the test application saw, in order.
std::string g_log;
// Which frame's Update asks to quit (0: none); which throws.
int g_exitInFrame = 0;
int g_throwInFrame = 0;
bool g_quitBeforeFirstFrame = false;
// Set by the factory so that a test can compare it with GetInstance once the run is over.
Engine::Application* g_made = nullptr;

class RecordingApplication : public Engine::Application {
public:
    RecordingApplication() {
        // Exiting in the constructor makes the loop end before any frame starts.
        if (g_quitBeforeFirstFrame) Exit();
    }
    ~RecordingApplication() override { g_log += "~"; }

    void BeginFrame() override { g_log += "B"; }
    void Update() override {
        ++frame_;
        g_log += "U";
        if (frame_ == g_throwInFrame) throw std::runtime_error("update failed");
        if (frame_ == g_exitInFrame) Exit();
    }
    void EndFrame() override { g_log += "E"; }
    void Shutdown() override {
        g_log += "S";
        // Core is still running while the application shuts down.
        if (!Core::Initializer::IsStarted()) g_log += "!";
    }

private:
    int frame_ = 0;
};

// Also checks that the command line arrives unchanged and that Core has started before the factory
// runs.
void MakeRecordingApplication(Core::Pointer<Engine::Application>& out, const char* commandLine) {
    EXPECT_STREQ(commandLine, "-windowed");
    EXPECT_TRUE(Core::Initializer::IsStarted());
    out = CORE_NEW RecordingApplication;
    g_made = out.Get();
}

// Leaves the pointer empty, so the run has no application.
void MakeNothing(Core::Pointer<Engine::Application>&, const char*) {}

class MainLoopTest : public testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_exitInFrame = 0;
        g_throwInFrame = 0;
        g_quitBeforeFirstFrame = false;
        Drain();
    }
    void TearDown() override { Drain(); }
    // Pumps repeatedly until PumpMessages returns true.
    static void Drain() {
        while (!PAL::PumpMessages()) {
        }
    }
};

TEST_F(MainLoopTest, QuitBeforeTheFirstFrameStillShutsDownOnce) {
    g_quitBeforeFirstFrame = true;
    EXPECT_EQ(Engine::RunApplicationWithFactory(&MakeRecordingApplication, "-windowed"), 0);
    // Even with no frame run, Shutdown comes once, before destruction, and Core stops afterwards.
    EXPECT_EQ(g_log, "S~");
    EXPECT_FALSE(Core::Initializer::IsStarted());
}

TEST_F(MainLoopTest, ExitDuringUpdateFinishesThatFrame) {
    g_exitInFrame = 3;
    EXPECT_EQ(Engine::RunApplicationWithFactory(&MakeRecordingApplication, "-windowed"), 0);
    // Exit in frame 3's Update still lets that frame reach EndFrame.
    EXPECT_EQ(g_log, "BUEBUEBUES~");
}

TEST_F(MainLoopTest, QuitPostedFromOutsideEndsTheLoopAtTheNextPump) {
    // A quit posted before the run is the first thing the pump sees.
    PAL::PostQuit();
    EXPECT_EQ(Engine::RunApplicationWithFactory(&MakeRecordingApplication, "-windowed"), 0);
    EXPECT_EQ(g_log, "S~");
}

TEST_F(MainLoopTest, NoApplicationIsAnErrorAndCoreStops) {
    // The factory giving nothing makes the run return the nonzero kNoApplicationExitCode.
    EXPECT_EQ(Engine::RunApplicationWithFactory(&MakeNothing, ""), Engine::kNoApplicationExitCode);
    EXPECT_NE(Engine::kNoApplicationExitCode, 0);
    EXPECT_FALSE(Core::Initializer::IsStarted());
}

TEST_F(MainLoopTest, ExceptionReleasesTheApplicationAndStopsCore) {
    g_throwInFrame = 2;
    EXPECT_THROW(Engine::RunApplicationWithFactory(&MakeRecordingApplication, "-windowed"), std::runtime_error);
    // No Shutdown, but the application is destroyed and Core stopped on the way out.
    EXPECT_EQ(g_log, "BUEBU~");
    EXPECT_FALSE(Core::Initializer::IsStarted());
}

TEST_F(MainLoopTest, InstanceIsTheLastApplicationBuiltEvenAfterItWent) {
    g_quitBeforeFirstFrame = true;
    Engine::RunApplicationWithFactory(&MakeRecordingApplication, "-windowed");
    // Only the address is compared, since that application is already destroyed.
    EXPECT_EQ(Engine::Application::GetInstance(), g_made);
}

} // namespace
