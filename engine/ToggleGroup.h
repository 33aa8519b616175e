#pragma once

#include <vector>

#include "engine/Component.h"

namespace fe::engine {

class Toggle;

// Keeps at most one of its toggles on (tab pages, a gender choice). Unless switching off is
// allowed, the group also keeps one on: clicking the toggle that is on leaves it on.
class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;
    void OnDestroy() override;

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    const std::vector<Toggle*>& Toggles() const { return _toggles; }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;

    // At start a group that may not be empty turns its first toggle on if none is.
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other toggle off because `on` was turned on.
    void NotifyToggleOn(Toggle& on);
    bool OtherToggleOn(const Toggle& toggle) const;

    std::vector<Toggle*> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace fe::engine
