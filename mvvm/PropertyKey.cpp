#include "mvvm/PropertyKey.h"

#include <mutex>
#include <unordered_set>

namespace Velloc::ComponentModel {

namespace {

struct NameTable {
    std::mutex mutex;
    // A node-based set: the address of a stored name never changes.
    std::unordered_set<std::string> names;
};

NameTable& Names() {
    static NameTable table;
    return table;
}

const std::string& Intern(std::string_view name) {
    NameTable& t = Names();
    std::lock_guard lock(t.mutex);
    return *t.names.emplace(name).first;
}

}  // namespace

PropertyKey::PropertyKey() : _name(&Intern({})) {}

PropertyKey::PropertyKey(std::string_view name) : _name(&Intern(name)) {}

}  // namespace Velloc::ComponentModel
