#pragma once

#include <string>

namespace fe::platform {

// One request to the web service. Authorization, when set, is sent as a bearer token and is
// never written to a log.
struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    std::string Body;
    std::string BearerToken;
};

}  // namespace fe::platform
