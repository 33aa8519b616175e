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
constexpr int LineCount = 24;
constexpr float LineHeight = 52.0f;
}  // namespace

engine::GameObject& OddsListBuilder::Build(engine::GameObject& parent, RewardManagerBase& table, float winChance) {
    engine::GameObject* card = nullptr;
    const float top = 290.0f;
    auto& popup = UiBuilder::ModalPanel(parent, "Odds", top + LineCount * LineHeight + 200.0f, "Prizes and odds",
                                        &card);
    auto& view = popup.AddComponent<OddsListView>();
    view.Table = &table;
    view.WinChance = winChance;
    view.CoinsPerGame = MiniGameTables::CoinsPerGame;
    view.Summary = &UiBuilder::Text(*card, "Summary", RectTransform::TopLeft(40, 140, 880, 130), "", 34,
                                    Palette::Night, HorizontalAlign::Left);
    for (int i = 0; i < LineCount; ++i) {
        view.Lines.push_back(&UiBuilder::Text(*card, "Line" + std::to_string(i),
                                              RectTransform::TopLeft(40, top + i * LineHeight, 880, LineHeight), "",
                                              28, Palette::Road, HorizontalAlign::Left));
    }
    view.Footnote = &UiBuilder::Text(*card, "Footnote",
                                     RectTransform::TopLeft(40, top + LineCount * LineHeight + 20, 880, 150), "", 28,
                                     Palette::Muted, HorizontalAlign::Left);
    auto* popupPtr = &popup;
    popup.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([popupPtr] { popupPtr->SetActive(false); }));
    UiBuilder::MakePopup(popup);
    return popup;
}

void OddsListBuilder::Open(engine::GameObject& popup) {
    if (auto* view = popup.GetComponent<OddsListView>()) {
        view->Refresh();
    }
    popup.SetActive(true);
}

}  // namespace fe
