#pragma once

#include <string>

#include "engine/ISettings.h"

namespace fe::engine {

// Keeps a stored value that could not be read under a backup key beside it, so a damaged
// record is never lost when the game starts over with defaults. Earlier backups are never
// overwritten: the first free key of "KEY.damaged", "KEY.damaged.1", ... is used, unless
// one of them already holds the very same text.
class SettingsBackup {
public:
    // Stores text under the first free backup key of key and returns that backup key.
    static std::string Keep(ISettings& settings, const std::string& key, const std::string& text);
};

}  // namespace fe::engine
