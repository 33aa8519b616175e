#include "progression/BadgeTracker.h"

#include <algorithm>

#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "progression/BadgeDb.h"
#include "progression/BadgeReference.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe {

void BadgeTracker::Start() {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        GetEngine().GetLog().Write("BadgeTracker has no player record; badges are not tracked.");
        SetEnabled(false);
        return;
    }
    _pdata = BalanceManager->PlayerData.get();
    const auto& badges = BadgeDb::Badges();
    if (std::all_of(badges.begin(), badges.end(), [](const Badge& badge) { return badge.IsEarned; })) {
        SetEnabled(false);
    }
}

BadgeContext BadgeTracker::Context() const {
    BadgeContext context;
    context.pdata = _pdata != nullptr ? _pdata
                                      : (BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr);
    context.settings = &GetEngine().GetSettings();
    context.stats = &StatsCollector::Instance();
    context.resets = LocalData(GetEngine().GetSettings(), nullptr).Resets();
    return context;
}

void BadgeTracker::Update() {
    if (_pdata == nullptr) {
        return;
    }
    // The conditions read the units owned, the number of managers and of upgrades, the stored
    // shop flags and resets, and the statistics; on a frame where none of them moved no badge
    // can be earned.
    const auto& settings = GetEngine().GetSettings();
    const auto& stats = StatsCollector::Instance();
    const bool othersChanged = _othersSeen.Changed(_pdata->HiredManagers.size(), _pdata->BoughtUpgrades.size(),
                                                   settings.Revision(), &stats, stats.Revision(),
                                                   BadgeDb::Badges().size());
    if (!_ownedSeen.Changed(_pdata->OwnedGenerators) && !othersChanged) {
        return;
    }
    const BadgeContext context = Context();
    for (Badge& badge : BadgeDb::Badges()) {
        if (!badge.IsEarned && badge.Check(context)) {
            Earn(badge, context);
        }
    }
}

void BadgeTracker::Earn(Badge& badge, const BadgeContext& context) {
    badge.IsEarned = true;
    BadgeEventArgs args;
    args.Badge = &badge;
    ApplyReward(*_pdata, badge);
    // Counted first, so the record's save flushes the count too.
    StatsCollector::Instance().CollectCustom(Stats::REWARDS_UNLOCKED);
    // The reward and the badge's id reach the device in the same save, so a kill between
    // them can neither pay the reward twice nor lose it.
    BadgeDb::Save(*_pdata);
    args.Sprite = PictureOf(badge);
    if (args.Sprite.empty()) {
        return;
    }
    if (context.resets == 0 || (badge.ShouldProcAfterReset && context.resets > 0)) {
        Proc.Invoke(GetEngine().GetLog(), "BadgeTracker.Proc", args);
    }
}

void BadgeTracker::ApplyReward(PlayerData& pdata, const Badge& badge) {
    switch (badge.RewardType) {
        case RewardType::ProfitUpgrade:
            pdata.GlobalProfitMultiplier *= badge.RewardValue;
            break;
        case RewardType::SpeedUpgrade:
            pdata.GlobalSpeedMultiplier *= badge.RewardValue;
            break;
        default:
            break;
    }
}

std::string BadgeTracker::PictureOf(const Badge& badge) const {
    if (badge.IsTycoon()) {
        return TychoonReference != nullptr ? TychoonReference->Sprite : std::string();
    }
    const auto it = std::find_if(References.begin(), References.end(), [&badge](const BadgeReference* reference) {
        return reference != nullptr && reference->BadgeId == badge.Id;
    });
    return it != References.end() ? (*it)->Sprite : std::string();
}

}  // namespace fe
