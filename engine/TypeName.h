#pragma once

#include <string>
#include <typeinfo>

namespace fe::engine {

// The readable name of a type without its namespaces ("IGameService"), for log lines and the object tree.
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace fe::engine
