#pragma once

#include <functional>

#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

namespace fe::platform {

// Requests to the web service. The transfer runs off the frame's thread; done is called on
// the main thread, exactly once, and never inside Send.
class IHttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~IHttpClient() = default;
    virtual void Send(HttpRequest request, Done done) = 0;
};

}  // namespace fe::platform
