/*
 * Keeps game settings as typed rows of text in a SQLite table and serves them from the cached
 * _values. Construction opens the file through SqliteDatabase, which calls back into Ready to
 * prepare five statements and load the rows; rows that cannot be values collect in _badRows and
 * are re-filed under backup keys afterwards. From then on changes reach the database only through
 * Flush, which runs WritePending inside one transaction and keeps the changes pending if any step
 * fails. When the file cannot be opened for writing, its rows may still be read through a second,
 * read-only connection.
 */
#include "engine/SqliteSettings.h"

#include "engine/DamagedFile.h"
#include "engine/LogText.h"
#include "engine/LogWriter.h"
#include "engine/SettingsBackup.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace fe::engine {
namespace {

// Must equal the number the create script below inserts into meta. If only one of them changed, a
// fresh file would be refused at its next open as an unknown layout and moved aside.
constexpr int kSchemaVersion = 1;

// Type codes on disk are fixed numbers rather than the enum's order, so that
// reordering the enum never reinterprets rows already stored on a device.
constexpr int kIntCode = 1;
constexpr int kFloatCode = 2;
constexpr int kStringCode = 3;

using ValueType = ISettings::ValueType;

int CodeOf(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return kIntCode;
        case ValueType::Float:
            return kFloatCode;
        case ValueType::String:
            return kStringCode;
    }
    // A value outside the enumerators is stored as a string.
    return kStringCode;
}

// An unknown code, 7 for instance, gives nullopt, which LoadAll turns into a bad row instead of
// guessing a type.
std::optional<ValueType> TypeOfCode(int code) {
    switch (code) {
        case kIntCode:
            return ValueType::Int;
        case kFloatCode:
            return ValueType::Float;
        case kStringCode:
            return ValueType::String;
        default:
            return std::nullopt;
    }
}

}  // namespace

SqliteSettings::SqliteSettings(const std::string& path, LogWriter& log) : _log(log), _path(path) {
    // The probe is only prepared, never stepped: a missing column already fails there. The create
    // script ends without a semicolon because Open appends ";COMMIT" to it.
    const SqliteDatabase::Layout layout{
        "schema_version", kSchemaVersion, "SELECT key, type, value FROM settings LIMIT 0",
        "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value TEXT NOT NULL)"
        " WITHOUT ROWID;"
        "INSERT OR IGNORE INTO meta(name, value) VALUES('schema_version', 1)",
        "a settings database"};
    _persistent = _db.OpenOrRecover(path, layout, [this] { return Ready(); }, _log,
                                    {"Stored settings", "store", "settings are kept in memory only for this run",
                                     "changes cannot be flushed"});
    if (!_persistent && _db.IsOpen() && _path != DamagedFile::MemoryPath) {
        ReadWithoutWriting();
    }
    // The backups are taken once every row is in, so that none of them takes a key an
    // earlier backup already holds.
    for (const auto& bad : std::exchange(_badRows, {})) {
        KeepBadRow(bad.key, bad.text, bad.fault);
    }
}

// Changes that were never flushed are dropped on purpose: the game decides when its
// state is consistent enough to be written, and flushes at pause and quit.
SqliteSettings::~SqliteSettings() { Close(); }

