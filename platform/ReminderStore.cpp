/*
 * Keeps reminders in a SQLite table where a null shown_local means pending and a text means shown.
 * Write prunes and inserts, DeliverDue shows and marks, and each does so inside one Transaction
 * that rolls back on an early return. Reads go through Query, or through NextDue when only the
 * next instant is wanted. The prepared statements belong to the one connection and are reset
 * before each reuse.
 */
#include "platform/ReminderStore.h"

#include <sqlite3.h>

#include <string>

#include "engine/LogWriter.h"
#include "engine/SqliteStatement.h"

namespace fe::platform {

namespace {

// Query reads the columns by position, 0 for id to 6 for shown_local, so a change of order here
// must be made there too.
constexpr const char* Columns = "id, title, body, icon, due, due_local, shown_local";

// Rolls back whatever the scope began unless it was committed.
class Transaction {
public:
    // BEGIN IMMEDIATE asks for the write lock at once, so a busy database fails here, before any
    // row was read or changed.
    explicit Transaction(engine::SqliteDatabase& db) : _db(db), _open(db.Exec("BEGIN IMMEDIATE")) {}
    ~Transaction() {
        if (_open) {
            _db.Exec("ROLLBACK");
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Open() const { return _open; }
    // A failed COMMIT leaves _open set, so the destructor still rolls back; only a successful one
    // clears it.
    bool Commit() {
        if (!_open || !_db.Exec("COMMIT")) {
            return false;
        }
        _open = false;
        return true;
    }

private:
    engine::SqliteDatabase& _db;
    bool _open;
};

}  // namespace

ReminderStore::ReminderStore(const std::string& path, engine::LogWriter& log) : _log(log), _path(path) {
    // The column list, the CREATE TABLE text and the version number describe one layout and have
    // to change together. The SELECT names every column but returns no row because of its LIMIT 0,
    // and OR IGNORE leaves a version row that already exists untouched.
    const engine::SqliteDatabase::Layout layout{
        "reminders_version", 1, std::string("SELECT ") + Columns + " FROM reminders LIMIT 0",
        "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS reminders("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " title TEXT NOT NULL,"
        " body TEXT NOT NULL,"
        " icon TEXT NOT NULL,"
        " due INTEGER NOT NULL,"
        " due_local TEXT NOT NULL,"
        " shown_local TEXT);"
        "INSERT OR IGNORE INTO meta(name, value) VALUES('reminders_version', 1)",
        "a reminder database"};
    _persistent = _db.OpenOrRecover(path, layout, nullptr, _log,
                                    {"Reminders", "database", "reminders are kept in memory only for this run",
                                     "reminders cannot be kept"});
    // A reminder lost with the power is rescheduled at the next leave; a sync at every pause is
    // not worth its wait. WAL still keeps each commit whole through a killed process.
    _db.Exec("PRAGMA synchronous=NORMAL");
    // Both deletes take the same cutoff in ?1, so Write can bind either one alike. This one drops
    // every pending row and the old shown ones; the next spares pending rows however old they are.
    _dropPending = _db.Prepare("DELETE FROM reminders WHERE shown_local IS NULL OR due < ?1");
    _dropOldShown = _db.Prepare("DELETE FROM reminders WHERE shown_local IS NOT NULL AND due < ?1");
    _insert = _db.Prepare("INSERT INTO reminders(title, body, icon, due, due_local) VALUES(?1, ?2, ?3, ?4, ?5)");
}

bool ReminderStore::Write(const std::vector<Reminder>& added, bool replacePending, std::int64_t nowUnix) {
    Transaction tx(_db);
    if (!tx.Open()) {
        _log.Write("Reminders not written: " + _db.ErrorMessage());
        return false;
    }
    auto& prune = replacePending ? _dropPending : _dropOldShown;
    prune.Reset();
    // Age is measured from the due instant, not from when the row was shown. ShownKeptSeconds is
    // 2,592,000, so at nowUnix 10,000,000 the cutoff is 7,408,000: a shown row due at 7,407,999
    // goes, one due at 7,408,000 stays.
    prune.Bind(1, nowUnix - ShownKeptSeconds);
    bool ok = prune.Step() == SQLITE_DONE;
    auto& insert = _insert;
    for (const auto& r : added) {
        if (!ok) {
            break;
        }
        // A statement that has been stepped must be reset before it can take new values.
        // shown_local is not among the inserted columns, so the row starts as pending.
        insert.Reset();
        insert.Bind(1, r.title);
        insert.Bind(2, r.body);
        insert.Bind(3, r.icon);
        insert.Bind(4, r.dueUnix);
        insert.Bind(5, r.dueLocal);
        ok = insert.Step() == SQLITE_DONE;
    }
    if (!ok || !tx.Commit()) {
        _log.Write("Reminders not written: " + _db.ErrorMessage());
        return false;
    }
    return true;
}

// The condition goes into the SQL text as it is, so callers pass only fixed text or a number they
// formatted themselves. Rows due at the same instant come in the order they were inserted.
std::vector<Reminder> ReminderStore::Query(const char* where) const {
    std::vector<Reminder> out;
    auto statement = _db.Prepare(
        (std::string("SELECT ") + Columns + " FROM reminders WHERE " + where + " ORDER BY due, id").c_str());
    while (statement.Step() == SQLITE_ROW) {
        Reminder r;
        r.id = statement.ColumnInt64(0);
        r.title = statement.ColumnText(1);
        r.body = statement.ColumnText(2);
        r.icon = statement.ColumnText(3);
        r.dueUnix = statement.ColumnInt64(4);
        r.dueLocal = statement.ColumnText(5);
        if (statement.ColumnType(6) != SQLITE_NULL) {
            r.shownLocal = statement.ColumnText(6);
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<Reminder> ReminderStore::Pending() const { return Query("shown_local IS NULL"); }

std::vector<Reminder> ReminderStore::Shown() const { return Query("shown_local IS NOT NULL"); }

// The bound is exclusive: with pending rows due at 100 and 200, afterUnix 100 gives 200.
std::optional<std::int64_t> ReminderStore::NextDue(std::int64_t afterUnix) const {
    auto statement = _db.Prepare("SELECT min(due) FROM reminders WHERE shown_local IS NULL AND due > ?1");
    statement.Bind(1, afterUnix);
    // min() over no rows still returns one row, holding NULL, so an empty result shows in the
    // column type and not in the step.
    if (statement.Step() != SQLITE_ROW || statement.ColumnType(0) == SQLITE_NULL) {
        return std::nullopt;
    }
    return statement.ColumnInt64(0);
}

int ReminderStore::DeliverDue(std::int64_t nowUnix, const std::string& shownLocal,
                              const std::function<bool(const Reminder&)>& show) {
    // The write lock is taken before the due rows are read: a second delivery waits here and
    // then finds them shown.
    Transaction tx(_db);
    if (!tx.Open()) {
        _log.Write("Reminders not delivered: " + _db.ErrorMessage());
        return 0;
    }
    // The due rows are copied out before the first callback, so no SELECT is still open while rows
    // are being marked. The callbacks run inside the transaction, and other writers to the file
    // cannot commit until it ends.
    const auto due = Query(("shown_local IS NULL AND due <= " + std::to_string(nowUnix)).c_str());
    auto mark = _db.Prepare("UPDATE reminders SET shown_local = ?1 WHERE id = ?2");
    int shown = 0;
    for (const auto& r : due) {
        // A reminder that was not shown keeps its null shown_local and is offered again at the
        // next delivery.
        if (!show(r)) {
            continue;
        }
        mark.Reset();
        mark.Bind(1, shownLocal);
        mark.Bind(2, r.id);
        if (mark.Step() != SQLITE_DONE) {
            _log.Write("Reminders not delivered: " + _db.ErrorMessage());
            return 0;
        }
        ++shown;
    }
    // With nothing shown no row was changed, so the commit is skipped and the destructor's
    // rollback just releases the lock.
    if (shown > 0 && !tx.Commit()) {
        _log.Write("Reminders shown but not marked: " + _db.ErrorMessage());
        return 0;
    }
    return shown;
}

}  // namespace fe::platform
