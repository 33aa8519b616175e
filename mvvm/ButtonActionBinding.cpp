/*
 * Turns a press of the button on the same object into a call of a named action. Awake and Start
 * both try to connect, and a set button pointer marks that as done. Each press checks the context
 * and resolves the action name, where the base class would resolve a property name, before calling
 * through the table.
 */
#include "mvvm/ButtonActionBinding.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe {

void ButtonActionBinding::SetMethodName(std::string name) {
    _methodName = std::move(name);
    ForgetResolution();
}

// The button and the click connection are left out, so the copy connects to the button of its own
// object.
std::unique_ptr<engine::Component> ButtonActionBinding::Copy() const {
    auto copy = CopyAs<ButtonActionBinding>();
    if (copy != nullptr) {
        copy->_methodName = _methodName;
        copy->_actionIndex = _actionIndex;
    }
    return copy;
}

void ButtonActionBinding::Awake() { Connect(); }

void ButtonActionBinding::Start() { Connect(); }

void ButtonActionBinding::Connect() {
    if (_button) {
        return;
    }
    // A failed search leaves the pointer null, so Start searches again after Awake found nothing.
    _button = GetGameObject().GetComponent<engine::Button>();
    if (!_button) {
        ReportOnce("no Button on the object");
        return;
    }
    _click = _button->OnClick().Connect([this] { Click(); });
}

void ButtonActionBinding::OnPropertyChanged(const BindingValue& /*newValue*/) {}

bool ButtonActionBinding::ResolveNames(const PropertyTable& table) {
    const auto index = table.FindAction(_methodName);
    if (!index) {
        table.ReportUnknown(GetEngine().GetLog(), Where(), "action", _methodName);
        return false;
    }
    _actionIndex = *index;
    return true;
}

void ButtonActionBinding::Click() {
    if (!HasLiveContext()) {
        GetEngine().GetLog().Write(Where() + ": pressed without a context");
        return;
    }
    if (!Resolve(*Context().Table())) {
        return;
    }
    // The action may destroy this binding (a bought entry leaves its list), so nothing of it is
    // touched after the call.
    const PropertyTable* table = Context().Table();
    void* object = Context().Object();
    table->Call(_actionIndex, object);
}

}  // namespace fe
