// Stands in for the game's factory until the game exists: an application that asks to quit
// as soon as it is built, so the program starts and stops Core and ends with 0.

#include "Engine_Main.h"

namespace {

class PlaceholderApplication : public Engine::Application {
public:
    PlaceholderApplication() { Exit(); }
    ~PlaceholderApplication() override = default;
};

} // namespace

void CreateApplication(Core::Pointer<Engine::Application>& out, const char* /*commandLine*/) {
    out = CORE_NEW PlaceholderApplication;
}
