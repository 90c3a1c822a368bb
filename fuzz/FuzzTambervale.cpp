#include "FuzzTambervale.h"

#include "FuzzSupport.h"
#include "Input_GamepadStateSource.h"
#include "Tambervale_GameInput.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Tambervale.h"

#include <cstdlib>
#include <memory>

namespace Fuzz {

namespace {

// Pad 0 pushed right and up, aimed right, its right trigger pulled: player one walks and fires.
// No button is held, so no button latch outlives a frame.
class HeldPad : public Input::GamepadStateSource {
public:
    bool ReadPad(int pad, Input::GamepadState& state) override {
        state = Input::GamepadState{};
        if (pad != 0) return false;
        state.leftX = 20000;
        state.leftY = 12000;
        state.rightX = 32767;
        state.rightTrigger = 255;
        return true;
    }
    bool SetVibration(int, std::uint16_t, std::uint16_t, std::uint32_t) override { return false; }
};

} // namespace

Tambervale& HeadlessTambervale(std::uint32_t startLevel) {
    static Tambervale* const game = [startLevel] {
        SilenceMessageBoxes();
        GameInput::SetGamepadSource(std::make_unique<HeldPad>());
        Tambervale::Settings settings = Tambervale::GetSettings();
        settings.fullScreen = false;
        settings.vsync = false;
        Tambervale* const made = new (__FILE__, __LINE__)
            Tambervale(new (__FILE__, __LINE__) MyLevelFactory, settings, startLevel, Engine::ApplicationDevices());
        made->AddReference(); // held for the whole process
        double now = 1000.0;
        made->SetClock([now]() mutable { return now += 16.0; });
        // The first frame builds the level, the second starts its objects.
        PlayFrames(*made, 2);
        // Shut down before the libraries clean up at exit: the sound engine's thread would
        // otherwise still be using OpenAL while it is torn down.
        std::atexit([] { HeadlessTambervale(0).Shutdown(); });
        return made;
    }();
    return *game;
}

void PlayFrames(Tambervale& game, int count) {
    for (int i = 0; i < count; ++i) game.Update();
}

} // namespace Fuzz
