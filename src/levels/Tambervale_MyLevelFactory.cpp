#include "Tambervale_MyLevelFactory.h"

#include "Brackwell_Game.h"
#include "Brackwell_Level.h"
#include "Tambervale_LevelRows.h"

#include <algorithm>

namespace {

// The builder of each level by index; an index without one is built empty. Each level's
// builder takes its slot as the level data arrives.
const MyLevelFactory::LevelBuilder kBuilders[MyLevelFactory::kLevelsCount] = {};

// A level of the class the table names, or a plain level while that class does not exist yet.
Brackwell::Level* MakeEmptyLevel(const LevelRows::LevelRow& row) {
    Core::Object* const made = Core::ClassRegistry::Create(row.className);
    Brackwell::Level* level = dynamic_cast<Brackwell::Level*>(made);
    if (level == nullptr) {
        const Core::Pointer<Core::Object> discarded(made);
        level = CORE_NEW Brackwell::Level;
    }
    level->SetName(row.name);
    return level;
}

} // namespace

MyLevelFactory::MyLevelFactory() = default;

MyLevelFactory::~MyLevelFactory() = default;

const char* MyLevelFactory::GetLevelName(std::uint32_t index) {
    const LevelRows::LevelLayout layout = LevelRows::GetLevelLayout(static_cast<int>(std::min(index, kLevelsCount)));
    return layout.level != nullptr ? layout.level->name : nullptr;
}

Brackwell::Level* MyLevelFactory::CreateLevel(std::uint32_t index) {
    if (index >= kLevelsCount) {
        lastBuild_ = BuildNone;
        return nullptr;
    }
    CreateCollisionActors();
    Brackwell::Level* built = nullptr;
    if (kBuilders[index] != nullptr) {
        built = kBuilders[index](*this);
        lastBuild_ = built != nullptr ? BuildComplete : BuildNone;
    } else {
        built = MakeEmptyLevel(*LevelRows::GetLevelLayout(static_cast<int>(index)).level);
        lastBuild_ = BuildEmpty;
    }
    if (built != nullptr) OnLevelBuilt(index);
    return built;
}

bool MyLevelFactory::GetLevelIndex(const Core::String& name, std::uint32_t& index) {
    // A name with a zero byte inside equals no level name, whatever comes before the zero.
    if (name.find('\0') != Core::String::npos) return false;
    const int found = LevelRows::FindLevelIndex(name.c_str());
    if (found < 0) return false;
    index = static_cast<std::uint32_t>(found);
    return true;
}

void MyLevelFactory::Reset() {
    level = nullptr;
    layers.fill(nullptr);
    viewport = nullptr;
    cameras.fill(nullptr);
    placedObjects.clear();
}

void MyLevelFactory::CreateCollisionActors() {
    Brackwell::Game* const game = Brackwell::Game::GetInstance();
    CollisionActors::BuildAll([this, game](int index, Collision2D::OwnedCollisionActor actor) {
        // The game's list is empty when the builders start, so actor k lands at position k.
        collisionActors_[static_cast<std::size_t>(index)] = game != nullptr ? actor.get() : nullptr;
        if (game != nullptr) game->AddCollisionAssets(actor.release());
    });
}

Collision2D::CollisionActor* MyLevelFactory::GetCollisionActor(int index) const {
    if (index < 0 || index >= CollisionActors::kCount) return nullptr;
    return collisionActors_[static_cast<std::size_t>(index)];
}
