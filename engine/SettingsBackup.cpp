#include "engine/SettingsBackup.h"

namespace fe::engine {

std::string SettingsBackup::Keep(ISettings& settings, const std::string& key, const std::string& text) {
    for (int n = 0;; ++n) {
        const std::string backup = n == 0 ? key + ".damaged" : key + ".damaged." + std::to_string(n);
        if (!settings.HasKey(backup)) {
            settings.SetString(backup, text);
            return backup;
        }
        // A start that failed before its next save finds the same text again; it is
        // already kept, and a second copy would only crowd out the earlier ones.
        if (settings.TypeOf(backup) == ISettings::ValueType::String && settings.GetString(backup) == text) {
            return backup;
        }
    }
}

std::string SettingsBackup::StoredText(const ISettings& settings, const std::string& key) {
    if (settings.TypeOf(key) == ISettings::ValueType::String) {
        return settings.GetString(key);
    }
    for (const auto& entry : settings.All()) {
        if (entry.key == key) {
            return entry.text;
        }
    }
    return {};
}

std::optional<std::string> SettingsBackup::KeepIfNot(ISettings& settings, const std::string& key,
                                                     ISettings::ValueType expected) {
    const auto type = settings.TypeOf(key);
    if (!type || *type == expected) {
        return std::nullopt;
    }
    std::string backup = Keep(settings, key, StoredText(settings, key));
    settings.DeleteKey(key);
    return backup;
}

}  // namespace fe::engine
