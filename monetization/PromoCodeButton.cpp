/*
 * Turns a typed code into coins in one pass: Click checks the text and starts the Check routine,
 * which sends the request, waits for the answer and lets the two OutcomeOf overloads turn it into
 * panel texts and a coin count. Every failure, from a missing service to a malformed answer, ends
 * in the same error panel, while its exact reason goes to the log only. The _checking flag spans
 * the whole routine, so a second request cannot start before the first has shown its result.
 */
#include "monetization/PromoCodeButton.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/LogWriter.h"
#include "monetization/IAPManager.h"
#include "monetization/PromoCodeResultScreen.h"
#include "monetization/RedeemResultParser.h"
#include "platform/IHttpClient.h"
#include "platform/OnlineServiceSettings.h"
#include "platform/UrlBuilder.h"
#include "progression/StatsCollector.h"

namespace fe {
namespace {

constexpr const char* ErrorTitle = "Error";
constexpr const char* ErrorText = "Unable to verify code.";

// Empty text counts as blank too, since all_of holds on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which plain char may give for
// non-ASCII bytes.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void PromoCodeButton::Start() { Resolve(); }

// Does nothing once a client is held; until then each call tries again, so services registered
// late are still found. Client and address are set together or not at all.
void PromoCodeButton::Resolve() {
    if (_http) {
        return;
    }
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<platform::IHttpClient>() && locator.IsRegistered<platform::OnlineServiceSettings>()) {
        _http = locator.Resolve<platform::IHttpClient>();
        PROMO_CODE_URL_BASE = locator.Resolve<platform::OnlineServiceSettings>()->BaseUrl + "/" + PROMO_CODE_PATH;
    }
}

PromoCodeButton::Outcome PromoCodeButton::OutcomeOf(const RedeemResult& result) {
    switch (result.Status) {
        // The parser caps Value at MaxCoins, so the conversion to int cannot overflow for a parsed
        // answer. A value of 0.5 becomes 0 coins and still reads as a success.
        case RedeemStatus::OK: {
            // Truncated toward zero: 12.9 coins grant 12.
            const int coins = static_cast<int>(std::trunc(result.Value));
            return {"All Good", "Succcesfully redeemed code. You were granted " + std::to_string(coins) + " coins.",
                    coins};
        }
        case RedeemStatus::AlreadyUsed:
            return {"Code used", result.Message, 0};
        case RedeemStatus::Expired:
            return {"Code Expired", result.Message, 0};
        case RedeemStatus::FailUnknown:
            return {"Oops", result.Message, 0};
        case RedeemStatus::NotFound:
            return {"Not found", result.Message, 0};
    }
    // Reached when the service sends a number outside the enum, which the parser lets through.
    return {"", "", 0};
}

// Checks run from transport to content, and the first that fails sets the reason. A well-formed
// refusal such as an expired code leaves the reason as it was, so Check logs nothing for it.
PromoCodeButton::Outcome PromoCodeButton::OutcomeOf(const platform::HttpResponse& response, std::string& reason) {
    const Outcome error{ErrorTitle, ErrorText, 0};
    if (!response.Completed) {
        reason = response.Error;
        return error;
    }
    if (response.Status != 200) {
        reason = "HTTP " + std::to_string(response.Status);
        return error;
    }
    if (Blank(response.Body)) {
        reason = "an empty answer";
        return error;
    }
    const auto result = RedeemResultParser::Parse(response.Body, reason);
    if (!result) {
        return error;
    }
    return OutcomeOf(*result);
}

void PromoCodeButton::Click() {
    if (!ResultScreen || !TextBox || _checking) {
        return;
    }
    Resolve();
    const std::string code = TextBox->Text();
    if (Blank(code)) {
        ResultScreen->Show("Hold on", "It seems you didn't enter a code", false, true);
        return;
    }
    ResultScreen->Show("Please wait", "Verifying your code...", true, false);
    // Set before the routine starts, so that clicks during the wait are turned away at the top.
    _checking = true;
    StartRoutine(Check(code));
}

// The code is taken by value because the routine outlives the Click call whose local string it
// came from.
engine::Routine PromoCodeButton::Check(std::string code) {
    auto& log = GetEngine().GetLog();
    // Shared between the routine and the response callback, so the callback has somewhere valid to
    // write even if the routine is gone by then.
    auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
    if (_http && !PROMO_CODE_URL_BASE.empty()) {
        platform::HttpRequest request;
        request.Url = platform::UrlBuilder::Join(PROMO_CODE_URL_BASE,
                                                 {code, GetEngine().GetDevice().UniqueIdentifier()});
        _http->Send(std::move(request), [answer](const platform::HttpResponse& response) { *answer = response; });
        auto* slot = answer.get();
        // The raw pointer stays valid during the wait because the routine's own answer keeps the
        // optional alive.
        co_await engine::WaitUntil{[slot] { return slot->has_value(); }};
    } else {
        *answer = platform::HttpResponse{false, 0, "", "no online service is set"};
    }
    std::string reason;
    const Outcome outcome = OutcomeOf(**answer, reason);
    if (!reason.empty()) {
        log.Write("PromoCode: unable to verify the code (" + reason + ")");
    }
    if (outcome.Coins > 0 && GlobalRefs::IAP) {
        GlobalRefs::IAP->AddCoins(outcome.Coins, true);
        // Written at once: a kill right after the panel shows must not lose the grant.
        StatsCollector::Instance().Save();
        if (GlobalRefs::PlayerData) {
            GlobalRefs::PlayerData->Save();
        } else {
            GetEngine().GetSettings().Flush();
        }
    }
    ResultScreen->Show(outcome.Title, outcome.Text, false, true);
    // Cleared last, after the result is on the panel; every path through the routine comes here,
    // or the button would stay dead.
    _checking = false;
}

}  // namespace fe
