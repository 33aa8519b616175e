#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameRandom.h"
#include "engine/Routine.h"
#include "minigames/MiniGameTables.h"

namespace fe {
namespace engine {
class GameObject;
}  // namespace engine

// A small betting race of four cars up the screen. The result is drawn when the race starts:
// the picked car is either faster than every other car or slower than all of them, and the
// race only plays that out. Heights are in track units above the start line.
class RacingGameController : public engine::Component {
public:
    static constexpr double CountdownSeconds = 1.5;
    // The factors of the picked car when it wins and when it loses, and the others' range.
    static constexpr float WinnerFactor = 1.0f;
    static constexpr float LoserFactor = 0.65f;
    static constexpr float OtherLow = 0.7f;
    static constexpr float OtherHigh = 0.9f;

    void Update() override;

    // Draws the race for the picked car with the given generator and starts the countdown.
    void StartGame(int selectedIndex, engine::GameRandom& random);
    // Draws with the game's own generator.
    void StartGame(int selectedIndex);

    // The speed factors of a race for the picked car: the one draw that fixes its result.
    static std::array<float, MiniGameTables::CarCount> DrawSpeedFactors(int selectedIndex, float winChance,
                                                                        engine::GameRandom& random);

    // The fault of a badly made race (cars, finish line, panels, tuning), or empty.
    std::string Validate() const;

    bool Running() const { return _run; }
    bool Finished() const { return _finishOrder.size() == Cars.size() && !_run && _started; }
    int PlayerIndex() const { return _playerIndex; }
    const std::vector<int>& FinishOrder() const { return _finishOrder; }
    const std::array<float, MiniGameTables::CarCount>& SpeedFactors() const { return _speedFactors; }
    // A car's height above the start line, in track units.
    float Height(int car) const;
    float FinishHeight() const;

    std::vector<engine::GameObject*> Cars;
    float MaxSpeed = MiniGameTables::RaceMaxSpeed;
    float WinChance = MiniGameTables::RaceWinChance;
    engine::GameObject* FinishLine = nullptr;
    engine::GameObject* CountdownScreen = nullptr;
    engine::GameObject* WinScreen = nullptr;
    engine::GameObject* LoseScreen = nullptr;
    // Layout units per track unit: the cars and the line sit at minus their height times this.
    float PixelsPerUnit = MiniGameTables::RacePixelsPerUnit;

private:
    engine::Routine Countdown();
    void SetHeight(int car, float height);

    std::array<float, MiniGameTables::CarCount> _speedFactors{};
    bool _run = false;
    bool _started = false;
    int _playerIndex = 0;
    std::vector<int> _finishOrder;
};

}  // namespace fe
