#include "engine/SqliteOpen.h"

#include <sqlite3.h>

#include "engine/DamagedFile.h"
#include "engine/DataFolder.h"

namespace fe::engine {

int SqliteOpen::Open(const std::string& path, sqlite3** db, std::string& message) {
    // SQLite gives its journal files the mode of the database file, so a private database
    // keeps its journals private too.
    if (path != DamagedFile::MemoryPath) {
        DataFolder::MakePrivate(path);
    }
    const int code =
        sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        message = *db != nullptr ? sqlite3_errmsg(*db) : sqlite3_errstr(code);
        return code;
    }
    sqlite3_extended_result_codes(*db, 1);
    // Another process of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(*db, 2000);
    return SQLITE_OK;
}

bool SqliteOpen::IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
}

}  // namespace fe::engine
