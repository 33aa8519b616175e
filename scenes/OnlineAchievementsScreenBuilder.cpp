/*
 * Builds the trophies panel from the store achievement table and hooks it to its view component
 * and its menu entry. For each table row it lays out a card with a star and two lines of text,
 * which TitleOf and TextOf derive from the row's condition, target and threshold. The stars are
 * registered with the view by achievement id and start hidden, and opening the panel calls the
 * view's Refresh. The menu has to be in the scene before Build runs, since its button is looked up
 * once, at the end.
 */
#include "scenes/OnlineAchievementsScreenBuilder.h"

#include <fmt/format.h>

#include "economy/NumberMinifier.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "progression/OnlineAchievementsView.h"
#include "progression/StoreAchievementDB.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

namespace {

constexpr float CardHeight = 1800.0f;
constexpr float ListTop = 240.0f;
constexpr float RowWidth = 900.0f;

// An id the catalog does not know still gets a readable name, counted from one: id 4 becomes
// "Business 5".
std::string BusinessName(int id) {
    const auto* config = BusinessCatalog::Find(id);
    return config ? std::string(config->name) : "Business " + std::to_string(id + 1);
}

// An amount the minifier gives no text for shows as "?", so the sentence around it still reads.
std::string Money(double amount) { return NumberMinifier::MinifyBigInt(amount, false, " ", false).value_or("?"); }

}  // namespace

// Thresholds are stored as floating point, so counts are cast to int, which cuts any fraction:
// 25.0 prints as 25. Cash and investor amounts go through Money instead, as they can outgrow an
// int.
std::string OnlineAchievementsScreenBuilder::TitleOf(const StoreAchievementItem& item) {
    using C = StoreAchievementCondition;
    switch (item.Condition) {
        case C::GeneratorCountSAI:
            return fmt::format("{} x{}", BusinessName(item.Target), static_cast<int>(item.Threshold));
        case C::OwnedUpgradeSAI:
            // Targets count from zero while players count from one, so target 0 reads "#1".
            return fmt::format("First upgrade #{}", item.Target + 1);
        case C::AllUpgradesOwnedSAI:
            return fmt::format("{} fully upgraded", BusinessName(item.Target));
        case C::CashEarnedSAI:
            return fmt::format("Earner: {}", Money(item.Threshold));
        case C::HasManagerSAI:
            return fmt::format("{} managed", BusinessName(item.Target));
        case C::StatAtLeast:
            return fmt::format("Lucky streak {}", static_cast<int>(item.Threshold));
        case C::DailyBonusGathered:
            return "Daily visitor";
        case C::ConsecutiveDaysEquals:
            // The number is part of the wording and is not read from Threshold, so a change to the
            // table's value has to be repeated here and in TextOf.
            return "Six days in a row";
        case C::PlayerLevelAbove:
            return "Moving up";
        case C::PlayerLevelAtLeast:
            return fmt::format("Level {}", static_cast<int>(item.Threshold));
        case C::GameFinishedAbove:
            return "The end of the line";
        case C::ResetsAtLeast:
            return fmt::format("Fresh start x{}", static_cast<int>(item.Threshold));
        case C::InvestorsAtLeast:
            return fmt::format("Backed by {}", Money(item.Threshold));
        case C::AllInvestorUpgradesBought:
            return "Every investor upgrade";
        case C::AnyInvestorUpgradeBought:
            return "First investor upgrade";
    }
    // The switch has no default; a condition without a case of its own ends here and shows the raw
    // achievement id rather than an empty title.
    return item.AchievementId;
}

