/*
 * Controls form a tree: each control holds its children, a tab order of its tab-stop children and
 * a list of children waiting to be removed, all through Core::Pointer, and keeps a plain pointer
 * to its parent. Position, clipping, visibility, enablement and opacity are derived down from the
 * parent. Focus moves through the parent's tab order with a current and a previous cursor. Save
 * writes the whole record; Load reads it into a side record, checks it, and only then replaces the
 * fields, keeping the tree free of loops.
 */
#include "Gui_Control.h"

#include "Core_File.h"
#include "Engine_FontCache.h"
#include "Gui_Graphics.h"
#include "Gui_HUD.h"
#include "Gui_ResourcePath.h"
#include "Input_Mouse.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>

namespace GUI {

float zCounter = 0.0f;

namespace {

// The hot spot that puts the cursor image's top-left corner on the mouse position (pixels).
const Math::Point2D kArrowHotspot(0.0f, 32.0f);

// The font of a plain name from the application's font cache, or null.
Core::Pointer<Engine::BitmapFont> FetchFont(const Core::String& name) {
    // Without a cache, or for a name that is not a plain resource name, nothing is loaded and the
    // control has no font.
    Engine::FontCache* const cache = Engine::FontCache::GetCurrent();
    if (cache == nullptr || !IsPlainResourceName(name)) return Core::Pointer<Engine::BitmapFont>();
    return cache->GetFont(GetFontPath(name));
}

template <typename List, typename T>
void EraseFirst(List& list, const T* value) {
    // Only the first entry equal to the raw address is removed; later duplicates stay.
    const auto found = std::find_if(list.begin(), list.end(), [value](const auto& entry) { return entry == value; });
    if (found != list.end()) list.erase(found);
}

bool Contains(const std::vector<Core::Pointer<Control>>& list, const Control* control) {
    return std::any_of(list.begin(), list.end(), [control](const Core::Pointer<Control>& c) { return c == control; });
}

int TruncateToInt(float value) {
    // Out-of-range values clamp to the int limits, and NaN gives INT_MIN because every comparison
    // with NaN is false; for example 3e9 gives INT_MAX.
    if (!(value > static_cast<float>(INT_MIN))) return INT_MIN;
    if (!(value < static_cast<float>(INT_MAX))) return INT_MAX;
    return static_cast<int>(value);
}

// ---- Saved layout ----

void WritePoint(Core::File& file, const Math::Point2D& p) {
    file.WriteValue(p.x);
    file.WriteValue(p.y);
}

void WriteColor(Core::File& file, const Math::Color& c) { file << c; }

// One byte, 0 or 1; LayoutReader::Bool reads any nonzero byte as true.
void WriteBool(Core::File& file, bool value) { file.WriteValue(static_cast<std::uint8_t>(value ? 1 : 0)); }

void WriteList(Core::File& file, const std::vector<Core::Pointer<Control>>& list) {
    // The 32-bit count comes first, so LayoutReader::List can check it against the bytes left
    // before reading the entries.
    file.WriteValue(static_cast<std::uint32_t>(list.size()));
    for (const Core::Pointer<Control>& entry : list) file.WriteObject(entry.Get());
}

// What one Load reads, kept apart until the whole record has been read and checked. Objects
// the stream made are held by plain pointers here: the stream's table of objects holds them for
// as long as it is open.
struct LoadedLayout {
    Math::Point2D position;
    NRectangle absoluteRectangle, clientRectangle, clippedRectangle, clippedClientRectangle;
    std::vector<Control*> children, pendingRemovals, tabOrder;
    Control* parent = nullptr;
    Control* lastAddedControl = nullptr;
    Control* activeChild = nullptr;
    Core::String name;
    Cursor* hoverCursor = nullptr;
    Math::Color modulationColor, textColor;
    float opacity = 0.0f;
    bool visible = false, enabled = false, tabStop = false, focused = false, firstUpdatePending = false;
    std::int32_t tabIndex = 0;
    Core::String text, fontName, skinName;
    float zStamp = 0.0f;
    std::int32_t clipMode = 0, tabPosition = 0, previousTabPosition = 0;
    Core::Object* userData = nullptr;
    float width = 0.0f, height = 0.0f;
    Math::Point2D previousMousePosition;
    bool mouseEntered = false, pressed = false, partOfParent = false, clickPending = false;
    float doubleClickMinTime = 0.0f, doubleClickMaxTime = 0.0f, timeSinceClick = 0.0f;
    bool keyboardClick = false, mouseOver = false;
    Math::Point2D mousePosition;
    Control* childToFront = nullptr;
};

class LayoutReader {
public:
    explicit LayoutReader(Core::File& file) : file_(file) {}

