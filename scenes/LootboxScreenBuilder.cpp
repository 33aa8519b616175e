/*
 * Builds the lootbox side of the interface: the reward manager, one odds popup, two box-opening
 * panels and the main screen's rewards button. The catalog is checked before anything is created;
 * then the manager gets its candidate table, the odds list is written from that table, and both
 * opening panels are built around the same manager and odds popup. In a panel, a tap on the box
 * calls the view's OpenLootbox, and the continue, close and back paths end in its Close. The
 * rewards button and the menu's entry share one click handler.
 */
#include "scenes/LootboxScreenBuilder.h"

#include <stdexcept>
#include <string>

#include "app/GameUI.h"
#include "engine/ParticleEffect.h"
#include "monetization/LootboxCatalog.h"
#include "monetization/LootboxItemView.h"
#include "monetization/LootboxOdds.h"
#include "monetization/LootboxOpenView.h"
#include "monetization/LootboxRewardManager.h"
#include "monetization/RarityHelper.h"
#include "monetization/RewardCount.h"
#include "monetization/RewardsButton.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

namespace {

// The buttons at the card's foot start at 1200 and are 100 high, so they end 20 units above this
// edge.
constexpr float CardHeight = 1320.0f;
constexpr float SlotWidth = 240.0f;
constexpr float SlotHeight = 300.0f;

// Three slots in the first row (a lone item takes the middle one, two items the outer ones),
// the fourth and fifth centred under them.
RectTransform SlotRect(int i) {
    // Slot 1 lands at x = 60 + 300 = 360 and slot 4 at x = 210 + 300 = 510. The first row ends at
    // 560 + 300 = 860, 20 above the second, which ends at 1180, 20 above the buttons. A sixth slot
    // would fall at x = 810 in the second row, so raising RevealSlots needs a new layout here.
    if (i < 3) {
        return RectTransform::TopLeft(60.0f + 300.0f * static_cast<float>(i), 560, SlotWidth, SlotHeight);
    }
    return RectTransform::TopLeft(210.0f + 300.0f * static_cast<float>(i - 3), 880, SlotWidth, SlotHeight);
}

LootboxItemView& BuildSlot(GameObject& parent, int i) {
    auto& slot = UiBuilder::Panel(parent, "Slot" + std::to_string(i), SlotRect(i), Palette::Night, 28).GetGameObject();
    auto& view = slot.AddComponent<LootboxItemView>();
    view.LightRay = &UiBuilder::Panel(slot, "LightRay", RectTransform::TopLeft(0, 0, SlotWidth, 16),
                                      engine::Color::White(), 8);
    view.LightEmitter = &UiBuilder::Panel(slot, "LightEmitter", RectTransform::TopLeft(50, 30, 140, 140),
                                          engine::Color::White().WithAlpha(0.35f), 70);
    view.Icon = &UiBuilder::Panel(slot, "Icon", RectTransform::TopLeft(70, 50, 100, 100), engine::Color::White());
    view.Icon->SetPreserveAspect(true);
    view.DescText = &UiBuilder::Text(slot, "DescText", RectTransform::TopLeft(10, 180, 220, 110), "", 30,
                                     engine::Color::White());
    view.DescText->SetWrap(true);
    // Slots start inactive, so an unopened box shows no empty frames.
    slot.SetActive(false);
    return view;
}

}  // namespace

