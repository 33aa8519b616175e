/*
 * Fills and shows a panel with the time away and the earnings, along two paths. After the start, a
 * routine waits for a later frame and shows what the balance manager has already worked out; at a
 * resume, the pause is measured and paid first. Both paths meet in ProcWelcomeBack, which takes
 * the amount from OfflineBalance, and WatchAd reads that same field when its reward runs.
 */
#include "economy/WelcomeBackView.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "engine/Routine.h"
#include "monetization/AdManager.h"

namespace fe {

namespace {

// Either label may be absent. A missing part clears its label, so a word from an earlier amount
// does not stay beside a new number.
void SetParts(engine::Label* number, engine::Label* word, const std::vector<std::string>& parts) {
    if (number != nullptr) {
        number->SetText(parts.empty() ? "" : parts[0]);
    }
    if (word != nullptr) {
        word->SetText(parts.size() > 1 ? parts[1] : "");
    }
}

}  // namespace

void WelcomeBackView::Awake() {
    if (GlobalRefs::StateHandler == nullptr) {
        GetEngine().GetLog().Write("WelcomeBackView found no lifecycle handler; resumes will not pay the pause.");
        return;
    }
    GetGameObject().Keep(GlobalRefs::StateHandler->RegisterResumeHandler([this] { OnResume(); }));
}

void WelcomeBackView::Start() {
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<IGameService>()) {
        _gameSvc = locator.Resolve<IGameService>();
    }
    StartRoutine(ShowAfterStart());
}

engine::Routine WelcomeBackView::ShowAfterStart() {
    // A routine started during a frame would see that same frame as its next one; the panel
    // waits for a frame that really follows the start.
    const auto startFrame = GetEngine().GetTime().FrameCount();
    co_await engine::WaitUntil{[this, startFrame] { return GetEngine().GetTime().FrameCount() > startFrame; }};
    ProcWelcomeBack(false);
}

void WelcomeBackView::OnResume() {
    if (BalanceManager != nullptr && BalanceManager->Initialized) {
        ProcWelcomeBack(true);
    }
}

void WelcomeBackView::ProcWelcomeBack(bool fromPause) {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        return;
    }
    // This return comes before the panel is touched, so without a hired manager it stays as it was
    // and a pause pays nothing.
    if (BalanceManager->PlayerData->HiredManagers.empty()) {
        return;
    }
    // Only the start path depends on this flag; a resume works out its own span below.
    if (!BalanceManager->WasOfflineBalanceGenerated && !fromPause) {
        SetContentActive(false);
        return;
    }
    engine::TimeSpan span{};
    if (fromPause) {
        LocalData local(GetEngine().GetSettings(), BalanceManager->PlayerData.get(), &GetEngine().GetLog());
        // The balance manager's clock stands in when Start found no game service.
        const engine::DateTime now = _gameSvc ? _gameSvc->GetServerDateTime() : BalanceManager->Now();
        span = BalanceManager::AbsenceSince(TransientData::PauseInstant(local.LastPauseTime()), now);
        // Paid before the display time is tested, so a pause too short for the panel still counts.
        // With the default minimum of 600 seconds, a pause of 90 seconds is passed on here and
        // then hides the panel.
        BalanceManager->GenerateSuspendedBalance(span);
    } else {
        span = std::chrono::duration_cast<engine::TimeSpan>(
            std::chrono::duration<double>(static_cast<double>(BalanceManager->OfflineTime)));
    }
    // The test is strict: an absence of exactly the minimum is shown.
    if (std::chrono::duration<double>(span).count() < static_cast<double>(MinimumDisplayTime)) {
        SetContentActive(false);
        return;
    }
    SetContentActive(true);
    const double amount = BalanceManager->OfflineBalance;
    const auto& currency = BalanceManager->Currency;
    SetParts(OfflineBalanceTextView, OfflineBalanceWordTextView, currency.CreatePriceStringSeparated(amount));
    SetParts(DoubleBalanceTextView, DoubleBalanceWordTextView, currency.CreatePriceStringSeparated(2.0 * amount));
    if (OfflineTimeTextView != nullptr) {
        OfflineTimeTextView->SetText(FormatSpan(span));
    }
}

void WelcomeBackView::Continue() { SetContentActive(false); }

void WelcomeBackView::WatchAd() {
    if (BalanceManager == nullptr || BalanceManager->AdManager == nullptr) {
        GetEngine().GetLog().Write("WelcomeBackView has no ad manager; the earnings cannot be doubled.");
        return;
    }
    // The manager is tested again and the amount read when the reward runs, not when the button is
    // pressed. Adding the offline balance a second time, on top of what was already paid, is what
    // doubles it.
    auto reward = BalanceManager->AdManager->WatchAd([this] {
        if (BalanceManager == nullptr) {
            return;
        }
        const double amount = BalanceManager->OfflineBalance;
        BalanceManager->AddBalance(amount);
        GetEngine().GetLog().Write(
            "AddBalance from SimpleGeneratorView::WatchAd::BalanceManager.AdManager.WatchAd -> " +
            BalanceManager::FormatAmount(amount));
        SetContentActive(false);
    });
    // A refused request leaves the reward already pending in place.
    if (reward.Connected()) {
        _reward = std::move(reward);
    }
}

// Integer division drops the fraction of a second. For 3725.9 seconds the total is 3725, so hours
// are 1, minutes 62 % 60 = 2 and seconds 5, giving "01:02:05". Hours never roll over into days.
std::string WelcomeBackView::FormatSpan(engine::TimeSpan span) {
    const std::int64_t total = span.count() / engine::DateTime::TicksPerSecond;
    const std::int64_t hours = total / 3600;
    const int minutes = static_cast<int>((total / 60) % 60);
    const int seconds = static_cast<int>(total % 60);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02d:%02d", static_cast<long long>(hours), minutes, seconds);
    return buffer;
}

void WelcomeBackView::SetContentActive(bool active) {
    if (Content != nullptr) {
        Content->SetActive(active);
    }
}

}  // namespace fe
