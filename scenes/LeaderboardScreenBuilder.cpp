/*
 * Builds the leaderboard panel: two tabs, a podium for the first three places and a list of rows
 * around the player. The view receives the labels and containers and fills them when a board is
 * loaded; a mediator on the same panel opens it and sends the player's score. The two tabs load
 * different boards into the same labels, so a single set of widgets serves both.
 */
#include "scenes/LeaderboardScreenBuilder.h"

#include <array>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "progression/LeaderboardConstants.h"
#include "progression/LeaderboardMediator.h"
#include "progression/LeaderboardView.h"
#include "progression/RankItem.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

namespace {

// The report button ends at 1600 + 80 = 1680, so it just fits. Anything added below it needs a
// taller card.
constexpr float CardHeight = 1700.0f;

}  // namespace

GameObject& LeaderboardScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& /*systems*/) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(UiBuilder::PanelsRoot(scene), "Leaderboards", CardHeight, "Leaderboards", &card,
                                        true);
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([&panel] { panel.SetActive(false); }));
    UiBuilder::CloseOnBack(panel, [&panel] { panel.SetActive(false); });
    auto& view = panel.AddComponent<LeaderboardView>();

    auto& levelTab = UiBuilder::Button(*card, "LevelTab", RectTransform::TopLeft(60, 140, 400, 110), Palette::Sun,
                                       "Level", 44, Palette::Night);
    auto& timeTab = UiBuilder::Button(*card, "TimeTab", RectTransform::TopLeft(500, 140, 400, 110), Palette::Sky,
                                      "Time played", 44, Palette::Paper);
    // The tabs differ only in the board they ask for. Neither handler clears the old entries or
    // marks the chosen tab; whatever changes on the card comes from the view.
    panel.Keep(levelTab.OnClick().Connect([&view] { view.LoadLeaderboard(LeaderboardConstants::leaderboard_level); }));
    panel.Keep(
        timeTab.OnClick().Connect([&view] { view.LoadLeaderboard(LeaderboardConstants::leaderboard_time_played); }));

    // The podium: first in the middle and highest, second to its left, third to its right.
    auto& top = UiBuilder::Object(*card, "Top3", RectTransform::TopLeft(40, 290, 880, 520));
    view.Top3Container = &top;
    // One podium block: its left edge and height within the 880 by 520 container. The width is the
    // same for all three.
    struct Place {
        const char* name;
        float x;
        float height;
        engine::Color color;
    };
    // The array is in order of rank, not from left to right, because the loop takes the rank
    // number and the label slots from the index. The left edges 10, 300 and 590 with a width of
    // 280 leave gaps of 10.
    const std::array<Place, 3> places{
        {{"First", 300, 360, Palette::Sun}, {"Second", 10, 280, Palette::Muted}, {"Third", 590, 220, Palette::BusRed}}};
    std::array<engine::Label*, 3> names{};
    std::array<engine::Label*, 3> values{};
    for (std::size_t k = 0; k < places.size(); ++k) {
        const Place& p = places[k];
        // The top edge is 520 minus the height, so the blocks stand on a common base line: the
        // first starts at 160, the second at 240 and the third at 300, and all end at 520.
        auto& block = UiBuilder::Panel(top, std::string(p.name) + "Place",
                                       RectTransform::TopLeft(p.x, 520 - p.height, 280, p.height), p.color, 20)
                          .GetGameObject();
        UiBuilder::Text(block, "Rank", RectTransform::TopLeft(0, 10, 280, 70), std::to_string(k + 1), 56,
                        Palette::Night);
        names[k] = &UiBuilder::Text(block, "Name", RectTransform::TopLeft(10, 90, 260, 60), "", 32, Palette::Night);
        values[k] = &UiBuilder::Text(block, "Value", RectTransform::TopLeft(10, 150, 260, 70), "", 30, Palette::Night);
        values[k]->SetWrap(true);
    }
    // Index 0 is the first place, as in the array above. Reordering that array would put names and
    // values under the wrong rank.
    view.FirstPlaceName = names[0];
    view.SecondPlaceName = names[1];
    view.ThirdPlaceName = names[2];
    view.FirstPlaceValue = values[0];
    view.SecondPlaceValue = values[1];
    view.ThirdPlaceValue = values[2];
    // The view gets the game object instead of the label, because this text is fixed and only
    // needs showing or hiding.
    view.Top3LoadingIndicator = &UiBuilder::Text(*card, "Top3Loading", RectTransform::TopLeft(40, 820, 880, 60),
                                                 "Loading...", 36, Palette::Road)
                                     .GetGameObject();
    auto& topError = UiBuilder::Text(*card, "Top3Error", RectTransform::TopLeft(40, 450, 880, 120),
                                     "The boards need the online service.", 38, Palette::BusRed);
    topError.SetWrap(true);
    view.Top3ErrorLabel = &topError.GetGameObject();

    UiBuilder::Text(*card, "AroundTitle", RectTransform::TopLeft(40, 900, 880, 70), "Around you", 46, Palette::Night);
    // Rows are 110 apart. Five of them end at 980 + 4 * 110 + 96 = 1516, above the loading line at
    // 1540; a sixth would reach 1626 and run into that line and the report button.
    auto& list = UiBuilder::Object(*card, "List", RectTransform::TopLeft(40, 980, 880, RowCount * 110.0f));
    view.ListContainer = &list;
    // The rows are not passed to the view one by one; it is given just their container. A row
    // carries its own RankItem with its three labels. The third row, k = 2, starts at 220 and its
    // height of 96 leaves a gap of 14 before the next.
    for (int k = 0; k < RowCount; ++k) {
        auto& row = UiBuilder::Panel(list, "Row" + std::to_string(k), RectTransform::TopLeft(0, k * 110.0f, 880, 96),
                                     Palette::Card, 20)
                        .GetGameObject();
        auto& item = row.AddComponent<RankItem>();
        item.RankLabel = &UiBuilder::Text(row, "Rank", RectTransform::TopLeft(10, 8, 120, 80), "", 40, Palette::Sky);
        item.NameLabel = &UiBuilder::Text(row, "Name", RectTransform::TopLeft(140, 8, 400, 80), "", 34, Palette::Night,
                                          HorizontalAlign::Left);
        item.ValueLabel = &UiBuilder::Text(row, "Value", RectTransform::TopLeft(540, 8, 330, 80), "", 28, Palette::Road,
                                           HorizontalAlign::Right);
        item.ValueLabel->SetWrap(true);
        // A row shows once an answer has an entry for it.
        row.SetActive(false);
    }
    view.RankLoadingIndicator = &UiBuilder::Text(*card, "RankLoading", RectTransform::TopLeft(40, 1540, 880, 60),
                                                 "Loading...", 36, Palette::Road)
                                     .GetGameObject();
    view.PlayerAreaError = &UiBuilder::Text(*card, "PlayerAreaError", RectTransform::TopLeft(40, 1100, 880, 120),
                                            "Your place could not be loaded.", 38, Palette::BusRed)
                                .GetGameObject();
    // Hidden until the first answer, even when the screen opens before its start step ran.
    view.PlayerAreaError->SetActive(false);
    // The podium is hidden as a whole, so its blocks never appear with empty names before there is
    // something to show.
    top.SetActive(false);

    auto& mediator = panel.AddComponent<LeaderboardMediator>();
    // The panel is made active before the load starts. Opening it this way goes to the level
    // board, even if the time tab was the last one used.
    mediator.OnShowLeaderboardUI = [&panel, &view] {
        panel.SetActive(true);
        view.LoadLeaderboard(LeaderboardConstants::leaderboard_level);
    };
    auto& report = UiBuilder::Button(*card, "ReportButton", RectTransform::TopLeft(280, 1600, 400, 80), Palette::Road,
                                     "Send my score", 34, Palette::Paper);
    panel.Keep(report.OnClick().Connect([&mediator] { mediator.ReportScore(); }));
    // The menu button is optional: without it the panel is still built and can be opened through
    // the mediator. The connection is kept by this panel, not by the menu, because its closure
    // refers to the mediator that lives here.
    if (auto* door = scene.Find("Panels/MainMenu/Card/LeaderboardsButton")) {
        panel.Keep(door->GetComponent<engine::Button>()->OnClick().Connect(
            [&mediator] { mediator.ShowLeaderboardUI_Score(); }));
    }
    return panel;
}

}  // namespace fe
