#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fe::server {

// The tables both backends keep, written once; only the name of the 64-bit integer type differs.
class StorageSchema {
public:
    StorageSchema() = delete;
    static std::string Create(std::string_view integerType);

    // Version 2 added the rank blocks. A database without a version row was made before
    // versions were kept (or just now, empty): Upgrade brings it to Version in place from its
    // scores, and each open runs it inside the transaction that made the tables.
    static constexpr std::int64_t Version = 2;
    static constexpr const char* ReadVersion = "SELECT max(version) FROM schema_version";
    static std::string Upgrade(std::int64_t blockRows);

    // Every code, oldest first: coins, max_uses, uses, expires_at, revoked, code. A code for
    // every device keeps no count of its own (so it needs no lock); its uses are its redemptions.
    static constexpr const char* ListCodes =
        "SELECT coins, max_uses, CASE WHEN max_uses IS NULL THEN "
        "(SELECT count(*) FROM redemptions r WHERE r.code = codes.code) ELSE uses END, "
        "expires_at, revoked, code FROM codes ORDER BY created_at, code";
};

}  // namespace fe::server
