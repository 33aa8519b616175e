#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "server/IStorage.h"

namespace fe::server {

// The promo-code commands an operator runs on the database itself; none of them is reachable
// over HTTP.
//   codes add --coins N [--uses N | --per-device] [--expires ISO8601] [--code TEXT]
//   codes list
//   codes revoke CODE
class AdminCommands {
public:
    static constexpr std::int64_t MaxCoins = 1'000'000'000;

    AdminCommands() = delete;
    // args start after "codes"; returns the process's exit status (0 done, 1 refused by the
    // database, 2 a wrong command line).
    static int Run(const std::vector<std::string>& args, IStorage& storage, std::int64_t now, std::ostream& out,
                   std::ostream& err);

private:
    static int Add(const std::vector<std::string>& args, IStorage& storage, std::int64_t now, std::ostream& out,
                   std::ostream& err);
};

}  // namespace fe::server
