/*
 * Runs a level: an ordered list of layers whose render nodes hang under the scene root, a list of
 * viewports, an optional jukebox and an optional Lua script that receives the OnStart, OnEnd,
 * Update, Constructor, Save and Load hooks. Each frame the script's Update runs first, then each
 * layer's FrameUpdate in index order, then the sound listener moves to the active listener camera,
 * and last the jukebox updates. The later passes and transform refreshes go layer by layer, and
 * rendering goes viewport by viewport. Save and Load write and read the same fields in the same
 * order, so the two must change together.
 */
#include "Brackwell_Level.h"

#include "Brackwell_Camera.h"
#include "Brackwell_Game.h"
#include "Brackwell_GameObject.h"
#include "Brackwell_JukeBox.h"
#include "Brackwell_Layer.h"
#include "Brackwell_Sprite.h"
#include "Brackwell_Viewport.h"
#include "Internal_FrameworkServices.h"
#include "Lua_ScriptEngine.h"
#include "Core_File.h"
#include "Sound_Engine.h"

#include <algorithm>

namespace Brackwell {

namespace {

using Internal::Scene;

CORE_REGISTER_CLASS("Brackwell::Level", &Level::Create);

} // namespace

Level::Level() = default;

// This is a qualified call, so it always runs Level's own Cleanup, which does nothing once ended
// is set.
Level::~Level() { Level::Cleanup(); }

Core::Object* Level::Create() { return CORE_NEW Level; }

int Level::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Level"); }

// ---- hooks ----

void Level::CallScriptHook(const char* name, const float* dt) {
    // No hook runs without a started script. A non-null dt selects the numeric form, so Update
    // passes its frame time and OnStart and OnEnd pass nothing.
    if (script == nullptr || script->IsNotStarted()) return;
    if (dt != nullptr) {
        script->CallHookWithNumber(name, *dt);
    } else {
        script->CallHook(name);
    }
}

void Level::OnStart() { CallScriptHook("OnStart", nullptr); }

void Level::OnEnd() { CallScriptHook("OnEnd", nullptr); }

void Level::Update(float dt) { CallScriptHook("Update", &dt); }

// ---- building ----

void Level::AddLayer(Layer* layer) {
    if (layer == nullptr) return;
    // The index is the layer's position in the list, so appended layers are numbered 0, 1, 2 and
    // so on, and layers read by Load get their indices in file order.
    layer->SetIndex(static_cast<std::int32_t>(layers.size()));
    layers.emplace_back(layer);
    // Without a scene the layer is still listed, but its node is attached nowhere.
    if (Engine::SceneGraph* const scene = Scene()) scene->AddChild(layer->GetNode());
}

void Level::AddViewport(Viewport* viewport) {
    if (viewport == nullptr) return;
    // A viewport already listed is not added again, so it renders only once per frame.
    for (const Core::Pointer<Viewport>& listed : viewports) {
        if (listed == viewport) return;
    }
    viewports.emplace_back(viewport);
}

void Level::SetJukeBox(JukeBox* newJukebox) { jukebox = newJukebox; }

bool Level::RemoveViewport(Viewport* viewport) {
    const auto listed = std::find(viewports.begin(), viewports.end(), viewport);
    // A null or unlisted viewport leaves the list unchanged and returns false.
    if (viewport == nullptr || listed == viewports.end()) return false;
    viewports.erase(listed);
    return true;
}

// ---- queries ----

Layer* Level::GetLayer(std::uint32_t index) const { return index < layers.size() ? layers[index].Get() : nullptr; }

// This is a linear search in index order, so when two layers share a name the one with the lower
// index is returned.
Layer* Level::FindLayer(const Core::String& name) const {
    for (const Core::Pointer<Layer>& layer : layers) {
        if (layer->GetName() == name) return layer.Get();
    }
    return nullptr;
}

Viewport* Level::GetViewport(std::uint32_t index) const {
    return index < viewports.size() ? viewports[index].Get() : nullptr;
}

// With duplicate names, the viewport listed first wins.
Viewport* Level::FindViewport(const Core::String& name) const {
    for (const Core::Pointer<Viewport>& viewport : viewports) {
        if (viewport->GetName() == name) return viewport.Get();
    }
    return nullptr;
}

void Level::GetGameObjects(std::vector<GameObject*>& out) const {
    // Earlier contents of out are discarded. The result runs in layer index order, and within each
    // layer in ascending id.
    out.clear();
    std::vector<GameObject*> layerObjects;
    for (const Core::Pointer<Layer>& layer : layers) {
        layer->GetGameObjects(layerObjects);
        out.insert(out.end(), layerObjects.begin(), layerObjects.end());
    }
}

void Level::GetGameObjectsByName(const Core::String& name, std::vector<GameObject*>& out) const {
    // Objects come layer by layer, and within a layer in the order they were added under that
    // name.
    out.clear();
    std::vector<GameObject*> layerObjects;
    for (const Core::Pointer<Layer>& layer : layers) {
        layer->GetGameObjectsByName(name, layerObjects);
        out.insert(out.end(), layerObjects.begin(), layerObjects.end());
    }
}

// ---- frame ----

void Level::FrameUpdate(float dt) {
    // The level script's Update runs before any layer, so objects see this frame's script changes.
    Update(dt);
    // By index: a layer added while the layers update is updated in the same frame.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The counted copy keeps the layer alive through its FrameUpdate even if the list grows
        // and reallocates meanwhile.
        const Core::Pointer<Layer> layer = layers[i];
        layer->FrameUpdate(dt);
    }
    const Camera* const listener = Camera::GetActiveListener();
    const Layer* const listenerLayer = listener != nullptr ? listener->GetLayer() : nullptr;
    // When the active listener camera has no layer, or there is none, the listener is not set this
    // frame.
    if (listenerLayer != nullptr) {
        if (::Sound::SoundEngine* const sound = Internal::Sounds()) {
            ::Sound::Vector3 at;
            at.x = listener->GetPositionX();
            at.y = listener->GetPositionY();
            at.z = listenerLayer->GetZOrder();
            sound->SetListenerPosition(at);
        }
    }
    if (jukebox) jukebox->Update(dt);
}

