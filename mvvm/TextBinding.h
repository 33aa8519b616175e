#pragma once

#include "mvvm/Binding.h"

namespace fe {

namespace engine {
class Label;
}

// Shows the followed property's string form in the label on the same object; an absent value
// shows the empty text.
class TextBinding : public Binding {
public:
    void Awake() override;
    void SetContext(BindingContext context) override;
    void OnPropertyChanged(const BindingValue& newValue) override;
    std::unique_ptr<engine::Component> Copy() const override { return CopyAs<TextBinding>(); }

private:
    engine::Label* TextElement();
    engine::Label* _text = nullptr;
};

}  // namespace fe
