/*
 * Builds the achievement table by crossing one ladder of steps, shared by all businesses, with a
 * name for each business and step. All runs through the businesses outside and the steps inside,
 * taking counts, points and rewards from STEPS and only the name from NAMES. Each call returns a
 * new vector that the caller owns, with every goal still uncompleted.
 */
#include "progression/AchievementCatalog.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace fe {
namespace {

// Both tables take their size from these constants. Too many rows fail to compile, but too few
// compile and leave zeroed steps or empty names.
constexpr int BusinessCount = 10;
// Must stay at 10 or below: an eleventh step of business 0 would get id 10, which is the first
// step of business 1.
constexpr int StepCount = 6;

// What every business's ladder asks and gives. The counts sit between the milestones so the
// two rarely announce at once; the first step welcomes a new line without a factor.
struct Step {
    int count;
    int points;
    RewardType type;
    int value;
    // Reaches the player only for steps without a multiplier, since RewardTextOf writes the factor
    // for the other two types.
    std::string_view customText;
};

// A row's position is the step part of the achievement id, so inserting or reordering rows would
// tie stored ids to different goals.
constexpr std::array<Step, StepCount> STEPS = {{
    {1, 5, RewardType::None, 0, "Welcome aboard!"},
    {10, 10, RewardType::ProfitUpgrade, 2, ""},
    {60, 15, RewardType::SpeedUpgrade, 2, ""},
    {150, 25, RewardType::ProfitUpgrade, 3, ""},
    {450, 40, RewardType::ProfitUpgrade, 5, ""},
    {1250, 60, RewardType::ProfitUpgrade, 10, ""},
}};

// One name per business and step.
constexpr std::array<std::array<std::string_view, StepCount>, BusinessCount> NAMES = {{
    {"First Pedal", "Pedal Pusher", "Rickshaw Rally", "Three-Wheel Wonder", "Pedal Power", "Rickshaw Royalty"},
    {"First Fare", "Meter Running", "Yellow Wave", "Cab Rank Captain", "Taxi Tycoon", "King of the Kerb"},
    {"First Stop", "Double Decker", "Rush Hour", "Route Master", "Bus Baron", "Timetable Titan"},
    {"First Tram", "On the Rails", "Overhead Lines", "Tram Town", "Streetcar Star", "Rail Regent"},
    {"First Chauffeur", "Red Carpet", "Stretch Fleet", "Velvet Rope", "Limo Legend", "Black Tie Empire"},
    {"First Flight", "Frequent Flyer", "Jet Set", "Hub and Spoke", "Sky Lord", "Air Empire"},
    {"First Dive", "Periscope Up", "Deep Blue", "Silent Fleet", "Ocean Floor Fares", "Abyss Admiral"},
    {"First Launch", "Liftoff", "Orbital Shuttle", "Moon Run", "Star Fleet", "Master of Orbit"},
    {"First Blink", "Here to There", "Instant Transit", "Quantum Queue", "Everywhere at Once", "Space Bender"},
    {"First Float", "Lighter Than Air", "Sky Cruise", "Cloud Line", "Airship Armada", "Baron of the Breeze"},
}};

}  // namespace

std::vector<AchievementGoal> AchievementCatalog::All() {
    std::vector<AchievementGoal> all;
    all.reserve(static_cast<std::size_t>(BusinessCount * StepCount));
    for (int business = 0; business < BusinessCount; ++business) {
        for (int step = 0; step < StepCount; ++step) {
            const Step& s = STEPS[static_cast<std::size_t>(step)];
            AchievementGoal goal;
            // Business 3, step 4 gives id 34: "Streetcar Star", 450 units, 40 points, x5 profit.
            goal.Info.Id = business * 10 + step;
            goal.Info.Name = std::string(NAMES[static_cast<std::size_t>(business)][static_cast<std::size_t>(step)]);
            goal.Info.CustomText = std::string(s.customText);
            goal.Info.Points = s.points;
            goal.Info.RewardType = s.type;
            goal.Info.RewardValue = s.value;
            // The loop index doubles as the business id, so the rows of NAMES must follow the
            // order of those ids.
            goal.TargetGeneratorId = business;
            goal.TargetCount = s.count;
            all.push_back(std::move(goal));
        }
    }
    return all;
}

}  // namespace fe
