#pragma once

#include <string>

#include "engine/Component.h"

namespace fe {

// One entry of the managers screen: who runs which business, and for how much cash.
class Manager : public engine::Component {
public:
    void Describe(nlohmann::json& out) const override;

    // Set in the scene.
    std::string Name;
    std::string Description;
    int GeneratorIdToManage = 0;
    double Cost = 0.0;
};

}  // namespace fe
