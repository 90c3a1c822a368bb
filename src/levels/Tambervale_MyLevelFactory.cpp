#include "Tambervale_MyLevelFactory.h"

#include "Brackwell_Camera.h"
#include "Brackwell_Game.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Brackwell_Viewport.h"
#include "Internal_RowValues.h"
#include "Renderer_TexturePreload.h"
#include "Tambervale_LevelRows.h"
#include "Tambervale_MainCamera.h"

#include <algorithm>
#include <cstring>

namespace {

// A level of the class the row names, made by name as the game registers it; null when no
// level class bears that name.
Brackwell::Level* MakeLevel(const LevelRows::LevelRow& row) {
    Core::Object* const made = Core::ClassRegistry::Create(row.className);
    Brackwell::Level* const level = dynamic_cast<Brackwell::Level*>(made);
    if (level == nullptr) {
        // Something else of that name: released here, as nothing holds it.
        const Core::Pointer<Core::Object> discarded(made);
    }
    return level;
}

Brackwell::Camera* MakeCamera(const LevelRows::CameraRow& row) {
    if (std::strcmp(row.className, "MainCamera") == 0) return CORE_NEW MainCamera(row.fieldOfView);
    return CORE_NEW Brackwell::Camera(row.fieldOfView);
}

} // namespace

MyLevelFactory::MyLevelFactory() = default;

MyLevelFactory::~MyLevelFactory() = default;

const char* MyLevelFactory::GetLevelName(std::uint32_t index) {
    const LevelRows::LevelLayout layout = LevelRows::GetLevelLayout(static_cast<int>(std::min(index, kLevelsCount)));
    return layout.level != nullptr ? layout.level->name : nullptr;
}

Brackwell::Level* MyLevelFactory::CreateLevel(std::uint32_t index) {
    CreateCollisionActors();
    if (index >= kLevelsCount) {
        lastBuild_ = BuildNone;
        return nullptr;
    }
    // Sheets prepared for another level, or the last build's, would only stand in the way of
    // this one's.
    if (index != preparedIndex_) sheets_.reset();
    preparedIndex_ = kNoLevel;
    const LevelRows::LevelLayout layout = LevelRows::GetLevelLayout(static_cast<int>(index));
    Brackwell::Level* const built = BuildLevel(*layout.level, layout);
    lastBuild_ = built != nullptr ? BuildComplete : BuildNone;
    return built;
}

void MyLevelFactory::PrepareLevel(std::uint32_t index) {
    if (index >= kLevelsCount) return;
    const LevelRows::LevelLayout layout = LevelRows::GetLevelLayout(static_cast<int>(index));
    sheets_.reset();
    sheets_ = std::make_unique<Renderer::TexturePreload>(SpriteSheetPaths(layout, layout.level->layerCount), true);
    preparedIndex_ = index;
}

Brackwell::Level* MyLevelFactory::BuildLevel(const LevelRows::LevelRow& row, const LevelRows::LevelLayout& layout) {
    level = MakeLevel(row);
    if (level == nullptr) return nullptr;
    level->SetName(row.name);
    level->SetClearBackBuffer(row.clearBackBuffer);
    if (row.clearBackBuffer) level->SetClearColor(LevelRows::ToColor(row.clearColor));
    // The sprites' sheets are decoded and resampled on worker threads while the level is built
    // (unless PrepareLevel has started them already); each sprite waits for its sheet's decoding
    // only, and the levels upload when first drawn or in a frame's spare time.
    if (sheets_ == nullptr) {
        sheets_ = std::make_unique<Renderer::TexturePreload>(SpriteSheetPaths(layout, row.layerCount), true);
    }

    // Layer 0, the HUD layer, gets no scale or rotation; the splash screen has only two layers,
    // and its current layer 2 is left as it was.
    for (int index = 0; index < row.layerCount; ++index) {
        const LevelRows::LayerRow& layerRow = row.layers[index];
        Brackwell::Layer* const layer = CORE_NEW Brackwell::Layer(layerRow.z);
        layers[static_cast<std::size_t>(index)] = layer;
        layer->SetName(layerRow.name);
        if (index > 0) {
            layer->SetScale(1.0f, 1.0f);
            layer->SetRotation(0.0f);
        }
        const LevelRows::CollisionArea& area = layerRow.collision;
        layer->SetCollisionProperties(LevelRows::ToPoint(area.origin), area.width, area.height,
                                      area.cellSize);
    }

    // The camera stands on the last layer, the one with the largest z.
    Brackwell::Camera* const camera = MakeCamera(row.camera);
    cameras[static_cast<std::size_t>(row.index)] = camera;
    camera->SetName(row.camera.name);
    camera->SetPosition(LevelRows::ToPoint(row.camera.position));
    layers[static_cast<std::size_t>(row.layerCount - 1)]->AddGameObject(camera, false);

    viewport = CORE_NEW Brackwell::Viewport(LevelRows::kViewportX, LevelRows::kViewportY, LevelRows::kViewportWidth,
                                            LevelRows::kViewportHeight);
    viewport->SetClearColor(LevelRows::ToColor(row.viewportClearColor));
    viewport->SetCamera(camera);

    for (int index = 0; index < row.layerCount; ++index) level->AddLayer(layers[static_cast<std::size_t>(index)]);
    level->AddViewport(viewport);

    for (int index = 0; index < row.layerCount; ++index) {
        Populate(index, layout.layers[index], row.layers[index].staticCollisionFile);
    }
    OnLevelBuilt(static_cast<std::uint32_t>(row.index));
    return level;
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
