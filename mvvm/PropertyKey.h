#pragma once

#include <string>
#include <string_view>

namespace Velloc::ComponentModel {

// A property name made unique once, so that comparing two names is comparing two addresses.
// Change notices and bindings carry keys; a binding turns its name into a key when the screen
// is built, and every notice after that costs a pointer compare instead of a string compare.
// Names stay case-sensitive: "title" and "Title" are different keys.
class PropertyKey {
public:
    PropertyKey();
    PropertyKey(std::string_view name);  // NOLINT(google-explicit-constructor): names read as keys
    PropertyKey(const char* name) : PropertyKey(std::string_view(name)) {}
    PropertyKey(const std::string& name) : PropertyKey(std::string_view(name)) {}

    const std::string& Name() const { return *_name; }
    bool Empty() const { return _name->empty(); }

    bool operator==(const PropertyKey& other) const { return _name == other._name; }

private:
    const std::string* _name;
};

}  // namespace Velloc::ComponentModel
