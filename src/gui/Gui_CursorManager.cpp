/*
 * Keeps one current cursor and draws it at the mouse. A single static pointer makes the newest
 * manager the one GetInstance returns.
 */
#include "Gui_CursorManager.h"

#include "Core_File.h"
#include "Input_Mouse.h"

namespace GUI {

namespace {

CursorManager* s_instance = nullptr;

} // namespace

CursorManager::CursorManager() { s_instance = this; }

CursorManager::~CursorManager() {
    // Clears the pointer only if it still names this manager, so destroying an older manager
    // leaves a newer one reachable.
    if (s_instance == this) s_instance = nullptr;
}

Core::Object* CursorManager::Create() { return CORE_NEW CursorManager; }

CORE_REGISTER_CLASS("GUI::CursorManager", &CursorManager::Create);

CursorManager* CursorManager::GetInstance() { return s_instance; }

void CursorManager::Save(Core::File* file) { file->WriteObject(current_.Get()); }

void CursorManager::Load(Core::File* file) {
    Core::Object* const object = file->ReadObject();
    if (file->Failed()) return;
    // The dynamic_cast turns a non-cursor object into no cursor.
    current_ = dynamic_cast<Cursor*>(object);
}

void CursorManager::Draw(float /*dt seconds, not used*/) {
    Input::Mouse* const mouse = Input::Mouse::GetInstance();
    if (current_ && mouse != nullptr) current_->Draw(mouse->GetPosition());
}

} // namespace GUI
