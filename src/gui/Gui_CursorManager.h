#pragma once
// Chooses nothing itself: it draws whichever cursor it was last given, or nothing without one.
// The last manager created is the one GetInstance returns.

#include "Core_Object.h"
#include "Gui_Cursor.h"

namespace GUI {

class CursorManager : public Core::Object {
public:
    CursorManager();
    ~CursorManager() override;

    static Core::Object* Create();
    static CursorManager* GetInstance();

    LuaScript* GetScript() override { return nullptr; }
    // The current cursor as an object reference (absent for none).
    void Save(Core::File* file) override;
    // Reads it back; a reference to anything but a cursor reads as none.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "GUI::CursorManager"; }
    int GetSize() const override { return static_cast<int>(sizeof(CursorManager)); }

    void SetCursor(Core::Pointer<Cursor> cursor) { current_ = cursor; }
    const Core::Pointer<Cursor>& GetCursor() const { return current_; }

    // Draws the current cursor at the mouse position; nothing without a cursor or a mouse.
    void Draw(float dt);

private:
    Core::Pointer<Cursor> current_;
};

} // namespace GUI