    // The stream's own failure flag counts too, since Rectangle, Color and String read through
    // stream operators that do not update ok_.
    bool Ok() const { return ok_ && !file_.Failed(); }

    void Point(Math::Point2D& p) {
        float x = 0.0f;
        float y = 0.0f;
        // After the first failure no further value is read, and each coordinate that was not read
        // stays 0.
        ok_ = ok_ && file_.ReadValue(x) && file_.ReadValue(y);
        p = Math::Point2D(x, y);
    }
    void Rectangle(NRectangle& r) { file_ >> r; }
    void Color(Math::Color& c) { file_ >> c; }
    void String(Core::String& s) { file_ >> s; }
    template <typename T>
    void Value(T& value) {
        ok_ = ok_ && file_.ReadValue(value);
    }
    void Bool(bool& value) {
        std::uint8_t byte = 0;
        Value(byte);
        value = byte != 0;
    }
    // An object reference of class T; another class reads as null.
    template <typename T>
    T* Object() {
        if (!Ok()) return nullptr;
        // Once reading has failed, no further object lookups are made.
        return dynamic_cast<T*>(file_.ReadObject());
    }
    void List(std::vector<Control*>& list) {
        std::uint32_t count = 0;
        Value(count);
        // Each reference takes at least one byte.
        if (!Ok() || count > file_.Remaining()) {
            ok_ = false;
            return;
        }
        for (std::uint32_t i = 0; i < count && Ok(); ++i) {
            Control* const control = Object<Control>();
            // References that read as null or as another class are skipped, so the list can come
            // out shorter than its count.
            if (control != nullptr) list.push_back(control);
        }
    }

private:
    Core::File& file_;
    bool ok_ = true;
};

} // namespace

// ---- Construction ----

Control::Control(const Math::Point2D& position, const Size& size)
    : position_(position), width_(size.width), height_(size.height) {
    // Each control gets its own string context for its text and its own cursor with the arrow
    // image.
    stringContext_ = CORE_NEW Engine::StringRenderContext;
    hoverCursor_ = CORE_NEW Cursor(GetCursorPath("Arrow.png"));
    hoverCursor_->SetHotspot(kArrowHotspot);
    // The rectangles are computed at once; with no parent yet, the absolute position is the given
    // position.
    UpdateRectangles();
    zStamp_ = 0.0f;
}

Control::~Control() {
    // The HUD is told first, so it stops naming this control before the control's lists are
    // destroyed.
    if (HUD* const hud = HUD::GetInstance()) hud->ControlDestroyed(this);
    // Children that outlive this control (held elsewhere) must not keep its address.
    for (auto* list : {&children_, &tabOrder_, &pendingRemovals_}) {
        for (const Core::Pointer<Control>& child : *list) {
            if (child->parent_ == this) child->parent_ = nullptr;
        }
    }
}

Core::Object* Control::Create() { return CORE_NEW Control(Math::Point2D(0.0f, 0.0f), Size(64.0f, 64.0f)); }

CORE_REGISTER_CLASS("GUI::Control", &Control::Create);

int Control::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "Control"); }

// ---- Geometry ----

Math::Point2D Control::GetAbsolutePosition() const {
    if (parent_ == nullptr) return position_;
    // The position is built up recursively. For example, a form at (100, 50) with client offset
    // (4, 20) puts a child at (10, 10) at (114, 80).
    return parent_->GetAbsolutePosition() + parent_->GetClientOffset() + position_;
}

