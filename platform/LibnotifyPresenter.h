#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/IReminderPresenter.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// Shows reminders through the desktop's notification service, with the reminder's picture from
// the asset folder as its icon. Without a session bus or a notification service the first
// attempt writes one line and every reminder stays pending; nothing blocks the game's frames,
// as only the watcher thread and the closed game's delivery call it.
class LibnotifyPresenter final : public IReminderPresenter {
public:
    static constexpr const char* AppName = "Fare Empire";

    LibnotifyPresenter(std::filesystem::path pictureDir, engine::LogWriter& log);
    ~LibnotifyPresenter() override;
    LibnotifyPresenter(const LibnotifyPresenter&) = delete;
    LibnotifyPresenter& operator=(const LibnotifyPresenter&) = delete;

    bool Show(const Reminder& reminder) override;

private:
    bool Ready();
    void Unavailable(const std::string& why);

    std::filesystem::path _pictureDir;
    engine::LogWriter& _log;
    std::mutex _mutex;
    bool _initialised = false;
    bool _reported = false;
};

}  // namespace fe::platform
