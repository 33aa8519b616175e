#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/MainThreadLane.h"
#include "platform/IHttpClient.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// The web service's client over libcurl: HTTPS only, the peer's certificate and host name
// verified against the CA file (or the system's store when none is set), a timeout and a cap
// on the answer's size. One worker thread runs the transfers in order, so the frame never waits
// on the network; each answer is handed to the main thread through a lane that is closed when
// the client goes, so no answer reaches a client that is gone.
class CurlHttpClient final : public IHttpClient {
public:
    struct Options {
        std::string CaFile;
        long TimeoutMs = 10000;
        std::size_t MaxBodyBytes = 64 * 1024;
    };

    CurlHttpClient(engine::MainThreadQueue& mainThread, engine::LogWriter& log, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(HttpRequest request, Done done) override;

private:
    struct Job {
        HttpRequest Request;
        Done OnDone;
    };
    void Run();
    HttpResponse Transfer(const HttpRequest& request) const;

    engine::MainThreadLane _lane;
    engine::LogWriter& _log;
    Options _options;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace fe::platform
