#include "Brackwell_Text.h"

#include "Brackwell_ResourcePath.h"
#include "Core_File.h"
#include "Engine_FontCache.h"
#include "Gui_ResourcePath.h"

namespace Brackwell {

namespace {

CORE_REGISTER_CLASS("Brackwell::Text", &Text::Create);

// The application's shared font for the base path; a font of its own where no application runs.
Core::Pointer<Engine::BitmapFont> FetchFont(const Core::String& path) {
    Engine::FontCache* const cache = Engine::FontCache::GetCurrent();
    if (cache != nullptr) return cache->GetFont(path);
    return Core::Pointer<Engine::BitmapFont>(CORE_NEW Engine::BitmapFont(path));
}

} // namespace

Text::Text(const Core::String& value, const Core::String& fontPath) : text(CORE_NEW Engine::Text(value, false)) {
    text->SetFont(FetchFont(fontPath));
    node->AddChild(text);
}

Text::Text() : Text(Core::String(), Core::String()) {}

Text::Text(const Text& other) : GameObject(other), text(other.text->Clone()) {
    node->AddChild(text);
    CallOnClone(other);
}

Text::~Text() = default;

Core::Object* Text::Create() { return CORE_NEW Text; }

int Text::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Text"); }

Text* Text::Clone() { return CORE_NEW Text(*this); }

void Text::ApplyColor(float /*dt*/) {
    text->color = modulationColor;
    text->opacity = opacity;
}

void Text::ReadText(Core::File* file) {
    // A stored empty string leaves the string it is read into unchanged: read into an empty one.
    Core::String value;
    *file >> value;
    if (!file->Failed()) SetText(value);
}

void Text::Save(Core::File* file) {
    GameObject::Save(file);
    *file << GetText();
    const Engine::BitmapFont* const font = GetFont();
    *file << (font != nullptr ? Core::GetFileName(font->GetPath()) : Core::String());
    file->WriteValue(static_cast<std::uint8_t>(IsHUDObject() ? 1 : 0));
}

void Text::Load(Core::File* file) {
    GameObject::Load(file);
    ReadText(file);
    Core::String fontName;
    *file >> fontName;
    // A saved font name is a plain name: the font lives in a folder of that name.
    Core::String path;
    if (GUI::IsPlainResourceName(fontName) && ResolveResourceName("Fonts", fontName + "\\" + fontName, path)) {
        text->SetFont(FetchFont(path));
    } else {
        text->SetFont(nullptr);
    }
    SetVisible(GetVisible());
    std::uint8_t hud = 0;
    file->ReadValue(hud);
    SetHUDObject(hud != 0);
}

void Text::NetworkSave(Core::File* file) {
    GameObject::NetworkSave(file);
    *file << GetText();
}

void Text::NetworkLoad(Core::File* file) {
    GameObject::NetworkLoad(file);
    ReadText(file);
}

void Text::NetworkSyncSend(Core::File* file) {
    GameObject::NetworkSyncSend(file);
    *file << GetText();
    file->WriteValue(static_cast<std::uint8_t>(IsHUDObject() ? 1 : 0));
}

void Text::NetworkSyncReceive(Core::File* file) {
    GameObject::NetworkSyncReceive(file);
    ReadText(file);
    std::uint8_t hud = 0;
    if (file->ReadValue(hud)) SetHUDObject(hud != 0);
}

} // namespace Brackwell
