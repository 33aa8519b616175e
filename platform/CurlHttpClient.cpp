/*
 * Moves each request from the caller's thread to one worker and its response back. Sending queues
 * a job and wakes the worker, which runs a blocking libcurl transfer and posts the result to the
 * lane, where the callback runs. The queue and the stop flag are shared between the threads and
 * are touched only under the mutex. Each transfer has its own handle, so no option carries over to
 * the next request.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/LogWriter.h"
#include "platform/UrlBuilder.h"

namespace fe::platform {
namespace {

struct Sink {
    std::string body;
    std::size_t cap = 0;
    bool overflow = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    // The test comes before the append, so the body never grows past the cap; an answer of exactly
    // the cap is accepted.
    if (sink->body.size() + bytes > sink->cap) {
        sink->overflow = true;
        // Returning less than was handed over makes libcurl stop the transfer.
        return 0;
    }
    sink->body.append(data, bytes);
    return bytes;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

CurlHttpClient::CurlHttpClient(engine::MainThreadQueue& mainThread, engine::LogWriter& log, Options options)
    : _lane(mainThread), _log(log), _options(std::move(options)) {
    // Global setup must precede the worker, which creates handles as soon as a job arrives.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _worker = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    // A transfer already running is not interrupted, so this can wait until it ends or times out.
    // The worker may still post until it has joined, which is why the lane and libcurl are closed
    // after it.
    _worker.join();
    _lane.Close();
    curl_global_cleanup();
}

void CurlHttpClient::Send(HttpRequest request, Done done) {
    if (!UrlBuilder::IsHttpsBase(request.Url)) {
        // The address is not written out: it may carry the device's identifier.
        _log.Write("Online service: refused a request that is not https");
        // The refusal also goes through the lane, so the caller's callback does not run in the
        // middle of its own call.
        _lane.Post([done = std::move(done)] { done(HttpResponse{false, 0, "", "not an https address"}); });
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(Job{std::move(request), std::move(done)});
    }
    _wake.notify_one();
}

void CurlHttpClient::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Stopping is tested before the queue, so no further job is started once shutdown
            // begins.
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // The mutex is released by now, so sending does not block during a transfer.
        HttpResponse response = Transfer(job.Request);
        _lane.Post([this, response = std::move(response), done = std::move(job.OnDone)] {
            if (!response.Completed) {
                _log.Write("Online service: no answer (" + response.Error + ")");
            }
            done(response);
        });
    }
}

HttpResponse CurlHttpClient::Transfer(const HttpRequest& request) const {
    HttpResponse response;
    Easy easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) {
        response.Error = "the transfer could not be set up";
        return response;
    }
    CURL* h = easy.get();
    Sink sink;
    sink.cap = _options.MaxBodyBytes;
    curl_easy_setopt(h, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A redirect is therefore handed back as an ordinary answer with its 3xx status.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_options.CaFile.empty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, _options.CaFile.c_str());
    }
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, _options.TimeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, _options.TimeoutMs);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a process with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    Headers headers(nullptr, &curl_slist_free_all);
    const auto addHeader = [&headers](const std::string& line) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown) {
            // Appending to a non-empty list returns the same head, so resetting without releasing
            // first would free the list just grown.
            static_cast<void>(headers.release());
            headers.reset(grown);
        }
    };
    if (!request.BearerToken.empty()) {
        addHeader("Authorization: Bearer " + request.BearerToken);
    }
    if (request.Method != "GET") {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
        // libcurl keeps this pointer without copying the text, so the request must outlive the
        // transfer.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.Body.c_str());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.Body.size()));
        addHeader("Content-Type: application/json");
    }
    if (headers) {
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    }
    const CURLcode code = curl_easy_perform(h);
    // Tested before the result code, because stopping the write also makes the transfer fail, with
    // a message that would not mention the size.
    if (sink.overflow) {
        response.Error = "the answer is over " + std::to_string(_options.MaxBodyBytes) + " bytes";
        return response;
    }
    if (code != CURLE_OK) {
        response.Error = curl_easy_strerror(code);
        return response;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.Status);
    // Any HTTP status counts as completed, 404 and 500 included; callers must look at the status
    // themselves.
    response.Completed = true;
    response.Body = std::move(sink.body);
    return response;
}

}  // namespace fe::platform
