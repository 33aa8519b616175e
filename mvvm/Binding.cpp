/*
 * Ties one named property of a context to the element a derived binding drives. Holding a context
 * subscribes to its notifier, if it has one, and resolves the name; a notice with the matching key
 * then reads the property through the table and hands the value to OnPropertyChanged. The table
 * pointer, the result and the index form a cache that holds for one table at a time and is dropped
 * when the name changes.
 */
#include "mvvm/Binding.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe {

void Binding::SetPropertyName(std::string_view name) { SetProperty(Velloc::ComponentModel::PropertyKey(name)); }

void Binding::SetProperty(Velloc::ComponentModel::PropertyKey key) {
    _propertyKey = key;
    ForgetResolution();
}

// Only holds the context: no value reaches the element here until a notice arrives or ApplyCurrent
// is called.
void Binding::SetContext(BindingContext context) { HoldContext(context); }

bool Binding::HoldContext(BindingContext context) {
    // An expired subscription means the held object is gone, even if a new one took its address.
    if (context == _context && !_subscription.SourceExpired()) {
        return false;
    }
    // The old subscription must go even when the new context has no notifier, or notices from the
    // old object would still trigger reads of the new one.
    _subscription.Disconnect();
    _context = context;
    if (auto* notifier = _context.Notifier()) {
        using Handler = Velloc::ComponentModel::NotifyPropertyChangedImpl::PropertyChangedHandler;
        _subscription = notifier->PropertyChanged().Connect(Handler{this, &Binding::OnContextPropertyChanged});
    }
    if (!_context.Empty()) {
        Resolve(*_context.Table());
    }
    return true;
}

void Binding::ApplyCurrent() {
    // A context without a notifier cannot be seen to expire, so its owner must keep the object
    // alive while it is held here.
    if (!HasLiveContext() || !Resolve(*_context.Table())) {
        return;
    }
    OnPropertyChanged(_context.Table()->Read(_propertyIndex, _context.Object()));
}

void Binding::OnContextPropertyChanged(void* self, Velloc::ComponentModel::NotifyPropertyChangedImpl& /*sender*/,
                                       const Velloc::ComponentModel::PropertyKey& name) {
    auto* binding = static_cast<Binding*>(self);
    if (name == binding->_propertyKey) {
        binding->ApplyCurrent();
    }
}

bool Binding::Resolve(const PropertyTable& table) {
    // A failed lookup is remembered like a successful one, so an unknown name is not looked up and
    // logged again at each notice. Only the latest table is kept: contexts that alternate between
    // two types resolve anew at each switch.
    if (_resolvedFor != &table) {
        _resolvedFor = &table;
        _resolved = ResolveNames(table);
    }
    return _resolved;
}

bool Binding::ResolveNames(const PropertyTable& table) {
    const auto index = table.FindProperty(PropertyName());
    if (!index) {
        table.ReportUnknown(GetEngine().GetLog(), Where(), "property", PropertyName());
        return false;
    }
    _propertyIndex = *index;
    return true;
}

BindingValue Binding::GetPropertyValue(const BindingContext& context, std::string_view propName) {
    if (context.Empty()) {
        return {};
    }
    const auto index = context.Table()->FindProperty(propName);
    return index ? context.Table()->Read(*index, context.Object()) : BindingValue{};
}

void Binding::OnDestroy() {
    _subscription.Disconnect();
    _context = {};
}

std::string Binding::Where() const { return TypeName() + " on " + GetGameObject().Path(); }

void Binding::ReportOnce(const std::string& problem) {
    if (_reported) {
        return;
    }
    _reported = true;
    GetEngine().GetLog().Write(Where() + ": " + problem);
}

}  // namespace fe
