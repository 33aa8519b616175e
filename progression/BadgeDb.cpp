/*
 * Holds the fixed badge definitions and turns them into the live list of Badge objects. Load makes
 * a Badge from every row and adds the earned state from the player record; Save writes that state
 * back as a list of ids. The live list is one file-wide vector shared by all callers, so Load has
 * to run before Save, Find or Badges() is of use. Because player records store the ids, the id of
 * an existing row must keep its meaning.
 */
#include "progression/BadgeDb.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "economy/PlayerData.h"

namespace fe {
namespace {

// One row of TABLE, made of plain values and string literals so that the whole table can be a
// compile-time constant. Rows are filled by position, so a field added or moved here must be
// matched in every row and in FromRow. The array size is BadgeDb::BadgeCount: one row too many
// does not compile, while one too few leaves a zeroed row with null texts, which FromRow must not
// copy into strings.
struct BadgeRow {
    int Id;
    BadgeKind Kind;
    const char* Name;
    const char* Description;
    int MaxGeneratorCount;
    int N;
    int MaxManagersCount;
    const char* StatString;
    const char* DescString;
    int Min;
    int ShopItemId;
    RewardType Reward;
    int RewardValue;
};

using K = BadgeKind;
constexpr RewardType Speed = RewardType::SpeedUpgrade;
// Rows 6 and 7 use this type while carrying the values 4 and 20; Badge::RewardText ignores the
// value for it and returns an empty text.
constexpr RewardType NoReward = RewardType::None;

// Columns: id, kind, name, description, the kind's parameters (businesses, units of
// each, managers, statistic, its label, minimum, shop item), reward, reward value.
constexpr std::array<BadgeRow, BadgeDb::BadgeCount> TABLE = {{
    {0, K::MinimumGeneratorBadge, "Business Afficionado", "Unlock all businesses", 10, 0, 0, "", "", 0, 0, Speed, 2},
    {1, K::AtLeastNGeneratorsBadge, "Entrepreneur", "Have at least 5 of each business", 0, 5, 0, "", "", 0, 0, Speed,
     2},
    {2, K::AtLeastNGeneratorsBadge, "Mr. Worldwide", "Have at least 50 of each business", 0, 50, 0, "", "", 0, 0, Speed,
     2},
    {3, K::AllManagersBadge, "Managers Inc.", "Hire all managers", 0, 0, 10, "", "", 0, 0, Speed, 2},
    {4, K::MinStatBadge, "Treasurer", "Aquire 200 coins.", 0, 0, 0, "coinsAQ", "Coins earned", 200, 0, Speed, 8},
    {5, K::MinStatBadge, "Ad-dict", "Watch 20 ads.", 0, 0, 0, "watchedAds", "Ads watched", 20, 0, Speed, 8},
    {6, K::MinStatBadge, "Chicken Dinner", "Win 20 times at slots.", 0, 0, 0, "slotsWon", "Games won", 20, 0, NoReward,
     4},
    {7, K::MinStatBadge, "The Capitalist", "Spend 20$ in the store", 0, 0, 0, "moneySpent", "Dolars spent:", 20, 0,
     NoReward, 20},
    {8, K::AllUpgradesBadge, "Upgrade Complete", "Own at least one upgrade per business", 0, 0, 0, "", "", 0, 0, Speed,
     2},
    {9, K::ShopItemBadge, "Speed x2", "Buy a x2 speed increase from the shop", 0, 0, 0, "", "", 0, 2, Speed, 2},
    {10, K::ShopItemBadge, "Speed x4", "Buy a x4 speed increase from the shop", 0, 0, 0, "", "", 0, 3, Speed, 4},
    {11, K::ShopItemBadge, "Speed x6", "Buy a x6 speed increase from the shop", 0, 0, 0, "", "", 0, 4, Speed, 6},
    {12, K::ShopItemBadge, "Speed x8", "Buy a x8 speed increase from the shop", 0, 0, 0, "", "", 0, 5, Speed, 8},
    {13, K::AtLeastNGeneratorsBadge, "Tycoon Level 1", "Have at least 100 of each business", 0, 100, 0, "", "", 0, 0,
     Speed, 2},
    {14, K::AtLeastNGeneratorsBadge, "Tycoon Level 2", "Have at least 200 of each business", 0, 200, 0, "", "", 0, 0,
     Speed, 2},
    {15, K::AtLeastNGeneratorsBadge, "Tycoon Level 3", "Have at least 300 of each business", 0, 300, 0, "", "", 0, 0,
     Speed, 2},
    {16, K::AtLeastNGeneratorsBadge, "Tycoon Level 4", "Have at least 400 of each business", 0, 400, 0, "", "", 0, 0,
     Speed, 2},
    {17, K::AtLeastNGeneratorsBadge, "Tycoon Level 5", "Have at least 500 of each business", 0, 500, 0, "", "", 0, 0,
     Speed, 2},
    {18, K::AtLeastNGeneratorsBadge, "Tycoon Level 6", "Have at least 600 of each business", 0, 600, 0, "", "", 0, 0,
     Speed, 2},
    {19, K::AtLeastNGeneratorsBadge, "Tycoon Level 7", "Have at least 700 of each business", 0, 700, 0, "", "", 0, 0,
     Speed, 2},
    {20, K::AtLeastNGeneratorsBadge, "Tycoon Level 8", "Have at least 800 of each business", 0, 800, 0, "", "", 0, 0,
     Speed, 2},
    {21, K::AtLeastNGeneratorsBadge, "Tycoon Level 9", "Have at least 900 of each business", 0, 900, 0, "", "", 0, 0,
     Speed, 2},
    {22, K::AtLeastNGeneratorsBadge, "Tycoon Level 10", "Have at least 1000 of each business", 0, 1000, 0, "", "", 0, 0,
     Speed, 2},
    {23, K::AtLeastNGeneratorsBadge, "Tycoon Level 11", "Have at least 1100 of each business", 0, 1100, 0, "", "", 0, 0,
     Speed, 2},
    {24, K::AtLeastNGeneratorsBadge, "Tycoon Level 12", "Have at least 1200 of each business", 0, 1200, 0, "", "", 0, 0,
     Speed, 2},
    {25, K::AtLeastNGeneratorsBadge, "Tycoon Level 13", "Have at least 1300 of each business", 0, 1300, 0, "", "", 0, 0,
     Speed, 2},
    {26, K::AtLeastNGeneratorsBadge, "Tycoon Level 14", "Have at least 1400 of each business", 0, 1400, 0, "", "", 0, 0,
     Speed, 2},
    {27, K::AtLeastNGeneratorsBadge, "Tycoon Level 15", "Have at least 1500 of each business", 0, 1500, 0, "", "", 0, 0,
     Speed, 2},
    {28, K::AtLeastNGeneratorsBadge, "Tycoon Level 16", "Have at least 1600 of each business", 0, 1600, 0, "", "", 0, 0,
     Speed, 2},
    {29, K::AtLeastNGeneratorsBadge, "Tycoon Level 17", "Have at least 1700 of each business", 0, 1700, 0, "", "", 0, 0,
     Speed, 2},
    {30, K::AtLeastNGeneratorsBadge, "Tycoon Level 18", "Have at least 1800 of each business", 0, 1800, 0, "", "", 0, 0,
     Speed, 2},
    {31, K::AtLeastNGeneratorsBadge, "Tycoon Level 19", "Have at least 1900 of each business", 0, 1900, 0, "", "", 0, 0,
     Speed, 2},
    {32, K::AtLeastNGeneratorsBadge, "Tycoon Level 20", "Have at least 2000 of each business", 0, 2000, 0, "", "", 0, 0,
     Speed, 2},
    {33, K::AtLeastNGeneratorsBadge, "Tycoon Level 21", "Have at least 2100 of each business", 0, 2100, 0, "", "", 0, 0,
     Speed, 2},
    {34, K::AtLeastNGeneratorsBadge, "Tycoon Level 22", "Have at least 2200 of each business", 0, 2200, 0, "", "", 0, 0,
     Speed, 2},
    {35, K::AtLeastNGeneratorsBadge, "Tycoon Level 23", "Have at least 2300 of each business", 0, 2300, 0, "", "", 0, 0,
     Speed, 2},
    {36, K::AtLeastNGeneratorsBadge, "Tycoon Level 24", "Have at least 2400 of each business", 0, 2400, 0, "", "", 0, 0,
     Speed, 2},
    {37, K::AtLeastNGeneratorsBadge, "Tycoon Level 25", "Have at least 2500 of each business", 0, 2500, 0, "", "", 0, 0,
     Speed, 2},
    {38, K::AtLeastNGeneratorsBadge, "Tycoon Level 26", "Have at least 2600 of each business", 0, 2600, 0, "", "", 0, 0,
     Speed, 2},
    {39, K::AtLeastNGeneratorsBadge, "Tycoon Level 27", "Have at least 2700 of each business", 0, 2700, 0, "", "", 0, 0,
     Speed, 2},
    {40, K::AtLeastNGeneratorsBadge, "Tycoon Level 28", "Have at least 2800 of each business", 0, 2800, 0, "", "", 0, 0,
     Speed, 2},
    {41, K::AtLeastNGeneratorsBadge, "Tycoon Level 29", "Have at least 2900 of each business", 0, 2900, 0, "", "", 0, 0,
     Speed, 2},
    {42, K::AtLeastNGeneratorsBadge, "Tycoon Level 30", "Have at least 3000 of each business", 0, 3000, 0, "", "", 0, 0,
     Speed, 2},
    {43, K::AtLeastNGeneratorsBadge, "Tycoon Level 31", "Have at least 3100 of each business", 0, 3100, 0, "", "", 0, 0,
     Speed, 2},
    {44, K::AtLeastNGeneratorsBadge, "Tycoon Level 32", "Have at least 3200 of each business", 0, 3200, 0, "", "", 0, 0,
     Speed, 2},
    {45, K::AtLeastNGeneratorsBadge, "Tycoon Level 33", "Have at least 3300 of each business", 0, 3300, 0, "", "", 0, 0,
     Speed, 2},
    {46, K::AtLeastNGeneratorsBadge, "Tycoon Level 34", "Have at least 3400 of each business", 0, 3400, 0, "", "", 0, 0,
     Speed, 2},
    {47, K::AtLeastNGeneratorsBadge, "Tycoon Level 35", "Have at least 3500 of each business", 0, 3500, 0, "", "", 0, 0,
     Speed, 2},
    {48, K::AtLeastNGeneratorsBadge, "Tycoon Level 36", "Have at least 3600 of each business", 0, 3600, 0, "", "", 0, 0,
     Speed, 2},
    {49, K::AtLeastNGeneratorsBadge, "Tycoon Level 37", "Have at least 3700 of each business", 0, 3700, 0, "", "", 0, 0,
     Speed, 2},
    {50, K::AtLeastNGeneratorsBadge, "Tycoon Level 38", "Have at least 3800 of each business", 0, 3800, 0, "", "", 0, 0,
     Speed, 2},
    {51, K::AtLeastNGeneratorsBadge, "Tycoon Level 39", "Have at least 3900 of each business", 0, 3900, 0, "", "", 0, 0,
     Speed, 2},
    {52, K::AtLeastNGeneratorsBadge, "Tycoon Level 40", "Have at least 4000 of each business", 0, 4000, 0, "", "", 0, 0,
     Speed, 2},
    {53, K::AtLeastNGeneratorsBadge, "Tycoon Level 41", "Have at least 4100 of each business", 0, 4100, 0, "", "", 0, 0,
     Speed, 2},
    {54, K::AtLeastNGeneratorsBadge, "Tycoon Level 42", "Have at least 4200 of each business", 0, 4200, 0, "", "", 0, 0,
     Speed, 2},
    {55, K::AtLeastNGeneratorsBadge, "Tycoon Level 43", "Have at least 4300 of each business", 0, 4300, 0, "", "", 0, 0,
     Speed, 2},
    {56, K::AtLeastNGeneratorsBadge, "Tycoon Level 44", "Have at least 4400 of each business", 0, 4400, 0, "", "", 0, 0,
     Speed, 2},
    {57, K::AtLeastNGeneratorsBadge, "Tycoon Level 45", "Have at least 4500 of each business", 0, 4500, 0, "", "", 0, 0,
     Speed, 2},
    {58, K::AtLeastNGeneratorsBadge, "Tycoon Level 46", "Have at least 4600 of each business", 0, 4600, 0, "", "", 0, 0,
     Speed, 2},
    {59, K::AtLeastNGeneratorsBadge, "Tycoon Level 47", "Have at least 4700 of each business", 0, 4700, 0, "", "", 0, 0,
     Speed, 2},
    {60, K::AtLeastNGeneratorsBadge, "Tycoon Level 48", "Have at least 4800 of each business", 0, 4800, 0, "", "", 0, 0,
     Speed, 2},
    {61, K::AtLeastNGeneratorsBadge, "Tycoon Level 49", "Have at least 4900 of each business", 0, 4900, 0, "", "", 0, 0,
     Speed, 2},
}};

// The live table, empty until the first Load. Badges() and Find hand out access to its elements,
// so adding, removing or reordering them would break the pointers that callers such as
// BadgeReference keep.
std::vector<Badge> _badges;

// Makes a badge that is not yet earned; Load adds the earned state afterwards. Fields of Badge
// that have no column keep their defaults.
Badge FromRow(const BadgeRow& row) {
    Badge badge;
    badge.Id = row.Id;
    badge.Name = row.Name;
    badge.Description = row.Description;
    badge.RewardType = row.Reward;
    badge.RewardValue = row.RewardValue;
    badge.Kind = row.Kind;
    badge.MaxGeneratorCount = row.MaxGeneratorCount;
    badge.N = row.N;
    badge.MaxManagersCount = row.MaxManagersCount;
    // Both texts must be non-null in every row, even for kinds that read no statistic, since
    // assigning a null pointer to a std::string is undefined.
    badge.StatString = row.StatString;
    badge.DescString = row.DescString;
    badge.Min = row.Min;
    badge.ShopItemId = row.ShopItemId;
    if (row.Kind == K::ShopItemBadge) {
        // Joined once here so that Check need not build the key on each call. Row 9 has shop item
        // 2, which gives purchased_shop_item_2: the number is the shop item's id, not the badge's.
        badge.ShopItemKey = Badge::SHOP_ITEM_KEY_PREFIX + std::to_string(row.ShopItemId);
    }
    return badge;
}

}  // namespace

// An IsEarned changed through this reference is what the next Save stores.
std::vector<Badge>& BadgeDb::Badges() { return _badges; }

// Takes each row in turn: makes the badge, marks it earned when its own id is recorded, then
// applies the legacy rule to a tycoon step that is still unmarked. A recorded id is accepted
// without testing the condition again, so a badge stays earned after the businesses behind it are
// gone.
void BadgeDb::Load(const PlayerData& pdata) {
    const std::vector<int>& earned = pdata.EarnedBadges;
    const bool legacyTycoon = std::find(earned.begin(), earned.end(), Badge::LegacyTycoonId) != earned.end();
    // Only the record is filled in. That is enough because Check runs here for tycoon steps alone,
    // and rows 14 to 61 are all AtLeastNGeneratorsBadge, which reads nothing but pdata. A tycoon
    // row of a kind that reads statistics or shop flags would need those parts set too.
    BadgeContext context;
    context.pdata = &pdata;

    // Filled apart from _badges, so an exception on the way leaves the earlier list in place.
    std::vector<Badge> badges;
    badges.reserve(TABLE.size());
    for (const BadgeRow& row : TABLE) {
        Badge badge = FromRow(row);
        badge.IsEarned = std::find(earned.begin(), earned.end(), badge.Id) != earned.end();
        // The old shared id cannot say which steps were earned; the steps whose condition
        // holds now were, and their rewards are already in the record's multipliers.
        if (!badge.IsEarned && legacyTycoon && badge.IsTycoon()) {
            // With -1 in the record and ten businesses, the smallest at 250 units, id 14 (200
            // needed) becomes earned and id 15 (300 needed) does not. Row 13 lies below
            // FirstTycoonId, so only its own recorded id can mark it.
            badge.IsEarned = badge.Check(context);
        }
        badges.push_back(std::move(badge));
    }
    // The old elements are gone after this line, so a Badge pointer or reference taken before this
    // Load must be fetched again.
    _badges = std::move(badges);
}

// Rebuilds the record's list from the live badges alone, so an id that the table lacks drops out.
// That includes the legacy -1: after a Load and a Save the record names each earned step by its
// own id. Called before any Load, while the live list is empty, this would erase every recorded
// badge.
void BadgeDb::Save(PlayerData& pdata) {
    pdata.EarnedBadges.clear();
    for (const Badge& badge : _badges) {
        if (badge.IsEarned) {
            pdata.EarnedBadges.push_back(badge.Id);
        }
    }
    // Comes last because the list in the record is incomplete between clear() and the end of the
    // loop.
    pdata.Save();
}

// Searches the constant rows, not the live list. Their ids run from 0 to 61, so LegacyTycoonId is
// not a table id.
bool BadgeDb::IsTableId(int id) {
    return std::any_of(TABLE.begin(), TABLE.end(), [id](const BadgeRow& row) { return row.Id == id; });
}

// The pointer leads into the live list, so a change made through it is seen by every other user,
// and it holds only until the next Load. Before the first Load the result is nullptr for every id.
Badge* BadgeDb::Find(int id) {
    const auto it = std::find_if(_badges.begin(), _badges.end(), [id](const Badge& badge) { return badge.Id == id; });
    return it == _badges.end() ? nullptr : &*it;
}

}  // namespace fe
