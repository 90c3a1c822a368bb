/*
 * Runs the GUI's per-frame cycle and saves and restores its whole state. The forms lists hold the
 * owning references. The registry, the destroy queue and the seven interaction pointers hold plain
 * addresses, which UnregisterControl, ForgetControl and ControlDestroyed clear as controls go.
 * Update, once per frame, applies the removals queued since the last frame, reorders and updates
 * the forms, picks the control under the mouse from the registry by stamp, and only then disposes
 * of queued controls. Load reads a state through StateReader into locals and takes it only when
 * every plain address lies in a tree that a form keeps.
 */
#include "Gui_HUD.h"

#include "Core_File.h"
#include "Core_ScriptHandles.h"
#include "Engine_RenderQueue.h"
#include "Gui_Control.h"
#include "Gui_Cursor.h"
#include "Gui_CursorManager.h"
#include "Gui_Form.h"
#include "Gui_Graphics.h"
#include "Gui_ResourcePath.h"
#include "Input_Mouse.h"
#include "Lua_Binding.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace GUI {

namespace {

// Set by the constructor; the destructor clears it only while it still names that manager.
HUD* s_instance = nullptr;

constexpr int kMouseButtons = 3;

bool AnyButtonPressed(Input::Mouse* mouse) {
    for (int button = 0; button < kMouseButtons; ++button) {
        if (mouse != nullptr && mouse->IsPressed(button)) return true;
    }
    return false;
}

void WriteFlag(Core::File& file, bool value) { file.WriteValue(static_cast<std::uint8_t>(value ? 1 : 0)); }

// Writes a uint32 count, then each entry's object record; &*entry gives the address for both
// owning and plain lists.
template <typename List>
void WriteList(Core::File& file, const List& list) {
    file.WriteValue(static_cast<std::uint32_t>(list.size()));
    for (const auto& entry : list) file.WriteObject(&*entry);
}

// Reads the object records of a saved state. Every object read is held until the state is
// taken or refused, so that a refused state frees what it made; each record must be null or of
// the expected class, and list entries must not be null.
class StateReader {
public:
    explicit StateReader(Core::File& file) : file_(file) {}

    // Fails if this reader refused the state or the stream failed; either stops every later read.
    bool Ok() const { return ok_ && !file_.Failed(); }
    void Refuse() { ok_ = false; }

    template <typename T>
    T* Object() {
        // A null record returns null without refusing. Any other object is held before its class
        // is checked, so a record of the wrong class is released with the rest when the state is
        // refused.
        if (!Ok()) return nullptr;
        Core::Object* const object = file_.ReadObject();
        if (object == nullptr) return nullptr;
        held_.emplace_back(object);
        T* const typed = dynamic_cast<T*>(object);
        if (typed == nullptr) ok_ = false;
        return typed;
    }
    void Controls(std::vector<Control*>& out) {
        std::uint32_t count = 0;
        if (!Ok() || !file_.ReadValue(count)) return;
        // Each record takes at least one byte.
        if (count > file_.Remaining()) {
            // A count of 1000 with 10 bytes left refuses at once instead of reading on.
            ok_ = false;
            return;
        }
        for (std::uint32_t i = 0; i < count && Ok(); ++i) {
            Control* const control = Object<Control>();
            if (control == nullptr) ok_ = false;
            out.push_back(control);
        }
    }
    template <typename T>
    void Value(T& value) {
        // After a refusal the value keeps its initial content, so the callers' zero defaults
        // stand.
        if (Ok()) file_.ReadValue(value);
    }
    bool Flag() {
        std::uint8_t byte = 0;
        Value(byte);
        return byte != 0;
    }

private:
    Core::File& file_;
    bool ok_ = true;
    std::vector<Core::Pointer<Core::Object>> held_;
};

// Every control below the roots, the roots included.
void CollectTree(Control* root, std::unordered_set<const Control*>& out) {
    std::vector<Control*> pending = {root};
    while (!pending.empty()) {
        Control* const control = pending.back();
        pending.pop_back();
        // insert fails on a control already seen, so a control reached twice is walked once, and
        // the loop ends even if children lead back.
        if (!out.insert(control).second) continue;
        for (unsigned i = 0; i < control->GetControlsCount(); ++i) pending.push_back(control->GetControl(i));
    }
}

} // namespace

