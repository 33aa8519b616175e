#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace fe::engine {

// The entries of a map as a tracker last read them, so that conditions which read only that
// map are tested again on the frame it changes and not on the frames between. Comparing a
// handful of entries costs far less than the conditions they feed.
template <typename K, typename V>
class SeenEntries {
public:
    // True when the map's entries differ from the ones seen last, or nothing was seen yet;
    // they become the ones seen either way.
    bool Changed(const std::map<K, V>& now) {
        if (_any && now.size() == _seen.size()) {
            std::size_t i = 0;
            bool same = true;
            for (const auto& [key, value] : now) {
                if (!(_seen[i].first == key && _seen[i].second == value)) {
                    same = false;
                    break;
                }
                ++i;
            }
            if (same) {
                return false;
            }
        }
        _any = true;
        _seen.assign(now.begin(), now.end());
        return true;
    }
    // The next Changed answers true whatever it is given.
    void Forget() { _any = false; }

private:
    std::vector<std::pair<K, V>> _seen;
    bool _any = false;
};

}  // namespace fe::engine
