#pragma once

#include <string>

namespace fe::platform {

// What came back. Completed is false when no HTTP answer arrived (refused address, no network,
// TLS failure, timeout, an answer over the size cap); Error then says why in words fit for a log.
struct HttpResponse {
    bool Completed = false;
    long Status = 0;
    std::string Body;
    std::string Error;
};

}  // namespace fe::platform
