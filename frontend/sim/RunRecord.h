#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fe::sim {

// Everything a simulated run leaves behind: samples of the economy at a fixed game-time step
// and one row per purchase, in the order they happened. The CSV and the summary are made from
// it alone, so two runs that played alike write the same bytes.
class RunRecord {
public:
    static constexpr int Businesses = 10;

    struct Row {
        double time = 0.0;
        // "sample", or what was bought: "unit", "unlock", "manager", "upgrade", "investor_upgrade", "claim",
        // or a random event ("event:" and its name).
        std::string event;
        // The business bought into, -1 for every business, -2 for none.
        int target = -2;
        double cost = 0.0;
        double balance = 0.0;
        double incomePerSecond = 0.0;
        std::array<int, Businesses> units{};
        double investors = 0.0;
        int resets = 0;
    };

    void Add(Row row);
    const std::vector<Row>& Rows() const { return _rows; }

    void WriteCsv(std::ostream& out) const;

    // The pacing figures of the run as one JSON object (wall time is the caller's to add).
    nlohmann::json Summary(double simulatedSeconds) const;

    // Seconds from the start to the first row with this event (and target, when given).
    std::optional<double> FirstTime(const std::string& event, std::optional<int> target = std::nullopt) const;
    // Gaps between purchases whose time lies within the window, and from the last one to its end.
    std::vector<double> PurchaseGaps(double windowSeconds, const std::string& onlyEvent = "") const;

    // The rows of random events are named with this and the event's name; their cost is what
    // the event moved (negative when it took money).
    static constexpr const char* EventPrefix = "event:";

    // The row of a game that ran out of numbers and starts over.
    static constexpr const char* GameEndEvent = "game_end";

    // Lootboxes, random events and the end of the game are not purchases: they leave the waits
    // between purchases as they are.
    static bool IsPurchase(const std::string& event) {
        return event != "sample" && event != "lootbox" && event != GameEndEvent && event.rfind(EventPrefix, 0) != 0;
    }

private:
    std::vector<Row> _rows;
};

}  // namespace fe::sim
