#pragma once

#include <cstddef>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace fe {
namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

class BalanceManager;
class PlayerData;
class Upgrade;
class UpgradeItemList;

// The view of one repeatable upgrade item, on the item's object beside its Upgrade. Every
// frame it shows the name and price of the next purchase and whether it is affordable; a
// purchase slides the item away and its list puts it last. Final, so that finding it on an
// object (its list does that for every item at every purchase) compares type records.
class UpgradeView final : public engine::Component {
public:
    static constexpr float SlideSeconds = 0.25f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    static int CalcUpgradeLevel(const PlayerData& pdata, const Upgrade& up);
    static double CalcOwnedUpgrades(const PlayerData& pdata, const Upgrade& up);
    int UpgradeLevel() const;
    double OwnedUpgrades() const;

    void BuyUpgrade();
    void BuyUpgradeWithoutAnimation();

    bool CanBuy() const { return _canBuy; }
    double RealtimeCost() const { return _realtimeCost; }
    const Upgrade* Item() const { return _upgrade; }

    // Set in the scene.
    engine::Color DisabledTextColor = engine::Color::White();
    std::string Sprite;
    fe::BalanceManager* BalanceManager = nullptr;
    UpgradeItemList* List = nullptr;
    engine::Image* Icon = nullptr;
    engine::Label* NameView = nullptr;
    engine::Label* PriceView = nullptr;
    engine::Label* UpgradeTextView = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Image* Background = nullptr;

private:
    bool Buy();
    void Refresh();
    std::string PriceText(double cost) const;
    engine::Routine SlideAway();

    Upgrade* _upgrade = nullptr;
    bool _canBuy = false;
    double _realtimeCost = 0.0;
    std::size_t _sliding = 0;
    // What the labels last showed, so an unchanged frame formats nothing.
    int _shownLevel = -1;
    double _shownCost = -1.0;
};

}  // namespace fe
