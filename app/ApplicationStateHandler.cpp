#include "app/ApplicationStateHandler.h"

#include <exception>

#include "app/GlobalRefs.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace fe {

void ApplicationStateHandler::Awake() { GlobalRefs::StateHandler = this; }

void ApplicationStateHandler::RegisterHandler(ApplicationHandlerType type, Handler handler) {
    switch (type) {
        case ApplicationHandlerType::Pause:
            RegisterPauseHandler(std::move(handler));
            break;
        case ApplicationHandlerType::Resume:
            RegisterResumeHandler(std::move(handler));
            break;
        case ApplicationHandlerType::Quit:
            RegisterQuitHandler(std::move(handler));
            break;
    }
}

std::size_t ApplicationStateHandler::HandlerCount(ApplicationHandlerType type) const {
    switch (type) {
        case ApplicationHandlerType::Pause:
            return _onPauseHandlers.size();
        case ApplicationHandlerType::Resume:
            return _onResumeHandlers.size();
        case ApplicationHandlerType::Quit:
            return _onQuitHandlers.size();
    }
    return 0;
}

void ApplicationStateHandler::FanOut(const std::vector<Handler>& handlers, const char* notice) {
    auto& log = GetEngine().GetLog();
    // Index loop: a handler may register another one, which then runs in this fan-out too.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        try {
            handlers[i]();
        } catch (const std::exception& e) {
            log.Write(std::string(notice) + " handler " + std::to_string(i) + " failed: " + e.what());
        } catch (...) {
            log.Write(std::string(notice) + " handler " + std::to_string(i) + " failed");
        }
    }
    GetEngine().GetSettings().Flush();
}

void ApplicationStateHandler::OnApplicationPause(bool paused) {
    if (paused) {
        FanOut(_onPauseHandlers, "Pause");
    } else {
        FanOut(_onResumeHandlers, "Resume");
    }
}

void ApplicationStateHandler::OnApplicationQuit() { FanOut(_onQuitHandlers, "Quit"); }

}  // namespace fe
