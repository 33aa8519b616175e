/*
 * Pushes bound values into a property of another component, through a setter looked up by name and
 * kept. Choosing a target resolves the setter, and OnPropertyChanged then calls it directly, doing
 * nothing while the setter or a live target is lacking. Choosing a target writes no value itself;
 * the target waits for the next OnPropertyChanged.
 */
#include "mvvm/GeneralBinding.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "mvvm/ObjectLifetime.h"

namespace fe {

engine::Component* GeneralBinding::TargetComponent() const { return _targetAlive.expired() ? nullptr : _target; }

void GeneralBinding::SetTargetComponent(engine::Component* target) {
    _target = target;
    _targetAlive = target ? ObjectLifetime::Watch(target->GetGameObject()) : std::weak_ptr<const void>{};
    ResolveTarget();
}

void GeneralBinding::SetTarget(engine::Component* target, std::string property) {
    // The name goes in first, since SetTargetComponent resolves at once and would otherwise look
    // up the old one.
    _targetProperty = std::move(property);
    SetTargetComponent(target);
}

void GeneralBinding::RepointCopy(const engine::ComponentCopies& copies) {
    if (_target == nullptr) {
        return;
    }
    _target = copies.Of(_target);
    // CopyGeneral leaves the watch empty, so until this line TargetComponent answers null for a
    // copy. The setter was copied and is not looked up again.
    _targetAlive = ObjectLifetime::Watch(_target->GetGameObject());
}

void GeneralBinding::ResolveTarget() {
    _setter = nullptr;
    engine::Component* target = TargetComponent();
    if (!target || _targetProperty.empty()) {
        return;
    }
    _setter = TargetPropertyRegistry::Instance().Find(*target, _targetProperty);
    if (!_setter) {
        GetEngine().GetLog().Write(Where() + ": " + target->TypeName() + " has no bindable property \"" +
                                   _targetProperty + "\"");
    }
}

void GeneralBinding::SetContext(BindingContext context) {
    HoldContext(context);
    ApplyCurrent();
}

void GeneralBinding::OnPropertyChanged(const BindingValue& newValue) {
    engine::Component* target = TargetComponent();
    if (!_setter || !target) {
        return;
    }
    if (!_setter(*target, newValue)) {
        ReportOnce(target->TypeName() + "." + _targetProperty + " cannot be set from " + BindingValueKind(newValue) +
                   " (\"" + PropertyName() + "\")");
    }
}

}  // namespace fe
