#pragma once
// The camera of the play levels: looks at the midpoint between the two players, kept inside the
// 3200 x 3200 map with a 72-pixel border. The players keep themselves inside its view.

#include "Brackwell_Camera.h"

#include <cstdint>

class Player;

class MainCamera : public Brackwell::Camera {
public:
    static constexpr std::int32_t kMapSize = 3200;
    static constexpr std::int32_t kBorder = 72;

    explicit MainCamera(float fovDegrees);
    MainCamera();
    MainCamera(const MainCamera& other);

    // A camera with a 45-degree field of view.
    static Core::Object* Create();

    MainCamera* Clone() override;
    const char* GetClassName() const override { return "MainCamera"; }
    int GetSize() const override { return static_cast<int>(sizeof(MainCamera)); }
    // Looks up the players and sits at their midpoint, unclamped.
    void OnStart() override;
    // The camera, then the centre it follows.
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    // After a saved game was loaded: finds the players again; the centre stays as loaded.
    void RestoreLoaded();
    // The midpoint, clamped to the map.
    void Update(float dt) override;

    // The screen's size in pixels as the renderer reports it; without a renderer (a headless
    // game) the game's resolution.
    static std::int32_t GetScreenWidth();
    static std::int32_t GetScreenHeight();

    std::int32_t GetCenterX() const { return centerX; }
    std::int32_t GetCenterY() const { return centerY; }

private:
    void TakeMidpoint();

    Player* playerOne = nullptr; // not owned
    Player* playerTwo = nullptr; // not owned
    std::int32_t centerX = 0;
    std::int32_t centerY = 0;
};
