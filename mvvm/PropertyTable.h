#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mvvm/BindingValue.h"
#include "mvvm/NotifyPropertyChangedImpl.h"

namespace fe {
namespace engine {
class LogWriter;
}

// What bindings may reach on one view-model type: its readable properties and its actions
// without arguments, each by exact name. Built once per type (see ViewModelRegistry). Names
// are looked up when a binding is set up; afterwards a binding holds the index and reading is
// one call through a plain function pointer.
class PropertyTable {
public:
    using Getter = BindingValue (*)(const void* object);
    using Invoker = void (*)(void* object);
    using NotifierOf = Velloc::ComponentModel::NotifyPropertyChangedImpl* (*)(void* object);

    PropertyTable(std::string typeName, NotifierOf notifier) : _typeName(std::move(typeName)), _notifier(notifier) {}
    PropertyTable(const PropertyTable&) = delete;
    PropertyTable& operator=(const PropertyTable&) = delete;
    PropertyTable(PropertyTable&&) = default;

    // The simple name of the type, without namespaces ("UpgradeViewModel").
    const std::string& TypeName() const { return _typeName; }

    // The first registration of a name stands.
    void AddProperty(std::string name, Getter getter);
    void AddAction(std::string name, Invoker invoker);

    std::optional<std::size_t> FindProperty(std::string_view name) const;
    std::optional<std::size_t> FindAction(std::string_view name) const;

    BindingValue Read(std::size_t property, const void* object) const { return _properties[property].getter(object); }
    void Call(std::size_t action, void* object) const { _actions[action].invoker(object); }

    // The change notification of an object of this type, or null when the type announces nothing.
    Velloc::ComponentModel::NotifyPropertyChangedImpl* Notifier(void* object) const {
        return _notifier ? _notifier(object) : nullptr;
    }

    // Writes "<who>: <Type> has no <kind> "<name>"" once per name and kind, however many
    // bindings of a list's entries make the same mistake.
    void ReportUnknown(engine::LogWriter& log, const std::string& who, const char* kind, std::string_view name) const;

private:
    struct Property {
        std::string name;
        Getter getter;
    };
    struct Action {
        std::string name;
        Invoker invoker;
    };
    std::string _typeName;
    NotifierOf _notifier;
    std::vector<Property> _properties;
    std::vector<Action> _actions;
    mutable std::set<std::string> _reported;
};

}  // namespace fe
