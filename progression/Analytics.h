#pragma once

#include <map>
#include <string>

namespace fe {

// Sends the game's analytics events to the analytics service registered in the
// ServiceLocator. Fire and forget: without a service, or when it fails, nothing happens.
class Analytics {
public:
    Analytics() = delete;
    static void CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {});
};

}  // namespace fe
