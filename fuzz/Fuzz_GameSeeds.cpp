// Writes the seeds of the game_save target below the folder given: Tambervale's "level_0" and
// "level_3" saved in the middle of play, player one walking and firing, so that their records
// hold players, enemies, spawners, the chest and gates. Deterministic from run to run (fixed
// clock and pad, the engine's random sequence from one seed).
//   fuzz_game_seeds <folder>     makes <folder>/game_save/...

#include "Brackwell_GameObject.h"
#include "Brackwell_Level.h"
#include "Core_File.h"
#include "Core_Random.h"
#include "FuzzTambervale.h"
#include "Tambervale_Enemy.h"
#include "Tambervale_Gate.h"
#include "Tambervale_MyLevelFactory.h"
#include "Tambervale_Player.h"
#include "Tambervale_Spawner.h"
#include "Tambervale_Tambervale.h"
#include "Tambervale_Treasure.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Long enough for the spawners to release enemies and bullets to fly (60 frames a second).
constexpr int kFramesBeforeSave = 240;

// How many of the level's objects are of class T.
template <typename T>
int CountOf(const std::vector<Brackwell::GameObject*>& objects) {
    int count = 0;
    for (Brackwell::GameObject* const object : objects) {
        if (dynamic_cast<T*>(object) != nullptr) ++count;
    }
    return count;
}

// Plays the current level on and writes it as <folder>/<name>; false, saying why, when it is not
// that level or lacks a kind of play object.
bool WriteSave(Tambervale& game, const std::string& folder, const char* name) {
    Fuzz::PlayFrames(game, kFramesBeforeSave);
    const Brackwell::Level* const level = game.GetCurrentLevel();
    if (level == nullptr || std::string(level->GetName().c_str()) != name) {
        std::fprintf(stderr, "fuzz_game_seeds: the game is not on %s\n", name);
        return false;
    }
    std::vector<Brackwell::GameObject*> objects;
    level->GetGameObjects(objects);
    const int players = CountOf<Player>(objects);
    const int enemies = CountOf<Enemy>(objects);
    const int spawners = CountOf<Spawner>(objects);
    const int chests = CountOf<Treasure>(objects);
    const int gates = CountOf<Gate>(objects);
    std::printf("fuzz_game_seeds: %s with %d players, %d enemies, %d spawners, %d chests, %d gates\n", name, players,
                enemies, spawners, chests, gates);
    if (players < 2 || enemies < 1 || spawners < 1 || chests < 1 || gates < 1) {
        std::fprintf(stderr, "fuzz_game_seeds: %s lacks a kind of play object\n", name);
        return false;
    }
    Core::MemoryFile saved;
    game.Save(&saved);
    const auto& bytes = saved.GetBuffer().bytes;
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_game_seeds <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/game_save";
    mkdir(argv[1], 0755);
    mkdir(folder.c_str(), 0755);
    Core::SeedRandom(1);
    Tambervale& game = Fuzz::HeadlessTambervale(Fuzz::kLevel0);
    bool written = WriteSave(game, folder, "level_0");
    game.GoToLevelIndex(Fuzz::kLevel3);
    // The switch happens at the next frame step.
    Fuzz::PlayFrames(game, 2);
    written = WriteSave(game, folder, "level_3") && written;
    return written ? 0 : 1;
}
