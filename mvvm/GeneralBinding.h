#pragma once

#include <memory>
#include <string>

#include "mvvm/Binding.h"
#include "mvvm/TargetPropertyRegistry.h"

namespace fe {

// Writes the followed property into a named property of another element (see
// TargetPropertyRegistry for the names). The target's property is resolved when both target
// and name are set; an unknown one is reported once and leaves the binding inert. A target that
// has been destroyed is left alone.
class GeneralBinding : public Binding {
public:
    // The target element, or null when none is set or it no longer exists.
    engine::Component* TargetComponent() const;
    void SetTargetComponent(engine::Component* target);
    void SetTarget(engine::Component* target, std::string property);

    void SetContext(BindingContext context) override;
    void OnPropertyChanged(const BindingValue& newValue) override;
    std::unique_ptr<engine::Component> Copy() const override { return CopyGeneral<GeneralBinding>(); }
    // A copy's target is the copy of the original's target when that lies in the copied tree.
    void RepointCopy(const engine::ComponentCopies& copies) override;

protected:
    template <typename T>
    std::unique_ptr<T> CopyGeneral() const {
        auto copy = CopyAs<T>();
        if (copy != nullptr) {
            GeneralBinding& general = *copy;
            general._target = _target;
            general._targetProperty = _targetProperty;
            general._setter = _setter;
        }
        return copy;
    }

private:
    void ResolveTarget();

    engine::Component* _target = nullptr;
    std::weak_ptr<const void> _targetAlive;
    std::string _targetProperty;
    TargetPropertyRegistry::Setter _setter = nullptr;
};

}  // namespace fe
