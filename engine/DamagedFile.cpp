#include "engine/DamagedFile.h"

#include <filesystem>

#include <fmt/format.h>

namespace fe::engine {

std::optional<std::string> DamagedFile::MoveAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= MaxCopies; ++n) {
        const std::string target = fmt::format("{}.damaged-{}", path, n);
        std::error_code ec;
        if (fs::exists(target, ec) || ec) {
            continue;
        }
        fs::rename(path, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        // Closing the failed connection normally folds the journals into the file or removes
        // them; any that remain belong to the damaged copy, not the fresh database.
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::string companion = path + suffix;
            if (fs::exists(companion, ec)) {
                fs::rename(companion, target + suffix, ec);
                if (ec) {
                    fs::remove(companion, ec);
                }
            }
        }
        return target;
    }
    error = fmt::format("every name up to {}.damaged-{} is taken", path, MaxCopies);
    return std::nullopt;
}

}  // namespace fe::engine
