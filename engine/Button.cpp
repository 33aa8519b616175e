#include "engine/Button.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe::engine {

// A copy hears no clicks: its listeners connect to it themselves.
std::unique_ptr<Component> Button::Copy() const {
    auto copy = std::make_unique<Button>();
    copy->_interactable = _interactable;
    copy->_pressed = _pressed;
    return copy;
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        _pressed = false;
    }
}

bool Button::Click() {
    if (!_interactable || !IsActiveAndEnabled()) {
        return false;
    }
    // A handler may destroy this button; everything needed afterwards is taken first.
    LogWriter& log = GetEngine().GetLog();
    const std::string where = "Button on " + GetGameObject().Path();
    _onClick.Invoke(log, where);
    return true;
}

void Button::Describe(nlohmann::json& out) const { out["interactable"] = _interactable; }

}  // namespace fe::engine
