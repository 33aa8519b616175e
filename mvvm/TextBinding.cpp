/*
 * Writes the followed value as text into a label that is looked up once and then reused.
 */
#include "mvvm/TextBinding.h"

#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

void TextBinding::Awake() { TextElement(); }

// A failed lookup is not remembered, so a label added later is still found.
engine::Label* TextBinding::TextElement() {
    if (!_text) {
        _text = GetGameObject().GetComponent<engine::Label>();
    }
    return _text;
}

void TextBinding::SetContext(BindingContext context) {
    HoldContext(context);
    ApplyCurrent();
}

void TextBinding::OnPropertyChanged(const BindingValue& newValue) {
    if (auto* label = TextElement()) {
        label->SetText(BindingValueText(newValue));
    } else {
        ReportOnce("no Label on the object");
    }
}

}  // namespace fe
