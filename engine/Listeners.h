#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fe::engine {

class Log;

// The handlers a control calls when something happens to it (a click, a new value).
// Handlers run in the order they were added. Invoking works on a copy of the list, so a
// handler may add handlers or clear the list without upsetting the current call.
template <typename... Args>
class Listeners {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) {
        if (handler) {
            _handlers.push_back(std::move(handler));
        }
    }
    void RemoveAllListeners() { _handlers.clear(); }
    std::size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }

    // A handler that throws is reported on the log under `where`; the others still run.
    // The log's type is a parameter so that this header needs Log declared, not defined.
    template <typename LogT = Log>
    void Invoke(LogT& log, const std::string& where, Args... args) const {
        const auto handlers = _handlers;
        for (const auto& h : handlers) {
            try {
                h(args...);
            } catch (const std::exception& e) {
                log.Write(where + " handler failed: " + e.what());
            } catch (...) {
                log.Write(where + " handler failed");
            }
        }
    }

private:
    std::vector<Handler> _handlers;
};

}  // namespace fe::engine
