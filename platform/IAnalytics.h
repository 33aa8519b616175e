#pragma once

#include <map>
#include <string>

namespace fe::platform {

// Named custom events, fire and forget: the game never reads them back and ignores failures.
class IAnalytics {
public:
    using Parameters = std::map<std::string, std::string>;
    virtual ~IAnalytics() = default;
    virtual void CustomEvent(const std::string& name, const Parameters& parameters = {}) = 0;
};

}  // namespace fe::platform