void Level::UpdatePass2(float dt) {
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->UpdatePass2(dt);
}

void Level::UpdatePass3(float dt) {
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->UpdatePass3(dt);
}

void Level::RefreshTransforms() {
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->RefreshTransforms();
}

void Level::RenderViewports(float dt) {
    Engine::SceneGraph* const scene = Scene();
    // These values tell the scene which pass is rendering. With two viewports, passCount is 2 and
    // passIndex goes 0 and then 1.
    if (scene != nullptr) scene->passCount = static_cast<int>(viewports.size());
    for (std::size_t i = 0; i < viewports.size(); ++i) {
        if (scene != nullptr) scene->passIndex = static_cast<int>(i);
        viewports[i]->Render(dt);
    }
}

// ---- end ----

void Level::EndObjects() {
    // Only each layer's CallOnEnd runs here. The layers stay listed until Cleanup.
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->CallOnEnd();
}

void Level::Cleanup() {
    // The ended flag is also saved and loaded, so a level loaded with it set does nothing here.
    if (ended) return;
    // Each layer ends while it is still listed and before the lists are cleared.
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i]->End();
    layers.clear();
    viewports.clear();
    if (jukebox) {
        jukebox->StopMusic();
        jukebox = nullptr;
    }
    // This removes every child of the scene root, not only the layer nodes.
    if (Engine::SceneGraph* const scene = Scene()) scene->RemoveAllChildren();
    Internal::ReleaseScriptAndManagedObjects(script, managedObjects, managedObjectNames);
    ended = true;
}

// ---- script ----