// Goes through the same conditions as TitleOf, so a new condition needs a case in both. Here the
// words say what the player has to do.
std::string OnlineAchievementsScreenBuilder::TextOf(const StoreAchievementItem& item) {
    using C = StoreAchievementCondition;
    switch (item.Condition) {
        case C::GeneratorCountSAI:
            return fmt::format("Own {} {}.", static_cast<int>(item.Threshold), BusinessName(item.Target));
        case C::OwnedUpgradeSAI:
            return fmt::format("Buy cash upgrade number {}.", item.Target + 1);
        case C::AllUpgradesOwnedSAI:
            return fmt::format("Buy every cash upgrade of {}.", BusinessName(item.Target));
        case C::CashEarnedSAI:
            return fmt::format("Earn {} in one run.", Money(item.Threshold));
        case C::HasManagerSAI:
            return fmt::format("Hire the manager of {}.", BusinessName(item.Target));
        case C::StatAtLeast:
            return fmt::format("Win the slot machine {} times.", static_cast<int>(item.Threshold));
        case C::DailyBonusGathered:
            return "Collect a daily bonus.";
        case C::ConsecutiveDaysEquals:
            return "Come back six days in a row.";
        case C::PlayerLevelAbove:
            // A fixed level, unlike the next case, which prints its threshold.
            return "Reach level 2.";
        case C::PlayerLevelAtLeast:
            return fmt::format("Reach level {}.", static_cast<int>(item.Threshold));
        case C::GameFinishedAbove:
            return "Reach the end of the game.";
        case C::ResetsAtLeast:
            return fmt::format("Reset for investors {} times.", static_cast<int>(item.Threshold));
        case C::InvestorsAtLeast:
            return fmt::format("Have {} investors.", Money(item.Threshold));
        case C::AllInvestorUpgradesBought:
            return "Buy every investor upgrade.";
        case C::AnyInvestorUpgradeBought:
            return "Buy an investor upgrade.";
    }
    // Unlike TitleOf there is no fallback text: an unhandled condition leaves the row's second
    // line blank.
    return {};
}

GameObject& OnlineAchievementsScreenBuilder::Build(engine::Scene& scene,
                                                   const MainScreenBuilder::Systems& /*systems*/) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(UiBuilder::PanelsRoot(scene), "Trophies", CardHeight, "Trophies", &card, true);
    // The panel keeps the connection because the handler refers to the panel itself.
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([&panel] { panel.SetActive(false); }));
    UiBuilder::CloseOnBack(panel, [&panel] { panel.SetActive(false); });
    auto& view = panel.AddComponent<OnlineAchievementsView>();
    view.SummaryText = &UiBuilder::Text(*card, "Summary", RectTransform::TopLeft(40, 140, 880, 70), "", 40,
                                        Palette::Road);

    const auto table = StoreAchievementDB::Table();
    // The visible window runs from ListTop to 30 above the card's bottom: 1800 - 240 - 30 = 1530.
    auto& list = UiBuilder::Object(*card, "List",
                                   RectTransform::TopLeft(30, ListTop, RowWidth, CardHeight - ListTop - 30));
    // The content is as tall as all rows together, whatever the window shows. Twenty rows would
    // need 20 x 130 = 2600, so 1070 of it would be reached by scrolling.
    auto& content = UiBuilder::Object(
        list, "Content", RectTransform::TopLeft(0, 0, RowWidth, static_cast<float>(table.size()) * RowHeight));
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    float y = 0;
    for (const auto& item : table) {
        // The row is drawn 14 shorter than its step of 130, which leaves the gap between
        // neighbouring cards. Its object is named by the achievement id.
        auto& row = UiBuilder::Panel(content, item.AchievementId,
                                     RectTransform::TopLeft(0, y, RowWidth, RowHeight - 14), Palette::Card, 24)
                        .GetGameObject();
        auto& marker = UiBuilder::Panel(row, "Unlocked", RectTransform::TopLeft(16, 18, 80, 80), Palette::Sun, 40);
        marker.SetPicture("ui_star");
        marker.GetGameObject().SetActive(false);
        // The id is the key, so it has to be unique in the table; a second row with the same id
        // would take over the entry and the first star would no longer be reachable.
        view.UnlockedMarkers[item.AchievementId] = &marker.GetGameObject();
        auto& title = UiBuilder::Text(row, "Title", RectTransform::TopLeft(120, 8, 760, 56), TitleOf(item), 38,
                                      Palette::Night, HorizontalAlign::Left);
        title.SetBold(true);
        UiBuilder::Text(row, "Text", RectTransform::TopLeft(120, 64, 760, 48), TextOf(item), 30, Palette::Road,
                        HorizontalAlign::Left);
        y += RowHeight;
    }
    // Without the menu entry the panel is still built, but nothing here opens it. An entry that is
    // found must carry a Button, as the component is used directly.
    if (auto* door = scene.Find("Panels/MainMenu/Card/TrophiesButton")) {
        panel.Keep(door->GetComponent<engine::Button>()->OnClick().Connect([&panel, &view] {
            // The panel is shown first and then refreshed, so each opening asks the view for the
            // current state instead of keeping what was built.
            panel.SetActive(true);
            view.Refresh();
        }));
    }
    return panel;
}

}  // namespace fe
