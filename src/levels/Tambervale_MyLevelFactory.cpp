#include "Tambervale_MyLevelFactory.h"

#include "Brackwell_Game.h"
#include "Brackwell_Level.h"


namespace {

const char* const kLevelNames[MyLevelFactory::kLevelsCount] = {
    "options", "credits", "splash", "menu", "level_0", "level_1", "level_2", "level_3", "level_4", "level_5",
};

// The builder of each level by index; an index without one is built empty. Each level's
// builder takes its slot as the level data arrives.
const MyLevelFactory::LevelBuilder kBuilders[MyLevelFactory::kLevelsCount] = {};

} // namespace

MyLevelFactory::MyLevelFactory() = default;

MyLevelFactory::~MyLevelFactory() = default;

const char* MyLevelFactory::GetLevelName(std::uint32_t index) {
    return index < kLevelsCount ? kLevelNames[index] : nullptr;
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
        built = CORE_NEW Brackwell::Level;
        built->SetName(kLevelNames[index]);
        lastBuild_ = BuildEmpty;
    }
    if (built != nullptr) OnLevelBuilt(index);
    return built;
}

bool MyLevelFactory::GetLevelIndex(const Core::String& name, std::uint32_t& index) {
    for (std::uint32_t i = 0; i < kLevelsCount; ++i) {
        if (name == kLevelNames[i]) {
            index = i;
            return true;
        }
    }
    return false;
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
