#pragma once

#include <span>
#include <string_view>

#include "economy/Currency.h"

namespace fe {

// The game's currencies, built once at first use and read-only afterwards, so any
// view may format money from its first frame without an owner to ask.
class Currencies {
public:
    static const Currency& Dollar();
    static const Currency& RON();
    // Investor-upgrade prices are written in investors; this one is not offered as
    // a money currency and so is not in All().
    static const Currency& Investors();
    // The currencies the player's stored sign may name, in lookup order.
    static std::span<const Currency* const> All();
    // The same object as Dollar().
    static const Currency& DefaultCurrency();
    // The currency of All() whose sign equals sign exactly, else the default.
    static const Currency& GetFromString(std::string_view sign);
};

}  // namespace fe
