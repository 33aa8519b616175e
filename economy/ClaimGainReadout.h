#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/LastSeen.h"

namespace fe {

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class BalanceManager;

// Tells the player when a reset pays: the investor screen's line on what a claim now would
// add to profit, and the investors button's marker while a claim would at least double it.
// It sits on an object that is always shown, so the marker follows while the screen is closed.
class ClaimGainReadout : public engine::Component {
public:
    void Update() override;

    // What a claim of claimable investors multiplies the investors' share of profit by, with
    // investors owned and the effectiveness of one (a fraction); 1 when nothing is claimable.
    // The effectiveness is taken as the screen writes it (0.01f as 1 %), so 100 investors
    // read as a doubling rather than a hair below.
    static double ProfitFactor(double investors, double claimable, float effectiveness);
    // The same with the effectiveness already taken as the screen writes it (EffectivenessRead),
    // for a caller that asks often while the effectiveness rarely moves.
    static double ProfitFactorAt(double investors, double claimable, double effectiveness);
    // The effectiveness as the screen writes it: the number its shortest text reads as.
    static double EffectivenessRead(float effectiveness);
    // The line for a factor, such as "+240 % profit".
    static std::string TextFor(double factor);

    // A claim worth making at least doubles profit.
    static constexpr double WorthFactor = 2.0;

    // Set in the scene.
    fe::BalanceManager* BalanceManager = nullptr;
    engine::Label* Text = nullptr;
    engine::GameObject* Alert = nullptr;

private:
    engine::LastSeen<double, double, float> _inputsSeen;
    // The effectiveness read as the screen writes it, worked out again only when it moved.
    engine::LastSeen<float> _effectivenessSeen;
    double _effectiveness = 0.0;
    std::string _shown;
    // The whole percent of the text shown, while it shows one.
    engine::LastSeen<long long> _wholePercentShown;
    int _alertShown = -1;
};

}  // namespace fe
