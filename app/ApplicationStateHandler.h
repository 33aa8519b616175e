#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ApplicationHandlerType.h"
#include "engine/Component.h"

namespace fe {

// Receives the platform's pause, resume and quit notices and fans them out, in
// registration order, to the handlers other components registered; then flushes the
// stored settings. A handler that fails is logged and the others still run, so one
// fault never costs the player the save that the flush would have made.
class ApplicationStateHandler : public engine::Component {
public:
    using Handler = std::function<void()>;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void RegisterPauseHandler(Handler handler) { _onPauseHandlers.push_back(std::move(handler)); }
    void RegisterResumeHandler(Handler handler) { _onResumeHandlers.push_back(std::move(handler)); }
    void RegisterQuitHandler(Handler handler) { _onQuitHandlers.push_back(std::move(handler)); }
    // A type outside the three is ignored.
    void RegisterHandler(ApplicationHandlerType type, Handler handler);

    std::size_t HandlerCount(ApplicationHandlerType type) const;

private:
    void FanOut(const std::vector<Handler>& handlers, const char* notice);

    std::vector<Handler> _onPauseHandlers;
    std::vector<Handler> _onResumeHandlers;
    std::vector<Handler> _onQuitHandlers;
};

}  // namespace fe