void Control::UpdateRectangles() {
    const Math::Point2D p = GetAbsolutePosition();
    // The order matters: the clip rectangles are cut from the client rectangle, and the children
    // then clip against this control's new clipped rectangles.
    absoluteRectangle_ = NRectangle(p.x, p.y, width_, height_);
    UpdateClientRectangle();
    UpdateClipRectangles();
    UpdateChildRectangles();
}

void Control::UpdateClipRectangles() {
    clippedRectangle_ = absoluteRectangle_;
    clippedClientRectangle_ = clientRectangle_;
    if (clipMode_ == ClipNone || parent_ == nullptr) return;
    NRectangle area;
    if (clipMode_ == ClipParentClientRectangle) {
        area = parent_->clippedClientRectangle_;
    } else if (clipMode_ == ClipParentRectangle) {
        area = parent_->clippedRectangle_;
    }
    NRectangle cut;
    // A rectangle wholly outside the parent's area becomes an empty NRectangle rather than keeping
    // its uncut bounds.
    clippedRectangle_ = Intersect(cut, clippedRectangle_, area) ? cut : NRectangle();
    clippedClientRectangle_ = Intersect(cut, clippedClientRectangle_, area) ? cut : NRectangle();
}

NRectangle Control::GetClipRectangle() const {
    if (parent_ == nullptr) {
        // A control without a parent may draw on the whole screen.
        return NRectangle(0.0f, 0.0f, static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight()));
    }
    // Every mode other than the client mode uses the parent's clipped outer rectangle, ClipNone
    // included.
    return clipMode_ == ClipParentClientRectangle ? parent_->clippedClientRectangle_ : parent_->clippedRectangle_;
}

bool Control::IsMouseInside() const {
    if (!IsVisible()) return false;
    const Math::Point2D p = GetAbsolutePosition();
    // The rectangle is built from the current absolute position, not read from absoluteRectangle_.
    NRectangle r(p.x, p.y, width_, height_);
    if (parent_ != nullptr && (clipMode_ == ClipParentClientRectangle || clipMode_ == ClipParentRectangle)) {
        const NRectangle& area =
            clipMode_ == ClipParentClientRectangle ? parent_->clippedClientRectangle_ : parent_->clippedRectangle_;
        NRectangle cut;
        // A control that is clipped away entirely never counts as under the mouse.
        if (!Intersect(cut, r, area)) return false;
        r = cut;
    }
    const Math::Point2D mouse = GetMousePosition();
    return r.IsInside(mouse.x, mouse.y);
}

void Control::SetPosition(const Math::Point2D& p) {
    position_ = p;
    UpdateChildPositions();
    const Math::Point2D absolute = GetAbsolutePosition();
    absoluteRectangle_ = NRectangle(absolute.x, absolute.y, width_, height_);
    UpdateClientRectangle();
    UpdateClipRectangles();
    UpdateChildRectangles();
}

// The base version only passes the call down the tree; it recomputes no rectangles.
void Control::UpdatePosition() { UpdateChildPositions(); }

void Control::UpdateChildPositions() {
    for (const Core::Pointer<Control>& child : children_) child->UpdatePosition();
}

void Control::UpdateChildRectangles() {
    for (const Core::Pointer<Control>& child : children_) child->UpdateRectangles();
}

void Control::SetControlSize(const Size& size) {
    width_ = size.width;
    height_ = size.height;
    // A size change only calls OnResize, which in the base class fires the resize event; the
    // rectangles are not recomputed here.
    OnResize();
}

void Control::SetWidth(float width) {
    width_ = width;
    OnResize();
}

void Control::SetHeight(float height) {
    height_ = height;
    OnResize();
}

// ---- Effective state ----

bool Control::IsVisible() const { return visible_ && (parent_ == nullptr || parent_->IsVisible()); }

// Enablement is inherited: a control counts as enabled only if it and every ancestor are enabled.
bool Control::IsEnabled() const { return enabled_ && (parent_ == nullptr || parent_->IsEnabled()); }

float Control::GetEffectiveOpacity() const {
    if (parent_ == nullptr) return opacity_;
    const float p = parent_->GetEffectiveOpacity();
    // A parent at full opacity passes the child's own value through; below full opacity the two
    // multiply, so 0.5 and 0.8 give 0.4.
    return p < 1.0f ? p * opacity_ : opacity_;
}

