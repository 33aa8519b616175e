#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fe::engine {

class LogWriter;

// Moves a database file that cannot be read out of the way, so a fresh one can take its
// place and nothing of the old one is lost.
class DamagedFile {
public:
    DamagedFile() = delete;

    static constexpr int MaxCopies = 1000;

    // Renames path to the first free "<path>.damaged-<n>", with its "-wal" and "-shm"
    // companions, and returns the new name; nullopt with error set when that is impossible.
    static std::optional<std::string> MoveAside(const std::string& path, std::string& error);

    // How a database names itself in the lines that say what became of it.
    struct Words {
        std::string what;              // "Stored settings"
        std::string fresh;             // "store": what is started in place of a damaged file
        std::string memoryOnly;        // "settings are kept in memory only for this run"
        std::string memoryImpossible;  // "changes cannot be flushed"
    };
    // Opens the database at path through open(path). A file that is damaged (damaged() after a
    // failed open) is moved aside and a fresh one opened in its place; when that fails too, or
    // the fault is not damage, open(":memory:") keeps the game running. Every outcome but the
    // plain success writes one line. Returns true when the database at path is open.
    static bool OpenOrRecover(const std::string& path, const std::function<bool(const std::string&)>& open,
                              const std::function<bool()>& damaged, std::string& error, LogWriter& log,
                              const Words& words);

    static constexpr const char* MemoryPath = ":memory:";
};

}  // namespace fe::engine
