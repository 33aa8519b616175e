#pragma once

#include "engine/Component.h"
#include "engine/Signal.h"

namespace fe::engine {

// A control that runs its click handlers when pressed. Every click, whether it comes from the
// pointer or from the automation driver, goes through Click(), so both see the same rules.
class Button final : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);

    Signal<>& OnClick() { return _onClick; }
    const Signal<>& OnClick() const { return _onClick; }

    // Runs the handlers when the button is interactable and its object active; returns whether it did.
    bool Click();

    // Held down under the pointer; the front end draws the pressed look from it.
    bool Pressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }

    void Describe(nlohmann::json& out) const override;
    std::unique_ptr<Component> Copy() const override;

private:
    Signal<> _onClick;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace fe::engine