void Control::ResetZ() {
    zStamp_ = 0.0f;
    for (const Core::Pointer<Control>& child : children_) child->ResetZ();
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    // A focused control that changes visibility hands the focus on, shown again or not.
    if (parent_ != nullptr && focused_ && enabled_ && parent_->IsEnabled()) {
        if (parent_->AdvanceTabStop()) parent_->ApplyFocusChange();
    }
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling a focused control, or enabling one under a disabled parent, passes the focus on.
    if (parent_ != nullptr && focused_ && (!enabled || !parent_->IsEnabled())) {
        if (parent_->AdvanceTabStop()) parent_->ApplyFocusChange();
    }
    struct Notify {
        static void Run(Control& control) {
            control.OnEnabledChanged();
            for (const Core::Pointer<Control>& child : control.children_) Run(*child);
        }
    };
    // Every descendant is notified, because enablement is inherited.
    Notify::Run(*this);
}

void Control::SetOpacity(float opacity) {
    // NaN counts as below 0.
    if (!(opacity >= 0.0f)) opacity = 0.0f;
    if (opacity > 1.0f) opacity = 1.0f;
    opacity_ = opacity;
    struct Notify {
        static void Run(Control& control) {
            control.OnOpacityChanged();
            for (const Core::Pointer<Control>& child : control.children_) Run(*child);
        }
    };
    Notify::Run(*this);
}

void Control::SetFont(const Core::String& name) {
    // Setting the same name does nothing, so the font is not fetched again and OnFontChanged is
    // not called.
    if (name == fontName_) return;
    fontName_ = name;
    font_ = FetchFont(name);
    OnFontChanged();
}

void Control::SetSkin(const Core::String& name) {
    if (name == skinName_) return;
    skinName_ = name;
    OnSkinChanged();
}

// ---- Events ----

void Control::OnClick() { events_[EventClick].Fire(this); }
void Control::OnDoubleClick() { events_[EventDoubleClick].Fire(this); }
void Control::OnReservedEvent() { events_[EventReserved].Fire(this); }
void Control::OnClickEnd() { events_[EventClickEnd].Fire(this); }
void Control::OnDoubleClickEnd() { events_[EventDoubleClickEnd].Fire(this); }
void Control::OnMouseEnter() { events_[EventMouseEnter].Fire(this); }
void Control::OnMouseHover() { events_[EventMouseHover].Fire(this); }
void Control::OnMouseLeave() { events_[EventMouseLeave].Fire(this); }
void Control::OnMouseMove(const MouseEventArgs& args) { events_[EventMouseMove].FireMouse(this, args); }
void Control::OnMouseUp(const MouseEventArgs& args) { events_[EventMouseUp].FireMouse(this, args); }
void Control::OnReservedMouseEvent(const MouseEventArgs& args) { events_[EventReservedMouse].FireMouse(this, args); }
void Control::OnResize() { events_[EventResize].Fire(this); }

// ---- The tree ----

void Control::AddControl(Core::Pointer<Control> child) {
    if (!child) return;
    // Neither the control itself nor one of its ancestors: the tree would loop.
    for (const Control* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == child.Get()) return;
    }
    child->parent_ = this;
    children_.push_back(child);
    if (child->tabStop_) tabOrder_.push_back(child);
    // Sorting renumbers every tab index, so the new child's index becomes its place in the order.
    SortTabOrder();
    // Passes the position update down the new child's subtree; its rectangles are not recomputed
    // here.
    child->UpdatePosition();
    lastAddedControl_ = child.Get();
    if (HUD* const hud = HUD::GetInstance()) hud->RegisterControl(child.Get());
}

Control* Control::GetControl(unsigned index) const {
    return index < children_.size() ? children_[index].Get() : nullptr;
}

Control* Control::FindControl(const Core::String& name) const {
    for (const Core::Pointer<Control>& child : children_) {
        // Only direct children are searched, and the first child with the name wins.
        if (child->name_ == name) return child.Get();
    }
    return nullptr;
}

bool Control::IsActiveForm() const {
    const HUD* const hud = HUD::GetInstance();
    return hud != nullptr && hud->GetActiveForm() == this;
}

