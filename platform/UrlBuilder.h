#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace fe::platform {

// Addresses on the game's web service. Every path segment is percent-encoded byte by byte, all
// but A-Z a-z 0-9 - _ ~ (the dot too), so a typed "/", "?", "#" or ".." stays inside its one
// segment and never becomes a path step, a query or a dot segment.
class UrlBuilder {
public:
    UrlBuilder() = delete;

    static std::string EncodeSegment(std::string_view raw);
    // Whether base is an https address with a host; the service is never reached in the clear.
    static bool IsHttpsBase(std::string_view base);
    // base, without its trailing slashes, followed by "/" and each segment encoded.
    static std::string Join(std::string_view base, std::initializer_list<std::string_view> segments);
};

}  // namespace fe::platform
