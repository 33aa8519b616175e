/*
 * Plays out a race whose result is drawn before a car moves. StartGame draws one speed factor per
 * car and starts the countdown; after it, _run lets Update drive the cars and collect them in
 * _finishOrder until all are in, and then the win or lose panel shows. A car's position is kept
 * only in its layout rect, which Height and SetHeight convert from and to track units. StartGame
 * and Update do not test the cars and panels for null, so Validate has to pass first.
 */
#include "minigames/RacingGameController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "engine/Time.h"

namespace fe {

// Layout y falls as a car climbs, hence the minus sign: at 80 layout units per track unit, a y of
// -1200 is height 15.
float RacingGameController::Height(int car) const {
    return -Cars[static_cast<std::size_t>(car)]->Rect().anchoredPosition.y / PixelsPerUnit;
}

float RacingGameController::FinishHeight() const { return -FinishLine->Rect().anchoredPosition.y / PixelsPerUnit; }

void RacingGameController::SetHeight(int car, float height) {
    Cars[static_cast<std::size_t>(car)]->Rect().anchoredPosition.y = -height * PixelsPerUnit;
}

// The order of the checks matters: the cars, the finish line and the scale must be known good
// before Height and FinishHeight dereference and divide by them.
std::string RacingGameController::Validate() const {
    if (Cars.size() != MiniGameTables::CarCount) {
        return fmt::format("the race has {} cars; it needs {}", Cars.size(), MiniGameTables::CarCount);
    }
    if (std::any_of(Cars.begin(), Cars.end(), [](const auto* car) { return car == nullptr; })) {
        return "a car of the race is missing";
    }
    if (!FinishLine || !CountdownScreen || !WinScreen || !LoseScreen) {
        return "the race lacks its finish line or a panel";
    }
    // Written as a negation so that NaN fails too, since comparing it with 0 is false; isfinite
    // then rules out infinity.
    if (!(PixelsPerUnit > 0.0f) || !std::isfinite(PixelsPerUnit)) {
        return fmt::format("the race's scale {} is not a positive finite number", PixelsPerUnit);
    }
    const float start = Height(0);
    for (int i = 1; i < static_cast<int>(Cars.size()); ++i) {
        // The drawn factors fix the winner only when the cars cover the same distance, so even a
        // small difference is refused.
        if (Height(i) != start) {
            return fmt::format("car {} of the race starts at height {}, car 0 at {}; the cars must start level", i,
                               Height(i), start);
        }
    }
    if (!(FinishHeight() > start)) {
        return "the race's finish line is not above the cars";
    }
    if (!(MaxSpeed > 0.0f) || !std::isfinite(MaxSpeed)) {
        return fmt::format("the race's top speed {} is not a positive finite number", MaxSpeed);
    }
    if (!(WinChance >= 0.0f && WinChance <= 1.0f)) {
        return fmt::format("the race's win chance {} is not between 0 and 1", WinChance);
    }
    return {};
}

// The picked car gets 1.0 or 0.65 and the others fall between 0.7 and 0.9, so it comes in first or
// last whatever they draw. At top speed 5 over 15 units, a winning pick needs 3 seconds and a
// losing one about 4.6.
std::array<float, MiniGameTables::CarCount> RacingGameController::DrawSpeedFactors(int selectedIndex, float winChance,
                                                                                   engine::GameRandom& random) {
    std::array<float, MiniGameTables::CarCount> factors{};
    for (int i = 0; i < MiniGameTables::CarCount; ++i) {
        factors[static_cast<std::size_t>(i)] = i == selectedIndex
                                                   ? (random.Chance(winChance) ? WinnerFactor : LoserFactor)
                                                   : static_cast<float>(random.Range(OtherLow, OtherHigh));
    }
    return factors;
}

void RacingGameController::StartGame(int selectedIndex) {
    if (GlobalRefs::PlayerData == nullptr) {
        GetEngine().GetLog().Write("RacingGameController: no player record holds the game's generator; no race.");
        return;
    }
    StartGame(selectedIndex, GlobalRefs::PlayerData->Random);
}

void RacingGameController::StartGame(int selectedIndex, engine::GameRandom& random) {
    // Nothing sets _started back to false, so a controller runs one race. Testing it before the
    // draw means a repeated call uses up no random numbers.
    if (_started) {
        return;
    }
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(Cars.size())) {
        GetEngine().GetLog().Write(
            fmt::format("RacingGameController: there is no car {} to pick; no race.", selectedIndex));
        return;
    }
    _started = true;
    CountdownScreen->SetActive(true);
    _speedFactors = DrawSpeedFactors(selectedIndex, WinChance, random);
    _playerIndex = selectedIndex;
    // The exact comparison works because the winning factor is copied from the constant, not
    // calculated.
    GetEngine().GetLog().Write(
        fmt::format("RacingGameController: car {} picked, it {}.", selectedIndex,
                    _speedFactors[static_cast<std::size_t>(selectedIndex)] == WinnerFactor ? "will win" : "will lose"));
    StartRoutine(Countdown());
}

// Runs as a routine: the lines after the wait resume once the 1.5 seconds are over, and until then
// Update returns at its first test.
engine::Routine RacingGameController::Countdown() {
    co_await engine::WaitForSeconds{CountdownSeconds};
    _run = true;
    _finishOrder.clear();
    CountdownScreen->SetActive(false);
}

void RacingGameController::Update() {
    if (!_run) {
        return;
    }
    const double dt = GetEngine().GetTime().DeltaTime();
    const float line = FinishHeight();
    // Cars that cross within one frame are ordered by the moment each reached the line, so a
    // long frame keeps the drawn result; exact ties go by index.
    struct Crossing {
        double moment;
        int car;
    };
    std::vector<Crossing> crossings;
    for (int i = 0; i < static_cast<int>(Cars.size()); ++i) {
        // A car that has finished waits past the line instead of driving off the track.
        if (std::find(_finishOrder.begin(), _finishOrder.end(), i) != _finishOrder.end()) {
            continue;
        }
        const double speed = static_cast<double>(MaxSpeed) * _speedFactors[static_cast<std::size_t>(i)];
        // Kept from before the move, because the moment of crossing is worked out from it.
        const float before = Height(i);
        SetHeight(i, static_cast<float>(before + speed * dt));
        if (Height(i) >= line) {
            // The moment is the distance that was left divided by speed, with 0 for a car that
            // does not move, to avoid dividing by zero. In a 4-second frame from the start to a
            // line at 15, speeds 5 and 4.5 cross after 3.0 and 3.33 seconds, so the faster car
            // ranks first whatever its index.
            crossings.push_back({speed > 0.0 ? (line - before) / speed : 0.0, i});
        }
    }
    std::stable_sort(crossings.begin(), crossings.end(),
                     [](const Crossing& a, const Crossing& b) { return a.moment < b.moment; });
    for (const auto& crossing : crossings) {
        _finishOrder.push_back(crossing.car);
    }
    // The panel waits for the last car, even though first place is settled earlier. Clearing _run
    // makes this block run once.
    if (_finishOrder.size() == Cars.size()) {
        _run = false;
        const bool won = _finishOrder.front() == _playerIndex;
        (won ? WinScreen : LoseScreen)->SetActive(true);
        GetEngine().GetLog().Write(
            fmt::format("RacingGameController: the race is over, car {} {}.", _playerIndex, won ? "won" : "lost"));
    }
}

}  // namespace fe