bool Control::IsUnderMouse() const {
    const HUD* const hud = HUD::GetInstance();
    return hud != nullptr && hud->GetControlUnderMouse() == this;
}

void Control::ForgetChild(const Control* child) {
    if (lastAddedControl_ == child) lastAddedControl_ = nullptr;
    if (activeChild_ == child) activeChild_ = nullptr;
}

void Control::Dispose() {
    HUD* const hud = HUD::GetInstance();
    struct Unregister {
        static void Subtree(Control& control, HUD* hud) {
            // Children are unregistered before their parent, depth first. Each subtree is then
            // emptied, so nothing keeps naming controls that have left the tree.
            for (const Core::Pointer<Control>& child : control.children_) Subtree(*child, hud);
            if (hud != nullptr) hud->UnregisterControl(&control);
            // The children leave the tree: nothing of this control may name them any more.
            for (const Core::Pointer<Control>& child : control.children_) {
                if (child->parent_ == &control) child->parent_ = nullptr;
            }
            control.lastAddedControl_ = nullptr;
            control.activeChild_ = nullptr;
            control.children_.clear();
        }
    };
    Unregister::Subtree(*this, hud);
    // Without a HUD the subtree is emptied, but this control stays in its parent's lists.
    if (hud == nullptr) return;
    if (parent_ != nullptr) {
        // The parent's pending list keeps this control alive until ProcessPendingRemovals takes it
        // out.
        parent_->pendingRemovals_.emplace_back(this);
        hud->ForgetControl(this);
    } else {
        // A control without a parent is removed from the HUD as a form.
        hud->RemoveForm(this);
    }
    hud->ForgetControl(this);
}

void Control::ProcessPendingRemovals() {
    std::vector<Core::Pointer<Control>> removals;
    // The list is swapped out first, so removals queued while this runs go to the fresh list and
    // wait for the next call.
    removals.swap(pendingRemovals_);
    HUD* const hud = HUD::GetInstance();
    for (const Core::Pointer<Control>& child : removals) {
        if (child == this) continue;
        EraseFirst(children_, child.Get());
        EraseFirst(tabOrder_, child.Get());
        SortTabOrder();
        if (hud != nullptr) hud->UnregisterControl(child.Get());
        // If the child is still in the list, because it was added twice, it keeps its parent and
        // the remembered pointers while the other copy remains.
        if (!Contains(children_, child.Get())) {
            ForgetChild(child.Get());
            if (child->parent_ == this) child->parent_ = nullptr;
        }
    }
    // The last references may go here, destroying the children.
}

// ---- Focus and tab order ----

bool Control::IsUsableTabStop(int index) const {
    // Out-of-range indices are never usable, so callers may pass a cursor that has gone stale.
    if (index < 0 || static_cast<std::size_t>(index) >= tabOrder_.size()) return false;
    const Control& entry = *tabOrder_[static_cast<std::size_t>(index)];
    return entry.IsEnabled() && entry.IsVisible();
}

void Control::SetFocus() {
    if (!IsEnabled()) return;
    focused_ = true;
    if (HUD* const hud = HUD::GetInstance()) hud->SetFocusedControl(this);
}

void Control::KillFocus() {
    if (!IsEnabled()) return;
    focused_ = false;
    HUD* const hud = HUD::GetInstance();
    // The HUD's focus is cleared only if it still names this control, so another control's focus
    // is left alone.
    if (hud != nullptr && hud->GetFocusedControl() == this) hud->SetFocusedControl(nullptr);
}

void Control::FocusNext() {
    if (AdvanceTabStop()) ApplyFocusChange();
}

bool Control::AdvanceTabStop() {
    const int count = static_cast<int>(tabOrder_.size());
    bool anyUsable = false;
    // Checked first so that the search loop below always ends.
    for (int i = 0; i < count && !anyUsable; ++i) anyUsable = IsUsableTabStop(i);
    if (!anyUsable) return false;
    previousTabPosition_ = tabPosition_;
    // Modulo the current length: after removals the cursor may stand past the end.
    std::int64_t next = tabPosition_;
    do {
        // For example, with 5 stops and the cursor at 7 after removals, the next stop is 3. The
        // double modulo keeps the result in 0..count-1 even for a negative cursor.
        next = ((next + 1) % count + count) % count;
    } while (!IsUsableTabStop(static_cast<int>(next)));
    tabPosition_ = static_cast<std::int32_t>(next);
    // False when the only usable stop is the current one, so callers skip the focus change.
    return tabPosition_ != previousTabPosition_;
}