LootboxScreenBuilder::Built LootboxScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                                                        GameObject& main) {
    const auto& candidates = LootboxCatalog::Candidates();
    // An empty string means the table passed; any other text is the reason and goes into the
    // exception. Both checks run before the first component is added, so a throw leaves the scene
    // as it was.
    if (const auto fault = LootboxCatalog::Check(candidates); !fault.empty()) {
        throw std::logic_error("LootboxScreenBuilder: " + fault);
    }
    for (const auto& day : LootboxCatalog::Days()) {
        // A box of exactly RevealSlots items passes; with 5 slots, a day with 6 items throws,
        // since a panel has no view for the sixth.
        if (day.RewardCount > RevealSlots) {
            throw std::logic_error(std::string("LootboxScreenBuilder: ") + day.DayName + " opens a box of " +
                                   std::to_string(day.RewardCount) + " items, more than the reveal slots");
        }
    }
    Built b;
    b.manager = &systems.object->AddComponent<LootboxRewardManager>();
    // The table has to be set before BuildOdds, which reads it from the manager to write its
    // lines.
    b.manager->PotentialRewards = candidates;
    b.manager->BalanceManager = systems.balance;
    b.manager->IAPManager = systems.iap;
    auto& panels = UiBuilder::PanelsRoot(scene);
    // Built ahead of the opening panels because their Odds buttons capture a reference to it.
    b.odds = &BuildOdds(panels, *b.manager);
    b.rewards = &BuildPanel(panels, "RewardsLootbox", "Rewards", false, *b.manager, *b.odds);
    b.daily = &BuildPanel(panels, "DailyLootbox", "Daily bonus", true, *b.manager, *b.odds);
    BuildRewardsButton(main, *b.rewards, systems);
    return b;
}

LootboxOpenView& LootboxScreenBuilder::BuildPanel(GameObject& panels, const char* name, const char* title, bool daily,
                                                  LootboxRewardManager& manager, GameObject& odds) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, name, CardHeight, title, &card);
    auto& view = panel.AddComponent<LootboxOpenView>();
    view.Manager = &manager;
    // Apart from the object's name and title, this flag is the one thing that differs between the
    // two panels.
    view.UseDailyBonusItemPrep = daily;
    view.DefaultSprite = LootboxCatalog::RewardsBoxPicture;
    // Shares the rectangle of the box button below, so the burst is centred on the box. It starts
    // inactive.
    auto& particles = UiBuilder::Object(*card, "ParticleFX", RectTransform::TopLeft(330, 150, 300, 300));
    auto& burst = particles.AddComponent<engine::ParticleEffect>();
    burst.SetColor(Palette::Sun);
    particles.SetActive(false);
    view.ParticleFX = &particles;
    auto& open = UiBuilder::Button(*card, "OpenLootboxButton", RectTransform::TopLeft(330, 150, 300, 300),
                                   engine::Color::White(), "", 0, Palette::Night);
    // The box picture is the button's own image, which is why the button is white and has no text:
    // the view's Icon and the tappable object are the same thing.
    view.Icon = open.GetGameObject().GetComponent<engine::Image>();
    view.Icon->SetPicture(LootboxCatalog::RewardsBoxPicture);
    view.Icon->SetPreserveAspect(true);
    view.OpenLootboxButton = &open.GetGameObject();
    panel.Keep(open.OnClick().Connect([&view] { view.OpenLootbox(); }));
    view.TapText = &UiBuilder::Text(*card, "TapText", RectTransform::TopLeft(60, 470, 840, 60),
                                    "Tap the box to open it", 40, Palette::Road)
                        .GetGameObject();
    auto& slots = UiBuilder::Object(*card, "Slots", RectTransform::Stretch());
    // Views are pushed in slot order, so an index into Views matches the index given to SlotRect;
    // the one-item and two-item placements depend on that.
    for (int i = 0; i < RevealSlots; ++i) {
        view.Views.push_back(&BuildSlot(slots, i));
    }
    auto& next = UiBuilder::Button(*card, "ContinueButton", RectTransform::TopLeft(300, 1200, 400, 100), Palette::Sun,
                                   "Continue", 44, Palette::Night);
    // Hidden at first; the view holds the object so that it can be shown later.
    next.GetGameObject().SetActive(false);
    view.ContinueButton = &next.GetGameObject();
    panel.Keep(next.OnClick().Connect([&view] { view.Close(); }));
    auto& oddsButton = UiBuilder::Button(*card, "OddsButton", RectTransform::TopLeft(40, 1200, 220, 100), Palette::Road,
                                         "Odds", 40, Palette::Paper);
    // Only shows the shared popup; the opening panel stays as it is beneath it.
    panel.Keep(oddsButton.OnClick().Connect([&odds] { odds.SetActive(true); }));
    // Leaving an unopened box loses nothing: it is drawn and paid only when opened.
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([&view] { view.Close(); }));
    UiBuilder::CloseOnBack(panel, [&view] { view.Close(); });
    return view;
}

