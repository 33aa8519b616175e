/*
 * Runs the pool of free slot-machine tries and the visits paid for with a try, coins or a video.
 * Start restores the pool and the refill date from the settings, and Update checks the refill and
 * rewrites the labels that changed. Opening the machine only records the kind of payment in
 * _visit; TakePrice charges later by that value, and EndVisit clears it so that another visit can
 * begin. The refill date is set when a play spends the last free try and cleared by the refill.
 */
#include "minigames/MiniGamesScreen.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "app/ApplicationStateHandler.h"
#include "app/GameUI.h"
#include "app/GlobalRefs.h"
#include "app/IGameService.h"
#include "app/ServiceLocator.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/ClockDigits.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "engine/SceneManager.h"
#include "monetization/AdManager.h"
#include "monetization/IAPManager.h"
#include "progression/Analytics.h"
#include "progression/AnalyticsStrings.h"

namespace fe {

void MiniGamesScreen::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

// Without a clock service this is a default-constructed date, so CheckRefill tests _svc itself
// before it compares times.
engine::DateTime MiniGamesScreen::Now() const { return _svc ? _svc->GetServerDateTime() : engine::DateTime{}; }

void MiniGamesScreen::Start() {
    GlobalRefs::MiniGamesScreen = this;
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<IGameService>()) {
        _svc = locator.Resolve<IGameService>();
    } else {
        Log("MiniGamesScreen has no game clock; the free tries never refill.");
    }
    auto* pdata = GlobalRefs::PlayerData;
    if (pdata != nullptr) {
        // Raised before it is copied, because the clamp further down measures the stored tries
        // against MaxTries.
        if (pdata->MaxTries < MiniGameTables::StartingMaxTries) {
            Log(fmt::format("MiniGamesScreen: PlayerData.MaxTries {} is below the starting pool; it is now {}.",
                            pdata->MaxTries, MiniGameTables::StartingMaxTries));
            pdata->MaxTries = MiniGameTables::StartingMaxTries;
        }
        MaxTries = pdata->MaxTries;
    }
    LocalData local(GetEngine().GetSettings(), pdata, &GetEngine().GetLog());
    const int stored = local.FreeGameTries();
    // With a pool of 3, a stored 7 becomes 3 and a stored -1 becomes 0.
    _curTries = std::clamp(stored, 0, MaxTries);
    if (_curTries != stored) {
        Log(fmt::format("MiniGamesScreen: the stored FreeGameTries {} is outside 0..{}; it is now {}.", stored,
                        MaxTries, _curTries));
        local.SetFreeGameTries(_curTries);
    }
    _refillDate = local.TriesRefundDate();
    // A refill that fell due while the game was closed is given here, before the first frame.
    CheckRefill(Now());
    if (auto* handler = GlobalRefs::StateHandler) {
        _onPause = handler->RegisterPauseHandler([this] { SaveData(); });
        _onQuit = handler->RegisterQuitHandler([this] { SaveData(); });
    }
    if (IAP != nullptr) {
        IAP->MiniGameTryHandler = [this] { IncreaseTriesPaid(); };
    }
}

void MiniGamesScreen::OnDestroy() {
    // Cleared only while it still points here, so a screen that started later keeps its own
    // registration.
    if (GlobalRefs::MiniGamesScreen == this) {
        GlobalRefs::MiniGamesScreen = nullptr;
    }
    // The handler captures this screen, so it must not outlive it.
    if (IAP != nullptr) {
        IAP->MiniGameTryHandler = nullptr;
    }
}

namespace {

// Stored dates keep whole seconds, so the date in memory is kept to them too and reads back the same.
engine::DateTime WholeSeconds(const engine::DateTime& t) {
    // Cuts off the ticks within the second, so 12:00:00.9 becomes 12:00:00; the offset is passed
    // on unchanged.
    return engine::DateTime(t.Ticks() - t.Ticks() % engine::DateTime::TicksPerSecond, t.OffsetMinutes());
}

}  // namespace

void MiniGamesScreen::StoreRefillDate() {
    GetEngine().GetSettings().SetString(LocalData::TriesRefundDateKey, _refillDate.ToSettingsText());
}

void MiniGamesScreen::CheckRefill(const engine::DateTime& now) {
    if (LocalData::IsNeverSet(_refillDate) || !_svc) {
        return;
    }
    // With a refill time of 10 minutes, a date 25 minutes ahead is pulled in to 10 minutes from
    // now. Rounding down keeps the new date within the limit, so the next check does not move it
    // again.
    if (_refillDate - now > MiniGameTables::RefillTime) {
        const auto moved = WholeSeconds(now + MiniGameTables::RefillTime);
        Log(
            fmt::format("MiniGamesScreen: the refill date {} is further ahead than a refill takes (the clock went "
                        "back); it is now {}.",
                        _refillDate.ToSettingsText(), moved.ToSettingsText()));
        _refillDate = moved;
        StoreRefillDate();
    }
    if (_refillDate <= now) {
        // A refill happens once: the date is cleared with it, so no later start refills again.
        _curTries = MaxTries;
        _refillDate = LocalData::NeverSet();
        StoreRefillDate();
        SaveData();
        Log(fmt::format("MiniGamesScreen: the free tries refilled to {}.", _curTries));
    }
}

