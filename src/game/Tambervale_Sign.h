#pragma once
// A hint spot. While a player stands on it a prompt above it shows the action key or button;
// each press shows or hides the sign's text ("sign2" shows "signText2"), and the text is hidden
// when the last player steps off. The sign itself is not drawn but still answers.

#include "Tambervale_ActionPress.h"
#include "Tambervale_Entity.h"

#include <cstdint>

namespace Brackwell {
class Text;
}

class Sign : public Entity {
public:
    explicit Sign(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations);
    Sign();
    Sign(const Sign& other);

    static Core::Object* Create();

    Sign* Clone() override;
    const char* GetClassName() const override { return "Sign"; }
    int GetSize() const override { return static_cast<int>(sizeof(Sign)); }

    // Hidden and active; the text of its number, the prompts, a 32 x 32 collider that reports
    // contacts.
    void OnStart() override;
    void OnCollisionEnter(Collider* other) override;
    void OnCollisionExit(Collider* other) override;
    void OnCollisionStay(Collider* other) override;

    // Shows the text when hidden, hides it when shown.
    void ToggleText();

    Brackwell::Text* GetSignText() const { return signText; }
    std::int32_t GetPlayersOnSign() const { return playersOnSign; }

private:
    Brackwell::Text* signText = nullptr; // not owned
    bool padLatchOne = false;
    bool padLatchTwo = false;
    bool bothPads = false;
    ActionPrompts prompts;
    std::int32_t playersOnSign = 0;
protected:
    // The values play changes (PlayRecord.h); the rest is rebuilt by OnStart.
    void SavePlay(Core::File* file) const override;
    bool LoadPlay(Core::File* file) override;
};
