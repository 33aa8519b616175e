#pragma once

#include <cstdint>
#include <string>

#include "mvvm/PictureName.h"
#include "mvvm/PropertyTableBuilder.h"
#include "mvvm/ViewModelBase.h"
#include "upgrades/UpgradeType.h"

namespace fe {

class UpgradeScreen;

// One upgrade as its list entry shows it: title, price, effect and picture, whether it can
// be bought now, and the buy action. Its parent is the upgrade screen that made it, through
// which it reaches the balance and the player record.
class UpgradeViewModel : public Velloc::MVVM::ViewModelBase<> {
public:
    // Identities of investor upgrades start here, after every cash upgrade's position.
    static constexpr std::int32_t InvestorIdBase = 99900;

    const std::string& Title() const { return _title; }
    void SetTitle(std::string value);
    // Written when first read: a list shows only a few of the entries whose prices it is given.
    const std::string& DisplayPrice() const;
    void SetDisplayPrice(std::string value);
    double Price() const { return _price; }
    // Announces the price text too, in investors when UseInvestors is already set.
    void SetPrice(double value);
    fe::UpgradeType UpgradeType() const { return _upType; }
    void SetUpgradeType(fe::UpgradeType value);
    // Written when first read, like the price text.
    const std::string& UpgradeDisplayString() const;
    void SetUpgradeDisplayString(std::string value);
    std::int32_t UpgradeValue() const { return _upgradeValue; }
    void SetUpgradeValue(std::int32_t value);
    // Sets the kind and the amount together; the effect text then follows both at once.
    void SetUpgrade(fe::UpgradeType type, std::int32_t value);
    PictureName Sprite() const { return _sprite; }
    void SetSprite(PictureName value);

    std::string Description() const;
    // Affordable now (in investors or cash), and for a business row the business is owned.
    bool CanBuy() const;
    // The entry's buy control: the parent screen buys this upgrade.
    void Buy();

    // The picture of a catalogue row's business id.
    static PictureName SpriteFor(int businessId);

    static void RegisterBindings(PropertyTableBuilder<UpgradeViewModel>& t);

    // The catalogue row's business: 0 to 9, -1 for every business, -2 for none.
    std::int32_t GeneratorIdToUpgrade = 0;
    // The upgrade's identity as the player record stores it once bought.
    std::int32_t Id = 0;
    bool UseInvestors = false;

private:
    UpgradeScreen* Screen() const;
    // The effect text follows the kind and the amount; it is written when next read.
    void AnnounceUpgradeDisplayString();

    std::string _title;
    mutable std::string _displayPrice;
    // Whether the price text still has to be written from the price, in investors or in cash.
    mutable bool _displayPriceDue = false;
    bool _priceInInvestors = false;
    double _price = 0.0;
    fe::UpgradeType _upType = fe::UpgradeType::Profit;
    mutable std::string _upgradeDisplayString;
    mutable bool _upgradeDisplayStringDue = false;
    std::int32_t _upgradeValue = 0;
    PictureName _sprite;
};

}  // namespace fe
