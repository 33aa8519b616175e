#include "economy/ClaimGainReadout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

double ClaimGainReadout::EffectivenessRead(float effectiveness) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, effectiveness);
    double e = effectiveness;
    std::from_chars(buffer, written.ptr, e);
    return e;
}

double ClaimGainReadout::ProfitFactor(double investors, double claimable, float effectiveness) {
    return ProfitFactorAt(investors, claimable, EffectivenessRead(effectiveness));
}

double ClaimGainReadout::ProfitFactorAt(double investors, double claimable, double e) {
    const double whole = std::floor(claimable);
    if (!(whole >= 1.0) || !std::isfinite(whole)) {
        return 1.0;
    }
    const double now = 1.0 + investors * e;
    const double after = 1.0 + (investors + whole) * e;
    return now > 0.0 ? after / now : 1.0;
}

std::string ClaimGainReadout::TextFor(double factor) {
    const double percent = std::max(0.0, (factor - 1.0) * 100.0);
    // Whole percents while they fit a line; past a billion the power of ten says more.
    if (percent < 1e9) {
        return fmt::format("+{} % profit", static_cast<long long>(std::floor(percent)));
    }
    return fmt::format("+{:.2e} % profit", percent);
}

void ClaimGainReadout::Update() {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        return;
    }
    const PlayerData& pd = *BalanceManager->PlayerData;
    const double claimable = BalanceManager->CalcBonusPercentage();
    // Lifetime earnings grow with every payout, but the line only moves with whole investors.
    if (!_inputsSeen.Changed(pd.Investors, std::floor(claimable), pd.InvestorEffectiveness)) {
        return;
    }
    if (_effectivenessSeen.Changed(pd.InvestorEffectiveness)) {
        _effectiveness = EffectivenessRead(pd.InvestorEffectiveness);
    }
    const double factor = ProfitFactorAt(pd.Investors, claimable, _effectiveness);
    // While the line shows whole percents it changes only with them, and the investors to claim
    // grow with nearly every frame: the text is put together only when the whole percent moved.
    const double percent = std::max(0.0, (factor - 1.0) * 100.0);
    const bool wholePercents = percent < 1e9;
    if (!wholePercents) {
        _wholePercentShown.Forget();
    }
    if (Text != nullptr &&
        (!wholePercents || _wholePercentShown.Changed(static_cast<long long>(std::floor(percent))))) {
        std::string text = TextFor(factor);
        if (text != _shown) {
            Text->SetText(text);
            _shown = std::move(text);
        }
    }
    const int worth = factor >= WorthFactor ? 1 : 0;
    if (Alert != nullptr && worth != _alertShown) {
        Alert->SetActive(worth == 1);
        _alertShown = worth;
    }
}

}  // namespace fe
