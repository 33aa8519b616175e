#pragma once

#include <cstddef>
#include <string>

#include "engine/Connection.h"
#include "mvvm/Binding.h"

namespace fe {

namespace engine {
class Button;
}

// Calls a named action of its context when the button on the same object is pressed. Values
// are ignored; the binding follows its context only to know whom to call.
class ButtonActionBinding : public Binding {
public:
    void SetMethodName(std::string name);

    void Awake() override;
    void Start() override;
    void OnPropertyChanged(const BindingValue& newValue) override;
    std::unique_ptr<engine::Component> Copy() const override;

    // The button's press handler.
    void Click();

protected:
    bool ResolveNames(const PropertyTable& table) override;

private:
    void Connect();

    engine::Button* _button = nullptr;
    std::string _methodName;
    std::size_t _actionIndex = 0;
    engine::Connection _click;
};

}  // namespace fe
