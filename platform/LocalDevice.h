#pragma once

#include <filesystem>
#include <string>

#include "engine/IDevice.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// The device as this machine offers it: a unique identifier kept in the data folder, the
// network state read from the machine's interfaces, and addresses handed to the desktop's
// opener. Only https addresses are opened; anything else is refused and logged. Without an
// opener (headless), addresses are recorded instead of opened.
class LocalDevice final : public engine::IDevice {
public:
    enum class Opener { System, Record };

    LocalDevice(const std::filesystem::path& dataFolder, engine::LogWriter& log, Opener opener);

    std::string UniqueIdentifier() const override { return _id; }
    engine::InternetReachability Reachability() const override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override { _quitRequested = true; }
    bool QuitRequested() const override { return _quitRequested; }

    // For the driver: force a network state instead of reading the interfaces.
    void OverrideReachability(engine::InternetReachability state) {
        _override = true;
        _forced = state;
    }

    static bool IsOpenableAddress(const std::string& url);

private:
    engine::LogWriter& _log;
    Opener _opener;
    std::string _id;
    bool _quitRequested = false;
    bool _override = false;
    engine::InternetReachability _forced = engine::InternetReachability::NotReachable;
};

}  // namespace fe::platform
