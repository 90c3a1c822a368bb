#pragma once
// The goal mark. Every frame the treasure chest touches it counts one of 100 needed frames and
// shrinks the timer bar above it; taking the chest away pauses the count without resetting it.
// When the count runs out the level is won through the win handler (the play level's Win).

#include "Tambervale_Entity.h"

#include <cstdint>
#include <functional>

class Goal : public Entity {
public:
    static constexpr std::int32_t kContactFrames = 100;
    using WinHandler = std::function<void()>;

    explicit Goal(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Goal();
    Goal(const Goal& other);

    static Core::Object* Create();

    Goal* Clone() override;
    const char* GetClassName() const override { return "Goal"; }
    int GetSize() const override { return static_cast<int>(sizeof(Goal)); }

    // A 24 x 32 collider that reports contacts; the count at 100; the bar and label placed.
    void OnStart() override;
    // The chest arriving shows the bar, leaving hides it.
    void OnCollisionEnter(Collider* other) override;
    void OnCollisionExit(Collider* other) override;
    // Counts a contact frame of the chest; wins once the count is used up.
    void OnCollisionStay(Collider* other) override;

    std::int32_t GetGoalTimer() const { return goalTimer; }
    // How often this goal asked for the win.
    std::int32_t GetWins() const { return wins; }

    // What winning does (the play level installs its Win); empty: the win is only counted.
    static void SetWinHandler(WinHandler handler);

private:
    std::int32_t goalTimer = kContactFrames;
    std::int32_t wins = 0;
    Brackwell::Sprite* timerBar = nullptr;           // not owned
    Brackwell::Sprite* timerBarBackground = nullptr; // not owned
    Brackwell::Sprite* treasureLabel = nullptr;      // not owned
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
