/*
 * Checks the engine-wide step values through the static setters: the frame time is capped to the
 * maximum step, and the inverse step is 0 for an empty frame.
 */
#include "Physics_TestSupport.h"

namespace {

using Physics2D::PhysicsEngine;
using PhysicsEngineValues = PhysicsTest::PhysicsFixture;

TEST_F(PhysicsEngineValues, StepIsTheFrameTimeCappedAndItsInverseZeroForAnEmptyFrame) {
    struct Case {
        float frameTime;
        float step;
        float inverseStep;
    };
    const Case cases[] = {
        {0.05f, 0.02f, 50.0f},
        {0.01f, 0.01f, 100.0f},
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        PhysicsEngine::SetSimulationStep(c.frameTime);
        EXPECT_FLOAT_EQ(PhysicsEngine::GetSimulationStep(), c.step) << c.frameTime;
        EXPECT_FLOAT_EQ(PhysicsEngine::GetSimulationInverseStep(), c.inverseStep) << c.frameTime;
    }
}

TEST_F(PhysicsEngineValues, SettersIgnoreValuesThatWouldBreakThePasses) {
    PhysicsEngine::SetScale(15.0f);
    PhysicsEngine::SetScale(0.0f);
    EXPECT_EQ(PhysicsEngine::GetScale(), 15.0f);

    // Setting the cap to 0 or -1 is ignored, so the default 0.02 remains.
    PhysicsEngine::SetMaximumSimulationStep(0.0f);
    PhysicsEngine::SetMaximumSimulationStep(-1.0f);
    EXPECT_EQ(PhysicsEngine::GetMaximumSimulationStep(), 0.02f);
    PhysicsEngine::SetMaximumSimulationStep(0.1f);
    PhysicsEngine::SetSimulationStep(0.05f);
    // With the cap raised to 0.1, a 0.05 frame is no longer cut.
    EXPECT_FLOAT_EQ(PhysicsEngine::GetSimulationStep(), 0.05f);
}

} // namespace
