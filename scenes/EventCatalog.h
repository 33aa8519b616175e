#pragma once

#include <array>
#include <string_view>

namespace fe {

// The random events of the game, one per panel, as data.
//
// Two one-time events move a tenth of the balance: the hack takes it and the stock-market
// swing gives it, so over many draws they about cancel and the balance neither drains nor
// swells. Ice and the storm cut profit by 30 % and stretch every cycle by 30 % for five hours:
// a setback a player notices, never one that stops a run. The nuclear event is drawn like the
// others but never starts, which leaves each draw a one-in-five chance of a quiet hour.
class EventCatalog {
public:
    EventCatalog() = delete;

    enum class Kind { OneTime, LongTerm };
    enum class Panel { Hack, StockMarket, Ice, Storm, Nuclear };

    struct Entry {
        // The event's object name; the nuclear one's contains "Nuclear".
        std::string_view name;
        Panel panel;
        Kind kind;
        bool isPositive;
        // One-time events: the share of the balance moved.
        float percentLoss;
        // Long-term events: the share of profit lost and the share added to every cycle.
        float profitReduction;
        float speedReduction;
        double durationInSeconds;
        std::string_view title;
        // The panel's text; a one-time event's amount follows it on a line of its own.
        std::string_view message;
    };

    static constexpr std::size_t Count = 5;
    static const std::array<Entry, Count>& All();
};

}  // namespace fe