void MiniGamesScreen::Update() {
    const auto now = Now();
    CheckRefill(now);
    if (_refillDate <= now && _curTries == 0) {
        // Nothing pending and nothing left: a new player's first pool.
        _curTries = MaxTries;
        SaveData();
        if (TimeDisplay) {
            TimeDisplay->SetText("00:00");
        }
        // No real countdown is -1, so the next one writes its label even if it begins at the
        // second last shown.
        _shownSeconds = -1;
    }
    // The labels and panels are touched only when the count changes; _shownTries starts at -1, so
    // the first frame sets them.
    if (_shownTries != _curTries) {
        _shownTries = _curTries;
        if (NoTriesPanel) {
            NoTriesPanel->SetActive(_curTries == 0);
        }
        if (NormalPlayButton) {
            NormalPlayButton->SetActive(_curTries > 0);
        }
        if (Tries) {
            Tries->SetText(std::to_string(_curTries));
        }
    }
    if (_refillDate > now) {
        // Part seconds are dropped: 9 minutes 59.7 seconds left gives 599, split below into 9 and
        // 59.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(_refillDate - now).count();
        if (left != _shownSeconds && TimeDisplay) {
            _shownSeconds = left;
            // Minutes within the hour and seconds; the countdown moves every second while a refill waits.
            TimeDisplay->SetText(engine::ClockDigits::Join({(left / 60) % 60, left % 60}));
        }
    }
}

// The visit is recorded before the machine is requested, so the other ways to play refuse while it
// loads. Without a screen manager, or when the scene is absent as the callback runs, _visit goes
// back to None; nothing has to be returned, since only TakePrice charges.
void MiniGamesScreen::Open(Play play) {
    _visit = play;
    if (UIManager == nullptr) {
        Log("MiniGamesScreen has no screen manager to open the slot machine with.");
        _visit = Play::None;
        return;
    }
    UIManager->PlaySlotMachine([this] {
        _canPlay = true;
        if (GetEngine().Scenes().GetSceneByIndex(GameUI::SlotMachineSceneIndex) == nullptr) {
            Log("MiniGamesScreen: the slot machine did not load; nothing was paid.");
            _visit = Play::None;
        }
    });
}

void MiniGamesScreen::PlayNormal() {
    // One visit at a time, and a free play needs a free try.
    if (!_canPlay || _visit != Play::None || _curTries <= 0) {
        return;
    }
    _canPlay = false;
    Open(Play::Free);
}

void MiniGamesScreen::PlayWithCoins() {
    if (_visit != Play::None || IAP == nullptr) {
        return;
    }
    // The balance is checked but not reduced. At the default price of 5, a player with 4 coins is
    // sent to ShowIAP and no visit starts.
    if (IAP->Coins() < CoinsPerGame) {
        if (UIManager) {
            UIManager->ShowIAP();
        }
        return;
    }
    Open(Play::Coins);
}

void MiniGamesScreen::PlayWithAd() {
    if (_visit != Play::None || AdMan == nullptr) {
        return;
    }
    _ad = AdMan->WatchAd([this] {
        // Another visit may have begun by the time the video's callback runs, so the test is
        // repeated; that visit is kept and the video opens nothing.
        if (_visit != Play::None) {
            return;
        }
        Open(Play::Ad);
        Analytics::CustomEvent(AnalyticsStrings::PLAY_SLOTS_AD);
    });
}

void MiniGamesScreen::PlayRacing() {
    if (_racing || _visit != Play::None || UIManager == nullptr) {
        return;
    }
    // Stays set until EndRace, so repeated presses open one race.
    _racing = true;
    UIManager->PlayRacingGame();
}

bool MiniGamesScreen::CanPay() const {
    switch (_visit) {
        case Play::Free:
            return _curTries > 0;
        case Play::Coins:
            return IAP != nullptr && IAP->Coins() >= CoinsPerGame;
        case Play::Ad:
            // Ad is set only from the video's callback, so there is nothing left to pay.
            return true;
        case Play::None:
            return false;
    }
    return false;
}

// Asks CanPay again because tries or coins may have changed since the visit opened. It charges on
// each call and leaves _visit alone: with 2 free tries, two calls succeed and a third takes
// nothing.
void MiniGamesScreen::TakePrice() {
    if (!CanPay()) {
        Log("MiniGamesScreen: the visit's price cannot be paid; nothing is taken.");
        return;
    }
    switch (_visit) {
        case Play::Free:
            --_curTries;
            // Only the play that empties the pool sets the date; from 3 tries, the first two plays
            // start no countdown.
            if (_curTries == 0) {
                _refillDate = WholeSeconds(Now() + MiniGameTables::RefillTime);
                StoreRefillDate();
            }
            SaveData();
            Analytics::CustomEvent(AnalyticsStrings::PLAY_SLOTS_FREE);
            break;
        case Play::Coins:
            IAP->SetCoins(IAP->Coins() - CoinsPerGame);
            Analytics::CustomEvent(AnalyticsStrings::PLAY_SLOTS_COIN);
            break;
        case Play::Ad:
        case Play::None:
            break;
    }
}

void MiniGamesScreen::EndVisit() {
    _visit = Play::None;
    _canPlay = true;
}

// The larger pool also goes into the player data, where Start reads it back. A pool of 3 with 0
// left becomes 4 with 1 left; a refill already waiting keeps its date and later fills up to 4.
void MiniGamesScreen::IncreaseTriesPaid() {
    ++MaxTries;
    if (auto* pdata = GlobalRefs::PlayerData) {
        pdata->MaxTries = MaxTries;
    }
    ++_curTries;
    // Written now, so the purchase's own save carries the try.
    SaveData();
    Log(fmt::format("MiniGamesScreen: a bought try; the pool is now {} and {} tries are left.", MaxTries, _curTries));
}

// Stores the count alone. The refill date is written by StoreRefillDate, so code that changes both
// must call both.
void MiniGamesScreen::SaveData() { GetEngine().GetSettings().SetInt(LocalData::FreeGameTriesKey, _curTries); }

}  // namespace fe
