/*
 * Chooses the storage backend by the prefix of the database string and hands the open call on to
 * it.
 */
#include "server/StorageFactory.h"

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace fe::server {

bool StorageFactory::IsPostgres(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<IStorage> StorageFactory::Open(const std::string& db, std::size_t connections, std::string& error,
                                               std::int64_t blockRows) {
    if (IsPostgres(db))
        return PostgresStorage::Open(db, connections, error, blockRows);
    // One SQLite connection serves all threads, so the connection count has no use here.
    return SqliteStorage::Open(db, error, blockRows);
}

}  // namespace fe::server
