#include "Engine_Main.h"

#include "Core_Initializer.h"
#include "Math_Module.h"
#include "PAL_MessagePump.h"

namespace Engine {

namespace {
// The math module lives between Core's start-up and shutdown.
struct MathModule {
    MathModule() { Math::Initialize(); }
    ~MathModule() { Math::Shutdown(); }
    MathModule(const MathModule&) = delete;
    MathModule& operator=(const MathModule&) = delete;
};
} // namespace

int RunApplicationWithFactory(ApplicationFactory factory, const char* commandLine) {
    // Declared in start-up order, so that an exception undoes them in reverse.
    const Core::Initializer core;
    const MathModule math;
    Core::Pointer<Application> application;
    factory(application, commandLine);
    if (!application) return kNoApplicationExitCode;
    // The pump runs before the first frame and after every frame.
    while (PAL::PumpMessages()) {
        application->BeginFrame();
        application->Update();
        application->EndFrame();
    }
    application->Shutdown();
    application = nullptr;
    return 0;
}

} // namespace Engine
