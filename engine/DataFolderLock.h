#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fe::engine {

// Holds the data folder for one game process: an advisory lock on a file in the folder, so
// a second game (window or driver) on the same folder cannot start and undo the first one's
// purchases by writing an older state over them. The lock goes with the process, also when
// it is killed, so a crash never leaves the folder locked.
class DataFolderLock {
public:
    static constexpr const char* FileName = "fare-empire.lock";

    // Takes the lock, or returns nullopt with why saying who holds it or what failed.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& why);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace fe::engine
