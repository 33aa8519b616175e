#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/SqliteDatabase.h"
#include "engine/SqliteStatement.h"
#include "platform/Reminder.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// The reminders of the game as rows of a SQLite database of its own, shared by the running game
// and the closed game's delivery: pending rows wait for their instant, shown rows keep when they
// were shown. Every change is one transaction, so a kill leaves the old rows or the new ones,
// and two deliveries at once never show a reminder twice.
class ReminderStore {
public:
    static constexpr const char* FileName = "reminders.db";
    // Shown rows older than this are dropped when new ones are written.
    static constexpr std::int64_t ShownKeptSeconds = 30 * 86'400;

    // Opens (creating if needed) the database at path; ":memory:" for tests. A damaged file is
    // moved aside after one line and a fresh one started; when even that fails the rows live in
    // memory for this run.
    ReminderStore(const std::string& path, engine::LogWriter& log);

    bool IsPersistent() const { return _persistent; }

    // Adds the reminders, and first drops every pending one when replacePending is set, in one
    // transaction. False (and the rows as they were) when the write fails.
    bool Write(const std::vector<Reminder>& added, bool replacePending, std::int64_t nowUnix);

    std::vector<Reminder> Pending() const;
    std::vector<Reminder> Shown() const;
    // The earliest pending instant after `afterUnix`, if any.
    std::optional<std::int64_t> NextDue(std::int64_t afterUnix) const;

    // Offers every pending reminder due at nowUnix to show, oldest first, and marks those it
    // showed as shown at shownLocal, all in one transaction. Returns how many were shown.
    int DeliverDue(std::int64_t nowUnix, const std::string& shownLocal,
                   const std::function<bool(const Reminder&)>& show);

private:
    std::vector<Reminder> Query(const char* where) const;

    engine::LogWriter& _log;
    std::string _path;
    engine::SqliteDatabase _db;
    // Prepared once: a leave writes its reminders in a few tens of microseconds.
    engine::SqliteStatement _dropPending;
    engine::SqliteStatement _dropOldShown;
    engine::SqliteStatement _insert;
    bool _persistent = false;
};

}  // namespace fe::platform
