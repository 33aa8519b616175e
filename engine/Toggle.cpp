/*
 * Keeps an on/off state in step with an optional group and tells handlers about changes. Clicks
 * and both setters go through Apply, which may refuse the change, stores the state, lets the group
 * turn the others off and then invokes the signal. Destruction leaves the group and clears the
 * pointer, so a second OnDestroy does nothing.
 */
#include "engine/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "engine/ToggleGroup.h"

namespace fe::engine {

Toggle::~Toggle() { OnDestroy(); }

void Toggle::OnDestroy() {
    // Leaves the group at once, not when the memory goes at the end of the frame.
    if (_group) {
        _group->Unregister(*this);
        _group = nullptr;
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group == group) {
        return;
    }
    if (_group) {
        _group->Unregister(*this);
    }
    _group = group;
    if (_group) {
        // Joins before notifying: the others may switch off only if OtherToggleOn finds this
        // toggle in the group's list.
        _group->Register(*this);
        if (_isOn) {
            _group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (_isOn == on) {
        return;
    }
    if (!on && notify && _group && !_group->AllowSwitchOff() && !_group->OtherToggleOn(*this)) {
        // The group's last toggle that is on stays on.
        return;
    }
    // Stored before NotifyToggleOn: with A on and B clicked, A's Apply finds B on and may go off.
    _isOn = on;
    // Runs without notify too, so the other toggles still go off and their own handlers hear it.
    if (on && _group) {
        _group->NotifyToggleOn(*this);
    }
    if (notify) {
        _onValueChanged.Invoke(GetEngine().GetLog(), "Toggle on " + GetGameObject().Path(), on);
    }
}

bool Toggle::Click() {
    if (!_interactable || !IsActiveAndEnabled()) {
        return false;
    }
    const bool before = _isOn;
    SetIsOn(!_isOn);
    return _isOn != before;
}

void Toggle::Describe(nlohmann::json& out) const {
    out["isOn"] = _isOn;
    out["interactable"] = _interactable;
}

}  // namespace fe::engine
