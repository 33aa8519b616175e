#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fe::test {

// A folder this process cannot write in: for root, who ignores modes, the file system's
// immutable flag; for anyone else, the modes. Cleared at the end so the folder can be removed.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::filesystem::path& folder) : _folder(folder) {
        std::filesystem::create_directories(folder);
        if (::geteuid() == 0) {
            _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int flags = 0;
            if (_fd >= 0 && ::ioctl(_fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                ::ioctl(_fd, FS_IOC_SETFLAGS, &flags);
            }
        } else {
            ::chmod(folder.c_str(), 0500);
        }
    }
    ~UnwritableFolder() {
        if (_fd >= 0) {
            int flags = 0;
            if (::ioctl(_fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(_fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(_fd);
        }
        ::chmod(_folder.c_str(), 0700);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool Holds() const {
        const auto probe = _folder / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            return true;
        }
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    std::filesystem::path _folder;
    int _fd = -1;
};

}  // namespace fe::test
