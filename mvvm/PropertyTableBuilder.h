#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "mvvm/BindingValue.h"
#include "mvvm/PropertyTable.h"

namespace fe {

// Fills the property table of view-model type T. A view model describes itself in
//   static void RegisterBindings(fe::PropertyTableBuilder<MyViewModel>& t) {
//       t.Property<&MyViewModel::Title>("Title");
//       t.Action<&MyViewModel::Buy>("Buy");
//   }
// The getter may be a member function, a data member or any function taking const T&.
// ObjectId, Parent and Model of the view-model base are added for every type that has them.
template <typename T>
class PropertyTableBuilder {
public:
    explicit PropertyTableBuilder(PropertyTable& table) : _table(table) {
        if constexpr (requires(const T& t) { t.ObjectId(); }) {
            _table.AddProperty("ObjectId", [](const void* o) { return ToBindingValue(Self(o).ObjectId()); });
        }
        if constexpr (requires(const T& t) { t.Parent(); }) {
            _table.AddProperty("Parent", [](const void* o) { return ToBindingValue(Self(o).Parent()); });
        }
        if constexpr (requires(const T& t) { t.Model(); }) {
            _table.AddProperty("Model", [](const void* o) { return ToBindingValue(Self(o).Model()); });
        }
    }

    template <auto Getter>
    PropertyTableBuilder& Property(std::string name) {
        _table.AddProperty(std::move(name), [](const void* o) { return ToBindingValue(std::invoke(Getter, Self(o))); });
        return *this;
    }

    // An action without arguments; whatever it returns is dropped.
    template <auto Method>
    PropertyTableBuilder& Action(std::string name) {
        _table.AddAction(std::move(name), [](void* o) { static_cast<void>(std::invoke(Method, *static_cast<T*>(o))); });
        return *this;
    }

private:
    static const T& Self(const void* o) { return *static_cast<const T*>(o); }
    PropertyTable& _table;
};

}  // namespace fe
