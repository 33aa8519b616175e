#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/DateTime.h"
#include "minigames/MiniGameTables.h"

namespace fe {
namespace engine {
class GameObject;
class Label;
}  // namespace engine

class AdManager;
class GameUI;
class IAPManager;
class IGameService;

// The mini-games screen: starts the slot machine with a free try, coins or a video, keeps the
// pool of free tries and its refill, and opens the racing game. It lives on the game scene's
// services object so the refill runs whether the screen is open or not.
//
// The price of a pull is taken by the machine when the lever goes down (TakePrice), in the
// same save as the pull's result, so leaving the machine before pulling costs nothing.
class MiniGamesScreen : public engine::Component {
public:
    // How the visit on screen was paid for.
    enum class Play { None, Free, Coins, Ad };

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayNormal();
    void PlayWithCoins();
    void PlayWithAd();
    // Opens the racing game on top; it is free.
    void PlayRacing();
    // A bought try: one more in the pool for good and one more to play now.
    void IncreaseTriesPaid();
    void SaveData();

    // Whether the visit's price can still be paid (a free try left, enough coins, a watched video).
    bool CanPay() const;
    // Takes the visit's price and writes it to the stored settings; the caller's save flushes it.
    void TakePrice();
    // The machine's scene is gone: another visit may start.
    void EndVisit();
    // The racing game's scene is gone: it may be opened again.
    void EndRace() { _racing = false; }

    int CurTries() const { return _curTries; }
    Play Visit() const { return _visit; }
    engine::DateTime RefillDate() const { return _refillDate; }

    int MaxTries = MiniGameTables::StartingMaxTries;
    int CoinsPerGame = MiniGameTables::CoinsPerGame;
    GameUI* UIManager = nullptr;
    IAPManager* IAP = nullptr;
    AdManager* AdMan = nullptr;
    engine::Label* TimeDisplay = nullptr;
    engine::Label* Tries = nullptr;
    engine::GameObject* NormalPlayButton = nullptr;
    engine::GameObject* NoTriesPanel = nullptr;
    engine::GameObject* PayCoinsButton = nullptr;

private:
    engine::DateTime Now() const;
    // Brings a refill date from a clock moved back within reach, and refills once it has passed.
    void CheckRefill(const engine::DateTime& now);
    void StoreRefillDate();
    void Open(Play play);
    void Log(const std::string& line) const;

    int _curTries = 0;
    bool _canPlay = true;
    Play _visit = Play::None;
    bool _racing = false;
    // Read once at start and kept here, so a frame compares times and parses no text.
    engine::DateTime _refillDate;
    std::shared_ptr<IGameService> _svc;
    engine::Connection _onPause;
    engine::Connection _onQuit;
    engine::Connection _ad;
    int _shownTries = -1;
    long long _shownSeconds = -1;
};

}  // namespace fe
