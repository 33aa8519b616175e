#include "progression/Analytics.h"

#include <exception>

#include "app/ServiceLocator.h"
#include "platform/IAnalytics.h"

namespace fe {

void Analytics::CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    auto& locator = ServiceLocator::Instance();
    if (!locator.IsRegistered<platform::IAnalytics>()) {
        return;
    }
    try {
        locator.Resolve<platform::IAnalytics>()->CustomEvent(name, parameters);
    } catch (const std::exception&) {
        // A failed analytics call is ignored by design: it must never disturb play.
    }
}

}  // namespace fe
