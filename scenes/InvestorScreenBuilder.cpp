/*
 * Lays out the investor panel and connects its buttons to the view component on it, which carries
 * out the claims. The three claims share one Claim method and differ by the buy mode set
 * beforehand, so the handlers here must leave the right mode behind. The coin claim takes a detour
 * through a confirmation laid over the card. The main screen and the other panels have to be built
 * earlier, since parts of them are found by path.
 */
#include "scenes/InvestorScreenBuilder.h"

#include <string>

#include "economy/ClaimGainReadout.h"
#include "economy/InvestorLabelUpdater.h"
#include "economy/InvestorView.h"
#include "engine/Label.h"
#include "scenes/MessagePopupBuilder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

namespace {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

// The lowest item, the coin claim button, ends at 1160 + 140 = 1300, which leaves 200 units free
// at the bottom of the card.
constexpr float CardHeight = 1500.0f;

}  // namespace

GameObject& InvestorScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems) {
    auto& panel = UiBuilder::Panel(UiBuilder::PanelsRoot(scene), "Investors", RectTransform::Stretch(), Palette::Shade)
                      .GetGameObject();
    auto& card = UiBuilder::Panel(panel, "Card", RectTransform::Centered(0, 0, 960, CardHeight), Palette::Paper, 40)
                     .GetGameObject();
    UiBuilder::Text(card, "Title", RectTransform::TopLeft(40, 30, 880, 90), "Investors", 60, Palette::Night);
    auto& close = UiBuilder::Button(card, "Close", RectTransform::TopLeft(844, 24, 96, 96), Palette::BusRed, "X", 48,
                                    Palette::Paper);
    // This handler only hides the panel. The game scene finds the button again as "Card/Close" to
    // add its own, so both names are relied on elsewhere.
    panel.Keep(close.OnClick().Connect([&panel] { panel.SetActive(false); }));

    auto& view = panel.AddComponent<InvestorView>();
    view.BalanceManager = systems.balance;
    // These lookups are stored as they come, without a check. Built before the panels they name,
    // the view would be left with null here.
    view.ManagersContainer = scene.Find("Panels/Managers/Card/List/Content");
    view.NotEnoughCoinsPopup = scene.Find("Panels/NotEnoughCoins");

    UiBuilder::Panel(card, "Icon", RectTransform::TopLeft(400, 140, 160, 160), engine::Color::White())
        .SetPicture("ui_investor");
    UiBuilder::Text(card, "CurrentCaption", RectTransform::TopLeft(40, 320, 420, 50), "Your investors", 36,
                    Palette::Road);
    view.CurrentInvestorsText = &UiBuilder::Text(card, "CurrentInvestors", RectTransform::TopLeft(40, 370, 420, 140),
                                                 "", 56, Palette::Night);
    view.CurrentInvestorsText->SetWrap(true);
    UiBuilder::Text(card, "TargetCaption", RectTransform::TopLeft(500, 320, 420, 50), "Claim on reset", 36,
                    Palette::Road);
    view.TargetInvestorsText = &UiBuilder::Text(card, "TargetInvestors", RectTransform::TopLeft(500, 370, 420, 120), "",
                                                56, Palette::TramGreen);
    view.TargetInvestorsText->SetWrap(true);
    // What the claim would do to profit, and the investors button's marker while it pays.
    auto& gain = UiBuilder::Text(card, "ProfitGain", RectTransform::TopLeft(500, 490, 420, 46), "", 34,
                                 Palette::TramGreen);
    // The readout sits on the bottom bar's button rather than on this panel, because the panel is
    // inactive while closed and the marker matters just then. If the button is not found, the gain
    // text stays empty and the rest of the screen is unaffected.
    if (auto* button = scene.Find("MainScreen/BottomBar/InvestorsButton")) {
        auto& readout = button->AddComponent<ClaimGainReadout>();
        readout.BalanceManager = systems.balance;
        readout.Text = &gain;
        readout.Alert = button->FindChild("Alert");
    }
    auto& effectiveness = UiBuilder::Text(card, "Effectiveness", RectTransform::TopLeft(60, 540, 840, 130), "", 34,
                                          Palette::Road);
    effectiveness.SetWrap(true);
    effectiveness.GetGameObject().AddComponent<InvestorLabelUpdater>();
    auto& warning = UiBuilder::Text(card, "ResetWarning", RectTransform::TopLeft(60, 680, 840, 110),
                                    "Claiming starts your run over: businesses, managers, cash upgrades and cash "
                                    "are gone; investors, level and coins stay.",
                                    28, Palette::Muted);
    warning.SetWrap(true);

    auto& claim = UiBuilder::Button(card, "ClaimButton", RectTransform::TopLeft(60, 820, 840, 140), Palette::Sun,
                                    "Claim and start over", 46, Palette::Night);
    // The mode is set before every claim from this button, because the view keeps it between
    // presses: a mode left over from the video button would otherwise apply here too.
    panel.Keep(claim.OnClick().Connect([&view] {
        view.SetNormalBuyMode();
        view.Claim();
    }));
    view.ClaimButton = &claim;
    auto& claimAd = UiBuilder::Button(card, "ClaimButtonAd", RectTransform::TopLeft(60, 990, 840, 140), Palette::Sky,
                                      "Watch a video: claim and double profits for good", 36, Palette::Paper);
    panel.Keep(claimAd.OnClick().Connect([&view] {
        view.SetAdBuyMode();
        view.Claim();
    }));
    view.ClaimButtonAd = &claimAd;
    // The price is read from the view once, while building, and the question below reads the same
    // field, so the two texts agree. With an amount of 50 the button would say "Claim for 50
    // coins, keep your run". A later change of the field would not reach either text.
    auto& coinClaim = UiBuilder::Button(card, "CoinClaimButton", RectTransform::TopLeft(60, 1160, 840, 140),
                                        Palette::TramGreen,
                                        "Claim for " + std::to_string(view.CoinAmount) + " coins, keep your run", 38,
                                        Palette::Paper);
    // Sets no mode and does not call Claim here. The claim follows from the confirm button below.
    panel.Keep(coinClaim.OnClick().Connect([&view] { view.BuyWithCoins(); }));

    // The confirmation of a coin claim, over the card.
    auto& confirm = UiBuilder::Panel(panel, "Confirm", RectTransform::Stretch(), Palette::Shade).GetGameObject();
    auto& box = UiBuilder::Panel(confirm, "Card", RectTransform::Centered(0, 0, 900, 560), Palette::Paper, 40)
                    .GetGameObject();
    auto& question = UiBuilder::Text(box, "Message", RectTransform::TopLeft(50, 50, 800, 220),
                                     "Spend " + std::to_string(view.CoinAmount) +
                                         " coins to claim your investors now, without starting over?",
                                     42, Palette::Night);
    question.SetWrap(true);
    auto& yes = UiBuilder::Button(box, "ConfirmButton", RectTransform::TopLeft(60, 360, 370, 130), Palette::Sun,
                                  "Claim", 46, Palette::Night);
    // Claims without choosing a mode, so it relies on the one in force when the confirmation
    // opened. The confirmation is hidden first, so it is already out of the way of anything the
    // claim shows.
    panel.Keep(yes.OnClick().Connect([&view, &confirm] {
        confirm.SetActive(false);
        view.Claim();
    }));
    auto& no = UiBuilder::Button(box, "CancelButton", RectTransform::TopLeft(470, 360, 370, 130), Palette::Road,
                                 "Cancel", 46, Palette::Paper);
    // Backing out must also restore the normal mode. The claim callback that the game scene gives
    // to GameUI calls Claim without setting a mode, so a leftover one would decide what that claim
    // does. The cancel button and the popup's dismissal use copies of this same closure.
    const auto cancel = [&view, &confirm] {
        confirm.SetActive(false);
        view.SetNormalBuyMode();
    };
    panel.Keep(no.OnClick().Connect(cancel));
    UiBuilder::MakePopup(confirm, cancel);
    // The confirmation has its own active flag, so opening the panel later does not bring it up as
    // well.
    confirm.SetActive(false);
    view.ConfirmPanel = &confirm;
    view.NothingToClaimPopup = &MessagePopupBuilder::Build(
        panel, "NothingToClaim", "Nothing to claim yet",
        "Earn more in this run first: no investor is waiting to be claimed, so no coins are taken.");

    panel.SetActive(false);
    return panel;
}

// Looks on the panel object itself, which is where Build puts the view.
InvestorView* InvestorScreenBuilder::ViewOf(GameObject& panel) { return panel.GetComponent<InvestorView>(); }

}  // namespace fe