// Can run more than once, since it follows each open that succeeds, so it first drops what an
// earlier attempt loaded.
bool SqliteSettings::Ready() {
    ++_revision;
    _values.clear();
    _badRows.clear();
    _upsert = _db.Prepare(
        "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
        " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    _deleteOne = _db.Prepare("DELETE FROM settings WHERE key = ?1");
    _deleteAll = _db.Prepare("DELETE FROM settings");
    _begin = _db.Prepare("BEGIN IMMEDIATE");
    _commit = _db.Prepare("COMMIT");
    if (_upsert.Ok() && _deleteOne.Ok() && _deleteAll.Ok() && _begin.Ok() && _commit.Ok() && LoadAll(_db)) {
        return true;
    }
    // The connection is closed after a failure here, and SQLite would keep the file open behind it
    // for as long as one statement was left.
    for (SqliteStatement* statement : {&_upsert, &_deleteOne, &_deleteAll, &_begin, &_commit}) {
        statement->Finalize();
    }
    _values.clear();
    _badRows.clear();
    return false;
}

void SqliteSettings::ReadWithoutWriting() {
    std::error_code ec;
    // The error_code overload does not throw; a path with no regular file is left without a log
    // line.
    if (!std::filesystem::is_regular_file(_path, ec)) {
        return;
    }
    SqliteDatabase file;
    if (!file.OpenForReading(_path) || !LoadAll(file)) {
        // A read that breaks off halfway is dropped whole, so the game never plays on from part of
        // its settings.
        _values.clear();
        _badRows.clear();
        _log.Write(fmt::format("Stored settings at {} cannot be read either ({}); play starts from new settings.",
                               _path, file.IsOpen() ? file.ErrorMessage() : file.OpenError()));
        return;
    }
    _log.Write(
        fmt::format("Stored settings at {} are read as they are, {} values; nothing is written to them in this "
                    "run.",
                    _path, _values.size()));
}

// Adds to _values and _badRows without clearing them; that is the caller's part. An empty table is
// a success.
bool SqliteSettings::LoadAll(const SqliteDatabase& db) {
    auto select = db.Prepare("SELECT key, type, value FROM settings");
    if (!select.Ok()) {
        return false;
    }
    int code = SQLITE_ROW;
    while ((code = select.Step()) == SQLITE_ROW) {
        std::string key = select.ColumnText(0);
        const int typeCode = select.ColumnInt(1);
        std::string text = select.ColumnText(2);
        const auto type = TypeOfCode(typeCode);
        if (!type) {
            _badRows.push_back({std::move(key), std::move(text), fmt::format("has an unknown type code {}", typeCode)});
            continue;
        }
        if (!IsValidText(*type, text)) {
            _badRows.push_back({std::move(key), std::move(text),
                                fmt::format("is not a valid {}", *type == ValueType::Int ? "int" : "float")});
            continue;
        }
        _values[std::move(key)] = Value{*type, std::move(text)};
    }
    // The loop also ends on an error such as a corrupt page, and only SQLITE_DONE proves that
    // every row was seen.
    return code == SQLITE_DONE;
}

void SqliteSettings::KeepBadRow(const std::string& key, const std::string& text, const std::string& fault) {
    // The key reads as absent, so its owner starts from its default; the text waits under
    // the backup key and reaches the disk with the next flush, in the same write as the
    // value that will replace it.
    const std::string backup = SettingsBackup::Keep(*this, key, text);
    _log.Write(
        fmt::format("Stored setting {} at {} holds {}, which {}; it is kept under {} and the key reads as absent.",
                    LogText::Quote(key), _path, LogText::Quote(text), fault, LogText::Quote(backup)));
}

void SqliteSettings::Close() {
    for (SqliteStatement* statement : {&_upsert, &_deleteOne, &_deleteAll, &_begin, &_commit}) {
        statement->Finalize();
    }
    _db.Close();
}

// On false the transaction may still be open, and the caller must roll it back.
bool SqliteSettings::WritePending(std::string& error) {
    const auto step = [this, &error](SqliteStatement& statement) {
        const int code = statement.Step();
        if (code != SQLITE_DONE) {
            // Taken before the reset, while the connection still reports this step's error.
            error = _db.ErrorMessage();
        }
        // Needed after success too: SQLite refuses new bindings on a statement that was stepped
        // and not reset.
        statement.Reset();
        return code == SQLITE_DONE;
    };

    if (!step(_begin)) {
        return false;
    }
    // Has to come before the single changes. With a pending delete-all and a new value for key a,
    // the table ends up holding just a; the other way round it would end up empty.
    if (_pendingDeleteAll && !step(_deleteAll)) {
        return false;
    }
    bool written = true;
    ForEachPending([&](const std::string& key, const Value* value) {
        // The walk cannot be stopped from here, so after the first failure the remaining calls do
        // nothing and error keeps the first reason.
        if (!written) {
            return;
        }
        SqliteStatement& statement = value != nullptr ? _upsert : _deleteOne;
        statement.Bind(1, key);
        if (value != nullptr) {
            statement.Bind(2, CodeOf(value->type));
            statement.Bind(3, value->text);
        }
        written = step(statement);
    });
    return written && step(_commit);
}

bool SqliteSettings::Flush() {
    SettleAll();
    if (!HasPending()) {
        // _flushRefused stays as it was: only a flush that really writes shows that the device
        // accepts writes again.
        return true;
    }
    if (!_db.IsOpen()) {
        _flushRefused = true;
        _log.Write(
            fmt::format("Stored settings at {} could not be flushed: no database is open; {} changes stay pending.",
                        _path, PendingCount()));
        return false;
    }
    std::string error;
    // A database whose file was removed (the folder is gone) still takes writes, into a file
    // nobody can open again: such a flush reaches no device.
    std::error_code missing;
    // exists also returns false when the check itself fails, so a path that cannot be examined
    // counts as gone.
    const bool gone = _persistent && _path != DamagedFile::MemoryPath && !std::filesystem::exists(_path, missing);
    if (gone) {
        error = "its file is gone";
    }
    if (gone || !WritePending(error)) {
        // SQLite rolls back by itself on some errors, a full disk for example, and no transaction
        // is left to end then.
        if (_db.InTransaction()) {
            _db.Exec("ROLLBACK");
        }
        _flushRefused = true;
        _log.Write(fmt::format("Stored settings at {} could not be flushed: {}; {} changes stay pending.", _path, error,
                               PendingCount()));
        return false;
    }
    // Comes only after the commit, so a refused flush leaves its changes pending for the next one.
    Flushed();
    _flushRefused = false;
    return true;
}

}  // namespace fe::engine
