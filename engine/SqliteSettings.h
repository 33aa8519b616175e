#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ISettings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fe::engine {

class Log;

// Stored settings in one SQLite database (WAL journal). Values are cached in memory;
// Flush() writes every pending change inside one transaction, so a crash or a kill
// at any moment leaves either the previous flush or the new one on disk.
// The path ":memory:" gives an in-memory database of the same implementation for tests.
class SqliteSettings final : public ISettings {
public:
    // Opens (creating if needed) the database at path; its folder must exist. A damaged
    // file, or one that is not a settings database, is logged in one line, renamed to
    // "<path>.damaged-<n>" so nothing is lost, and replaced by a fresh store. When even
    // that fails, or the path cannot be opened at all, the store runs in memory so the
    // game still runs; IsPersistent() then says false.
    SqliteSettings(const std::string& path, Log& log);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    std::optional<ValueType> TypeOf(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Flush() override;
    std::vector<Entry> All() const override;

    bool IsPersistent() const { return _persistent; }
    const std::string& Path() const { return _path; }
    // Number of flushes that wrote to the database (for tests and benchmarks).
    std::size_t FlushCount() const { return _flushCount; }

private:
    struct Value {
        ValueType type;
        std::string text;
    };
    // Opens path and makes it ready for use; on failure leaves no connection behind and
    // fills _openError (and _openErrorIsDamage when the file itself is at fault).
    bool OpenDatabase(const std::string& path);
    bool LoadAll();
    void Close();
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    std::string ErrorMessage() const;
    bool WritePending(std::string& error);

    Log& _log;
    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _deleteOne = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::string _openError;
    bool _openErrorIsDamage = false;

    bool _persistent = false;
    std::map<std::string, Value> _values;
    // Pending changes since the last flush: a value to write, or nullopt for a deletion.
    std::map<std::string, std::optional<Value>> _pending;
    bool _pendingDeleteAll = false;
    std::size_t _flushCount = 0;
};

}  // namespace fe::engine
