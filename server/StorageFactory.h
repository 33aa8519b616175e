#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/BoardRanks.h"
#include "server/IStorage.h"

namespace fe::server {

// Picks the backend from --db: a postgresql:// address shares one PostgreSQL database among
// any number of service processes; anything else is a SQLite file for one machine.
class StorageFactory {
public:
    StorageFactory() = delete;
    static bool IsPostgres(const std::string& db);
    static std::unique_ptr<IStorage> Open(const std::string& db, std::size_t connections, std::string& error,
                                          std::int64_t blockRows = BoardRanks::DefaultBlockRows);
};

}  // namespace fe::server
