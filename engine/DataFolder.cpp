#include "engine/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace fe::engine {
namespace {

constexpr const char* kFolderName = "fare-empire";

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path DefaultFolder() {
    // The desktop convention ignores a relative XDG_DATA_HOME as invalid.
    if (const auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / kFolderName;
    }
    if (const auto home = Environment("HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
    }
    throw std::runtime_error(
        "Cannot find the data folder: neither XDG_DATA_HOME nor HOME is set; give the folder explicitly.");
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::optional<std::string>& overrideDir) {
    if (overrideDir && overrideDir->empty()) {
        throw std::runtime_error("Cannot use the data folder: the folder given is empty.");
    }
    const std::filesystem::path folder = overrideDir ? std::filesystem::path(*overrideDir) : DefaultFolder();
    std::error_code error;
    const bool created = std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(fmt::format("Cannot create the data folder {}: {}", folder.string(), error.message()));
    }
    // Only a folder the game made is narrowed: a folder the player chose keeps the modes they gave it.
    if (created && ::chmod(folder.c_str(), 0700) != 0) {
        throw std::runtime_error(fmt::format("Cannot make the data folder {} private", folder.string()));
    }
    return folder;
}

bool DataFolder::MakePrivate(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // A read-only file or folder: what is there is still narrowed, never widened.
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 && ::chmod(file.c_str(), info.st_mode & 0600) == 0;
    }
    // The umask may have taken bits from 0600; fchmod sets exactly these.
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return narrowed;
}

}  // namespace fe::engine
