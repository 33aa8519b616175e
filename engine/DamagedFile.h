#pragma once

#include <optional>
#include <string>

namespace fe::engine {

// Moves a database file that cannot be read out of the way, so a fresh one can take its
// place and nothing of the old one is lost.
class DamagedFile {
public:
    DamagedFile() = delete;

    static constexpr int MaxCopies = 1000;

    // Renames path to the first free "<path>.damaged-<n>", with its "-wal" and "-shm"
    // companions, and returns the new name; nullopt with error set when that is impossible.
    static std::optional<std::string> MoveAside(const std::string& path, std::string& error);
};

}  // namespace fe::engine
