/*
 * Owns one prepared SQLite statement and finalizes it exactly once, handing it over on a move. A
 * null handle stands for a failed prepare, a moved-from object or a finalized one. Callers bind,
 * step, read columns while a row is current, then reset before binding again.
 */
#include "engine/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace fe::engine {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    // Compiles only the first statement in sql; the rest of a longer script would be ignored.
    if (db != nullptr && sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(_statement);
        _statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { Finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check a self-move would finalize the handle it is about to keep.
    if (this != &other) {
        Finalize();
        _statement = std::exchange(other._statement, nullptr);
    }
    return *this;
}

void SqliteStatement::Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // step.
    sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, int value) { sqlite3_bind_int(_statement, index, value); }

void SqliteStatement::Bind(int index, double value) { sqlite3_bind_double(_statement, index, value); }

void SqliteStatement::Bind(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }

void SqliteStatement::Bind(int index, const std::optional<std::int64_t>& value) {
    if (value) {
        Bind(index, *value);
    } else {
        sqlite3_bind_null(_statement, index);
    }
}

// SQLITE_MISUSE is neither SQLITE_ROW nor SQLITE_DONE, so callers see an empty statement as a
// failed step.
int SqliteStatement::Step() { return _statement != nullptr ? sqlite3_step(_statement) : SQLITE_MISUSE; }

void SqliteStatement::Reset() {
    if (_statement != nullptr) {
        sqlite3_reset(_statement);
        // A reset alone keeps the old bindings, which would carry over into the next run.
        sqlite3_clear_bindings(_statement);
    }
}

void SqliteStatement::Finalize() {
    sqlite3_finalize(_statement);
    _statement = nullptr;
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    // Asked after the text, because reading an integer as text converts it: 42 becomes "42" with
    // size 2. NULL comes back as an empty string.
    const int size = sqlite3_column_bytes(_statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

int SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int(_statement, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(_statement, column); }

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(_statement, column); }

std::optional<std::int64_t> SqliteStatement::ColumnOptionalInt64(int column) const {
    // ColumnInt64 reads NULL as 0, so the type has to be checked first.
    if (ColumnType(column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return ColumnInt64(column);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(_statement, column); }

}  // namespace fe::engine
