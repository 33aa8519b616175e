#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/ApiService.h"

namespace httplib {
class SSLServer;
}

namespace fe::server {

// The service on the wire: TLS only, a bounded pool of worker threads, timeouts on every
// connection and a cap on request sizes. Every answer, the library's own refusals included,
// carries a JSON body.
class HttpsServer {
public:
    struct Limits {
        std::size_t Threads = 8;
        int ReadTimeoutSeconds = 5;
        int WriteTimeoutSeconds = 5;
        int KeepAliveSeconds = 2;
        std::size_t KeepAliveMaxRequests = 100;
        std::size_t MaxPayloadBytes = 64 * 1024;
    };

    HttpsServer(ApiService& service, const std::string& certFile, const std::string& keyFile, Limits limits);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // False when the certificate or the key could not be loaded.
    bool IsValid() const;
    // Binds host:port (port 0 picks a free one) and returns the port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when the listening socket failed.
    bool Run();
    // Safe from any thread.
    void Stop();

private:
    ApiService& _service;
    std::unique_ptr<httplib::SSLServer> _server;
    int _socket = -1;
};

}  // namespace fe::server
