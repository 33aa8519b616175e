/*
 * Builds the daily bonus screen, the manager behind it and the button on the main screen that
 * leads there. The manager is added to the systems object and tied to the screen, to the lootbox
 * panel in both directions, and to one item per catalog day. Taps on a day go to its item, and
 * taps on the main screen's button go to the component that holds the screen.
 */
#include "scenes/DailyBonusScreenBuilder.h"

#include <string>

#include "monetization/DailyBonusButton.h"
#include "monetization/DailyBonusItem.h"
#include "monetization/DailyBonusManager.h"
#include "monetization/DailyBonusScreen.h"
#include "monetization/LootboxCatalog.h"
#include "monetization/LootboxOpenView.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr float DayWidth = 205.0f;
constexpr float DayHeight = 400.0f;

// Four days in the first row, three centred in the second.
RectTransform DayRect(int i) {
    // Days are 225 apart and 205 wide, so the first row runs from 40 to 920. The second starts at
    // 152 and ends at 152 + 450 + 205 = 807, which puts both middles at about 480.
    if (i < 4) {
        return RectTransform::TopLeft(40.0f + 225.0f * static_cast<float>(i), 150, DayWidth, DayHeight);
    }
    return RectTransform::TopLeft(152.0f + 225.0f * static_cast<float>(i - 4), 580, DayWidth, DayHeight);
}

// Prepares a day's parts and hands them to its item. The status and item-count labels start empty,
// and the three state colours are stored for the item rather than applied here. The index is
// zero-based while the object names start at "Day1".
DailyBonusItem& BuildDay(GameObject& row, int i, const LootboxCatalog::Day& day) {
    auto& bg = UiBuilder::Button(row, "Day" + std::to_string(i + 1), DayRect(i), engine::Color::White(), "", 0,
                                 Palette::Night);
    auto& object = bg.GetGameObject();
    auto& item = object.AddComponent<DailyBonusItem>();
    item.DayName = day.DayName;
    item.ButtonBG = day.Picture;
    item.RewardCount = day.RewardCount;
    item.DayBG = object.GetComponent<engine::Image>();
    item.DayTitle = &UiBuilder::Text(object, "DayTitle", RectTransform::TopLeft(0, 14, DayWidth, 56), day.DayName, 40,
                                     Palette::Night);
    item.DayTitle->SetBold(true);
    item.ButtonImage = &UiBuilder::Panel(object, "ButtonImage", RectTransform::TopLeft(42, 80, 120, 120),
                                         engine::Color::White());
    item.ButtonImage->SetPicture(day.Picture);
    item.ButtonImage->SetPreserveAspect(true);
    // The picture lies over the day's button, so it must not catch the tap; the claimed badge
    // below is treated the same.
    item.ButtonImage->SetRaycastTarget(false);
    item.NoItemsLabel = &UiBuilder::Text(object, "NoItemsLabel", RectTransform::TopLeft(0, 220, DayWidth, 50), "", 32,
                                         Palette::Road);
    item.StatusText = &UiBuilder::Text(object, "StatusText", RectTransform::TopLeft(0, 300, DayWidth, 60), "", 32,
                                       Palette::Road);
    item.StatusText->SetBold(true);
    // Sticks out of the day's corner on purpose of its rectangle: it ends at 215 against a width
    // of 205 and begins 15 above the top.
    auto& claimed = UiBuilder::Panel(object, "Claimed", RectTransform::TopLeft(145, -15, 70, 70), Palette::TramGreen,
                                     35);
    claimed.SetRaycastTarget(false);
    item.Claimed = &claimed.GetGameObject();
    item.ClaimedColor = Palette::TramGreen;
    item.AvailableColor = Palette::BusRed;
    item.FutureColor = Palette::Muted;
    object.Keep(bg.OnClick().Connect([&item] { item.Click(); }));
    return item;
}

}  // namespace

DailyBonusManager& DailyBonusScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                                                  GameObject& main, LootboxOpenView& dailyPanel) {
    GameObject* card = nullptr;
    auto& panels = UiBuilder::PanelsRoot(scene);
    auto& screen = UiBuilder::ModalPanel(panels, "DailyBonus", 1200, "Daily bonus", &card);
    screen.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([&screen] { screen.SetActive(false); }));
    UiBuilder::CloseOnBack(screen, [&screen] { screen.SetActive(false); });
    // The row waits at the back of the panels so the lootbox panel it opens draws over it.
    screen.SetAsFirstSibling();

    auto& manager = systems.object->AddComponent<DailyBonusManager>();
    manager.DailyBonusScreen = &screen;
    manager.LootboxOpenView = &dailyPanel;
    // The link back to the manager can only be set now, as the lootbox panel was built before the
    // manager existed.
    dailyPanel.DailyBonus = &manager;
    auto& row = UiBuilder::Object(*card, "Days", RectTransform::Stretch());
    const auto& days = LootboxCatalog::Days();
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Items are added in catalog order, so an item's position in the list equals its day's
        // index.
        manager.Items.push_back(&BuildDay(row, static_cast<int>(i), days[i]));
    }
    auto& remaining = UiBuilder::Object(*card, "TimeRemaining", RectTransform::TopLeft(60, 1030, 840, 120));
    UiBuilder::Text(remaining, "Caption", RectTransform::TopLeft(0, 0, 500, 120), "Next bonus day in", 40,
                    Palette::Road, engine::HorizontalAlign::Left);
    auto& timer = screen.AddComponent<DailyBonusScreen>();
    timer.TimeRemainingPanel = &remaining;
    timer.TimerLabel = &UiBuilder::Text(remaining, "Timer", RectTransform::TopLeft(500, 0, 340, 120), "00:00:00", 52,
                                        Palette::Night, engine::HorizontalAlign::Right);

    // The component sits on the holder and is given the inner button object, so switching the
    // button off leaves the component's own object active.
    auto& holder = UiBuilder::Object(main, "DailyBonus", RectTransform::TopLeft(30, 1410, 150, 150));
    auto& door = holder.AddComponent<DailyBonusButton>();
    door.DailyBonusScreen = &screen;
    auto& button = UiBuilder::Button(holder, "Button", RectTransform::Stretch(), Palette::Sky, "Daily", 38,
                                     Palette::Paper);
    door.Button = &button.GetGameObject();
    holder.Keep(button.OnClick().Connect([&door] { door.Click(); }));
    return manager;
}

}  // namespace fe
