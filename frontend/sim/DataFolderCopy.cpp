/*
 * Makes the temporary folder a simulated run plays in, either empty or filled from a stored game.
 * Of first checks the source by looking only, then copies it and opens the store in the copy, and
 * hands the folder out once the saved game there has parsed. The object owns its folder, so
 * dropping it deletes everything inside.
 */
#include "frontend/sim/DataFolderCopy.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "economy/PlayerData.h"
#include "engine/Log.h"
#include "engine/SqliteSettings.h"
#include "scenes/GameSession.h"

namespace fe::sim {

namespace fs = std::filesystem;

DataFolderCopy::~DataFolderCopy() {
    // The error code overload keeps a failed removal from throwing out of a destructor; what could
    // not be removed is left behind.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

fs::path DataFolderCopy::MakeTemporaryFolder() {
    // A folder in memory where there is one: the game flushes its store after every purchase,
    // and a run makes tens of thousands of them.
    std::error_code ec;
    const fs::path memory = "/dev/shm";
    // A failed lookup counts as no directory, so systems without the memory folder use the usual
    // temporary one.
    const fs::path base = fs::is_directory(memory, ec) ? memory : fs::temp_directory_path();
    std::string pattern = (base / "fare-empire-sim-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so pattern must be
    // writable and holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder under " + base.string());
    }
    return pattern;
}

std::unique_ptr<DataFolderCopy> DataFolderCopy::Empty() {
    return std::unique_ptr<DataFolderCopy>(new DataFolderCopy(MakeTemporaryFolder()));
}

std::unique_ptr<DataFolderCopy> DataFolderCopy::Of(const fs::path& source, std::string& error) {
    std::error_code ec;
    if (!fs::exists(source, ec)) {
        error = "the data folder " + source.string() + " does not exist";
        return nullptr;
    }
    if (!fs::is_directory(source, ec)) {
        error = source.string() + " is not a folder";
        return nullptr;
    }
    if (!fs::is_regular_file(source / GameSession::SettingsFileName, ec)) {
        error = "the data folder " + source.string() + " holds no " + GameSession::SettingsFileName +
                ": it has no saved game to play from";
        return nullptr;
    }
    // From here on each early return destroys copy, which also removes the half-checked folder.
    auto copy = Empty();
    fs::copy(source, copy->Path(), fs::copy_options::recursive, ec);
    if (ec) {
        error = "cannot copy the data folder " + source.string() + ": " + ec.message();
        return nullptr;
    }

    // The checks run on the copy: opening a damaged store sets it aside, which must not
    // happen to the player's own file.
    engine::Log log;
    const fs::path db = copy->Path() / GameSession::SettingsFileName;
    // Declared after copy, so on an early return the store is destroyed before its folder is
    // deleted.
    engine::SqliteSettings settings(db.string(), log);
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(copy->Path(), ec)) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        setAside = setAside ||
                   entry.path().filename().string().rfind(std::string(GameSession::SettingsFileName) + ".damaged", 0) ==
                       0;
    }
    if (!settings.IsPersistent() || setAside) {
        error = "the settings store in " + source.string() + " is damaged and cannot be read";
        return nullptr;
    }
    if (!settings.HasKey(PlayerData::KEY)) {
        error = "the data folder " + source.string() + " holds no saved game (no " + PlayerData::KEY + ")";
        return nullptr;
    }
    std::string why;
    if (!PlayerData::FromJson(settings.GetString(PlayerData::KEY), why)) {
        error = "the saved game in " + source.string() + " is damaged: " + why;
        return nullptr;
    }
    return copy;
}

}  // namespace fe::sim
