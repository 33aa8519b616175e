#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

namespace fe::engine {

class ToggleGroup;

// An on/off control. In a group, turning one toggle on turns the others off.
class Toggle : public Component {
public:
    ~Toggle() override;
    void OnDestroy() override;

    bool IsOn() const { return _isOn; }
    // Changes the state and, when it changed, tells the handlers and the group.
    void SetIsOn(bool on);
    // Changes the state without telling the handlers (restoring a stored choice).
    void SetIsOnWithoutNotify(bool on);

    void SetInteractable(bool interactable) { _interactable = interactable; }

    ToggleGroup* Group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    Signal<bool>& OnValueChanged() { return _onValueChanged; }

    // The pointer's and the driver's press: flips the state when interactable and active.
    // Returns whether the press was taken (a group may refuse to leave no toggle on).
    bool Click();

    void Describe(nlohmann::json& out) const override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);

    Signal<bool> _onValueChanged;
    ToggleGroup* _group = nullptr;
    bool _isOn = false;
    bool _interactable = true;
};

}  // namespace fe::engine
