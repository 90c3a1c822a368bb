// The game's application factory, which the engine's main function calls once: the game with
// its level factory and fixed settings, starting at the splash screen.

#include "Engine_Main.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

void CreateApplication(Core::Pointer<Engine::Application>& out, const char* /*commandLine*/) {
    MyLevelFactory* const factory = CORE_NEW MyLevelFactory;
    out = CORE_NEW Tambervale(factory, Tambervale::GetSettings(), Tambervale::kStartLevel);
}
