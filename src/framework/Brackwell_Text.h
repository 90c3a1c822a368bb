#pragma once
// The game object that shows a line of text in a bitmap font (menu entries, HUD counters, credits
// lines, sign texts). Its render node carries one engine text node. Fonts follow one convention:
// "\Resources\Fonts\<name>\<name>" below the program's folder, shared through the font cache.

#include "Brackwell_GameObject.h"
#include "Engine_Text.h"

namespace Brackwell {

class Text : public GameObject {
public:
    // fontPath is the font's full base path; an empty one gives the default font.
    Text(const Core::String& text, const Core::String& fontPath);
    // An empty text in the default font (creation by name).
    Text();
    // The GameObject copy; the engine node is a clone of the source's (string, font, colour, HUD
    // flag).
    Text(const Text& other);
    ~Text() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    int PushToLua(lua_State* state) override;
    Text* Clone() override;
    // The text, the font's name (the last component of its path) and the HUD flag.
    void Save(Core::File* file) override;
    // The font is found again by its name below the running program's fonts folder; a name that
    // would leave that folder leaves the text without font (it draws nothing).
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::Text"; }
    int GetSize() const override { return static_cast<int>(sizeof(Text)); }

    // ---- GameObject slots ----
    void NetworkSave(Core::File* file) override;
    void NetworkLoad(Core::File* file) override;
    void NetworkSyncSend(Core::File* file) override;
    void NetworkSyncReceive(Core::File* file) override;
    // The object's modulation colour and opacity reach the engine node.
    void ApplyColor(float dt) override;

    void SetText(const Core::String& value) { text->SetText(value); }
    const Core::String& GetText() const { return text->GetText(); }
    Engine::BitmapFont* GetFont() const { return text->GetFont().Get(); }
    // A HUD text is never culled and draws over the scene in the last viewport's pass.
    void SetHUDObject(bool hud) { text->hudObject = hud; }
    bool IsHUDObject() const { return text->hudObject; }
    Engine::Text* GetEngineText() const { return text.Get(); }

protected:
    Core::Pointer<Engine::Text> text;

private:
    // Reads a string and applies it; an empty one clears the text.
    void ReadText(Core::File* file);
};

} // namespace Brackwell
