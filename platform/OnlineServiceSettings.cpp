/*
 * Reads the stored service address and CA file, and yields settings only when the address passes
 * the https check.
 */
#include "platform/OnlineServiceSettings.h"

#include "engine/ISettings.h"
#include "engine/LogWriter.h"
#include "platform/UrlBuilder.h"

namespace fe::platform {

std::optional<OnlineServiceSettings> OnlineServiceSettings::Read(engine::ISettings& settings, engine::LogWriter& log) {
    std::string url = settings.GetString(URL_KEY, "");
    if (url.empty()) {
        return std::nullopt;
    }
    if (!UrlBuilder::IsHttpsBase(url)) {
        log.Write(std::string("Online service: ") + URL_KEY + " is not an https address; the game stays offline");
        return std::nullopt;
    }
    // Strips every trailing slash, so a base that ends in two loses both.
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return OnlineServiceSettings{url, settings.GetString(CA_FILE_KEY, "")};
}

}  // namespace fe::platform
