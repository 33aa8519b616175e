/*
 * Keeps one handler list for each of the pause, resume and quit notices and runs the matching list
 * when the platform reports a change. The pointer published in Awake is how GameInitializer
 * reaches this object to register its saves, so this Awake has to run before that one. Each notice
 * goes through FanOut, which runs the handlers first and flushes the settings after them.
 */
#include "app/ApplicationStateHandler.h"

#include "app/GlobalRefs.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"

namespace fe {

void ApplicationStateHandler::Awake() { GlobalRefs::StateHandler = this; }

engine::Connection ApplicationStateHandler::RegisterHandler(ApplicationHandlerType type, Handler handler) {
    switch (type) {
        case ApplicationHandlerType::Pause:
            return RegisterPauseHandler(std::move(handler));
        case ApplicationHandlerType::Resume:
            return RegisterResumeHandler(std::move(handler));
        case ApplicationHandlerType::Quit:
            return RegisterQuitHandler(std::move(handler));
    }
    return {};
}

// Counts the handlers in the list picked by the type; a value outside the three gives 0.
std::size_t ApplicationStateHandler::HandlerCount(ApplicationHandlerType type) const {
    switch (type) {
        case ApplicationHandlerType::Pause:
            return _onPauseHandlers.Count();
        case ApplicationHandlerType::Resume:
            return _onResumeHandlers.Count();
        case ApplicationHandlerType::Quit:
            return _onQuitHandlers.Count();
    }
    return 0;
}

void ApplicationStateHandler::FanOut(const engine::Signal<>& handlers, const char* notice) {
    // The handlers may write to the settings, so the flush has to follow them to include those
    // writes.
    handlers.InvokeNumbered(GetEngine().GetLog(), notice);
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
