/*
 * Cycles an index over States: Start resets it to the first entry and a press moves it on, and
 * both then go through Apply, which sets the label's text before it raises StateChanged.
 */
#include "economy/NStateToggleButton.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"

namespace fe {

void NStateToggleButton::Start() {
    if (auto* button = GetGameObject().GetComponent<engine::Button>()) {
        GetGameObject().Keep(button->OnClick().Connect([this] { Press(); }));
    }
    if (States.empty()) {
        GetEngine().GetLog().Write("NStateToggleButton on \"" + GetGameObject().Name() + "\" has no states to show.");
    }
    _curState = 0;
    Apply();
}

void NStateToggleButton::Press() {
    if (States.empty()) {
        return;
    }
    // With three states the index runs 0, 1, 2, 0. The empty check above must stay, since a
    // remainder by zero is undefined.
    _curState = (_curState + 1) % static_cast<int>(States.size());
    Apply();
}

std::string NStateToggleButton::CurrentState() const {
    if (_curState < 0 || _curState >= static_cast<int>(States.size())) {
        return {};
    }
    return States[static_cast<std::size_t>(_curState)];
}

void NStateToggleButton::Apply() {
    if (States.empty()) {
        return;
    }
    // Listeners get this local copy, so it stays valid even if one changes States.
    const std::string state = CurrentState();
    if (Content != nullptr) {
        Content->SetText(state);
    }
    StateChanged.Invoke(GetEngine().GetLog(), "NStateToggleButton.StateChanged", state);
}

}  // namespace fe
