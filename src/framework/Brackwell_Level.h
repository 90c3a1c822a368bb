#pragma once
// One screen or playable level: an ordered list of layers holding the game objects, an ordered
// list of viewports through which it is drawn, an optional jukebox, the back-buffer clearing
// settings, a name and an optional script. The game owns the current level and drives it every
// frame; game levels derive from it and override OnStart, OnEnd, Update, Save and Load.

#include "Core_Object.h"
#include "Core_String.h"
#include "Math_Color.h"

#include <cstdint>
#include <vector>

class LuaScript;

namespace Brackwell {

class GameObject;
class JukeBox;
class Layer;
class Viewport;

class Level : public Core::Object {
public:
    Level();
    // Runs Cleanup (nothing when it ran already), then releases the members.
    ~Level() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    LuaScript* GetScript() override { return script; }
    int PushToLua(lua_State* state) override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Level"; }
    int GetSize() const override { return static_cast<int>(sizeof(Level)); }

    // ---- the level's hooks: by default the script's "OnStart", "OnEnd" and "Update"(dt) ----
    virtual void OnStart();
    virtual void OnEnd();
    virtual void Update(float dt);

    // ---- building ----
    void SetName(const Core::String& name) { name_ = name; }
    const Core::String& GetName() const { return name_; }
    void SetClearBackBuffer(bool clear) { clearBackBuffer = clear; }
    bool GetClearBackBuffer() const { return clearBackBuffer; }
    void SetClearColor(const Math::Color& color) { clearColor = color; }
    const Math::Color& GetClearColor() const { return clearColor; }
    // The layer's index becomes the current count, it is appended and its node hangs in the
    // game's scene graph. No duplicate check: a layer added twice is listed twice.
    void AddLayer(Layer* layer);
    // A null viewport or one already listed is ignored.
    void AddViewport(Viewport* viewport);
    void SetJukeBox(JukeBox* jukebox);
    // Takes the viewport off the list; false when it is not listed.
    bool RemoveViewport(Viewport* viewport);
    void SetScriptName(const Core::String& name) { scriptName = name; }
    const Core::String& GetScriptName() const { return scriptName; }

    // ---- queries ----
    std::uint32_t GetLayersCount() const { return static_cast<std::uint32_t>(layers.size()); }
    // Null when the index is not below the count.
    Layer* GetLayer(std::uint32_t index) const;
    // The first layer of that name, or null.
    Layer* FindLayer(const Core::String& name) const;
    std::uint32_t GetViewportsCount() const { return static_cast<std::uint32_t>(viewports.size()); }
    Viewport* GetViewport(std::uint32_t index) const;
    Viewport* FindViewport(const Core::String& name) const;
    JukeBox* GetJukeBox() const { return jukebox.Get(); }
    // Every object of every layer, layer by layer, each layer in id order.
    void GetGameObjects(std::vector<GameObject*>& out) const;
    // The objects of that name, layer by layer, each layer in the order they were added.
    void GetGameObjectsByName(const Core::String& name, std::vector<GameObject*>& out) const;
    bool IsEnded() const { return ended; }

    // ---- frame operations (called by the game's frame step) ----
    // Update, every layer's FrameUpdate, the sound listener, the jukebox.
    void FrameUpdate(float dt);
    void UpdatePass2(float dt);
    void UpdatePass3(float dt);
    void RefreshTransforms();
    // Tells the scene graph the number of viewports, then renders each through its camera.
    void RenderViewports(float dt);

    // ---- end and release ----
    // OnEnd of every object of every layer.
    void EndObjects();
    // Once: ends every layer, drops layers and viewports, stops and drops the jukebox, empties the
    // scene graph, destroys the script and releases the managed objects.
    void Cleanup();

    // ---- script ----
    // Creates the script when needed, sets "self", runs the script file and its "Constructor".
    void RunScript();
    void AddManagedObject(Core::Object* object, const Core::String& name);

protected:
    LuaScript* script = nullptr;
    std::vector<Core::Pointer<Core::Object>> managedObjects;
    std::vector<Core::String> managedObjectNames;
    Core::String scriptName;
    std::vector<Core::Pointer<Layer>> layers;
    std::vector<Core::Pointer<Viewport>> viewports;
    Math::Color clearColor = Math::Color(0.0f, 0.0f, 0.0f, 1.0f);
    Core::String name_;
    Core::Pointer<JukeBox> jukebox;
    bool ended = false;
    bool clearBackBuffer = false;

private:
    // Runs action(sprite) for every sprite of the level, in GetGameObjects order.
    template <typename Action>
    void ForEachSprite(Action&& action) const;
    // Calls a global function of the started script; nothing without one.
    void CallScriptHook(const char* name, const float* dt);

};

} // namespace Brackwell
