#pragma once

#include "mvvm/Binding.h"

namespace fe {

// Shows the object it sits on while the followed truth value is true and hides it while false.
// Any other value is a configuration fault: it is reported once and the object stays as it is.
class VisibilityBinding : public Binding {
public:
    void SetContext(BindingContext context) override;
    void OnPropertyChanged(const BindingValue& newValue) override;
};

}  // namespace fe
