#pragma once

#include <functional>
#include <vector>

namespace fe {
class PlayerData;
class Upgrade;
class UpgradeView;
}  // namespace fe

namespace fe::sim {

class RecordLookups;

// The repeatable upgrade items that a greedy player weighs against units and upgrades: the cash
// items it can pay now, each with the income per second its next purchase adds. It does not save
// up for one: an item's gain is the business's whole income, which would outweigh the next line
// to open and leave the player waiting minutes while the opening stalls.
class ItemChoices {
public:
    struct Candidate {
        UpgradeView* view = nullptr;
        int target = -1;
        double cost = 0.0;
        double gain = 0.0;
    };
    // A cash item that can be bought now: its purchase multiplies what its target pays per
    // second by one more than rise.
    struct CashCandidate {
        UpgradeView* view = nullptr;
        int target = -1;
        double cost = 0.0;
        double rise = 0.0;
    };
    // An item's view with its settings, looked up once a scene so that a look walks no components.
    struct Item {
        UpgradeView* view = nullptr;
        const Upgrade* upgrade = nullptr;
        // The settings are fixed once the scene is built: whether a purchase for cash or for
        // investors would raise an income at all, and by what, are told once.
        bool cashRaises = false;
        bool investorsRaise = false;
        double rise = 0.0;
    };

    ItemChoices() = delete;

    // The items of the views in their order; a view without settings is left out, as no look
    // would weigh it.
    static std::vector<Item> Find(const std::vector<UpgradeView*>& views);
    // The cash items on a business owned, or on all of them, that the balance covers; record
    // is read from the player's record as it is now. The candidates replace what out held, so a
    // caller can keep one list for every look.
    static void Cash(const std::vector<Item>& items, const RecordLookups& record, double balance,
                     std::vector<CashCandidate>& out);
    // The price of the cheapest item Cash would weigh at any balance; infinity when there is none.
    static double CheapestCash(const std::vector<Item>& items, const PlayerData& pdata);
    // The investor item whose purchase raises the income most, weighed as an investor upgrade is:
    // the investors it takes lower their share of profit, so it must more than make up for them.
    // Its gain is the factor by which the income grows; none when no item would raise it.
    static Candidate BestForInvestors(const std::vector<Item>& items, const PlayerData& pdata,
                                      const std::function<double(int)>& incomeOf, double total);
    // Whether the investors held pay for any item BestForInvestors weighs: most looks they do
    // not, and then the incomes need not be measured for it.
    static bool AnyForInvestors(const std::vector<Item>& items, const PlayerData& pdata);
};

}  // namespace fe::sim
