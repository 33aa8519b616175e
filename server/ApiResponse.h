#pragma once

#include <string>

namespace fe::server {

// One answer of the service: an HTTP status and its JSON body (never empty).
struct ApiResponse {
    int Status = 200;
    std::string Body;
};

}  // namespace fe::server
