/*
 * Resolves saved links between game objects by object id, writing 0 for none and finding ids again
 * among the current level's objects after a load.
 */
#include "Tambervale_PlayRecord.h"

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Level.h"

#include <vector>

namespace PlayRecord {

void WriteLink(Core::File* file, const Brackwell::GameObject* object) {
    file->WriteValue(object != nullptr ? object->GetID() : std::int32_t{0});
}

// A negative id fails the read; 0 passes and later resolves to no object.
bool ReadLinkId(Core::File* file, std::int32_t& id) { return file->ReadValue(id) && id >= 0; }

// Linear search over the current level's objects; null without a game or a current level.
Brackwell::GameObject* FindById(std::int32_t id) {
    if (id == 0) return nullptr;
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    const Brackwell::Level* const level = game != nullptr ? game->GetCurrentLevel() : nullptr;
    if (level == nullptr) return nullptr;
    std::vector<Brackwell::GameObject*> objects;
    level->GetGameObjects(objects);
    for (Brackwell::GameObject* const object : objects) {
        if (object->GetID() == id) return object;
    }
    return nullptr;
}

} // namespace PlayRecord
