#pragma once

#include "engine/Component.h"
#include "events/AllManagers.h"
#include "minigames/Reward.h"

namespace fe {
namespace engine {
class Engine;
class Image;
class Label;
}  // namespace engine

// The prize panel of a win: shows the prize and pays it, once per panel.
class RewardView : public engine::Component {
public:
    // Shows the panel with the prize's picture and name and pays it at once.
    void Activate(const prizes::Reward& reward, const AllManagers& bman);
    // Pays the prize shown, unless this panel already did.
    void Claim(const AllManagers& bman);

    // The managers of the game scene that the prizes pay through.
    static AllManagers FindManagers();

    const prizes::Reward* Shown() const { return _reward; }
    bool Claimed() const { return _claimed; }

    engine::Image* Image = nullptr;
    engine::Label* Name = nullptr;

private:
    const prizes::Reward* _reward = nullptr;
    bool _claimed = false;
};

}  // namespace fe
