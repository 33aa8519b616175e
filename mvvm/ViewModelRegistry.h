#pragma once

#include <type_traits>

#include "engine/TypeName.h"
#include "mvvm/NotifyPropertyChangedImpl.h"
#include "mvvm/PropertyTable.h"
#include "mvvm/PropertyTableBuilder.h"

namespace fe {

// The property table of view-model type T, built on first use from T::RegisterBindings and
// kept for the process.
template <typename T>
class ViewModelRegistry {
public:
    static const PropertyTable& Table() {
        static const PropertyTable table = Build();
        return table;
    }

private:
    static PropertyTable Build() {
        PropertyTable::NotifierOf notifier = nullptr;
        if constexpr (std::is_base_of_v<Velloc::ComponentModel::NotifyPropertyChangedImpl, T>) {
            notifier = [](void* o) -> Velloc::ComponentModel::NotifyPropertyChangedImpl* { return static_cast<T*>(o); };
        }
        PropertyTable table(engine::ShortTypeName<T>(), notifier);
        PropertyTableBuilder<T> builder(table);
        if constexpr (requires { T::RegisterBindings(builder); }) {
            T::RegisterBindings(builder);
        }
        return table;
    }
};

}  // namespace fe
