#pragma once

#include <memory>

#include "app/IGameService.h"
#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/DateTime.h"

namespace fe {
namespace engine {
class GameObject;
class Label;
}  // namespace engine

class BalanceManager;

// The welcome-back panel: after a long enough absence with a manager hired it shows the time
// away and what the managed businesses earned, and offers to double it for a rewarded video.
// At every resume it first pays the managed businesses for the pause.
class WelcomeBackView : public engine::Component {
public:
    static constexpr float DefaultMinimumDisplayTime = 600.0f;

    void Awake() override;
    void Start() override;

    // Pays the pause (fromPause) or shows what the start paid, and fills the panel.
    void ProcWelcomeBack(bool fromPause);
    // The panel's close button.
    void Continue();
    // The panel's double button.
    void WatchAd();

    // Hours (as many digits as they need), minutes and seconds of a span: "123:04:05".
    static std::string FormatSpan(engine::TimeSpan span);

    // Set in the scene.
    engine::Label* OfflineTimeTextView = nullptr;
    engine::Label* OfflineBalanceTextView = nullptr;
    engine::Label* OfflineBalanceWordTextView = nullptr;
    engine::Label* DoubleBalanceTextView = nullptr;
    engine::Label* DoubleBalanceWordTextView = nullptr;
    engine::GameObject* Content = nullptr;
    fe::BalanceManager* BalanceManager = nullptr;
    float MinimumDisplayTime = DefaultMinimumDisplayTime;

private:
    void OnResume();
    engine::Routine ShowAfterStart();
    void SetContentActive(bool active);

    std::shared_ptr<IGameService> _gameSvc;
    engine::Connection _reward;
};

}  // namespace fe
