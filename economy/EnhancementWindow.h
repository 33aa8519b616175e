#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Image;
class Label;
}  // namespace engine

class CoinCountChecker;
class SimpleGeneratorView;

// The confirmation window of an enhancement: the business's normal and enhanced icons side
// by side, and the purchase.
class EnhancementWindow : public engine::Component {
public:
    void Show(SimpleGeneratorView& genView);
    // The buy button.
    void Click();
    // The close button and the back key.
    void Close();
    SimpleGeneratorView* Offered() const { return _view; }

    // Set in the scene.
    engine::Image* NormalIcon = nullptr;
    engine::Image* UpgradedIcon = nullptr;
    engine::Label* NormalName = nullptr;
    engine::Label* UpgradeName = nullptr;
    engine::Label* PriceText = nullptr;
    // The buy button's price tag, which follows the price of the business offered.
    CoinCountChecker* PriceCheck = nullptr;

private:
    SimpleGeneratorView* _view = nullptr;
};

}  // namespace fe