bool Control::SetTabPosition(int index) {
    // The current index and unusable stops are refused, and both cursors stay as they were.
    if (index == tabPosition_ || !IsUsableTabStop(index)) return false;
    previousTabPosition_ = tabPosition_;
    tabPosition_ = index;
    return true;
}

void Control::ApplyFocusChange() {
    // Does nothing while the cursor stands on an unusable stop.
    if (!IsUsableTabStop(tabPosition_)) return;
    const Core::Pointer<Control> next = tabOrder_[static_cast<std::size_t>(tabPosition_)];
    // The previous control loses the focus only when it is a different, valid entry, and always
    // before the next one gains it.
    if (previousTabPosition_ != tabPosition_ && previousTabPosition_ >= 0 &&
        static_cast<std::size_t>(previousTabPosition_) < tabOrder_.size()) {
        const Core::Pointer<Control> previous = tabOrder_[static_cast<std::size_t>(previousTabPosition_)];
        previous->KillFocus();
    }
    next->SetFocus();
}

void Control::FocusFirst() {
    for (int i = 0; i < static_cast<int>(tabOrder_.size()); ++i) {
        if (!IsUsableTabStop(i)) continue;
        tabPosition_ = i;
        // Both cursors point at the first usable stop, so a later ApplyFocusChange takes the focus
        // from no other control.
        previousTabPosition_ = i;
        const Core::Pointer<Control> entry = tabOrder_[static_cast<std::size_t>(i)];
        entry->SetFocus();
        return;
    }
}

void Control::SetTabStop(bool on) {
    if (on == tabStop_) return;
    tabStop_ = on;
    if (parent_ == nullptr) return;
    if (on) {
        parent_->tabOrder_.emplace_back(this);
    } else {
        // Held while it leaves the order: the order may have been its last owner.
        const Core::Pointer<Control> keep(this);
        EraseFirst(parent_->tabOrder_, this);
    }
    parent_->SortTabOrder();
}

void Control::SortTabOrder() {
    // The sort is stable, and the indices are then renumbered from 0. For example, A, B and C with
    // indices 5, 2 and 2 give the order B, C, A, numbered 0, 1, 2.
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                     [](const Core::Pointer<Control>& a, const Core::Pointer<Control>& b) {
                         return a->tabIndex_ < b->tabIndex_;
                     });
    for (std::size_t i = 0; i < tabOrder_.size(); ++i) tabOrder_[i]->tabIndex_ = static_cast<std::int32_t>(i);
}

// ---- Mouse ----

Math::Point2D Control::GetMousePosition() const {
    Input::Mouse* const mouse = Input::Mouse::GetInstance();
    // Without a mouse the position reads as the origin.
    return mouse != nullptr ? mouse->GetPosition() : Math::Point2D(0.0f, 0.0f);
}

void Control::SetMousePosition(const Math::Point2D& p) {
    // The mouse takes whole pixels: coordinates are truncated toward zero and clamped to the int
    // range.
    if (Input::Mouse* const mouse = Input::Mouse::GetInstance()) mouse->SetPosition(TruncateToInt(p.x), TruncateToInt(p.y));
}

// ---- Saved layout ----

