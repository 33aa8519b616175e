#pragma once

namespace fe {

// The game's own pages on the two social networks of its players, in one place: the screen's
// labels, the addresses its buttons open and the app the page opens in when it is installed.
struct SocialPages {
    static constexpr const char* PageNetworkName = "Town Board";
    static constexpr const char* FeedNetworkName = "Chatter";
    static constexpr const char* PageWebAddress = "https://townboard.fare-empire.example/fare-empire";
    // The page in its network's app: the scheme form followed by the page's numeric id.
    static constexpr const char* PageAppLink = "townboard://page/4815162342";
    static constexpr const char* PageAppPackage = "example.townboard.app";
    static constexpr const char* FeedWebAddress = "https://chatter.fare-empire.example/fare_empire";
    static constexpr int RewardCoins = 10;
};

}  // namespace fe
