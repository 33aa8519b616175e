#include "engine/SqliteDatabase.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "engine/DamagedFile.h"
#include "engine/DataFolder.h"

namespace fe::engine {

SqliteDatabase::~SqliteDatabase() { Close(); }

bool SqliteDatabase::OpenOrRecover(const std::string& path, const Layout& layout, const std::function<bool()>& ready,
                                   LogWriter& log, const DamagedFile::Words& words) {
    const auto open = [&](const std::string& p) {
        if (!Open(p, layout)) {
            return false;
        }
        if (ready && !ready()) {
            return Fail(ExtendedErrorCode(), ErrorMessage());
        }
        return true;
    };
    return DamagedFile::OpenOrRecover(
        path, open, [this] { return _openErrorIsDamage; }, _openError, log, words);
}

bool SqliteDatabase::Open(const std::string& path, const Layout& layout) {
    Close();
    _openError.clear();
    _openErrorIsDamage = false;

    // SQLite gives its journal files the mode of the database file, so a private database
    // keeps its journals private too.
    if (path != DamagedFile::MemoryPath) {
        DataFolder::MakePrivate(path);
    }
    const int openCode = sqlite3_open_v2(path.c_str(), &_db,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (openCode != SQLITE_OK) {
        return Fail(openCode, _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(openCode));
    }
    sqlite3_extended_result_codes(_db, 1);
    // A file the device refuses to write is opened for reading only, and its journal may still
    // be there to read: the store must know now, not at its first refused flush.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        return Fail(SQLITE_READONLY, "the file cannot be written");
    }
    // Another process of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(_db, 2000);

    int tableCount = 0;
    {
        auto tables = Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
        if (!tables.Ok() || tables.Step() != SQLITE_ROW) {
            return Fail(ExtendedErrorCode(), ErrorMessage());
        }
        tableCount = tables.ColumnInt(0);
    }
    if (tableCount > 0) {
        auto version = Prepare("SELECT value FROM meta WHERE name = ?1");
        if (!version.Ok()) {
            const int code = ExtendedErrorCode();
            return Fail(code, code == SQLITE_ERROR ? "it is not " + layout.kind : ErrorMessage());
        }
        version.Bind(1, layout.versionName);
        const int step = version.Step();
        if (step == SQLITE_DONE) {
            return Fail(SQLITE_FORMAT, "it is not " + layout.kind);
        }
        if (step != SQLITE_ROW) {
            return Fail(ExtendedErrorCode(), ErrorMessage());
        }
        if (const int stored = version.ColumnInt(0); stored != layout.version) {
            // A layout this build does not know: keep the file whole rather than guess.
            return Fail(SQLITE_FORMAT,
                        fmt::format("it has layout version {}, this build reads {}", stored, layout.version));
        }
        if (!Prepare(layout.probe.c_str()).Ok()) {
            return Fail(ExtendedErrorCode(), ErrorMessage());
        }
    }

    // WAL makes each commit one atomic append, so a kill mid-write leaves the previous one
    // intact. synchronous=FULL also syncs the log at every commit: NORMAL would already
    // survive a killed process, but FULL keeps a committed purchase through a power loss too,
    // and the stores commit rarely enough (pause, quit, purchases) that the sync costs nothing
    // that matters.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) {
        return Fail(ExtendedErrorCode(), ErrorMessage());
    }
    // Two processes may create the same fresh file at once; the layout statements tolerate that.
    if (tableCount == 0 && !Exec(("BEGIN IMMEDIATE;" + layout.create + ";COMMIT").c_str())) {
        return Fail(ExtendedErrorCode(), ErrorMessage());
    }
    return true;
}

bool SqliteDatabase::OpenForReading(const std::string& path) {
    Close();
    // The path goes into a URI, where these characters would end it or start an escape.
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    // A journal without its index cannot be created in a read-only folder; the file read as
    // unchanging then still holds everything up to its last checkpoint.
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        const int code = sqlite3_open_v2((uri + mode).c_str(), &_db,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code == SQLITE_OK) {
            auto probe = Prepare("SELECT count(*) FROM sqlite_master");
            if (probe.Ok() && probe.Step() == SQLITE_ROW) {
                return true;
            }
        }
        _openError = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        Close();
    }
    return false;
}

bool SqliteDatabase::Fail(int code, std::string message) {
    _openError = std::move(message);
    _openErrorIsDamage = IsDamage(code);
    Close();
    return false;
}

bool SqliteDatabase::IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
}

void SqliteDatabase::Close() {
    if (_db != nullptr) {
        // The v2 close waits for statements a store still holds instead of failing.
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

bool SqliteDatabase::Exec(const char* sql) {
    return _db != nullptr && sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteDatabase::ErrorMessage() const { return _db != nullptr ? sqlite3_errmsg(_db) : "no database"; }

int SqliteDatabase::ExtendedErrorCode() const { return _db != nullptr ? sqlite3_extended_errcode(_db) : SQLITE_MISUSE; }

int SqliteDatabase::Changes() const { return _db != nullptr ? sqlite3_changes(_db) : 0; }

bool SqliteDatabase::InTransaction() const { return _db != nullptr && sqlite3_get_autocommit(_db) == 0; }

}  // namespace fe::engine
