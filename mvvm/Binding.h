#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Connection.h"
#include "mvvm/BindingContext.h"
#include "mvvm/BindingValue.h"
#include "mvvm/PropertyKey.h"
#include "mvvm/PropertyTable.h"
#include "mvvm/ViewModelRegistry.h"

namespace fe {

// The base of the binding components: follows one named property of its context (a view
// model) and applies the value to an element. The name is resolved against the context's type
// once (Prepare<T>() when the screen is built, or on the first context of a type); an unknown
// name is written to the log once and leaves the binding inert. Afterwards a change notice costs
// a pointer compare and reading costs one call.
class Binding : public engine::Component {
public:
    const std::string& PropertyName() const { return _propertyKey.Name(); }
    // The name is kept once for the whole program, as its key: a list of entries with bound
    // texts then copies no names.
    void SetPropertyName(std::string_view name);
    // The same with a key made beforehand, as a template that binds every entry alike does.
    void SetProperty(Velloc::ComponentModel::PropertyKey key);

    // Resolves the names of this binding for contexts of type T now; false (and one log line)
    // when T has no such property or action.
    template <typename T>
    bool Prepare() {
        return Resolve(ViewModelRegistry<T>::Table());
    }

    const BindingContext& Context() const { return _context; }
    // Follows a new context: unsubscribes from the old one, subscribes to the new one. Giving the
    // same object again keeps the one subscription.
    virtual void SetContext(BindingContext context);
    // Applies a new value to the element.
    virtual void OnPropertyChanged(const BindingValue& newValue) = 0;

    // Reads a property by name, for tools and diagnostics; bindings themselves use resolved names.
    // Absent when the context is empty or has no such property.
    static BindingValue GetPropertyValue(const BindingContext& context, std::string_view propName);

    // Whether this binding currently listens to its context's change notices.
    bool Subscribed() const { return _subscription.Connected(); }

    void OnDestroy() override;

protected:
    // A copy of this binding as a T, with the followed name and its resolution, and no context;
    // null when this is a type derived from T, whose own state the copy would lose.
    template <typename T>
    std::unique_ptr<T> CopyAs() const {
        if (typeid(*this) != typeid(T)) {
            return nullptr;
        }
        auto copy = std::make_unique<T>();
        Binding& base = *copy;
        base._propertyKey = _propertyKey;
        base._resolvedFor = _resolvedFor;
        base._resolved = _resolved;
        base._propertyIndex = _propertyIndex;
        base._reported = _reported;
        return copy;
    }
    // The base part of SetContext; returns whether the held context changed.
    bool HoldContext(BindingContext context);
    // Reads the followed property of the held context and applies it.
    void ApplyCurrent();
    // A context that is set and, when it announces changes, still exists.
    bool HasLiveContext() const { return !_context.Empty() && !_subscription.SourceExpired(); }

    // Resolves the names for one type, once per type; returns whether they all exist.
    bool Resolve(const PropertyTable& table);
    virtual bool ResolveNames(const PropertyTable& table);
    void ForgetResolution() { _resolvedFor = nullptr; }

    std::string Where() const;
    // Writes a problem of this binding to the log, once per binding.
    void ReportOnce(const std::string& problem);

private:
    static void OnContextPropertyChanged(void* self, Velloc::ComponentModel::NotifyPropertyChangedImpl& sender,
                                         const Velloc::ComponentModel::PropertyKey& name);

    BindingContext _context;
    Velloc::ComponentModel::PropertyKey _propertyKey;
    const PropertyTable* _resolvedFor = nullptr;
    bool _resolved = false;
    std::size_t _propertyIndex = 0;
    bool _reported = false;
    engine::Connection _subscription;
};

}  // namespace fe
