/*
 * Keeps a type's properties and actions as pairs of name and function pointer, and turns a name
 * into an index by linear search. Entries are only ever appended, so an index a binding holds
 * stays valid when more are added.
 */
#include "mvvm/PropertyTable.h"

#include "engine/LogWriter.h"

namespace fe {

void PropertyTable::AddProperty(std::string name, Getter getter) {
    if (getter && !FindProperty(name)) {
        _properties.push_back({std::move(name), getter});
    }
}

void PropertyTable::AddAction(std::string name, Invoker invoker) {
    if (invoker && !FindAction(name)) {
        _actions.push_back({std::move(name), invoker});
    }
}

std::optional<std::size_t> PropertyTable::FindProperty(std::string_view name) const {
    for (std::size_t i = 0; i < _properties.size(); ++i) {
        if (_properties[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> PropertyTable::FindAction(std::string_view name) const {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

void PropertyTable::ReportUnknown(engine::LogWriter& log, const std::string& who, const char* kind,
                                  std::string_view name) const {
    // Kind and name form one key, such as "action", a newline and "Buy". The reporter is left out
    // of it, so only the first one to hit a given mistake is named in the log.
    std::string key = std::string(kind) + '\n' + std::string(name);
    if (!_reported.insert(std::move(key)).second) {
        return;
    }
    log.Write(who + ": " + _typeName + " has no " + kind + " \"" + std::string(name) + "\"");
}

}  // namespace fe
