#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "upgrades/UpgradeType.h"

namespace fe {

// One row of the upgrade catalogue, as read from its line of text. Nothing changes a
// row after loading: the upgrade screen builds its own view models from it.
class SerializedUpgrade {
public:
    // Business ids besides 0 to 9.
    static constexpr int AllBusinesses = -1;
    static constexpr int NoBusiness = -2;

    // The business the upgrade applies to, AllBusinesses or NoBusiness.
    int Id = 0;
    // The title exactly as written in the line, surrounding spaces included.
    std::string Name;
    // Cash for the cash list, investors for the investor list.
    double Cost = 0.0;
    fe::UpgradeType Type = fe::UpgradeType::Profit;
    // The size of the effect; always a whole number.
    double Ammount = 0.0;

    // Orders rows by Cost alone: negative, zero or positive.
    int CompareTo(const SerializedUpgrade& other) const;

    // Reads one line "id|name|cost|type|amount". Fields after the fifth are ignored.
    // Numbers may have spaces around them; the amount is cut toward zero to a whole
    // number. nullopt, with error naming the faulty field, for a line with fewer than
    // five fields or a field that is not a number of its kind.
    static std::optional<SerializedUpgrade> Parse(std::string_view line, std::string& error);
};

}  // namespace fe
