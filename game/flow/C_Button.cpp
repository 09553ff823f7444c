/*
 * Raises one shared click event to its subscribed handlers and lets scripts find a button's screen
 * point by name. Add, Remove and RemoveReceiver each pass a small edit to Update, which publishes
 * a fresh handler list, while Invoke and Count load the current list once and work on that. A
 * pointer press reaches the handlers through Invoke.
 */
#include "game/flow/C_Button.h"

#include <algorithm>
#include <string>

#include "platform/Automation.h"
#include "platform/Scene.h"

namespace salon {

ClickEvent C_Button::OnClicked;

namespace {
// QA scripts' `press NAME` taps the first shown sprite button named NAME that a camera shows.
bool PressPointOf(std::string_view name, Vector2* screen, std::string* error) {
    // Tells the two failures apart: a matching button that no camera shows, or no match at all.
    bool found = false;
    for (Component* c : scenes::FindAll(C_Button::StaticType(), false)) {
        if (static_cast<C_Button*>(c)->nameButton != name) continue;
        found = true;
        if (automation::ScreenPointOfObject(c->Owner().Path(), screen)) return true;
    }
    *error = found ? "press: button " + std::string(name) + " is not on any camera"
                   : "press: no shown sprite button named " + std::string(name);
    return false;
}
}  // namespace

SALON_REFLECT(C_Button) {
    SALON_FIELD(nameButton);
    t.ResetStatics([] { OnClicked.Clear(); });
    automation::SetPressResolver(&PressPointOf);
}

// The edit may run several times, each time on a new copy, so it must depend only on the list it
// is given. Returning false leaves the published list untouched.
template <class Change>
void ClickEvent::Update(Change change) {
    std::shared_ptr<const List> seen = _slot.load();
    for (;;) {
        auto next = std::make_shared<List>(seen ? *seen : List{});
        if (!change(*next)) return;  // nothing to change
        // An empty list is published as null, so having no handlers has a single form.
        std::shared_ptr<const List> published = next->empty() ? nullptr : std::move(next);
        if (_slot.compare_exchange_weak(seen, published)) return;
        // Another change came in: `seen` now holds it; build again on top of it.
    }
}

void ClickEvent::Add(ClickAction handler) {
    Update([&](List& list) {
        list.push_back(handler);
        return true;
    });
}

void ClickEvent::Remove(ClickAction handler) {
    Update([&](List& list) {
        auto it = std::find(list.rbegin(), list.rend(), handler);
        if (it == list.rend()) return false;
        // A reverse iterator's base lies one element further on, hence the step first: for A, B,
        // A, removing A erases index 2, not index 0.
        list.erase(std::next(it).base());
        return true;
    });
}

void ClickEvent::RemoveReceiver(const void* receiver) {
    Update([&](List& list) {
        return std::erase_if(list, [&](const ClickAction& a) { return a.receiver == receiver; }) >
               0;
    });
}

void ClickEvent::Clear() {
    _slot.store(nullptr);
}

void ClickEvent::Invoke(std::string_view name) const {
    std::shared_ptr<const List> list = _slot.load();
    if (!list) return;
    // The list is a snapshot, so a handler removed during this loop is still called by it.
    for (const ClickAction& handler : *list) handler(name);
}

size_t ClickEvent::Count() const {
    std::shared_ptr<const List> list = _slot.load();
    return list ? list->size() : 0;
}

void C_Button::PointerPress() {
    OnClicked.Invoke(nameButton);
}

}  // namespace salon
