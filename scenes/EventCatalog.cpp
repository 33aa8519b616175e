/*
 * Holds the random events as one constant table, built on the first call and shared by reference
 * afterwards.
 */
#include "scenes/EventCatalog.h"

namespace fe {

const std::array<EventCatalog::Entry, EventCatalog::Count>& EventCatalog::All() {
    using K = Kind;
    using P = Panel;
    // Entries are filled by position, so they must follow the field order of Entry. They stand in
    // the order of the Panel values. The messages spell out 30 % and five hours, matching 0.3 and
    // 18000 / 3600 = 5, so numbers and texts have to change together.
    static const std::array<Entry, Count> events{{
        {"HackEvent", P::Hack, K::OneTime, false, 0.1f, 0.0f, 0.0f, 18000.0, "Hacked!",
         "Someone broke into the ticket office's accounts and got away with"},
        {"StockMarketEvent", P::StockMarket, K::OneTime, true, 0.1f, 0.0f, 0.0f, 18000.0, "Stock market boom",
         "Transport shares are soaring. Your stake in the market earned you"},
        {"IceEvent", P::Ice, K::LongTerm, false, 0.0f, 0.3f, 0.3f, 18000.0, "Black ice",
         "Frozen roads and rails: for the next five hours every line earns 30 % less and every trip takes 30 % "
         "longer."},
        {"StormEvent", P::Storm, K::LongTerm, false, 0.0f, 0.3f, 0.3f, 18000.0, "Storm warning",
         "A storm sweeps over the network: for the next five hours every line earns 30 % less and every trip takes "
         "30 % longer."},
        {"NuclearEvent", P::Nuclear, K::LongTerm, false, 0.0f, 0.3f, 0.3f, 18000.0, "Reactor alarm",
         "The power plant sounded its alarm. It was a drill: the crews check the lines and every trip runs on."},
    }};
    return events;
}

}  // namespace fe
