#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fe::server {

// Splits a request target as it came off the wire into its path segments and only then
// decodes each one, so an encoded "/" stays inside its segment and no decoded text is ever
// read as a path. Anything a client of ours never sends is refused with a reason.
class TargetSplitter {
public:
    struct Result {
        bool Ok = false;
        std::string Error;
        std::vector<std::string> Segments;
    };

    static constexpr std::size_t MaxTargetBytes = 2048;
    static constexpr std::size_t MaxSegments = 8;

    TargetSplitter() = delete;
    static Result Split(std::string_view rawTarget);
};

}  // namespace fe::server