bool IsGuiLoading() {
    const HUD* const hud = HUD::GetInstance();
    return hud != nullptr && hud->IsLoading();
}

// Makes its drawing object the shared one that images draw through.
HUD::HUD() : graphics_(std::make_unique<Graphics>()), cursorManager_(CORE_NEW CursorManager) {
    s_instance = this;
    Graphics::SetInstance(graphics_.get());
    if (Input::Mouse* const mouse = Input::Mouse::GetInstance()) mouse->ShowCursor(false);
    defaultCursor_ = CORE_NEW Cursor(GetCursorPath("Arrow.png"));
    defaultCursor_->SetHotspot(Math::Point2D(0.0f, 32.0f));
}

HUD::~HUD() {
    Core::ForgetScriptHandles(this, sizeof(*this));
    // Controls released below must not call back into a manager that is going away.
    if (s_instance == this) s_instance = nullptr;
    if (Graphics::GetInstance() == graphics_.get()) Graphics::SetInstance(nullptr);
    defaultCursor_ = nullptr;
    cursorManager_ = nullptr;
    destroyQueue_.clear();
    allControls_.clear();
    removedForms_.clear();
    forms_.clear();
    // The drawing object goes last, after every list that may release controls.
    graphics_.reset();
}

int HUD::PushToLua(lua_State* state) { return LuaPushObject(state, this, "HUD"); }

HUD* HUD::GetInstance() { return s_instance; }

void HUD::SetModalControl(Control* control) {
    frontForm_ = control;
    activeForm_ = control;
    modalControl_ = control;
}

void HUD::FlashModalForm() {
    auto* const form = dynamic_cast<Form*>(modalControl_);
    if (form != nullptr && form == activeForm_ && !form->IsFlashing()) form->StartFlash();
}

void HUD::AddForm(Form* form) {
    if (form == nullptr) return;
    // forms_ takes an owning reference; the registry keeps the plain address.
    forms_.emplace_back(form);
    allControls_.push_back(form);
    form->OnAddedToHud();
    form->ActivateForm();
}

void HUD::RegisterControl(Control* control) { allControls_.push_back(control); }

void HUD::UnregisterControl(Control* control) {
    allControls_.remove(control);
    ForgetControl(control);
}

void HUD::ForgetControl(Control* control) {
    for (Control** pointer : {&activeForm_, &activeControl_, &focusedControl_, &pressedControl_, &controlUnderMouse_,
                              &frontForm_, &modalControl_}) {
        if (*pointer == control) *pointer = nullptr;
    }
}

// ---- The frame ----

void HUD::Update(float dt) {
    Input::Mouse* const mouse = Input::Mouse::GetInstance();
    if (mouse != nullptr) {
        const bool inside = mouse->IsInWindow();
        // Flips only on a change, so ShowCursor is called once per crossing. Inside the window
        // with the system cursor shown, it is hidden; outside with it hidden, it is shown.
        if (inside == osCursorShown_) {
            osCursorShown_ = !inside;
            mouse->ShowCursor(osCursorShown_);
        }
    }

    std::list<Core::Pointer<Control>> removed;
    // Swapped out first, so removals requested while these are released land in the fresh list for
    // the next frame. The local's clear drops the references removedForms_ held.
    removed.swap(removedForms_);
    for (const Core::Pointer<Control>& control : removed) forms_.remove(control);
    removed.clear();

    zCounter = 0.0f;
    if (frontForm_ != nullptr) {
        // Moved, never added: a front form that is not in the list (a child, a form not yet
        // added) stays where it is.
        const Core::Pointer<Control> front(frontForm_);
        if (std::find(forms_.begin(), forms_.end(), front) != forms_.end()) {
            forms_.remove(front);
            forms_.push_back(front);
        }
        frontForm_ = nullptr;
    }

    // Held while they run: handlers may change the list.
    const std::vector<Core::Pointer<Control>> forms(forms_.begin(), forms_.end());
    // Every form's stamp is reset before any form updates.
    for (const Core::Pointer<Control>& form : forms) form->ResetZ();
    for (const Core::Pointer<Control>& form : forms) {
        form->Update(dt);
        form->OnPostUpdate(dt);
    }
    // Rectangles follow the live list, after every update has run.
    for (const Core::Pointer<Control>& form : forms_) form->UpdateRectangles();

    cursorManager_->Draw(dt);
    controlUnderMouse_ = FindControlUnderMouse();
    if (controlUnderMouse_ == nullptr) cursorManager_->SetCursor(cursorVisible_ ? defaultCursor_ : nullptr);

    // A press is tied to the control under the mouse on its first frame and kept while any button
    // stays down, even if the mouse moves off. A frame with no button down clears it.
    if (!AnyButtonPressed(mouse)) {
        pressedControl_ = nullptr;
    } else if (pressedControl_ == nullptr) {
        pressedControl_ = controlUnderMouse_;
    }

    // One at a time from the front: disposing of one can free others, which then leave the
    // queue by themselves.
    while (!destroyQueue_.empty()) {
        // The local reference keeps the control alive through Dispose, even if that empties the
        // queue.
        const Core::Pointer<Control> control(destroyQueue_.front());
        destroyQueue_.pop_front();
        control->Dispose();
    }
}

