#pragma once
// The base of every GUI element: a rectangle in screen pixels (y up, the position is its
// bottom-left corner) that owns its children, knows its parent, clips against it, takes part in
// its parent's tab order, and saves its layout. Once a frame its Update turns the mouse and
// keyboard into its events (Gui_ControlEvents.cpp). A plain control is creatable by name
// ("GUI::Control") and draws nothing.
//
// Ownership: children, tab-order entries, pending removals, the hover cursor, the font, the
// string context and userData are counted references; parent, lastAddedControl and activeChild
// are plain pointers that the control clears when the child they name is taken out.

#include "Core_Object.h"
#include "Core_String.h"
#include "Engine_BitmapFont.h"
#include "Engine_StringRenderContext.h"
#include "Gui_Cursor.h"
#include "Gui_EventList.h"
#include "Gui_NRectangle.h"
#include "Gui_Size.h"
#include "Math_Color.h"
#include "Math_Point2D.h"

#include <cstdint>
#include <vector>

namespace GUI {

// The stacking counter: set to 0 by the GUI manager before each update, raised by one by every
// control's update, which copies it into its own stamp. Larger stamps are in front.
extern float zCounter;

class Control : public Core::Object {
public:
    // How the parent clips the control.
    enum ClipMode { ClipNone = 0, ClipParentRectangle = 1, ClipParentClientRectangle = 2 };
    // The events, in the order of their lists.
    enum Event {
        EventClick, EventDoubleClick, EventReserved, EventClickEnd, EventDoubleClickEnd, EventMouseEnter,
        EventMouseHover, EventMouseLeave, EventMouseMove, EventMouseUp, EventMouseDown, EventReservedMouse,
        EventResize, kEventCount
    };

    Control(const Math::Point2D& position, const Size& size);
    ~Control() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    LuaScript* GetScript() override { return nullptr; }
    int PushToLua(lua_State* state) override;
    // Controls are not cloned.
    Core::Object* Clone() override { return nullptr; }
    void Save(Core::File* file) override;
    // Reads the saved layout back, then fetches the font again. A stream that fails (cut short,
    // counts beyond the data) leaves the control as it was. Ownership stays a tree: children that
    // hold this control are dropped, tab-order entries, pending removals and the plain pointers
    // keep only taken children, user data that holds this control is dropped, and each taken
    // child's parent becomes this control. The parent read is kept only when it holds this
    // control already; otherwise the parent sets it when it takes the control.
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "GUI::Control"; }
    int GetSize() const override { return static_cast<int>(sizeof(Control)); }

    // ---- Virtual operations ----
    virtual void SetPosition(const Math::Point2D& p);
    virtual void SetText(const Core::String& text) { text_ = text; }
    virtual const Core::String& GetText() const { return text_; }
    virtual void SetVisible(bool visible);
    // Fetches the font below the fonts folder; a name that is not a plain name gets no font.
    virtual void SetFont(const Core::String& name);
    virtual void SetModulationColor(const Math::Color& color) { modulationColor_ = color; }
    // Kept within [0, 1].
    virtual void SetOpacity(float opacity);
    virtual void SetEnabled(bool enabled);

    virtual void OnClick();
    virtual void OnDoubleClick();
    virtual void OnReservedEvent();
    virtual void OnClickEnd();
    virtual void OnDoubleClickEnd();
    virtual void OnMouseEnter();
    virtual void OnMouseHover();
    virtual void OnMouseLeave();
    virtual void OnMouseMove(const MouseEventArgs& args);
    virtual void OnMouseUp(const MouseEventArgs& args);
    virtual void OnMouseDown(const MouseEventArgs& args);
    virtual void OnReservedMouseEvent(const MouseEventArgs& args);
    virtual void OnResize();

    virtual void OnSkinChanged() {}
    virtual void OnFontChanged() {}
    virtual void OnExternalMouseDown() {}
    virtual void OnUpdate(float /*dt seconds*/) {}
    virtual void Draw(float /*dt seconds*/) {}
    virtual bool IsMouseOver() const { return mouseOver_; }
    // Offset of the client origin from the control's position.
    virtual Math::Point2D GetClientOffset() const { return Math::Point2D(0.0f, 0.0f); }
    // Brings what depends on the absolute position up to date after the parent moved; never
    // changes the local position.
    virtual void UpdatePosition();
    virtual void BringToFront() { zStamp_ = zCounter; }
    virtual void OnEnabledChanged() {}
    virtual void OnOpacityChanged() {}

