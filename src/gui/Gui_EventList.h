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
    const std::list<std::unique_ptr<Delegate>>& GetDelegates() const { return delegates_; }
    bool IsEmpty() const { return delegates_.empty(); }

private:
    std::list<std::unique_ptr<Delegate>> delegates_;
};

} // namespace GUI
