#pragma once

#include <functional>
#include <string>

#include "engine/DamagedFile.h"
#include "engine/SqliteStatement.h"

struct sqlite3;

namespace fe::engine {

class LogWriter;

// One connection to a database file of the game, opened by the rule every store follows:
// look at the file before writing anything, so that a file of another kind or of an unknown
// layout is moved aside untouched; journal in WAL with full syncs, so a kill or a power loss
// leaves the last commit whole; create the layout in a fresh file. A file that is damaged is
// moved aside and replaced by a fresh one, and when even that fails the store runs in memory.
class SqliteDatabase {
public:
    // What a store's file looks like: its version under its own name in a "meta" table, a query
    // that fails unless every column the store reads is there, and the statements that create
    // the layout (the meta row included) in a fresh file.
    struct Layout {
        std::string versionName;
        int version = 1;
        std::string probe;
        std::string create;
        // Names the kind of file in the reason a file is refused: "a settings database".
        std::string kind;
    };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens path by the rule above, then runs ready() (the store's own statements and first
    // reads), which may fail like the open. Every outcome but a plain success writes one line.
    // Returns true when the file at path is open; false when the store runs in memory (or not
    // at all, when IsOpen() is false too).
    bool OpenOrRecover(const std::string& path, const Layout& layout, const std::function<bool()>& ready,
                       LogWriter& log, const DamagedFile::Words& words);

    // Opens the file at path for reading only, creating and changing nothing beside it: for a
    // store whose folder cannot be written but whose file can still be read. The last commits
    // in the file's journal are read when the journal can be used, else the file alone.
    bool OpenForReading(const std::string& path);

    bool IsOpen() const { return _db != nullptr; }
    sqlite3* Handle() const { return _db; }
    void Close();

    SqliteStatement Prepare(const char* sql) const { return SqliteStatement(_db, sql); }
    bool Exec(const char* sql);
    // Why the last open failed.
    const std::string& OpenError() const { return _openError; }
    // The last error of the connection, or "no database" when none is open.
    std::string ErrorMessage() const;
    int ExtendedErrorCode() const;
    // Rows changed by the last statement.
    int Changes() const;
    bool InTransaction() const;

private:
    bool Open(const std::string& path, const Layout& layout);
    bool Fail(int code, std::string message);
    // True for the result codes that mean the file is not a readable database of ours, so it
    // should be moved aside rather than retried; a busy, read-only or missing device is not.
    static bool IsDamage(int code);

    sqlite3* _db = nullptr;
    std::string _openError;
    bool _openErrorIsDamage = false;
};

}  // namespace fe::engine
