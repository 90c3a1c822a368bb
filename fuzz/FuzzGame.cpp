/*
 * Gives the fuzz targets one headless framework game, built on the first call inside a
 * function-local static and returned by reference afterwards. Its factory offers three levels,
 * each holding a single empty layer. Full screen and vsync are off, and no devices are passed.
 */
#include "FuzzGame.h"

#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_LevelFactory.h"
#include "FuzzSupport.h"

namespace Fuzz {

namespace {

// Levels 0 to 2: one layer each, nothing on it.
class PlainLevels : public Brackwell::LevelFactory {
public:
    std::uint32_t GetLevelsCount() override { return 3; }
    Brackwell::Level* CreateLevel(std::uint32_t index) override {
        // Any index past the three levels yields no level.
        if (index >= 3) return nullptr;
        Brackwell::Level* const level = new (__FILE__, __LINE__) Brackwell::Level;
        Brackwell::Layer* const layer = new (__FILE__, __LINE__) Brackwell::Layer(0.0f);
        level->AddLayer(layer);
        return level;
    }
    bool GetLevelIndex(const Core::String&, std::uint32_t&) override { return false; }
};

} // namespace

Brackwell::Game& HeadlessGame() {
    static Brackwell::Game* const game = [] {
        SilenceMessageBoxes();
        Engine::ApplicationSettings settings;
        settings.fullScreen = false;
        settings.vsync = false;
        Brackwell::Game* const made = new (__FILE__, __LINE__)
            Brackwell::Game(new (__FILE__, __LINE__) PlainLevels, settings, 0, Engine::ApplicationDevices());
        made->AddReference(); // held for the whole process
        // The probe file is written empty. The saves folder is a sibling path in the scratch
        // folder, in engine form with backslashes.
        made->SetSavesFolder(WriteScratchFile("saves_probe", nullptr, 0) + "_folder");
        made->Update();
        return made;
    }();
    return *game;
}

} // namespace Fuzz
