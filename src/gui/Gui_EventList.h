#pragma once
// The delegates of a control's events and the list that owns them. A list is fired from first to
// last; firing an empty list does nothing. Delegates are created with plain new and deleted with
// their list.

#include "Gui_MouseEventArgs.h"

#include <list>
#include <memory>

namespace GUI {

class Control;

class Delegate {
public:
    virtual ~Delegate() = default;
    // The object the handler is bound to, or null.
    virtual const void* GetTarget() const { return nullptr; }
};

// A handler of an event without arguments.
class MemberFunctionBase1Param : public Delegate {
public:
    virtual void Invoke(Control* sender) = 0;
};

// A handler of a mouse event.
class MouseEventDelegate : public Delegate {
public:
    virtual void Invoke(Control* sender, const MouseEventArgs& args) = 0;
};

class EventList {
public:
    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    // Takes ownership; null is ignored.
    void Add(Delegate* delegate) {
        if (delegate != nullptr) delegates_.emplace_back(delegate);
    }
    // Calls every handler of events without arguments with the sender.
    void Fire(Control* sender) const {
        for (const std::unique_ptr<Delegate>& d : delegates_) {
            if (auto* const handler = dynamic_cast<MemberFunctionBase1Param*>(d.get())) handler->Invoke(sender);
        }
    }
    // Calls every mouse handler with the sender and the arguments.
    void FireMouse(Control* sender, const MouseEventArgs& args) const {
        for (const std::unique_ptr<Delegate>& d : delegates_) {
            if (auto* const handler = dynamic_cast<MouseEventDelegate*>(d.get())) handler->Invoke(sender, args);
        }
    }
    // Deletes every handler bound to the object, so that a list that outlives it never calls it.
    void RemoveTarget(const void* object) {
        delegates_.remove_if([object](const std::unique_ptr<Delegate>& d) { return d->GetTarget() == object; });
    }
    const std::list<std::unique_ptr<Delegate>>& GetDelegates() const { return delegates_; }
    bool IsEmpty() const { return delegates_.empty(); }

private:
    std::list<std::unique_ptr<Delegate>> delegates_;
};

// A handler that calls one member function of one object with the sender.
template <typename T>
class MemberFunction1Param : public MemberFunctionBase1Param {
public:
    using Member = void (T::*)(Control* sender);

    MemberFunction1Param(T* object, Member member) : object_(object), member_(member) {}

    void Invoke(Control* sender) override { (object_->*member_)(sender); }
    const void* GetTarget() const override { return object_; }
    bool IsBoundTo(const T* object, Member member) const { return object_ == object && member_ == member; }

private:
    T* object_ = nullptr;
    Member member_ = nullptr;
};

// Appends a handler calling object->member(sender) unless the list already holds one for the
// same object and member; a null object adds nothing.
template <typename T>
void AddEventHandler(EventList& list, T* object, typename MemberFunction1Param<T>::Member member) {
    if (object == nullptr) return;
    for (const std::unique_ptr<Delegate>& d : list.GetDelegates()) {
        const auto* const bound = dynamic_cast<const MemberFunction1Param<T>*>(d.get());
        if (bound != nullptr && bound->IsBoundTo(object, member)) return;
    }
    list.Add(new MemberFunction1Param<T>(object, member));
}

} // namespace GUI
