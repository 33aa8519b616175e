/*
 * Gets a database open by trying the file, then a fresh file once a damaged one is moved aside,
 * then memory. The open callback must leave its reason in the same string that is passed as error,
 * since the log lines are built from it.
 */
#include "engine/DamagedFile.h"

#include <filesystem>
#include <functional>

#include <fmt/format.h>

#include "engine/LogWriter.h"

namespace fe::engine {

std::optional<std::string> DamagedFile::MoveAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= MaxCopies; ++n) {
        const std::string target = fmt::format("{}.damaged-{}", path, n);
        std::error_code ec;
        // A name that cannot be checked counts as taken. With damaged-1 present, the file becomes
        // damaged-2.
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
                    // A companion that cannot be renamed is deleted, as the fresh database would
                    // otherwise find it under its own name.
                    fs::remove(companion, ec);
                }
            }
        }
        return target;
    }
    error = fmt::format("every name up to {}.damaged-{} is taken", path, MaxCopies);
    return std::nullopt;
}

bool DamagedFile::OpenOrRecover(const std::string& path, const std::function<bool(const std::string&)>& open,
                                const std::function<bool()>& damaged, std::string& error, LogWriter& log,
                                const Words& words) {
    if (open(path)) {
        // A database asked for in memory opens well but still gives false, as no file holds it.
        return path != MemoryPath;
    }
    // The first reason is put into text now, because MoveAside and later opens overwrite error.
    const std::string prefix = fmt::format("{} at {} cannot be opened: {}; ", words.what, path, error);
    // Only damage moves the file; after another fault it stays where it is and memory is used.
    if (damaged() && path != MemoryPath) {
        if (const auto aside = MoveAside(path, error)) {
            if (open(path)) {
                log.Write(fmt::format("{}the file was moved aside to {} and a fresh {} was started.", prefix, *aside,
                                      words.fresh));
                return true;
            }
            log.Write(fmt::format("{}the file was moved aside to {}, but a fresh {} cannot be created ({}); {}.",
                                  prefix, *aside, words.fresh, error, words.memoryOnly));
        } else {
            log.Write(fmt::format("{}the file cannot be moved aside ({}); {}.", prefix, error, words.memoryOnly));
        }
    } else {
        log.Write(fmt::format("{}{}.", prefix, words.memoryOnly));
    }
    if (!open(MemoryPath)) {
        log.Write(
            fmt::format("{} cannot be kept in memory either: {}; {}.", words.what, error, words.memoryImpossible));
    }
    // False whether or not memory opened: nothing from this run reaches path.
    return false;
}

}  // namespace fe::engine
