/*
 * Keeps picture records in a map by name and hands out copies, so callers never hold a reference
 * into the map. Refused registrations and unknown names are told on the log.
 */
#include "engine/PictureRegistry.h"

#include <vector>

#include "engine/LogWriter.h"

namespace fe::engine {

bool PictureRegistry::Register(PictureRecord picture) {
    if (picture.name.empty()) {
        _log.Write("A picture without a name was not registered");
        return false;
    }
    if (Has(picture.name)) {
        _log.Write("Picture \"" + picture.name + "\" is already registered; the first one stays");
        return false;
    }
    // Copied out so that the key does not depend on the record being moved in the same call.
    std::string name = picture.name;
    _pictures.emplace(std::move(name), std::move(picture));
    return true;
}

std::optional<PictureRecord> PictureRegistry::Get(const std::string& name) const {
    auto it = _pictures.find(name);
    if (it == _pictures.end()) {
        // The insert succeeds only for a name not seen before, which limits the report to one.
        if (_reportedUnknown.insert(name).second) {
            _log.Write("Picture \"" + name + "\" is not registered");
        }
        return std::nullopt;
    }
    return it->second;
}

std::vector<PictureRecord> PictureRegistry::All() const {
    std::vector<PictureRecord> out;
    out.reserve(_pictures.size());
    for (const auto& [name, picture] : _pictures) {
        out.push_back(picture);
    }
    return out;
}

}  // namespace fe::engine
