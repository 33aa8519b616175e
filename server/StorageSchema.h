#pragma once

#include <string>
#include <string_view>

namespace fe::server {

// The tables both backends keep, written once; only the name of the 64-bit integer type differs.
class StorageSchema {
public:
    StorageSchema() = delete;
    static std::string Create(std::string_view integerType);
};

}  // namespace fe::server
