#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace fe::test {

// The permission bits of a file or folder, or -1 when it is not there.
inline int ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// Sets a umask for one test and puts the previous one back; a game started meanwhile inherits it.
class Umask {
public:
    explicit Umask(mode_t mask) : _previous(::umask(mask)) {}
    ~Umask() { ::umask(_previous); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t _previous;
};

}  // namespace fe::test
