#pragma once

#include <string>
#include <vector>

#include "platform/IAnalytics.h"

namespace fe::test {

// An analytics service that keeps every event, so a test can see what was reported.
class RecordingAnalytics final : public platform::IAnalytics {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    void CustomEvent(const std::string& name, const Parameters& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> out;
        for (const auto& e : events) {
            if (e.name == name) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<Event> events;
};

}  // namespace fe::test
