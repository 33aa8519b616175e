#include "mvvm/PropertyKey.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace Velloc::ComponentModel {

namespace {

// Looks names up by view, so that a name stored already costs no string copy.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct NameTable {
    std::mutex mutex;
    // A node-based set: the address of a stored name never changes.
    std::unordered_set<std::string, NameHash, std::equal_to<>> names;
};

NameTable& Names() {
    static NameTable table;
    return table;
}

const std::string& Intern(std::string_view name) {
    NameTable& t = Names();
    std::lock_guard lock(t.mutex);
    if (const auto found = t.names.find(name); found != t.names.end()) {
        return *found;
    }
    return *t.names.emplace(name).first;
}

}  // namespace

// Every binding starts with the empty key; it is looked up once, not once per binding.
PropertyKey::PropertyKey() {
    static const std::string* const empty = &Intern({});
    _name = empty;
}

PropertyKey::PropertyKey(std::string_view name) : _name(&Intern(name)) {}

}  // namespace Velloc::ComponentModel