void Level::RunScript() {
    // The script object is created once and reused by later runs. If creation fails, nothing runs.
    if (script == nullptr) script = LuaScript::Create();
    if (script == nullptr) return;
    script->SetSelf(this);
    Core::String path;
    // If scriptName gives no valid path, the script object is kept but nothing runs and
    // Constructor is not called.
    if (!LuaScript::MakeScriptPath(scriptName, path)) return;
    script->Run(path.c_str());
    script->CallHook("Constructor");
}

void Level::AddManagedObject(Core::Object* object, const Core::String& name) {
    // These are parallel lists: the i-th name belongs to the i-th object.
    managedObjects.push_back(object);
    managedObjectNames.push_back(name);
}

// ---- saved state ----

template <typename Action>
void Level::ForEachSprite(Action&& action) const {
    std::vector<GameObject*> objects;
    GetGameObjects(objects);
    for (GameObject* const object : objects) {
        if (Sprite* const sprite = dynamic_cast<Sprite*>(object)) action(*sprite);
    }
}

void Level::Save(Core::File* file) {
    file->WriteValue(static_cast<std::int32_t>(layers.size()));
    for (const Core::Pointer<Layer>& layer : layers) file->WriteObject(layer.Get());
    file->WriteValue(static_cast<std::int32_t>(viewports.size()));
    for (const Core::Pointer<Viewport>& viewport : viewports) file->WriteObject(viewport.Get());
    *file << clearColor;
    *file << name_;
    file->WriteObject(jukebox.Get());
    file->WriteValue(static_cast<std::uint8_t>(ended ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(clearBackBuffer ? 1 : 0));
    *file << (script != nullptr ? scriptName : Core::String());
    // Sprite states are written in GetGameObjects order, and Load reads them back in that same
    // order.
    ForEachSprite([file](Sprite& sprite) { sprite.SaveCollisionState(file); });
    // Managed objects and the Save hook are written only when the script has started.
    if (script != nullptr && !script->IsNotStarted()) {
        for (const Core::Pointer<Core::Object>& object : managedObjects) {
            if (object != nullptr) object->Save(file);
        }
        script->CallHook("Save");
    }
}

void Level::Load(Core::File* file) {
    std::int32_t count = 0;
    // A failed count stops loading, and whatever was read before it is kept.
    if (!Internal::ReadCount(file, count)) return;
    for (std::int32_t i = 0; i < count; ++i) {
        const Core::Pointer<Layer> layer = Internal::ReadObjectOf<Layer>(file);
        // A stream failure stops loading. A null object read from a good stream is skipped.
        if (file->Failed()) return;
        if (layer) AddLayer(layer.Get());
    }
    if (!Internal::ReadCount(file, count)) return;
    // Viewports are replaced, while loaded layers are appended to any layers already present.
    viewports.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const Core::Pointer<Viewport> viewport = Internal::ReadObjectOf<Viewport>(file);
        if (file->Failed()) return;
        if (viewport) viewports.push_back(viewport);
    }
    *file >> clearColor;
    *file >> name_;
    jukebox = Internal::ReadObjectOf<JukeBox>(file);
    std::uint8_t flag = 0;
    file->ReadValue(flag);
    ended = flag != 0;
    file->ReadValue(flag);
    clearBackBuffer = flag != 0;
    *file >> scriptName;
    // One check covers all the scalar reads above, and it stops loading before any sprite state is
    // read.
    if (file->Failed()) return;
    // The collision engine was restored before the level: each sprite's contacts name their
    // objects again.
    ForEachSprite([this, file](Sprite& sprite) { sprite.LoadCollisionState(file, this); });
    // An empty script name ends the stream here, matching the empty name Save writes when there is
    // no script.
    if (file->Failed() || scriptName.empty()) return;
    RunScript();
    // As in Save, managed objects and the Load hook are read only when the script has started.
    if (script != nullptr && !script->IsNotStarted()) {
        for (const Core::Pointer<Core::Object>& object : managedObjects) {
            if (object != nullptr) object->Load(file);
        }
        script->CallHook("Load");
    }
}

} // namespace Brackwell
