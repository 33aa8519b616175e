#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fe::engine {

// The user's data folder, where the stored settings and the other local files live.
class DataFolder {
public:
    // The override if given, else $XDG_DATA_HOME/fare-empire, else
    // $HOME/.local/share/fare-empire. Creates the folder if it is missing and returns
    // it; throws std::runtime_error saying why when it cannot be created.
    static std::filesystem::path Resolve(const std::optional<std::string>& overrideDir);
};

}  // namespace fe::engine