    // Focus and tab order: the tab stops among the children, sorted by tab index. A tab stop
    // is usable when it is effectively enabled and visible.
    virtual void SetFocus();
    virtual void KillFocus();
    virtual void FocusNext();
    virtual bool AdvanceTabStop();
    virtual bool SetTabPosition(int index);
    virtual void ApplyFocusChange();
    virtual void FocusFirst();

    virtual void OnPostUpdate(float /*dt seconds*/) {}
    virtual void UpdateClientRectangle() { clientRectangle_ = absoluteRectangle_; }

    // ---- Geometry and clipping ----
    Math::Point2D GetAbsolutePosition() const;
    void UpdateRectangles();
    void UpdateClipRectangles();
    // The area drawing is clipped to: the screen for a top-level control, otherwise the
    // parent's clipped client rectangle (clip mode 2) or clipped rectangle (any other mode).
    NRectangle GetClipRectangle() const;
    // Whether the mouse lies in the control's rectangle as its parent clips it, edges included.
    bool IsMouseInside() const;

    // Effective values: the own flag together with every ancestor's.
    bool IsVisible() const;
    bool IsEnabled() const;
    float GetEffectiveOpacity() const;

    float GetZ() const { return zStamp_; }
    void ResetZ();

    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    Size GetControlSize() const { return Size(width_, height_); }
    void SetControlSize(const Size& size);
    // One side in pixels, then OnResize.
    void SetWidth(float width);
    void SetHeight(float height);

    void SetSkin(const Core::String& name);
    const Core::String& GetSkin() const { return skinName_; }
    void SetName(const Core::String& name) { name_ = name; }
    const Core::String& GetName() const { return name_; }
    const Math::Color& GetModulationColor() const { return modulationColor_; }
    void SetTextColor(const Math::Color& color) { textColor_ = color; }
    const Math::Color& GetTextColor() const { return textColor_; }
    float GetOpacity() const { return opacity_; }
    bool GetOwnVisible() const { return visible_; }
    bool GetOwnEnabled() const { return enabled_; }
    const Core::String& GetFontName() const { return fontName_; }
    const Core::Pointer<Engine::BitmapFont>& GetFont() const { return font_; }
    const Core::Pointer<Engine::StringRenderContext>& GetStringContext() const { return stringContext_; }
    const Core::Pointer<Cursor>& GetHoverCursor() const { return hoverCursor_; }
    const Math::Point2D& GetPosition() const { return position_; }

    const NRectangle& GetAbsoluteRectangle() const { return absoluteRectangle_; }
    const NRectangle& GetClientRectangle() const { return clientRectangle_; }
    const NRectangle& GetClippedRectangle() const { return clippedRectangle_; }
    const NRectangle& GetClippedClientRectangle() const { return clippedClientRectangle_; }
    void SetClipMode(int mode) { clipMode_ = mode; }
    int GetClipMode() const { return clipMode_; }
    void SetKeyboardClick(bool on) { keyboardClick_ = on; }
    bool GetKeyboardClick() const { return keyboardClick_; }

    // ---- The tree ----
    // Whether control is this control or is reachable through what it holds by counted
    // reference (children, tab order, pending removals, the child to bring to the front, user
    // data, and what derived controls hold).
    bool Holds(const Control* control) const;
    // Null and the control itself are ignored. The child is not taken from a previous parent;
    // only the child itself (not its own children) becomes a candidate for the hit test.
    void AddControl(Core::Pointer<Control> child);
    // Null for an index outside the children.
    Control* GetControl(unsigned index) const;
    Control* FindControl(const Core::String& name) const;
    unsigned GetControlsCount() const { return static_cast<unsigned>(children_.size()); }
    Control* GetParent() const { return parent_; }
    Control* GetLastAddedControl() const { return lastAddedControl_; }
    Control* GetActiveChild() const { return activeChild_; }
    void SetActiveChild(Control* child) { activeChild_ = child; }
    bool IsTopLevel() const { return parent_ == nullptr; }
    // This control is the GUI manager's active form / control under the mouse.
    bool IsActiveForm() const;
    bool IsUnderMouse() const;

    // Whatever object a script attaches, held by counted reference so that a saved control
    // never names a freed object.
    void SetUserData(Core::Object* object) { userData_ = object; }
    Core::Object* GetUserData() const { return userData_.Get(); }

    void SetTabStop(bool on);
    bool GetTabStop() const { return tabStop_; }
    void SetTabIndex(int index) { tabIndex_ = index; }
    int GetTabIndex() const { return tabIndex_; }
    bool IsFocused() const { return focused_; }
    int GetTabPosition() const { return tabPosition_; }
    int GetPreviousTabPosition() const { return previousTabPosition_; }
    const std::vector<Core::Pointer<Control>>& GetTabOrder() const { return tabOrder_; }
    // Sorts the tab stops by tab index, equal indices keeping their order, and renumbers them
    // 0, 1, 2, ...
    void SortTabOrder();