Control* HUD::FindControlUnderMouse() const {
    Control* found = nullptr;
    for (Control* const control : allControls_) {
        if (!control->IsEnabled() || !control->IsMouseInside()) continue;
        // Equal stamps: the later registered wins, as a stable sort by stamp would give.
        if (found == nullptr || control->GetZ() >= found->GetZ()) found = control;
    }
    return found;
}

void HUD::RenderGui() {
    if (Engine::RenderQueue* const queue = Engine::RenderQueue::GetInstance()) queue->RenderScreenObjects();
}

void HUD::Reset() {
    allControls_.clear();
    // Released outside the lists: a control that goes may call back into the manager.
    std::list<Core::Pointer<Control>> released;
    released.swap(removedForms_);
    // splice moves the forms into the local list too, so both lists are empty before any control
    // is released.
    released.splice(released.end(), forms_);
    released.clear();
    destroyQueue_.clear();
    for (Control** pointer : {&activeForm_, &activeControl_, &focusedControl_, &pressedControl_, &controlUnderMouse_,
                              &frontForm_, &modalControl_}) {
        *pointer = nullptr;
    }
    osCursorShown_ = false;
    if (Input::Mouse* const mouse = Input::Mouse::GetInstance()) mouse->ShowCursor(false);
    if (Engine::RenderQueue* const queue = Engine::RenderQueue::GetInstance()) queue->ClearScreenObjects();
    loading_ = false;
}

// ---- Saved state ----

void HUD::Save(Core::File* file) {
    Core::File& f = *file;
    // The record order here is the order Load reads; the seven pointers go in the same order as
    // Load's fields array.
    WriteList(f, forms_);
    WriteList(f, removedForms_);
    WriteList(f, allControls_);
    WriteList(f, destroyQueue_);
    f.WriteObject(defaultCursor_.Get());
    for (Control* const pointer : {activeForm_, activeControl_, focusedControl_, pressedControl_, controlUnderMouse_,
                                   frontForm_, modalControl_}) {
        f.WriteObject(pointer);
    }
    WriteFlag(f, cursorVisible_);
    WriteFlag(f, osCursorShown_);
    f.WriteValue(zCounter);
    graphics_->Save(file);
    cursorManager_->Save(file);
    Input::Mouse* const mouse = Input::Mouse::GetInstance();
    // Without a mouse the position is saved as (0, 0).
    const Math::Point2D position = mouse != nullptr ? mouse->GetPosition() : Math::Point2D(0.0f, 0.0f);
    f.WriteValue(position.x);
    f.WriteValue(position.y);
}

