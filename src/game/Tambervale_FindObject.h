#pragma once
// The level-wide lookup of a placed object by name and class: layer by layer in index order,
// the objects of that exact name in the order they were added; the first that is a T (or
// derives from T) is the answer. Null without a current level or such an object.

#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Core_String.h"

#include <cstdint>
#include <vector>

template <typename T>
T* FindObject(const Core::String& name) {
    const Brackwell::Game* const game = Brackwell::Game::GetInstance();
    const Brackwell::Level* const level = game != nullptr ? game->GetCurrentLevel() : nullptr;
    if (level == nullptr) return nullptr;
    std::vector<Brackwell::GameObject*> named;
    for (std::uint32_t index = 0; index < level->GetLayersCount(); ++index) {
        const Brackwell::Layer* const layer = level->GetLayer(index);
        if (layer == nullptr) continue;
        layer->GetGameObjectsByName(name, named);
        for (Brackwell::GameObject* const object : named) {
            if (T* const found = dynamic_cast<T*>(object)) return found;
        }
    }
    return nullptr;
}
