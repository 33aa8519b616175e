/*
 * Joins the draw to the payout: the table's PickReward chooses and the view's Activate pays.
 */
#include "minigames/RewardManagerBase.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "minigames/RewardView.h"

namespace fe {

const prizes::Reward* RewardManagerBase::CreateReward(const AllManagers& bman, engine::GameRandom& random) {
    const auto* reward = PickReward(bman, random);
    if (reward == nullptr) {
        GetEngine().GetLog().Write("RewardManager: no prize of the table gives anything now; the win pays nothing.");
        return nullptr;
    }
    // Payment happens inside Activate, so without a view the prize is returned but not paid here.
    if (RewardView != nullptr) {
        RewardView->Activate(*reward, bman);
    }
    return reward;
}

}  // namespace fe
