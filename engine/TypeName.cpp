/*
 * Turns a type_info into a readable name without its outer namespaces, falling back to the raw
 * name if demangling fails.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace fe::engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled buffer comes from malloc; name already holds a copy.
    std::free(demangled);
    // Drop namespaces but keep template arguments intact.
    const auto angle = name.find('<');
    // Searching back from the angle bracket turns a::Box<b::Item> into Box<b::Item>.
    const auto cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace fe::engine
