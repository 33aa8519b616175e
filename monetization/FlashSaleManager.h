#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "economy/RewardType.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "monetization/FlashSaleItem.h"

namespace fe {
namespace engine {
class GameObject;
}  // namespace engine

class IAPManager;
class IGameService;
class PlayerData;

// From the fifth game start on, offers one promotion of the store at a time for twelve
// hours, rotating through the promotions in catalogue order. The offer lives in the player
// record, so a restart shows the same one.
class FlashSaleManager : public engine::Component {
public:
    static constexpr int FirstSession = 5;
    static constexpr engine::TimeSpan OfferLength = std::chrono::hours(12);

    // Set in the scene: the main screen's button that opens the offer panel.
    engine::GameObject* FlashSaleButton = nullptr;
    // Set in the scene; without it the store of GlobalRefs is used.
    fe::IAPManager* IAPManager = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The next offer in the rotation, valid for twelve hours from now; counts it as created.
    FlashSaleItem GetNextSale();
    // The offer now, or null (too few starts, or no promotions in the store).
    FlashSaleItem* Current() const;
    // The manager switched itself off for this run.
    bool NoShow() const { return _noShow; }
    engine::DateTime Now() const;

    // The name of the offer's picture for a bonus kind; empty for a kind without one.
    static std::string_view PictureFor(RewardType bonus);

private:
    fe::IAPManager* Store() const;
    PlayerData* Record() const;
    // Keeps a stored offer only when it is one of the store's promotions as the store sells
    // it and the rotation index is sane; says what was wrong otherwise.
    bool StoredOfferIsSound(std::string& fault) const;
    // An offer ending further away than an offer lasts comes from a clock moved back.
    void ClampExpiration(FlashSaleItem& offer) const;

    bool _noShow = false;
    std::shared_ptr<IGameService> _clock;
};

}  // namespace fe
