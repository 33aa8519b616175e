#include "mvvm/BindingTypes.h"

#include <algorithm>

#include "mvvm/Binding.h"

namespace fe {

Binding* BindingTypes::AsBinding(engine::Component& component) {
    const std::type_info* type = &typeid(component);
    auto known = std::find_if(_known.begin(), _known.end(), [type](const auto& k) { return k.first == type; });
    if (known == _known.end()) {
        _known.emplace_back(type, dynamic_cast<Binding*>(&component) != nullptr);
        known = _known.end() - 1;
    }
    // A binding holds its component part once, through single inheritance, so the cast down
    // needs no look at the class tree.
    return known->second ? static_cast<Binding*>(&component) : nullptr;
}

}  // namespace fe
