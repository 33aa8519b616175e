#pragma once

#include <string>

struct sqlite3;

namespace fe::engine {

// Opens (creating if needed) a database file the way every store of the game uses one: from
// one thread, with extended result codes and a short wait when another process holds the lock.
class SqliteOpen {
public:
    SqliteOpen() = delete;
    // Returns the SQLite result code; on failure message says why and db may still need closing.
    static int Open(const std::string& path, sqlite3** db, std::string& message);
    // True for the result codes that mean the file is not a readable database of ours, so it
    // should be moved aside rather than retried.
    static bool IsDamage(int code);
};

}  // namespace fe::engine
