#pragma once

namespace fe {

// Experience awarded for purchases.
class XPSources {
public:
    XPSources() = delete;
    static constexpr int BuyGenerator = 65;
    static constexpr int UnlockGenerator = 400;
    static constexpr int BuyUpgrade = 70;
};

}  // namespace fe
