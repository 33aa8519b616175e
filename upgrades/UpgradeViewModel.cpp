/*
 * Holds one catalogue upgrade as bindable properties, whose setters announce changes by name. The
 * price and effect texts are made on demand: a setter marks the text as due and announces it, and
 * the getter formats it at the next read and keeps it. Affordability and purchase go through the
 * parent screen, which gives access to the balance manager and takes a bought entry off its list.
 * RegisterBindings makes the properties and the Buy action reachable by name.
 */
#include "upgrades/UpgradeViewModel.h"

#include "economy/BalanceManager.h"
#include "economy/Currencies.h"
#include "economy/PlayerData.h"
#include "upgrades/UpgradeScreen.h"
#include "upgrades/UpgradeStringHelper.h"

namespace fe {

namespace {

using Velloc::ComponentModel::PropertyKey;

// Interned once per name, so announcing costs no string work.
const PropertyKey& TitleKey() {
    // The text of this key, and of those below, has to equal the name given in RegisterBindings,
    // or an announcement would not match the property it is meant for.
    static const PropertyKey k{"Title"};
    return k;
}
const PropertyKey& DisplayPriceKey() {
    static const PropertyKey k{"DisplayPrice"};
    return k;
}
const PropertyKey& PriceKey() {
    static const PropertyKey k{"Price"};
    return k;
}
const PropertyKey& UpgradeTypeKey() {
    static const PropertyKey k{"UpgradeType"};
    return k;
}
const PropertyKey& UpgradeDisplayStringKey() {
    static const PropertyKey k{"UpgradeDisplayString"};
    return k;
}
const PropertyKey& UpgradeValueKey() {
    static const PropertyKey k{"UpgradeValue"};
    return k;
}
const PropertyKey& SpriteKey() {
    static const PropertyKey k{"Sprite"};
    return k;
}

// Price texts are plain ASCII, so the letters are raised in place without a locale lookup.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

void UpgradeViewModel::SetTitle(std::string value) {
    _title = std::move(value);
    OnPropertyChanged(TitleKey());
}

const std::string& UpgradeViewModel::DisplayPrice() const {
    // The first read after SetPrice formats the text and stores it, even though the method is
    // const; later reads return the kept string.
    if (_displayPriceDue) {
        // Cash prices are written in dollars whatever currency the balance shows.
        const Currency& currency = _priceInInvestors ? Currencies::Investors() : Currencies::DefaultCurrency();
        _displayPrice = UpperCase(currency.CreatePriceString(_price, false, " ", false));
        _displayPriceDue = false;
    }
    return _displayPrice;
}

// A text set directly stands until the next SetPrice, which marks it as due and so replaces it at
// the next read.
void UpgradeViewModel::SetDisplayPrice(std::string value) {
    _displayPrice = std::move(value);
    _displayPriceDue = false;
    OnPropertyChanged(DisplayPriceKey());
}

void UpgradeViewModel::SetPrice(double value) {
    _price = value;
    // The currency is the one set now, even when the text is written later.
    _priceInInvestors = UseInvestors;
    // Marked before the announcement, because a listener that reads DisplayPrice while being told
    // of the change would otherwise get the old text.
    _displayPriceDue = true;
    OnPropertyChanged(DisplayPriceKey());
    OnPropertyChanged(PriceKey());
}

const std::string& UpgradeViewModel::UpgradeDisplayString() const {
    if (_upgradeDisplayStringDue) {
        _upgradeDisplayString = UpgradeStringHelper::CreateUpgradeString(_upgradeValue, _upType);
        _upgradeDisplayStringDue = false;
    }
    return _upgradeDisplayString;
}

void UpgradeViewModel::SetUpgradeType(fe::UpgradeType value) {
    _upType = value;
    AnnounceUpgradeDisplayString();
    OnPropertyChanged(UpgradeTypeKey());
}

void UpgradeViewModel::SetUpgradeDisplayString(std::string value) {
    _upgradeDisplayString = std::move(value);
    _upgradeDisplayStringDue = false;
    OnPropertyChanged(UpgradeDisplayStringKey());
}

void UpgradeViewModel::SetUpgradeValue(std::int32_t value) {
    _upgradeValue = value;
    AnnounceUpgradeDisplayString();
    OnPropertyChanged(UpgradeValueKey());
}

// Stores both values before announcing anything, so listeners never see a mixed pair. Going from
// Profit 3 to Time 2 with the two single setters would pass through "Speed x3" and announce the
// text twice.
void UpgradeViewModel::SetUpgrade(fe::UpgradeType type, std::int32_t value) {
    _upType = type;
    _upgradeValue = value;
    AnnounceUpgradeDisplayString();
    OnPropertyChanged(UpgradeTypeKey());
    OnPropertyChanged(UpgradeValueKey());
}

void UpgradeViewModel::AnnounceUpgradeDisplayString() {
    _upgradeDisplayStringDue = true;
    OnPropertyChanged(UpgradeDisplayStringKey());
}

void UpgradeViewModel::SetSprite(PictureName value) {
    _sprite = std::move(value);
    OnPropertyChanged(SpriteKey());
}

// Made anew at each read from the current value and kind, unlike the two kept texts, so it needs
// no due flag.
std::string UpgradeViewModel::Description() const {
    return UpgradeStringHelper::CreateDescription(_upgradeValue, _upType);
}

UpgradeScreen* UpgradeViewModel::Screen() const { return Parent().As<UpgradeScreen>(); }

bool UpgradeViewModel::CanBuy() const {
    const UpgradeScreen* screen = Screen();
    const BalanceManager* balance = screen ? screen->BalanceManager : nullptr;
    if (balance == nullptr || !balance->PlayerData) {
        return false;
    }
    const PlayerData& pd = *balance->PlayerData;
    const double available = UseInvestors ? pd.Investors : balance->Balance;
    // Written as a negated comparison so that a price that is not a number counts as too high. A
    // price equal to the available amount can be paid.
    if (!(_price <= available)) {
        return false;
    }
    // A negative id belongs to no single business and skips the ownership test. This condition
    // shapes only the answer given here; the screen's BuyUpgrade checks the money but not
    // ownership.
    return GeneratorIdToUpgrade < 0 || pd.OwnedGenerators.count(GeneratorIdToUpgrade) > 0;
}

// Does not ask CanBuy first: the screen checks for itself that the entry is still listed and the
// price covered. Without a parent screen the call does nothing.
void UpgradeViewModel::Buy() {
    if (UpgradeScreen* screen = Screen()) {
        screen->BuyUpgrade(*this);
    }
}

// Ids 0 to 9 have a picture each and -2 has the investor one; any other id, such as -1 or 10, gets
// the general "lvlUp" picture, so a new catalogue id still shows something.
PictureName UpgradeViewModel::SpriteFor(int businessId) {
    switch (businessId) {
        case -2:
            return {"investor_icon"};
        case 0:
            return {"vehicle_rickshaw"};
        case 1:
            return {"vehicle_taxi"};
        case 2:
            return {"vehicle_bus"};
        case 3:
            return {"vehicle_tram"};
        case 4:
            return {"vehicle_limo"};
        case 5:
            return {"vehicle_plane"};
        case 6:
            return {"vehicle_submarine"};
        case 7:
            return {"vehicle_shuttle_space"};
        case 8:
            return {"vehicle_teleporter"};
        case 9:
            return {"zeppelin_icon"};
        default:
            return {"lvlUp"};
    }
}

void UpgradeViewModel::RegisterBindings(PropertyTableBuilder<UpgradeViewModel>& t) {
    t.Property<&UpgradeViewModel::Title>("Title");
    t.Property<&UpgradeViewModel::DisplayPrice>("DisplayPrice");
    t.Property<&UpgradeViewModel::Price>("Price");
    t.Property<&UpgradeViewModel::UpgradeType>("UpgradeType");
    t.Property<&UpgradeViewModel::UpgradeDisplayString>("UpgradeDisplayString");
    t.Property<&UpgradeViewModel::UpgradeValue>("UpgradeValue");
    t.Property<&UpgradeViewModel::Sprite>("Sprite");
    t.Property<&UpgradeViewModel::Description>("Description");
    t.Property<&UpgradeViewModel::CanBuy>("CanBuy");
    t.Property<&UpgradeViewModel::GeneratorIdToUpgrade>("GeneratorIdToUpgrade");
    t.Property<&UpgradeViewModel::Id>("Id");
    t.Property<&UpgradeViewModel::UseInvestors>("UseInvestors");
    t.Action<&UpgradeViewModel::Buy>("Buy");
}

}  // namespace fe
