#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class InvestorView;

// Builds the investor screen: a closed panel "Panels/Investors" with the investors owned and
// claimable, what one investor is worth, the three claims, and the confirmation of the coin claim.
class InvestorScreenBuilder {
public:
    InvestorScreenBuilder() = delete;

    // Creates the panel under "Panels" (inactive) and returns it; its InvestorView sits on it.
    static engine::GameObject& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);
    // The screen of a panel made by Build.
    static InvestorView* ViewOf(engine::GameObject& panel);
};

}  // namespace fe
