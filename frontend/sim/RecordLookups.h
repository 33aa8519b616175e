#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace fe {
class PlayerData;
class Upgrade;
}  // namespace fe

namespace fe::sim {

// What one weighing of the greedy player asks of the record about each business: whether it is
// owned, whether its manager is hired, how often each of its items was bought. A weighing asks
// this dozens of times, so the record's maps are read once each into tables by business id; an
// id past the tables is looked up in the record itself. Valid until the record changes.
class RecordLookups {
public:
    explicit RecordLookups(const PlayerData& pdata);

    // The business has an entry among the owned ones (even with no units).
    bool Owned(int id) const {
        const auto at = Slot(id);
        return at ? _owned[*at] : OwnedInRecord(id);
    }
    // The business has an entry among the hired managers.
    bool Hired(int id) const {
        const auto at = Slot(id);
        return at ? _hired[*at] : HiredInRecord(id);
    }
    // Upgrade::LevelIn of the item, read from the tables.
    int LevelOf(const Upgrade& up) const;

private:
    // Every business id from -1 (every business) up.
    static constexpr int First = -1;
    static constexpr int Ids = 32;
    template <typename T>
    using Table = std::array<T, Ids>;

    static std::optional<std::size_t> Slot(int id) {
        if (id < First || id >= First + Ids) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(id - First);
    }
    bool OwnedInRecord(int id) const;
    bool HiredInRecord(int id) const;

    const PlayerData& _pdata;
    Table<bool> _owned{};
    Table<bool> _hired{};
    Table<int> _profitLevel{};
    Table<int> _speedLevel{};
};

}  // namespace fe::sim
