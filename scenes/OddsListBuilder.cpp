/*
 * Creates the popup that shows the prize odds and opens it on request. Building only makes empty
 * text lines and hands them to an OddsListView with the table and the win chance; the figures are
 * filled in by the view's refresh at each opening. Build must therefore come before Open, and the
 * table must outlive the popup.
 */
#include "scenes/OddsListBuilder.h"

#include "engine/Button.h"
#include "minigames/MiniGameTables.h"
#include "minigames/OddsListView.h"
#include "minigames/RewardManager2.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::HorizontalAlign;
using engine::RectTransform;

namespace {
// Sets both the number of text lines and the card's height: 310 + 22 * 52 + 200 = 1654. A table
// needing more lines than this calls for a larger count.
constexpr int LineCount = 22;
constexpr float LineHeight = 52.0f;
}  // namespace

engine::GameObject& OddsListBuilder::Build(engine::GameObject& parent, RewardManagerBase& table, float winChance) {
    engine::GameObject* card = nullptr;
    const float top = 310.0f;
    auto& popup = UiBuilder::ModalPanel(parent, "Odds", top + LineCount * LineHeight + 200.0f, "Prizes and odds",
                                        &card);
    auto& view = popup.AddComponent<OddsListView>();
    view.Table = &table;
    view.WinChance = winChance;
    view.CoinsPerGame = MiniGameTables::CoinsPerGame;
    view.WinLine = &UiBuilder::Text(*card, "WinChance", RectTransform::TopLeft(40, 130, 880, 56), "", 36,
                                    Palette::Night, HorizontalAlign::Left);
    view.CoinLine = &UiBuilder::Text(*card, "CoinReturn", RectTransform::TopLeft(40, 186, 880, 56), "", 36,
                                     Palette::Night, HorizontalAlign::Left);
    UiBuilder::Text(*card, "Heading", RectTransform::TopLeft(40, top - 50, 880, 46), "per win  per pull", 28,
                    Palette::Muted, HorizontalAlign::Right);
    // Lines and Chances grow together, so one index means the same row in both: index 5 has its
    // top at 310 + 260 = 570, name on the left and chance on the right.
    for (int i = 0; i < LineCount; ++i) {
        const auto row = RectTransform::TopLeft(40, top + i * LineHeight, 880, LineHeight);
        view.Lines.push_back(
            &UiBuilder::Text(*card, "Line" + std::to_string(i), row, "", 30, Palette::Road, HorizontalAlign::Left));
        view.Chances.push_back(
            &UiBuilder::Text(*card, "Chance" + std::to_string(i), row, "", 30, Palette::Night, HorizontalAlign::Right));
    }
    // The footnotes start 20 units below the last row, at 1474, and end at 1562, inside the card's
    // 1654.
    const float foot = top + LineCount * LineHeight + 20;
    UiBuilder::Text(*card, "Footnote1", RectTransform::TopLeft(40, foot, 880, 44),
                    "A prize that would give nothing now, such as a manager", 28, Palette::Muted,
                    HorizontalAlign::Left);
    UiBuilder::Text(*card, "Footnote2", RectTransform::TopLeft(40, foot + 44, 880, 44),
                    "you already have, is left out; the rest share its chance.", 28, Palette::Muted,
                    HorizontalAlign::Left);
    auto* popupPtr = &popup;
    popup.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([popupPtr] { popupPtr->SetActive(false); }));
    UiBuilder::MakePopup(popup);
    return popup;
}

void OddsListBuilder::Open(engine::GameObject& popup) {
    // Refreshing before the popup is activated keeps figures from an earlier opening off the
    // screen. A popup without the view is still shown.
    if (auto* view = popup.GetComponent<OddsListView>()) {
        view->Refresh();
    }
    popup.SetActive(true);
}

}  // namespace fe
