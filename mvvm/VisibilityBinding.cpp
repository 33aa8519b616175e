/*
 * Applies the held context's current value as soon as it is set, then follows changes.
 */
#include "mvvm/VisibilityBinding.h"

#include "engine/GameObject.h"

namespace fe {

void VisibilityBinding::SetContext(BindingContext context) {
    HoldContext(context);
    ApplyCurrent();
}

void VisibilityBinding::OnPropertyChanged(const BindingValue& newValue) {
    // Only a real bool matches, so a number such as 1 is not taken as true.
    if (const bool* visible = std::get_if<bool>(&newValue)) {
        GetGameObject().SetActive(*visible);
        return;
    }
    ReportOnce("\"" + PropertyName() + "\" gave " + BindingValueKind(newValue) + ", not a truth value");
}

}  // namespace fe
