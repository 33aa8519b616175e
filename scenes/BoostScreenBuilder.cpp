/*
 * Builds the boost panel and connects its buttons to the GameUI and the ad manager. The changing
 * texts and the watch button are handed by pointer to a WatchAdView on the card, while the tap
 * itself goes straight to the ad manager. The panel is not stored in the GameUI here, so the
 * caller gets hold of it only through the return value.
 */
#include "scenes/BoostScreenBuilder.h"

#include "app/GameUI.h"
#include "monetization/AdManager.h"
#include "monetization/WatchAdView.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

GameObject& BoostScreenBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "Boost", 900, "Ad boost", &card);
    auto* ui = systems.ui;
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([ui] { ui->CloseWatchAd(); }));
    UiBuilder::CloseOnBack(panel, [ui] { ui->CloseWatchAd(); });
    // The 10% and the two hours are fixed wording, not read from the ad manager, so a change to
    // the boost has to be repeated here.
    auto& boostText = UiBuilder::Text(*card, "Explanation", RectTransform::TopLeft(60, 140, 840, 200),
                                      "Watch a short video: get 10% of your cash now and double offline earnings "
                                      "for two more hours.",
                                      38, Palette::Road);
    boostText.SetWrap(true);
    auto& watchView = card->AddComponent<WatchAdView>();
    watchView.AdManager = systems.ads;
    UiBuilder::Text(*card, "RemainingCaption", RectTransform::TopLeft(60, 360, 420, 60), "Videos left", 36,
                    Palette::Road, HorizontalAlign::Left);
    // "6" here and "00:00:00" below are only starting texts; the view holds pointers to both
    // labels.
    watchView.RemainingAdsLabel = &UiBuilder::Text(*card, "Remaining", RectTransform::TopLeft(480, 360, 420, 60), "6",
                                                   44, Palette::Night, HorizontalAlign::Right);
    UiBuilder::Text(*card, "TimeCaption", RectTransform::TopLeft(60, 440, 420, 60), "Boost time left", 36,
                    Palette::Road, HorizontalAlign::Left);
    watchView.RemainingTime = &UiBuilder::Text(*card, "RemainingTime", RectTransform::TopLeft(480, 440, 420, 60),
                                               "00:00:00", 44, Palette::Night, HorizontalAlign::Right);
    auto& watch = UiBuilder::Button(*card, "WatchButton", RectTransform::TopLeft(230, 620, 500, 140), Palette::Sun,
                                    "Watch video", 48, Palette::Night);
    // The handler copies the pointer because `systems` is only a reference argument; the ad
    // manager has to outlive the panel.
    auto* ads = systems.ads;
    panel.Keep(watch.OnClick().Connect([ads] { ads->WatchBoostAd(); }));
    watchView.WatchAddButon = &watch;
    return panel;
}

}  // namespace fe
