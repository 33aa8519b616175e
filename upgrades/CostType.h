#pragma once

namespace fe {

// What a repeatable upgrade item is paid with.
enum class CostType : int {
    Balance = 0,
    Investors = 1,
    Coins = 2,
};

}  // namespace fe
