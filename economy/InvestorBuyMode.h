#pragma once

namespace fe {

// The kind of the next investor claim.
enum class InvestorBuyMode : int {
    // Claim and start the run over.
    Normal = 0,
    // Claim for coins, keeping the run.
    Coins = 1,
    // Claim after a rewarded video, start over, and double the permanent profit multiplier.
    Ad = 2,
};

}  // namespace fe
