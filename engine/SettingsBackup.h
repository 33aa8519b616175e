#pragma once

#include <optional>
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
    // The value under key in its stored text form, whatever its type ("" when absent), so a
    // value of an unexpected type can be kept as it was.
    static std::string StoredText(const ISettings& settings, const std::string& key);
    // Keeps the value under key when it is of another type than expected, deletes it so its
    // owner starts from the default, and returns the backup key; nullopt (and nothing done)
    // when the key is absent or of the expected type.
    static std::optional<std::string> KeepIfNot(ISettings& settings, const std::string& key,
                                                ISettings::ValueType expected);
};

}  // namespace fe::engine
