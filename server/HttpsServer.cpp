/*
 * Puts ApiService behind an HTTPS listener. The constructor sets the limits, routes the registered
 * methods to one handler that copies the service's status and body into the response, and gives
 * refusals without a body a JSON reason. Bind must come before Run, which then serves on the
 * socket Bind opened until Stop ends it.
 */
#include "server/HttpsServer.h"

#include <sys/socket.h>

#include <httplib.h>

namespace fe::server {
namespace {

// The reason for a refusal the library makes before any handler of ours runs.
std::string Reason(int status) {
    switch (status) {
        case 400:
            return "the request is malformed";
        case 404:
            return "no such endpoint";
        case 413:
            return "the request is too large";
        case 414:
            return "the request target is too long";
        default:
            return "the request was refused";
    }
}

}  // namespace

HttpsServer::HttpsServer(ApiService& service, const std::string& certFile, const std::string& keyFile, Limits limits)
    : _service(service), _server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())) {
    const std::size_t threads = limits.Threads == 0 ? 1 : limits.Threads;
    // The library calls this when it starts serving, after the constructor has returned, so
    // threads is captured by value. The library owns the pool it gets.
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    _server->set_read_timeout(limits.ReadTimeoutSeconds);
    _server->set_write_timeout(limits.WriteTimeoutSeconds);
    _server->set_keep_alive_timeout(limits.KeepAliveSeconds);
    _server->set_keep_alive_max_count(limits.KeepAliveMaxRequests);
    // Small answers would otherwise wait for the client's delayed acknowledgement.
    _server->set_tcp_nodelay(true);
    _server->set_payload_max_length(limits.MaxPayloadBytes);
    // The library listens with a tiny backlog; a burst of players would see connections dropped
    // and retried a second later, so the socket is remembered and its backlog raised after bind.
    _server->set_socket_options([this](socket_t sock) {
        _socket = sock;
        int yes = 1;
        // Setting our own socket options replaces the library's defaults, so address reuse is
        // asked for here; without it a restart could fail to bind while old connections linger.
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        const ApiResponse answer = _service.Handle(req.method, req.target, req.get_header_value("Authorization"),
                                                   req.body);
        res.status = answer.Status;
        res.set_content(answer.Body, "application/json");
    };
    // One pattern takes every path, which leaves the choice of endpoint and the answer for an
    // unknown one to the service.
    const std::string any = ".*";
    _server->Get(any, handle);
    _server->Post(any, handle);
    _server->Put(any, handle);
    _server->Delete(any, handle);
    _server->Patch(any, handle);
    _server->Options(any, handle);
    _server->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // A body means the service has already explained its error, and that answer must not
            // be overwritten.
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            res.set_content(ApiService::Error(res.status, Reason(res.status)).Body, "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }));
}

// Defined here because the header only declares SSLServer, and unique_ptr needs the complete type
// to delete it.
HttpsServer::~HttpsServer() = default;

bool HttpsServer::IsValid() const { return _server->is_valid(); }

int HttpsServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? _server->bind_to_any_port(host) : (_server->bind_to_port(host, port) ? port : -1);
    // The library is already listening at this point; a second listen on the same socket only
    // changes its backlog.
    if (bound > 0 && _socket >= 0)
        ::listen(_socket, SOMAXCONN);
    return bound;
}

bool HttpsServer::Run() { return _server->listen_after_bind(); }

void HttpsServer::Stop() { _server->stop(); }

}  // namespace fe::server
