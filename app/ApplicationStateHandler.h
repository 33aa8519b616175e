#pragma once

#include <functional>

#include "app/ApplicationHandlerType.h"
#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/Signal.h"

namespace fe {

// Receives the platform's pause, resume and quit notices and fans them out, in
// registration order, to the handlers other components registered; then flushes the
// stored settings. A handler that fails is logged and the others still run, so one
// fault never costs the player the save that the flush would have made. Each registration
// hands back the connection that keeps the handler, so an owner that goes takes it along.
class ApplicationStateHandler : public engine::Component {
public:
    using Handler = std::function<void()>;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    engine::Connection RegisterPauseHandler(Handler handler) { return _onPauseHandlers.Connect(std::move(handler)); }
    engine::Connection RegisterResumeHandler(Handler handler) { return _onResumeHandlers.Connect(std::move(handler)); }
    engine::Connection RegisterQuitHandler(Handler handler) { return _onQuitHandlers.Connect(std::move(handler)); }
    // A type outside the three is ignored and gives an empty connection.
    engine::Connection RegisterHandler(ApplicationHandlerType type, Handler handler);

    std::size_t HandlerCount(ApplicationHandlerType type) const;

private:
    void FanOut(const engine::Signal<>& handlers, const char* notice);

    engine::Signal<> _onPauseHandlers;
    engine::Signal<> _onResumeHandlers;
    engine::Signal<> _onQuitHandlers;
};

}  // namespace fe
