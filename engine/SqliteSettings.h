#pragma once

#include <string>
#include <vector>

#include "engine/CachedSettings.h"
#include "engine/DamagedFile.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqliteStatement.h"

namespace fe::engine {

class LogWriter;

// Stored settings in one SQLite database (WAL journal). Values are cached in memory;
// Flush() writes every pending change inside one transaction, so a crash or a kill
// at any moment leaves either the previous flush or the new one on disk.
// The path ":memory:" gives an in-memory database of the same implementation for tests.
class SqliteSettings final : public CachedSettings {
public:
    // Opens (creating if needed) the database at path; its folder must exist. A damaged
    // file, or one that is not a settings database, is logged in one line, renamed to
    // "<path>.damaged-<n>" so nothing is lost, and replaced by a fresh store. When even
    // that fails, or the path cannot be opened at all, the store runs in memory so the
    // game still runs; IsPersistent() then says false. A file that is there but cannot be
    // written (a read-only folder) is still read into that store, as it is, so the player
    // plays on from their progress while nothing is written to it. A row whose type code or text cannot
    // be a value is logged, its text kept under a backup key (see SettingsBackup), and its
    // key reads as absent.
    SqliteSettings(const std::string& path, LogWriter& log);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    bool Flush() override;

    // An in-memory store asked for (tests) is writable; one the device forced into memory is not.
    bool IsWritable() const override { return (_persistent || _path == DamagedFile::MemoryPath) && !_flushRefused; }

    bool IsPersistent() const { return _persistent; }
    const std::string& Path() const { return _path; }

private:
    // Prepares the statements of an opened file and reads every row; false leaves no
    // statement behind.
    bool Ready();
    bool LoadAll(const SqliteDatabase& db);
    // Reads the file at the path into a store that could not open it for writing.
    void ReadWithoutWriting();
    // Keeps the text of a row that cannot be a value under a backup key, for a later flush.
    void KeepBadRow(const std::string& key, const std::string& text, const std::string& fault);
    void Close();
    bool WritePending(std::string& error);

    LogWriter& _log;
    std::string _path;
    SqliteDatabase _db;
    SqliteStatement _upsert;
    SqliteStatement _deleteOne;
    SqliteStatement _deleteAll;
    // The game flushes after every purchase: its transaction statements are parsed once.
    SqliteStatement _begin;
    SqliteStatement _commit;

    bool _persistent = false;
    struct BadRow {
        std::string key;
        std::string text;
        std::string fault;
    };
    // Rows read at open that cannot be values, waiting to be kept under backup keys.
    std::vector<BadRow> _badRows;
    // The last flush that had something to write was refused by the device.
    bool _flushRefused = false;
};

}  // namespace fe::engine