    // Takes the control out of the GUI manager and hands it to its parent's pending removals
    // (or the manager's removed forms); the manager calls it for a queued destruction.
    void Dispose();
    // Takes the destroyed children out; run by the control's own update.
    void ProcessPendingRemovals();

    // The mouse position as floats (client pixels, y up); (0, 0) without a mouse.
    Math::Point2D GetMousePosition() const;
    // Moves the system cursor there, each coordinate truncated.
    static void SetMousePosition(const Math::Point2D& p);

    EventList& GetEventList(Event event) { return events_[event]; }

    // ---- Per-frame update and input dispatch ----
    // One frame of the control and its subtree: the stacking stamp, pending removals, the first
    // focus, the mouse and keyboard events, the children, then drawing. The GUI manager calls it
    // on each top-level control; dt is in seconds.
    void Update(float dt);
    // A modal control is set and this control lies outside its subtree: no mouse events, no
    // Enter key.
    bool IsBlocked() const;
    // Makes the top-level ancestor the manager's active form (and its front form) and focuses it.
    void ActivateForm();
    // Effectively enabled and visible: the manager's active control and its parent's active child.
    void MarkActive();
    // Makes the remembered active child the manager's active control again, when it still is a
    // usable child; forgets it when it is no child any more.
    void RestoreActiveChild();
    // Visible, and one of the children is the control under the mouse.
    bool HasChildUnderMouse() const;
    bool IsPressed() const { return pressed_; }
    bool IsMouseEntered() const { return mouseEntered_; }
    bool IsClickPending() const { return clickPending_; }

protected:
    void UpdateMouseState();
    void ApplyHoverCursor();
    void CheckMouseHover();
    void CheckMouseMove();
    void CheckMousePress();
    void CheckMouseRelease();
    void UpdateChildren(float dt);

    // The tab-order entry at index, when the index is valid and the entry usable.
    bool IsUsableTabStop(int index) const;
    void UpdateChildPositions();
    void UpdateChildRectangles();
    // Forgets the plain pointers that name the child.
    void ForgetChild(const Control* child);
    // Appends the controls this one holds by counted reference, one level deep.
    virtual void AppendHeldControls(std::vector<const Control*>& out) const;

    EventList events_[kEventCount];
    Math::Point2D position_;
    NRectangle absoluteRectangle_;
    NRectangle clientRectangle_;
    NRectangle clippedRectangle_;
    NRectangle clippedClientRectangle_;
    std::vector<Core::Pointer<Control>> children_;
    std::vector<Core::Pointer<Control>> pendingRemovals_;
    Control* parent_ = nullptr;
    Control* lastAddedControl_ = nullptr;
    Control* activeChild_ = nullptr;
    Core::String name_;
    Core::Pointer<Cursor> hoverCursor_;
    Math::Color modulationColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Math::Color textColor_{1.0f, 1.0f, 1.0f, 1.0f};
    float opacity_ = 1.0f;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = true;
    bool focused_ = false;
    bool firstUpdatePending_ = true;
    std::int32_t tabIndex_ = 0;
    Core::String text_;
    Core::String fontName_;
    Core::Pointer<Engine::BitmapFont> font_;
    Core::Pointer<Engine::StringRenderContext> stringContext_;
    Core::String skinName_;
    float zStamp_ = 0.0f;
    std::int32_t clipMode_ = ClipParentClientRectangle;
    std::int32_t tabPosition_ = -1;
    std::int32_t previousTabPosition_ = -1;
    Core::Pointer<Core::Object> userData_;
    std::vector<Core::Pointer<Control>> tabOrder_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    Math::Point2D previousMousePosition_;
    bool mouseEntered_ = false;
    bool pressed_ = false;
    bool partOfParent_ = false;
    bool clickPending_ = false;
    float doubleClickMinTime_ = 0.1f; // seconds
    float doubleClickMaxTime_ = 0.5f; // seconds
    float timeSinceClick_ = 0.0f;     // seconds
    bool keyboardClick_ = true;
    bool mouseOver_ = false;
    Math::Point2D mousePosition_;
    Core::Pointer<Control> childToFront_;

private:
    // How far this control's Load has got: a control whose record encloses another's is taken
    // as that one's child only when the other was met as its parent.
    enum LoadStage : std::uint8_t { LoadStageNone, LoadStageRecord, LoadStageParent };
    LoadStage loadStage_ = LoadStageNone;
};

} // namespace GUI
