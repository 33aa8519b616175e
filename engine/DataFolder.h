#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fe::engine {

// The user's data folder, where the stored settings and the other local files live. The
// player's progress and purchases are nobody else's business on a shared machine, so the
// folder is private to its owner (0700) and so is every file the game keeps in it (0600),
// whatever the umask says.
class DataFolder {
public:
    // The override if given, else $XDG_DATA_HOME/fare-empire, else
    // $HOME/.local/share/fare-empire. An empty override is an error, not the default folder.
    // Creates the folder (0700) if it is missing and returns it; throws std::runtime_error
    // saying why when it cannot be created.
    static std::filesystem::path Resolve(const std::optional<std::string>& overrideDir);

    // Makes sure a file of the data folder is private: creates it empty with mode 0600 when it
    // is missing, narrows it to 0600 when it exists. Returns false when the folder refused; the
    // caller's own open then reports why.
    static bool MakePrivate(const std::filesystem::path& file);
};

}  // namespace fe::engine
