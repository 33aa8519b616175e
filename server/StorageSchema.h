#pragma once

#include <string>
#include <string_view>

namespace fe::server {

// The tables both backends keep, written once; only the name of the 64-bit integer type differs.
class StorageSchema {
public:
    StorageSchema() = delete;
    static std::string Create(std::string_view integerType);

    // Every code, oldest first: coins, max_uses, uses, expires_at, revoked, code. A code for
    // every device keeps no count of its own (so it needs no lock); its uses are its redemptions.
    static constexpr const char* ListCodes =
        "SELECT coins, max_uses, CASE WHEN max_uses IS NULL THEN "
        "(SELECT count(*) FROM redemptions r WHERE r.code = codes.code) ELSE uses END, "
        "expires_at, revoked, code FROM codes ORDER BY created_at, code";
};

}  // namespace fe::server
