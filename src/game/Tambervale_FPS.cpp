/*
 * Registers FPS under its class name with Create, and builds or copies it as a plain
 * Brackwell::Text.
 */
#include "Tambervale_FPS.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("FPS", &FPS::Create);

FPS::FPS(const Core::String& text, const Core::String& fontPath) : Brackwell::Text(text, fontPath) {}

FPS::FPS() = default;

FPS::FPS(const FPS& other) : Brackwell::Text(other) {}

Core::Object* FPS::Create() { return CORE_NEW FPS; }

FPS* FPS::Clone() { return CORE_NEW FPS(*this); }
