#pragma once
// The program's main function: Core start-up, the game's application, the frame loop between
// message pumps, and the shutdown in reverse order.

#include "Core_Object.h"
#include "Engine_Application.h"

// Supplied by the game: stores a counted reference to its new application in `out`. The
// command line is passed along, not read.
void CreateApplication(Core::Pointer<Engine::Application>& out, const char* commandLine);

namespace Engine {

using ApplicationFactory = void (*)(Core::Pointer<Application>& out, const char* commandLine);

// Returned when the factory yields no application.
constexpr int kNoApplicationExitCode = 1;

// The main function over any factory: start Core, create the application, then while the
// pump has not seen the quit request run BeginFrame, Update and EndFrame; then Shutdown once,
// release the application and stop Core. 0 after a normal end.
int RunApplicationWithFactory(ApplicationFactory factory, const char* commandLine);

// The main function over the game's factory.
inline int RunApplication(const char* commandLine) { return RunApplicationWithFactory(&CreateApplication, commandLine); }

} // namespace Engine
