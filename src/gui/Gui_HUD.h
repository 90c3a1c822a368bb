#pragma once
// The GUI manager: one per program, reachable through GetInstance. It keeps the top-level
// controls, the registry of every control the mouse can hit, the controls waiting to be
// destroyed, the shared drawing object, the cursor manager with the default cursor, and the
// plain pointers that hold the GUI's interaction state. Every pointer it keeps to a control is
// cleared as soon as that control is unregistered, removed, forgotten or destroyed, so it never
// hands out a freed control.

#include "Core_Object.h"
#include "Core_String.h"

#include <list>
#include <memory>

struct lua_State;
class LuaScript;

namespace Core {
class File;
}

namespace GUI {

class Control;
class Cursor;
class CursorManager;
class Form;
class Graphics;

class HUD {
public:
    // Creates the drawing object and the cursor manager, becomes the instance, hides the system
    // cursor and loads the default cursor ("Arrow.png", hot spot (0, 32): the image's top-left
    // corner on the mouse position).
    HUD();
    virtual ~HUD();
    HUD(const HUD&) = delete;
    HUD& operator=(const HUD&) = delete;

    virtual LuaScript* GetScript() { return nullptr; }
    virtual int PushToLua(lua_State* state);

    // Null while no manager exists.
    static HUD* GetInstance();

    // ---- The frame ----
    // Once per frame after the mouse and keyboard were sampled (dt in seconds): keeps the system
    // cursor shown exactly while the mouse is outside the window, takes out removed forms, moves
    // the front form to the end, updates every top-level control (input, children, drawing),
    // draws the software cursor, finds the control under the mouse, follows the press and
    // disposes of the controls whose destruction was requested.
    void Update(float dt);
    // Draws what the GUI submitted this frame.
    void RenderGui();
    // No forms, no registered or queued controls, no interaction state; the system cursor hidden
    // and the queue's GUI list emptied. The cursor setting, the drawing settings and the cursors
    // stay.
    void Reset();
    // The lists, the default cursor, the interaction state, the flags, the stacking counter, the
    // drawing settings, the current cursor and the mouse position.
    void Save(Core::File* file);
    // Reads a saved state, appending to the lists, and moves the mouse to the stored position.
    // A stream that fails, holds anything but controls (or a cursor) where they belong, or names
    // a control that no form would keep alive, changes nothing and fails the stream: false.
    bool Load(Core::File* file);

    // Whether the default software cursor shows while no control is under the mouse.
    void ShowCursor(bool visible) { cursorVisible_ = visible; }
    bool IsCursorVisible() const { return cursorVisible_; }
    // True only while a saved state is being read.
    bool IsLoading() const { return loading_; }

    Graphics* GetGraphics() const { return graphics_.get(); }
    CursorManager* GetCursorManager() const { return cursorManager_.Get(); }
    Cursor* GetDefaultCursor() const { return defaultCursor_.Get(); }

    // ---- Interaction state (plain pointers, no other effect) ----
    Control* GetActiveForm() const { return activeForm_; }
    void SetActiveForm(Control* control) { activeForm_ = control; }
    Control* GetActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* control) { activeControl_ = control; }
    Control* GetFocusedControl() const { return focusedControl_; }
    void SetFocusedControl(Control* control) { focusedControl_ = control; }
    Control* GetPressedControl() const { return pressedControl_; }
    void SetPressedControl(Control* control) { pressedControl_ = control; }
    Control* GetControlUnderMouse() const { return controlUnderMouse_; }
    void SetControlUnderMouse(Control* control) { controlUnderMouse_ = control; }
    Control* GetFrontForm() const { return frontForm_; }
    void SetFrontForm(Control* control) { frontForm_ = control; }
    Control* GetModalControl() const { return modalControl_; }
    // Also makes the control the front form and the active form; null clears all three.
    void SetModalControl(Control* control);
    // Starts the modal form's flash when it is the active form and not flashing already; called
    // when a press hits a control the modal form blocks.
    void FlashModalForm();

    // ---- Control bookkeeping ----
    // Appends the form to the top-level list and the registry, runs its hook and activates it.
    // A form added twice is listed twice.
    void AddForm(Form* form);
    // A candidate for the control under the mouse.
    void RegisterControl(Control* control);
    // No longer a candidate (every occurrence), and forgotten.
    void UnregisterControl(Control* control);
    // Clears each interaction pointer that names the control.
    void ForgetControl(Control* control);
    // Queues a top-level control for removal from the top-level list at the next update, takes it
    // out of the registry and forgets it. It stays drawn until then.
    void RemoveForm(Control* control);
    // Queues a control for destruction at the end of the update; null is ignored.
    void QueueDestroy(Control* control);
    // Run by a control's destructor: unregisters it and drops it from the destroy queue, so no
    // list keeps its address. Whoever walks the destroy queue must expect entries to go.
    void ControlDestroyed(Control* control);
    // The enabled, visible top-level control in the registry with the greatest stamp, or null.
    Control* HasActiveTopLevelForm() const;
    // The first top-level control with exactly this name, or null.
    Control* FindForm(const Core::String& name) const;

    const std::list<Core::Pointer<Control>>& GetForms() const { return forms_; }
    const std::list<Core::Pointer<Control>>& GetRemovedForms() const { return removedForms_; }
    const std::list<Control*>& GetRegisteredControls() const { return allControls_; }
    const std::list<Control*>& GetDestroyQueue() const { return destroyQueue_; }

private:
    // The enabled control under the mouse with the greatest stamp, or null.
    Control* FindControlUnderMouse() const;

    std::list<Core::Pointer<Control>> forms_;
    std::list<Core::Pointer<Control>> removedForms_;
    std::list<Control*> allControls_;
    std::list<Control*> destroyQueue_;
    std::unique_ptr<Graphics> graphics_;
    Core::Pointer<CursorManager> cursorManager_;
    Core::Pointer<Cursor> defaultCursor_;
    Control* activeForm_ = nullptr;
    Control* activeControl_ = nullptr;
    Control* focusedControl_ = nullptr;
    Control* pressedControl_ = nullptr;
    Control* controlUnderMouse_ = nullptr;
    Control* frontForm_ = nullptr;
    Control* modalControl_ = nullptr;
    bool cursorVisible_ = true;
    bool osCursorShown_ = false;
    bool loading_ = false;
};

// Whether the GUI manager exists and is loading a saved state: control constructors then build
// only the bare control and leave the rest to Load.
bool IsGuiLoading();

} // namespace GUI
