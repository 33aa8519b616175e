#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace fe::sim {

// A private data folder for one simulated run, removed again when the run is over: empty for
// a new game, or a checked copy of a stored one, so a run never changes the player's folder.
class DataFolderCopy {
public:
    ~DataFolderCopy();
    DataFolderCopy(const DataFolderCopy&) = delete;
    DataFolderCopy& operator=(const DataFolderCopy&) = delete;

    static std::unique_ptr<DataFolderCopy> Empty();
    // A copy of source; nullptr, with error saying why, when source is missing, is not a
    // folder, or holds no readable saved game. Nothing in source is changed either way.
    static std::unique_ptr<DataFolderCopy> Of(const std::filesystem::path& source, std::string& error);

    const std::filesystem::path& Path() const { return _path; }

private:
    explicit DataFolderCopy(std::filesystem::path path) : _path(std::move(path)) {}
    static std::filesystem::path MakeTemporaryFolder();

    std::filesystem::path _path;
};

}  // namespace fe::sim
