#pragma once

#include <optional>
#include <string>

namespace fe::engine {
class ISettings;
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// Where the game's web service is and which CA file vouches for it: two stored settings, so a
// build, a tester or the driver points the game at a service. Without an address the game
// plays offline: the boards stay empty and promo codes cannot be checked.
class OnlineServiceSettings {
public:
    static constexpr const char* URL_KEY = "ONLINE_SERVICE_URL";
    static constexpr const char* CA_FILE_KEY = "ONLINE_SERVICE_CA_FILE";

    // The service's base address, https only, without a trailing slash.
    std::string BaseUrl;
    // A PEM file of the certificates to trust; empty for the system's store.
    std::string CaFile;

    // Empty when no address is set, or when it is not https (logged).
    static std::optional<OnlineServiceSettings> Read(engine::ISettings& settings, engine::LogWriter& log);
};

}  // namespace fe::platform
