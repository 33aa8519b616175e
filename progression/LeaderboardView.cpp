/*
 * Fills a screen from leaderboard answers that come back as events, not return values.
 * LoadLeaderboard records the board, shows the loading indicators and sends both requests; OnTop3
 * and OnGet5 then each handle one answer, dropping it unless it names the recorded board. The two
 * halves succeed or fail independently.
 */
#include "progression/LeaderboardView.h"

#include "app/ServiceLocator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "progression/RankItem.h"

namespace fe {
namespace {

void Show(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void LeaderboardView::Connect() {
    if (_connected) {
        return;
    }
    _connected = true;
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<ILeaderboardManager>()) {
        _manager = locator.Resolve<ILeaderboardManager>();
        // A listener lasts only while its connection is held, so the game object is given both
        // connections to keep.
        GetGameObject().Keep(_manager->AddTop3ResponseListener(
            [this](const void*, const LeaderboardScoreEventArgs& args) { OnTop3(args); }));
        GetGameObject().Keep(_manager->AddGet5ResponseListener(
            [this](const void*, const LeaderboardScoreEventArgs& args) { OnGet5(args); }));
    }
}

void LeaderboardView::Start() {
    Connect();
    // A board already asked for may have its answer on screen; hiding the parts now would wipe it.
    if (!_board.empty()) {
        return;
    }
    Show(PlayerAreaError, false);
    Show(Top3ErrorLabel, false);
    Show(Top3Container, false);
}

void LeaderboardView::LoadLeaderboard(const std::string& leaderboardId) {
    Connect();
    if (!_manager) {
        return;
    }
    // Set before the requests, because an answer raised during either call is compared with it.
    _board = leaderboardId;
    Show(Top3LoadingIndicator, true);
    Show(RankLoadingIndicator, true);
    Show(Top3ErrorLabel, true);
    Show(Top3Container, false);
    _manager->GetTop3(leaderboardId);
    _manager->Get5AroundPlayer(leaderboardId);
}

void LeaderboardView::OnTop3(const LeaderboardScoreEventArgs& args) {
    if (args.LeaderboardId != _board) {
        return;
    }
    Show(Top3LoadingIndicator, false);
    if (!args.Success) {
        Show(Top3Container, false);
        Show(Top3ErrorLabel, true);
        if (auto* label = Top3ErrorLabel ? Top3ErrorLabel->GetComponent<engine::Label>() : nullptr) {
            label->SetText(args.Reason);
        }
        return;
    }
    const std::array<engine::Label*, 3> names{FirstPlaceName, SecondPlaceName, ThirdPlaceName};
    const std::array<engine::Label*, 3> values{FirstPlaceValue, SecondPlaceValue, ThirdPlaceValue};
    // With two entries, k = 2 finds none, so third place is cleared and hidden instead of keeping
    // the previous board's text.
    for (std::size_t k = 0; k < names.size(); ++k) {
        const bool has = k < args.Data.size();
        if (names[k]) {
            names[k]->SetText(has ? args.Data[k].UserId : "");
            names[k]->GetGameObject().SetActive(has);
        }
        if (values[k]) {
            values[k]->SetText(has ? args.Data[k].FormattedValue : "");
            values[k]->GetGameObject().SetActive(has);
        }
    }
    Show(Top3ErrorLabel, false);
    Show(Top3Container, true);
}

void LeaderboardView::OnGet5(const LeaderboardScoreEventArgs& args) {
    if (args.LeaderboardId != _board) {
        return;
    }
    Show(RankLoadingIndicator, false);
    // A missing list is handled like a failed answer, which also keeps the loop below from reading
    // a null container.
    if (!args.Success || !ListContainer) {
        Show(PlayerAreaError, true);
        Show(ListContainer, false);
        return;
    }
    std::size_t k = 0;
    for (engine::GameObject* row : ListContainer->Children()) {
        auto* item = row->GetComponent<RankItem>();
        // Children without a RankItem use up no entry, so k counts rows, not children. With five
        // rows and three entries, the last two rows are hidden.
        if (!item) {
            continue;
        }
        const bool has = k < args.Data.size();
        if (has) {
            item->Set(args.Data[k].Rank, args.Data[k].UserId, args.Data[k].FormattedValue);
        }
        row->SetActive(has);
        ++k;
    }
    Show(PlayerAreaError, false);
    Show(ListContainer, true);
}

}  // namespace fe
