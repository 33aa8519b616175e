#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace fe::test {

// A folder this process cannot write in, and with Contents::Too none of the files already in it
// either (as on a read-only mount): for root, who ignores modes, the file system's immutable
// flag; for anyone else, the modes. Cleared at the end so the folder can be removed.
class UnwritableFolder {
public:
    enum class Contents { Writable, Too };

    explicit UnwritableFolder(const std::filesystem::path& folder, Contents contents = Contents::Writable)
        : _folder(folder) {
        std::filesystem::create_directories(folder);
        if (contents == Contents::Too) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.is_regular_file()) {
                    Lock(entry.path(), false);
                }
            }
        }
        Lock(folder, true);
    }
    ~UnwritableFolder() {
        for (auto it = _locked.rbegin(); it != _locked.rend(); ++it) {
            if (it->fd >= 0) {
                int flags = 0;
                if (::ioctl(it->fd, FS_IOC_GETFLAGS, &flags) == 0) {
                    flags &= ~FS_IMMUTABLE_FL;
                    ::ioctl(it->fd, FS_IOC_SETFLAGS, &flags);
                }
                ::close(it->fd);
            }
            ::chmod(it->path.c_str(), it->folder ? 0700 : 0600);
        }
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
    struct Locked {
        std::filesystem::path path;
        bool folder = false;
        int fd = -1;
    };

    void Lock(const std::filesystem::path& path, bool folder) {
        Locked locked{path, folder};
        if (::geteuid() == 0) {
            locked.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
            int flags = 0;
            if (locked.fd >= 0 && ::ioctl(locked.fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                ::ioctl(locked.fd, FS_IOC_SETFLAGS, &flags);
            }
        } else {
            ::chmod(path.c_str(), folder ? 0500 : 0400);
        }
        _locked.push_back(std::move(locked));
    }

    std::filesystem::path _folder;
    std::vector<Locked> _locked;
};

}  // namespace fe::test
