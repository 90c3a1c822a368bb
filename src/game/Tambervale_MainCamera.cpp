/*
 * Keeps the play camera on the midpoint of the two players. OnStart finds them by name and sits at
 * their midpoint. Each Update takes the midpoint again, clamps it so the screen stays inside the
 * map's border, and moves there. Save and Load carry the whole-pixel centre; after a load,
 * RestoreLoaded finds the players again, because TakeMidpoint does nothing while a player is
 * missing.
 */
#include "Tambervale_MainCamera.h"

#include "Core_Object.h"
#include "Gui_Graphics.h"
#include "Tambervale_FindObject.h"
#include "Tambervale_PlayRecord.h"
#include "Tambervale_Player.h"

#include <algorithm>
#include <cmath>

CORE_REGISTER_CLASS("MainCamera", &MainCamera::Create);

namespace {

// Whole pixels toward zero. A midpoint beyond any map (or not a number) is held within a reach
// where the view arithmetic below cannot overflow.
std::int32_t WholePixels(float value) {
    // Example: a midpoint of 100.7 gives 100, -3.5 gives -3, a NaN gives 0, and 5e6 is held at
    // 1000000.
    constexpr float kReach = 1.0e6f;
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(value, -kReach, kReach));
}

} // namespace

MainCamera::MainCamera(float fovDegrees) : Camera(fovDegrees) {}

MainCamera::MainCamera() : MainCamera(45.0f) {}

MainCamera::MainCamera(const MainCamera& other)
    : Camera(other), playerOne(other.playerOne), playerTwo(other.playerTwo), centerX(other.centerX),
      centerY(other.centerY) {}

Core::Object* MainCamera::Create() { return CORE_NEW MainCamera(45.0f); }

MainCamera* MainCamera::Clone() { return CORE_NEW MainCamera(*this); }

std::int32_t MainCamera::GetScreenWidth() {
    const std::int32_t width = GUI::GetScreenWidth();
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    // A reported size of 0 means there is no renderer, so the game's resolution is used; with no
    // game either, the result is 0.
    return width == 0 && game != nullptr ? game->GetResolutionWidth() : width;
}

std::int32_t MainCamera::GetScreenHeight() {
    const std::int32_t height = GUI::GetScreenHeight();
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    return height == 0 && game != nullptr ? game->GetResolutionHeight() : height;
}

void MainCamera::TakeMidpoint() {
    // With either player missing, the centre keeps its last value, which is zero or what Load
    // read.
    if (playerOne == nullptr || playerTwo == nullptr) return;
    // Truncated toward zero, as the players' view margins expect whole pixels.
    centerX = WholePixels((playerOne->GetPositionX() + playerTwo->GetPositionX()) * 0.5f);
    centerY = WholePixels((playerOne->GetPositionY() + playerTwo->GetPositionY()) * 0.5f);
}

void MainCamera::RestoreLoaded() {
    playerOne = FindObject<Player>("playerOne");
    playerTwo = FindObject<Player>("playerTwo");
}

void MainCamera::OnStart() {
    // The first position is the raw midpoint; the border clamp only applies from the first Update.
    Camera::OnStart();
    RestoreLoaded();
    TakeMidpoint();
    SetPositionXY(static_cast<float>(centerX), static_cast<float>(centerY));
}

void MainCamera::Update(float dt) {
    Camera::Update(dt);
    TakeMidpoint();
    const std::int32_t halfWidth = GetScreenWidth() / 2;
    const std::int32_t halfHeight = GetScreenHeight() / 2;
    const std::int32_t farEdge = kMapSize - kBorder;
    // Example with a 1280-pixel screen: halfWidth is 640 and farEdge is 3128. A centre of 500
    // becomes 712, and 3000 becomes 2488. On a screen wider than the map minus both borders, the
    // near-edge branch wins.
    if (centerX - halfWidth <= kBorder) {
        centerX = halfWidth + kBorder;
    } else if (centerX + halfWidth >= farEdge) {
        centerX = farEdge - halfWidth;
    }
    if (centerY - halfHeight <= kBorder) {
        centerY = halfHeight + kBorder;
    } else if (centerY + halfHeight >= farEdge) {
        centerY = farEdge - halfHeight;
    }
    SetPositionXY(static_cast<float>(centerX), static_cast<float>(centerY));
}

void MainCamera::Save(Core::File* file) {
    Camera::Save(file);
    file->WriteValue(centerX);
    file->WriteValue(centerY);
}

void MainCamera::Load(Core::File* file) {
    Camera::Load(file);
    // A base load that already failed leaves the centre untouched.
    if (file->Failed()) return;
    // The centre stays on the map; anything else is a corrupt file.
    if (!PlayRecord::ReadInt(file, centerX, -kMapSize, 2 * kMapSize) ||
        !PlayRecord::ReadInt(file, centerY, -kMapSize, 2 * kMapSize)) {
        // Marks the whole file failed rather than keeping an out-of-range centre.
        PlayRecord::Fail(file);
    }
}
