#include "engine/SqliteSettings.h"

#include "engine/DamagedFile.h"
#include "engine/Log.h"
#include "engine/SqliteOpen.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace fe::engine {
namespace {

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
    return kStringCode;
}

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

std::string IntText(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return {buffer, result.ptr};
}

// The shortest text that reads back as exactly the same float.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return {buffer, result.ptr};
}

// Only the whole text counts: "12abc" is damage, not twelve.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

bool IsValidText(ValueType type, const std::string& text) {
    switch (type) {
        case ValueType::Int:
            return ParseWhole<int>(text).has_value();
        case ValueType::Float:
            return ParseWhole<float>(text).has_value();
        case ValueType::String:
            return true;
    }
    return false;
}

// Errors that mean the file itself is not a usable settings database, as opposed to
// a busy, read-only or missing device, where moving the file aside would be wrong.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // The bound text outlives the step, which is reset before the string can change.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

SqliteSettings::SqliteSettings(const std::string& path, Log& log) : _log(log), _path(path) {
    _persistent = engine::DamagedFile::OpenOrRecover(
        path, [this](const std::string& p) { return OpenDatabase(p); }, [this] { return _openErrorIsDamage; },
        _openError, _log,
        {"Stored settings", "store", "settings are kept in memory only for this run", "changes cannot be flushed"});
}

// Changes that were never flushed are dropped on purpose: the game decides when its
// state is consistent enough to be written, and flushes at pause and quit.
SqliteSettings::~SqliteSettings() { Close(); }

bool SqliteSettings::OpenDatabase(const std::string& path) {
    _values.clear();
    _openError.clear();
    _openErrorIsDamage = false;
    const auto fail = [this](int code, std::string message) {
        _openError = std::move(message);
        _openErrorIsDamage = engine::SqliteOpen::IsDamage(code);
        Close();
        _values.clear();
        return false;
    };

    std::string openMessage;
    if (const int openCode = engine::SqliteOpen::Open(path, &_db, openMessage); openCode != SQLITE_OK) {
        return fail(openCode, openMessage);
    }

    // Look before writing anything, so that a file of another kind is moved aside untouched.
    sqlite3_stmt* tables = nullptr;
    if (!Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table'", &tables)) {
        return fail(sqlite3_extended_errcode(_db), ErrorMessage());
    }
    const int tablesStep = sqlite3_step(tables);
    const int tableCount = tablesStep == SQLITE_ROW ? sqlite3_column_int(tables, 0) : 0;
    sqlite3_finalize(tables);
    if (tablesStep != SQLITE_ROW) {
        return fail(sqlite3_extended_errcode(_db), ErrorMessage());
    }
    if (tableCount > 0) {
        sqlite3_stmt* version = nullptr;
        if (!Prepare("SELECT value FROM meta WHERE name = 'schema_version'", &version)) {
            const int code = sqlite3_extended_errcode(_db);
            return fail(code, code == SQLITE_ERROR ? "it is not a settings database" : ErrorMessage());
        }
        const int versionStep = sqlite3_step(version);
        const int stored = versionStep == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
        sqlite3_finalize(version);
        if (versionStep == SQLITE_DONE) {
            return fail(SQLITE_FORMAT, "it is not a settings database");
        }
        if (versionStep != SQLITE_ROW) {
            return fail(sqlite3_extended_errcode(_db), ErrorMessage());
        }
        if (stored != kSchemaVersion) {
            // A layout this build does not know: keep the file whole rather than guess.
            return fail(SQLITE_FORMAT,
                        fmt::format("it has layout version {}, this build reads {}", stored, kSchemaVersion));
        }
        sqlite3_stmt* shape = nullptr;
        if (!Prepare("SELECT key, type, value FROM settings LIMIT 0", &shape)) {
            return fail(sqlite3_extended_errcode(_db), ErrorMessage());
        }
        sqlite3_finalize(shape);
    }

    // WAL makes each flush one atomic append, so a kill mid-write leaves the previous
    // flush intact. synchronous=FULL also syncs the log at every commit: NORMAL would
    // already survive a killed process, but FULL keeps a flushed purchase through a
    // power loss too, and flushes are rare enough (pause, quit, purchases) that the
    // extra sync costs nothing that matters.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) {
        return fail(sqlite3_extended_errcode(_db), ErrorMessage());
    }
    // Two processes may create the same fresh file at once; both statements tolerate that.
    if (tableCount == 0 &&
        !Exec("BEGIN IMMEDIATE;"
              "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
              "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value TEXT NOT NULL)"
              " WITHOUT ROWID;"
              "INSERT OR IGNORE INTO meta(name, value) VALUES('schema_version', 1);"
              "COMMIT")) {
        return fail(sqlite3_extended_errcode(_db), ErrorMessage());
    }

    if (!Prepare("INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
                 " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                 &_upsert) ||
        !Prepare("DELETE FROM settings WHERE key = ?1", &_deleteOne) ||
        !Prepare("DELETE FROM settings", &_deleteAll)) {
        return fail(sqlite3_extended_errcode(_db), ErrorMessage());
    }
    if (!LoadAll()) {
        return fail(sqlite3_extended_errcode(_db), ErrorMessage());
    }
    return true;
}

