#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "monetization/RedeemResult.h"
#include "platform/HttpResponse.h"

namespace fe::engine {
class InputField;
}  // namespace fe::engine

namespace fe::platform {
class IHttpClient;
}  // namespace fe::platform

namespace fe {

class PromoCodeResultScreen;

// Redeems a typed promo code on the game's web service: one GET of the code and the device's
// identifier, each one path segment, and the answer shown on the result panel. A good code's
// coins are added and written to disk at once. One check at a time: a click while one runs
// does nothing.
class PromoCodeButton final : public engine::Component {
public:
    static constexpr const char* PROMO_CODE_PATH = "api/promocode";

    // The service's base address followed by the promo-code path; empty when the game is offline.
    std::string PROMO_CODE_URL_BASE;
    engine::InputField* TextBox = nullptr;
    PromoCodeResultScreen* ResultScreen = nullptr;

    void Start() override;
    void Click();
    bool Checking() const { return _checking; }

    // The panel's title, text and coins for an answer; the coins are 0 unless the code was good.
    struct Outcome {
        std::string Title;
        std::string Text;
        int Coins = 0;
    };
    static Outcome OutcomeOf(const RedeemResult& result);
    // The outcome of a whole HTTP answer: anything but a well-formed 200 is "Error", with why in reason.
    static Outcome OutcomeOf(const platform::HttpResponse& response, std::string& reason);

private:
    // Found on first use too: the button may be pressed before its start step ran.
    void Resolve();

    engine::Routine Check(std::string code);

    std::shared_ptr<platform::IHttpClient> _http;
    bool _checking = false;
};

}  // namespace fe
