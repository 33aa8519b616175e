/*
 * Keeps one read-only set of currencies for the whole program and hands out references into it,
 * which therefore stay valid until the program's static objects are destroyed.
 */
#include "economy/Currencies.h"

#include <array>

namespace fe {

namespace {

struct Registry {
    Currency Dollar{"Dollars", 1.0, "$", true};
    Currency Ron{"Lei", 4.52, "RON", false};
    Currency Investors{"Investors", 1.0, "Investors", false};
    // These pointers aim at members of this same object, so a copied Registry would still point
    // into its source.
    std::array<const Currency*, 2> All{&Dollar, &Ron};
};

// A function-local static is built once and safely even if two threads ask first.
const Registry& Instance() {
    static const Registry registry;
    return registry;
}

}  // namespace

const Currency& Currencies::Dollar() { return Instance().Dollar; }

const Currency& Currencies::RON() { return Instance().Ron; }

const Currency& Currencies::Investors() { return Instance().Investors; }

std::span<const Currency* const> Currencies::All() { return Instance().All; }

const Currency& Currencies::DefaultCurrency() { return Instance().Dollar; }

// "RON" finds the lei, while "Investors" falls through to the dollar because All() leaves it out.
const Currency& Currencies::GetFromString(std::string_view sign) {
    for (const Currency* currency : All()) {
        if (currency->CurrencySign() == sign) {
            return *currency;
        }
    }
    return DefaultCurrency();
}

}  // namespace fe