bool HUD::Load(Core::File* file) {
    Core::File& f = *file;
    // Set while reading so that control constructors build only bare controls.
    loading_ = true;
    // The drawing settings are read in place: a refused state puts them back.
    Core::MemoryFile previousGraphics;
    graphics_->Save(&previousGraphics);

    StateReader read(f);
    std::vector<Control*> forms, removedForms, allControls, destroyQueue;
    // Lists are read into locals and appended only once the whole state is accepted.
    read.Controls(forms);
    read.Controls(removedForms);
    read.Controls(allControls);
    read.Controls(destroyQueue);
    Cursor* const defaultCursor = read.Object<Cursor>();
    Control* pointers[7] = {};
    // The seven interaction pointers, in Save's order; a null record is a null pointer.
    for (Control*& pointer : pointers) pointer = read.Object<Control>();
    const bool cursorVisible = read.Flag();
    const bool osCursorShown = read.Flag();
    float counter = 0.0f;
    read.Value(counter);
    // The drawing settings are read only while nothing has failed, and reading them changes
    // graphics_ at once.
    if (read.Ok()) graphics_->Load(file);
    // The cursor manager's record: its current cursor.
    Cursor* const cursor = read.Object<Cursor>();
    Math::Point2D mousePosition;
    read.Value(mousePosition.x);
    read.Value(mousePosition.y);

    // Every plain pointer must name a control that a top-level list keeps alive.
    if (read.Ok()) {
        // The trees of the forms already held and of the forms just read are both collected, since
        // an accepted state is appended to the current one.
        std::unordered_set<const Control*> kept;
        for (const auto* list : {&forms_, &removedForms_}) {
            for (const Core::Pointer<Control>& root : *list) CollectTree(root.Get(), kept);
        }
        for (const auto* list : {&forms, &removedForms}) {
            for (Control* const root : *list) CollectTree(root, kept);
        }
        // Null counts as alive, so cleared interaction pointers pass.
        const auto alive = [&kept](const Control* c) { return c == nullptr || kept.count(c) != 0; };
        const bool allAlive = std::all_of(allControls.begin(), allControls.end(), alive) &&
                              std::all_of(destroyQueue.begin(), destroyQueue.end(), alive) &&
                              std::all_of(std::begin(pointers), std::end(pointers), alive);
        if (!allAlive) read.Refuse();
    }
    loading_ = false;
    if (!read.Ok()) {
        // Nothing later in the stream may name the objects this state made: they go now.
        f.Read(nullptr, -1);
        const Core::ByteBuffer& previous = previousGraphics.GetBuffer();
        // The snapshot is read back into graphics_. The reader's held objects are released when it
        // goes out of scope.
        Core::MemoryFile in(previous.GetData(), static_cast<int>(previous.GetSize()));
        graphics_->Load(&in);
        return false;
    }

    // Appended, not replaced: the lists keep what they already held.
    forms_.insert(forms_.end(), forms.begin(), forms.end());
    removedForms_.insert(removedForms_.end(), removedForms.begin(), removedForms.end());
    allControls_.insert(allControls_.end(), allControls.begin(), allControls.end());
    destroyQueue_.insert(destroyQueue_.end(), destroyQueue.begin(), destroyQueue.end());
    // A null record for the default cursor leaves the manager without one.
    defaultCursor_ = defaultCursor;
    Control** const fields[7] = {&activeForm_, &activeControl_, &focusedControl_, &pressedControl_,
                                 &controlUnderMouse_, &frontForm_, &modalControl_};
    for (int i = 0; i < 7; ++i) *fields[i] = pointers[i];
    cursorVisible_ = cursorVisible;
    osCursorShown_ = osCursorShown;
    zCounter = counter;
    cursorManager_->SetCursor(cursor);
    Control::SetMousePosition(mousePosition);
    return true;
}

void HUD::RemoveForm(Control* control) {
    // The owning reference in removedForms_ keeps the form alive and in forms_ until the next
    // Update takes it out.
    removedForms_.emplace_back(control);
    UnregisterControl(control);
}

void HUD::QueueDestroy(Control* control) {
    // Duplicates are not checked, so a control queued twice is listed twice.
    if (control != nullptr) destroyQueue_.push_back(control);
}

void HUD::ControlDestroyed(Control* control) {
    UnregisterControl(control);
    destroyQueue_.remove(control);
}

Control* HUD::HasActiveTopLevelForm() const {
    Control* best = nullptr;
    for (Control* const control : allControls_) {
        if (control->GetParent() != nullptr || !control->IsEnabled() || !control->IsVisible()) continue;
        // Strict comparison: on equal stamps the earlier registered control wins, unlike
        // FindControlUnderMouse.
        if (best == nullptr || control->GetZ() > best->GetZ()) best = control;
    }
    return best;
}

Control* HUD::FindForm(const Core::String& name) const {
    // Returns the first in list order, which Update changes when it moves the front form to the
    // end.
    for (const Core::Pointer<Control>& form : forms_) {
        if (form->GetName() == name) return form.Get();
    }
    return nullptr;
}

} // namespace GUI