bool SqliteSettings::LoadAll() {
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, type, value FROM settings", &select)) {
        return false;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        const int typeCode = sqlite3_column_int(select, 1);
        std::string text = ColumnText(select, 2);
        // A bad row is left untouched on disk and only kept out of the cache, so
        // nothing is lost until the game writes that key again.
        const auto type = TypeOfCode(typeCode);
        if (!type) {
            _log.Write(fmt::format("Stored setting \"{}\" at {} has an unknown type code {}; it is ignored.", key, _path,
                                   typeCode));
            continue;
        }
        if (!IsValidText(*type, text)) {
            _log.Write(fmt::format("Stored setting \"{}\" at {} holds \"{}\", which is not a valid {}; it is ignored.",
                                   key, _path, text, *type == ValueType::Int ? "int" : "float"));
            continue;
        }
        _values[std::move(key)] = Value{*type, std::move(text)};
    }
    sqlite3_finalize(select);
    return code == SQLITE_DONE;
}

void SqliteSettings::Close() {
    for (sqlite3_stmt** statement : {&_upsert, &_deleteOne, &_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}


bool SqliteSettings::Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqliteSettings::Prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(_db, sql, -1, statement, nullptr) == SQLITE_OK;
}

std::string SqliteSettings::ErrorMessage() const { return _db != nullptr ? sqlite3_errmsg(_db) : "no database"; }

bool SqliteSettings::WritePending(std::string& error) {
    const auto step = [this, &error](sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        if (code != SQLITE_DONE) {
            error = ErrorMessage();
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return code == SQLITE_DONE;
    };
    const auto exec = [this, &error](const char* sql) {
        if (!Exec(sql)) {
            error = ErrorMessage();
            return false;
        }
        return true;
    };

    if (!exec("BEGIN IMMEDIATE")) {
        return false;
    }
    if (_pendingDeleteAll && !step(_deleteAll)) {
        return false;
    }
    for (const auto& [key, value] : _pending) {
        BindText(value ? _upsert : _deleteOne, 1, key);
        if (value) {
            sqlite3_bind_int(_upsert, 2, CodeOf(value->type));
            BindText(_upsert, 3, value->text);
        }
        if (!step(value ? _upsert : _deleteOne)) {
            return false;
        }
    }
    return exec("COMMIT");
}

int SqliteSettings::GetInt(const std::string& key, int defaultValue) const {
    // As in common engines, a getter of the wrong type gives the default rather than a
    // conversion; TypeOf() tells the caller what the key really holds.
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.type != ValueType::Int) {
        return defaultValue;
    }
    return ParseWhole<int>(it->second.text).value_or(defaultValue);
}

float SqliteSettings::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.type != ValueType::Float) {
        return defaultValue;
    }
    return ParseWhole<float>(it->second.text).value_or(defaultValue);
}

std::string SqliteSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.type != ValueType::String) {
        return defaultValue;
    }
    return it->second.text;
}

void SqliteSettings::SetInt(const std::string& key, int value) {
    Value stored{ValueType::Int, IntText(value)};
    _pending[key] = stored;
    _values[key] = std::move(stored);
}

void SqliteSettings::SetFloat(const std::string& key, float value) {
    Value stored{ValueType::Float, FloatText(value)};
    _pending[key] = stored;
    _values[key] = std::move(stored);
}

void SqliteSettings::SetString(const std::string& key, const std::string& value) {
    Value stored{ValueType::String, value};
    _pending[key] = stored;
    _values[key] = std::move(stored);
}

bool SqliteSettings::HasKey(const std::string& key) const { return _values.contains(key); }

std::optional<ISettings::ValueType> SqliteSettings::TypeOf(const std::string& key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second.type;
}

void SqliteSettings::DeleteKey(const std::string& key) {
    _values.erase(key);
    _pending[key] = std::nullopt;
}

void SqliteSettings::DeleteAll() {
    _values.clear();
    _pending.clear();
    _pendingDeleteAll = true;
}

bool SqliteSettings::Flush() {
    if (!_pendingDeleteAll && _pending.empty()) {
        return true;
    }
    if (_db == nullptr) {
        _log.Write(fmt::format("Stored settings at {} could not be flushed: no database is open; {} changes stay pending.",
                               _path, _pending.size() + (_pendingDeleteAll ? 1 : 0)));
        return false;
    }
    std::string error;
    if (!WritePending(error)) {
        if (sqlite3_get_autocommit(_db) == 0) {
            Exec("ROLLBACK");
        }
        _log.Write(fmt::format("Stored settings at {} could not be flushed: {}; {} changes stay pending.", _path, error,
                               _pending.size() + (_pendingDeleteAll ? 1 : 0)));
        return false;
    }
    _pending.clear();
    _pendingDeleteAll = false;
    ++_flushCount;
    return true;
}

std::vector<ISettings::Entry> SqliteSettings::All() const {
    std::vector<Entry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        entries.push_back(Entry{key, value.type, value.text});
    }
    return entries;
}

}  // namespace fe::engine
