/*
 * Holds pointers to its toggles and turns the rest off when one goes on. Toggles add and remove
 * themselves through SetGroup and OnDestroy, and the group reaches back through Apply. Each side
 * clears the link on destruction, so either may go first.
 */
#include "engine/ToggleGroup.h"

#include <algorithm>

#include "engine/Toggle.h"

namespace fe::engine {

ToggleGroup::~ToggleGroup() { OnDestroy(); }

void ToggleGroup::OnDestroy() {
    // The toggles may outlive the group when a scene is torn down; they must not point at it.
    for (auto* t : _toggles) {
        t->_group = nullptr;
    }
    _toggles.clear();
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

// If several are on, the one registered first is returned.
Toggle* ToggleGroup::ActiveToggle() const {
    auto it = std::find_if(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
    return it == _toggles.end() ? nullptr : *it;
}

void ToggleGroup::Start() {
    if (!_allowSwitchOff && !_toggles.empty() && !AnyTogglesOn()) {
        _toggles.front()->SetIsOn(true);
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(_toggles, &toggle); }

bool ToggleGroup::OtherToggleOn(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(), [&](const Toggle* t) { return t != &toggle && t->IsOn(); });
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Walks a copy, since a handler run by Apply may register or unregister toggles and so
    // invalidate iterators of _toggles.
    for (auto* t : std::vector<Toggle*>(_toggles)) {
        if (t != &on && t->IsOn()) {
            t->Apply(false, true);
        }
    }
}

}  // namespace fe::engine
