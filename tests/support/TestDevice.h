/*
 * Answers the engine's device queries from public fields that a test may change at any time, and
 * turns its requests into changes of those fields.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/IDevice.h"

namespace fe::test {

// A device for tests: fixed identifier, settable reachability, records opened addresses.
class TestDevice final : public engine::IDevice {
public:
    std::string UniqueIdentifier() const override { return "test-device"; }
    engine::InternetReachability Reachability() const override { return reachability; }
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    // Only sets the flag: the process runs on, and nothing here clears it.
    void Quit() override { quit = true; }
    bool QuitRequested() const override { return quit; }

    engine::InternetReachability reachability = engine::InternetReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> opened;
    bool quit = false;
};

}  // namespace fe::test
