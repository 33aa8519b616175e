#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameRandom.h"
#include "engine/Routine.h"

namespace fe {
namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
}  // namespace engine

class RewardManagerBase;

// The one-pull slot machine of its own scene. The pull is decided, paid for, counted and its
// prize paid and saved in one step when the lever goes down; the reels then only show it, so
// leaving or a kill at any moment keeps the pull whole or not at all.
class SlotMachine : public engine::Component {
public:
    // How long the win highlight stays before the win panel, beyond TimeDelay.
    static constexpr double WinnerShowSeconds = 1.254;
    // How long a reel shows its symbol before its spin stops.
    static constexpr double ReelSettleSeconds = 0.1;

    void Start() override;
    void OnDestroy() override;

    // The lever: decides and settles the pull, then starts the reels.
    void Pull();
    // Leaves the machine: unloads its scene.
    void Continue();

    // Decides a pull of len reels over itemCount symbols: a win (all alike) with WinChance,
    // else a near miss (the first two alike) or all different, each half the losses. A len
    // below 3 or an empty symbol set is refused: empty, and win false.
    std::vector<std::uint8_t> CalculateRevolutions(std::uint8_t len, std::uint8_t itemCount, bool& win,
                                                   engine::GameRandom& random) const;

    // The fault of a badly made machine (symbols, animations, reels, table), or empty.
    std::string Validate() const;

    bool Pulled() const { return _pulled; }
    bool Won() const { return _win; }
    const std::vector<std::uint8_t>& Result() const { return _result; }

    float WinChance = 0.33f;
    std::vector<std::string> Sprites;
    engine::GameObject* WinScreen = nullptr;
    engine::GameObject* LoseScreen = nullptr;
    engine::GameObject* Winner = nullptr;
    engine::Button* Lever = nullptr;
    float TimeDelay = 0.6f;
    engine::Image* Slot1 = nullptr;
    engine::Image* Slot2 = nullptr;
    engine::Image* Slot3 = nullptr;
    std::vector<engine::GameObject*> Anims;
    RewardManagerBase* RewardManager = nullptr;
    engine::AudioSource* Sound = nullptr;
    // The build index of the machine's scene, unloaded by Continue.
    int SceneIndex = 2;

private:
    engine::Routine PullRoutine();
    void Log(const std::string& line) const;

    bool _pulled = false;
    bool _win = false;
    std::vector<std::uint8_t> _result;
};

}  // namespace fe
