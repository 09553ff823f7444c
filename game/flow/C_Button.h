// A pressable sprite: when the pointer goes down on the object's 2D collider, the one
// process-wide event OnClicked is raised with this button's command name. Every C_Button shares
// the event; the dispatchers subscribe to it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace salon {

// One handler of OnClicked: a receiver object and the operation called on it with the command
// name. Two handlers are the same when both parts are.
struct ClickAction {
    void* receiver = nullptr;
    void (*operation)(void* receiver, std::string_view name) = nullptr;

    // The handler that calls receiver->*Method(name).
    template <auto Method, class R>
    static ClickAction Of(R* receiver) {
        return ClickAction{
            receiver, [](void* r, std::string_view name) { (static_cast<R*>(r)->*Method)(name); }};
    }
    void operator()(std::string_view name) const { operation(receiver, name); }
    bool operator==(const ClickAction&) const = default;
};

// A multicast event of ClickAction handlers. The handler list is immutable once published:
// every change builds a new list and swaps it into the slot with compare-and-swap, retrying when
// another change came in between, so no change is lost. Raising reads the slot once and calls
// that list, which stays alive for the call even if a handler changes the subscriptions.
class ClickEvent {
public:
    using List = std::vector<ClickAction>;

    // Appends a handler (the same handler may be subscribed more than once).
    void Add(ClickAction handler);
    // Removes the last subscription of this handler; nothing when it is not subscribed.
    void Remove(ClickAction handler);
    // Removes every subscription whose receiver is `receiver`.
    void RemoveReceiver(const void* receiver);
    void Clear();
    // Calls every handler, in subscription order; nothing when there is none.
    void Invoke(std::string_view name) const;
    size_t Count() const;

private:
#if defined(__cpp_lib_atomic_shared_ptr)
    using Slot = std::atomic<std::shared_ptr<const List>>;
#else
    // C++ libraries without atomic<shared_ptr> (the web build's): the same three operations
    // under a lock.
    class Slot {
    public:
        std::shared_ptr<const List> load() const {
            std::lock_guard<std::mutex> hold(_lock);
            return _list;
        }
        void store(std::shared_ptr<const List> list) {
            std::lock_guard<std::mutex> hold(_lock);
            _list = std::move(list);
        }
        bool compare_exchange_weak(std::shared_ptr<const List>& expected,
                                   std::shared_ptr<const List> desired) {
            std::lock_guard<std::mutex> hold(_lock);
            if (_list != expected) {
                expected = _list;
                return false;
            }
            _list = std::move(desired);
            return true;
        }

    private:
        mutable std::mutex _lock;
        std::shared_ptr<const List> _list;
    };
#endif
    template <class Change>
    void Update(Change change);
    Slot _slot;
};

class C_Button : public Component {
    SALON_COMPONENT(C_Button, Component)
public:
    std::string nameButton;

    static ClickEvent OnClicked;

protected:
    void PointerPress() override;
};

}  // namespace salon