void Control::Save(Core::File* file) {
    Core::File& f = *file;
    // The fields are written in exactly the order Load reads them, so changing one means changing
    // the other.
    WritePoint(f, position_);
    f << absoluteRectangle_ << clientRectangle_ << clippedRectangle_ << clippedClientRectangle_;
    WriteList(f, children_);
    WriteList(f, pendingRemovals_);
    f.WriteObject(parent_);
    f.WriteObject(lastAddedControl_);
    f.WriteObject(activeChild_);
    f << name_;
    f.WriteObject(hoverCursor_.Get());
    WriteColor(f, modulationColor_);
    WriteColor(f, textColor_);
    f.WriteValue(opacity_);
    for (const bool flag : {visible_, enabled_, tabStop_, focused_, firstUpdatePending_}) WriteBool(f, flag);
    f.WriteValue(tabIndex_);
    f << text_ << fontName_ << skinName_;
    f.WriteValue(zStamp_);
    f.WriteValue(clipMode_);
    f.WriteValue(tabPosition_);
    f.WriteValue(previousTabPosition_);
    f.WriteObject(userData_.Get());
    WriteList(f, tabOrder_);
    f.WriteValue(width_);
    f.WriteValue(height_);
    WritePoint(f, previousMousePosition_);
    for (const bool flag : {mouseEntered_, pressed_, partOfParent_, clickPending_}) WriteBool(f, flag);
    f.WriteValue(doubleClickMinTime_);
    f.WriteValue(doubleClickMaxTime_);
    f.WriteValue(timeSinceClick_);
    WriteBool(f, keyboardClick_);
    WriteBool(f, mouseOver_);
    WritePoint(f, mousePosition_);
    f.WriteObject(childToFront_.Get());
}

bool Control::Holds(const Control* control) const {
    // The walk is an iterative depth-first search over everything the control keeps alive. A seen
    // set expands each control at most once, so a loop ends the walk instead of running forever.
    std::vector<const Control*> pending = {this};
    std::unordered_set<const Control*> seen;
    while (!pending.empty()) {
        const Control* const next = pending.back();
        pending.pop_back();
        if (next == control) return true;
        if (seen.insert(next).second) next->AppendHeldControls(pending);
    }
    return false;
}

void Control::AppendHeldControls(std::vector<const Control*>& out) const {
    for (const auto* list : {&children_, &pendingRemovals_, &tabOrder_}) {
        for (const Core::Pointer<Control>& control : *list) out.push_back(control.Get());
    }
    if (childToFront_) out.push_back(childToFront_.Get());
    // User data counts only when it is itself a control.
    if (const Control* const held = dynamic_cast<const Control*>(userData_.Get())) out.push_back(held);
}