// The list is written once, from the candidates the manager holds at this moment. Changing
// PotentialRewards afterwards does not change the text shown here.
GameObject& LootboxScreenBuilder::BuildOdds(GameObject& panels, const LootboxRewardManager& manager) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "LootboxOdds", 1560, "Odds per item", &card);
    UiBuilder::MakePopup(panel);
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([&panel] { panel.SetActive(false); }));
    auto& list = UiBuilder::Object(*card, "Lines", RectTransform::TopLeft(60, 140, 840, 1300));
    const auto lines = LootboxOdds::Lines(manager.PotentialRewards);
    // Running top edge of the next line. A heading followed by two items puts them at 0, 64 and
    // 118, leaves y at 172 and places the note at 182.
    float y = 0;
    int n = 0;
    for (const auto& line : lines) {
        const auto color = line.Heading ? Palette::Night : Palette::Road;
        // The counter also runs over headings, so the object names have no gaps and follow the
        // order of the list.
        auto& text = UiBuilder::Text(list, "Line" + std::to_string(n++), RectTransform::TopLeft(0, y, 840, 56),
                                     LootboxOdds::Format(line), line.Heading ? 40 : 34, color, HorizontalAlign::Left);
        text.SetBold(line.Heading);
        if (line.Heading) {
            // The heading carries a swatch of the colour its items are revealed in.
            auto& swatch = UiBuilder::Panel(text.GetGameObject(), "Swatch", RectTransform::TopLeft(780, 8, 40, 40),
                                            RarityHelper::GetRarityColor(line.Rarity), 20);
            swatch.SetRaycastTarget(false);
        }
        y += line.Heading ? 64 : 54;
    }
    auto& note = UiBuilder::Text(list, "Note", RectTransform::TopLeft(0, y + 10, 840, 110), LootboxOdds::OwnedOnlyNote,
                                 30, Palette::Muted, HorizontalAlign::Left);
    note.SetWrap(true);
    return panel;
}

// The button carries two components: one handles the click and opens the given panel, the other
// holds the label for the count.
void LootboxScreenBuilder::BuildRewardsButton(GameObject& main, LootboxOpenView& panel,
                                              const MainScreenBuilder::Systems& systems) {
    auto& button = UiBuilder::Button(main, "RewardsButton", RectTransform::TopLeft(30, 1580, 150, 150), Palette::Sun,
                                     "", 0, Palette::Night);
    auto& icon = UiBuilder::Panel(button.GetGameObject(), "Icon", RectTransform::TopLeft(25, 10, 100, 100),
                                  engine::Color::White());
    icon.SetPicture(LootboxCatalog::RewardsBoxPicture);
    icon.SetPreserveAspect(true);
    // The icon lies over the button, so it must not take the taps meant for it; the count label is
    // treated the same way.
    icon.SetRaycastTarget(false);
    auto& clicker = button.GetGameObject().AddComponent<RewardsButton>();
    clicker.Panel = &panel;
    auto& count = button.GetGameObject().AddComponent<RewardCount>();
    count.Label = &UiBuilder::Text(button.GetGameObject(), "RewardCount", RectTransform::TopLeft(0, 105, 150, 45), "0x",
                                   34, Palette::Night);
    count.Label->SetRaycastTarget(false);
    button.GetGameObject().Keep(button.OnClick().Connect([&clicker] { clicker.Click(); }));
    // WireSystems on its own assigns no ui, so the pointer is tested. The menu's Rewards entry
    // checks that OpenRewards is set before calling it. The callback refers to the component on
    // this button, so the button has to outlive its use.
    if (systems.ui != nullptr) {
        systems.ui->OpenRewards = [&clicker] { clicker.Click(); };
    }
}

}  // namespace fe
