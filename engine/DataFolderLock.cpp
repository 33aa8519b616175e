#include "engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/DataFolder.h"

namespace fe::engine {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& why) {
    const auto path = folder / FileName;
    DataFolder::MakePrivate(path);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A lock file left by an earlier game still locks when the folder has become read-only.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        // A folder that cannot take even the lock file cannot be written: the game still runs
        // and says so, and with nothing written there is nothing two games could undo.
        if (errno == EROFS || errno == EACCES || errno == EPERM || errno == ENOSPC || errno == ENOENT) {
            why.clear();
            return DataFolderLock(-1);
        }
        why = fmt::format("cannot open {}: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char holder[32] = {};
        const auto got = ::pread(fd, holder, sizeof(holder) - 1, 0);
        ::close(fd);
        std::string pid = got > 0 ? std::string(holder, static_cast<std::size_t>(got)) : std::string();
        pid.erase(pid.find_last_not_of(" \n") + 1);
        why = error == EWOULDBLOCK
                  ? fmt::format(
                        "another Fare Empire{} is already playing from the data folder {}; close it first, "
                        "or give this one its own folder with --data-dir",
                        pid.empty() ? "" : " (process " + pid + ")", folder.string())
                  : fmt::format("cannot lock {}: {}", path.string(), std::strerror(error));
        return std::nullopt;
    }
    // The holder's process id, for the message a second game shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only a second game's message needs the id; the lock holds without it.
    [[maybe_unused]] const bool recorded = ::ftruncate(fd, 0) == 0 &&
                                           ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) {
            ::close(_fd);
        }
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

}  // namespace fe::engine
