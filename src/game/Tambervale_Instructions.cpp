/*
 * Registers the controls picture under "Instructions"; when it starts, it switches to its gamepad
 * frame if both pads are connected, and it does not change after that.
 */
#include "Tambervale_Instructions.h"

#include "Core_Object.h"
#include "Tambervale_GameInput.h"

CORE_REGISTER_CLASS("Instructions", &Instructions::Create);

Instructions::Instructions(const std::vector<Core::Pointer<Brackwell::SpriteAnimation>>& animations)
    : Brackwell::Sprite(animations) {}

Instructions::Instructions() = default;

Instructions::Instructions(const Instructions& other) : Brackwell::Sprite(other) {}

Core::Object* Instructions::Create() { return CORE_NEW Instructions; }

Instructions* Instructions::Clone() { return CORE_NEW Instructions(*this); }

void Instructions::OnStart() {
    // With only one pad, or none, the frame placed in the level stays.
    if (GameInput::IsPadConnected(0) && GameInput::IsPadConnected(1)) SetCurrentFrameIndex(1, false);
}