void Control::Load(Core::File* file) {
    // The record stage marks this control as still being read, so nested reads can refuse it as a
    // child or as user data.
    loadStage_ = LoadStageRecord;
    LoadedLayout in;
    LayoutReader read(*file);
    read.Point(in.position);
    read.Rectangle(in.absoluteRectangle);
    read.Rectangle(in.clientRectangle);
    read.Rectangle(in.clippedRectangle);
    read.Rectangle(in.clippedClientRectangle);
    read.List(in.children);
    read.List(in.pendingRemovals);
    // While the parent reference is read, this control is not in the record stage. A parent record
    // loaded by that read may therefore take it as a child, while every other nested read sees the
    // record stage and refuses it.
    loadStage_ = LoadStageParent;
    in.parent = read.Object<Control>();
    loadStage_ = LoadStageRecord;
    in.lastAddedControl = read.Object<Control>();
    in.activeChild = read.Object<Control>();
    read.String(in.name);
    in.hoverCursor = read.Object<Cursor>();
    read.Color(in.modulationColor);
    read.Color(in.textColor);
    read.Value(in.opacity);
    for (bool* flag : {&in.visible, &in.enabled, &in.tabStop, &in.focused, &in.firstUpdatePending}) read.Bool(*flag);
    read.Value(in.tabIndex);
    read.String(in.text);
    read.String(in.fontName);
    read.String(in.skinName);
    read.Value(in.zStamp);
    read.Value(in.clipMode);
    read.Value(in.tabPosition);
    read.Value(in.previousTabPosition);
    in.userData = read.Object<Core::Object>();
    read.List(in.tabOrder);
    read.Value(in.width);
    read.Value(in.height);
    read.Point(in.previousMousePosition);
    for (bool* flag : {&in.mouseEntered, &in.pressed, &in.partOfParent, &in.clickPending}) read.Bool(*flag);
    read.Value(in.doubleClickMinTime);
    read.Value(in.doubleClickMaxTime);
    read.Value(in.timeSinceClick);
    read.Bool(in.keyboardClick);
    read.Bool(in.mouseOver);
    read.Point(in.mousePosition);
    in.childToFront = read.Object<Control>();
    // The stage is reset before the checks, so a failed load does not leave the control marked as
    // still being read.
    loadStage_ = LoadStageNone;
    // On any failure, nothing of the record is applied.
    if (!read.Ok()) return;

    // The children form a tree: a child is taken unless it is this control or holds it (which
    // would make ownership loop), or its own record encloses this one other than through its
    // parent reference (where a loop is cut: at the reference back up). Everything else that names controls must name a taken child;
    // the parent read is kept only when it holds this control already (a parent whose record is
    // still being read sets it when it takes this control), so parent_ always names a control
    // that clears it before going away.
    std::vector<Control*> taken;
    for (Control* const child : in.children) {
        if (child->loadStage_ != LoadStageRecord && !child->Holds(this)) taken.push_back(child);
    }
    const auto isTaken = [&taken](const Control* c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); };
    const auto notTaken = [&isTaken](const Control* c) { return !isTaken(c); };
    for (std::vector<Control*>* list : {&in.pendingRemovals, &in.tabOrder}) {
        list->erase(std::remove_if(list->begin(), list->end(), notTaken), list->end());
    }
    for (Control** named : {&in.lastAddedControl, &in.activeChild, &in.childToFront}) {
        if (*named != nullptr && !isTaken(*named)) *named = nullptr;
    }
    if (const Control* const held = dynamic_cast<const Control*>(in.userData)) {
        // User data that is still being read, or that holds this control, is dropped, as such a
        // child would be.
        if (held->loadStage_ == LoadStageRecord || held->Holds(this)) in.userData = nullptr;
    }
    if (in.parent != nullptr && !GUI::Contains(in.parent->children_, this)) in.parent = parent_;

    for (const Core::Pointer<Control>& child : children_) {
        // Old children that are not taken again must not point back here.
        if (child->parent_ == this) child->parent_ = nullptr;
    }
    position_ = in.position;
    absoluteRectangle_ = in.absoluteRectangle;
    clientRectangle_ = in.clientRectangle;
    clippedRectangle_ = in.clippedRectangle;
    clippedClientRectangle_ = in.clippedClientRectangle;
    children_.assign(taken.begin(), taken.end());
    // The parent pointer of every taken child is set here, whatever that child's own record read.
    for (const Core::Pointer<Control>& child : children_) child->parent_ = this;
    pendingRemovals_.assign(in.pendingRemovals.begin(), in.pendingRemovals.end());
    parent_ = in.parent;
    lastAddedControl_ = in.lastAddedControl;
    activeChild_ = in.activeChild;
    name_ = in.name;
    hoverCursor_ = in.hoverCursor;
    modulationColor_ = in.modulationColor;
    textColor_ = in.textColor;
    opacity_ = in.opacity;
    visible_ = in.visible;
    enabled_ = in.enabled;
    tabStop_ = in.tabStop;
    focused_ = in.focused;
    firstUpdatePending_ = in.firstUpdatePending;
    tabIndex_ = in.tabIndex;
    text_ = in.text;
    fontName_ = in.fontName;
    skinName_ = in.skinName;
    zStamp_ = in.zStamp;
    clipMode_ = in.clipMode;
    tabPosition_ = in.tabPosition;
    previousTabPosition_ = in.previousTabPosition;
    userData_ = in.userData;
    tabOrder_.assign(in.tabOrder.begin(), in.tabOrder.end());
    width_ = in.width;
    height_ = in.height;
    previousMousePosition_ = in.previousMousePosition;
    mouseEntered_ = in.mouseEntered;
    pressed_ = in.pressed;
    partOfParent_ = in.partOfParent;
    clickPending_ = in.clickPending;
    doubleClickMinTime_ = in.doubleClickMinTime;
    doubleClickMaxTime_ = in.doubleClickMaxTime;
    timeSinceClick_ = in.timeSinceClick;
    keyboardClick_ = in.keyboardClick;
    mouseOver_ = in.mouseOver;
    mousePosition_ = in.mousePosition;
    childToFront_ = in.childToFront;
    // The font is fetched again by its name; the record holds only the name.
    font_ = FetchFont(fontName_);
}

} // namespace GUI
