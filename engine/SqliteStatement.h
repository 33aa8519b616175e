#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace fe::engine {

// One prepared statement, finalised however its owner goes away. A statement that could not
// be prepared (or has no database) is not Ok(), and every step of it fails.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return _statement != nullptr; }
    sqlite3_stmt* Get() const { return _statement; }

    // Bound text is copied, so the caller's string may change or go away before the step.
    void Bind(int index, const std::string& text);
    void Bind(int index, int value);
    void Bind(int index, double value);
    void Bind(int index, std::int64_t value);
    // An empty value binds SQL NULL.
    void Bind(int index, const std::optional<std::int64_t>& value);
    // Returns the SQLite result code of one step (SQLITE_ROW, SQLITE_DONE or an error).
    int Step();
    // Makes the statement ready to run again with fresh bindings.
    void Reset();
    // Finalises now, so the database can be closed.
    void Finalize();

    std::string ColumnText(int column) const;
    int ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::int64_t ColumnInt64(int column) const;
    // Empty for SQL NULL.
    std::optional<std::int64_t> ColumnOptionalInt64(int column) const;
    // The storage class of the column in the current row (SQLITE_INTEGER, SQLITE_TEXT, ...).
    int ColumnType(int column) const;

private:
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace fe::engine
