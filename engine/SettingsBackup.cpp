#include "engine/SettingsBackup.h"

namespace fe::engine {

std::string SettingsBackup::Keep(ISettings& settings, const std::string& key, const std::string& text) {
    std::string backup = key + ".damaged";
    for (int n = 1; settings.HasKey(backup); ++n) {
        backup = key + ".damaged." + std::to_string(n);
    }
    settings.SetString(backup, text);
    return backup;
}

}  // namespace fe::engine
