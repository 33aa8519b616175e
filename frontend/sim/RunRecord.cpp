#include "frontend/sim/RunRecord.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

namespace fe::sim {

namespace {

constexpr double TwoHours = 2.0 * 3600.0;

nlohmann::json OrNull(const std::optional<double>& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); }

double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

void RunRecord::Add(Row row) { _rows.push_back(std::move(row)); }

void RunRecord::WriteCsv(std::ostream& out) const {
    out << "time,event,target,cost,balance,income_per_second";
    for (int b = 0; b < Businesses; ++b) {
        out << ",units_" << b;
    }
    out << ",investors,resets\n";
    for (const Row& r : _rows) {
        // The shortest text that reads back to the same number, so the file is exact and stable.
        out << fmt::format("{},{},{},{},{},{}", r.time, r.event, r.target, r.cost, r.balance, r.incomePerSecond);
        for (int u : r.units) {
            out << ',' << u;
        }
        out << fmt::format(",{},{}\n", r.investors, r.resets);
    }
}

std::optional<double> RunRecord::FirstTime(const std::string& event, std::optional<int> target) const {
    for (const Row& r : _rows) {
        if (r.event == event && (!target || r.target == *target)) {
            return r.time;
        }
    }
    return std::nullopt;
}

std::vector<double> RunRecord::PurchaseGaps(double windowSeconds, const std::string& onlyEvent) const {
    std::vector<double> gaps;
    double last = 0.0;
    for (const Row& r : _rows) {
        if (r.time > windowSeconds) {
            break;
        }
        if (!IsPurchase(r.event) || (!onlyEvent.empty() && r.event != onlyEvent)) {
            continue;
        }
        gaps.push_back(r.time - last);
        last = r.time;
    }
    // The wait that is still open at the end of the window counts too: a player who stops
    // buying has waited that long, whether or not a purchase follows.
    const double end = _rows.empty() ? 0.0 : std::min(windowSeconds, _rows.back().time);
    if (end > last) {
        gaps.push_back(end - last);
    }
    return gaps;
}

nlohmann::json RunRecord::Summary(double simulatedSeconds) const {
    nlohmann::json unlocks = nlohmann::json::array();
    for (int b = 0; b < Businesses; ++b) {
        unlocks.push_back(OrNull(FirstTime("unlock", b)));
    }
    int purchases = 0;
    int claims = 0;
    int events = 0;
    double lootboxes = 0;
    for (const Row& r : _rows) {
        purchases += IsPurchase(r.event) && r.event != "claim" ? 1 : 0;
        claims += r.event == "claim" ? 1 : 0;
        events += r.event.rfind(EventPrefix, 0) == 0 ? 1 : 0;
        // A lootbox row's cost column holds the boxes opened on that look.
        lootboxes += r.event == "lootbox" ? r.cost : 0.0;
    }
    const auto gaps = PurchaseGaps(TwoHours);
    const auto upgradeGaps = PurchaseGaps(TwoHours, "upgrade");

    // How long the second run takes to earn as fast as the first run did at its best, as a
    // share of the first run's length.
    nlohmann::json catchUp = nullptr;
    if (const auto firstClaim = FirstTime("claim")) {
        double best = 0.0;
        for (const Row& r : _rows) {
            if (r.time < *firstClaim) {
                best = std::max(best, r.incomePerSecond);
            }
        }
        for (const Row& r : _rows) {
            if (r.time > *firstClaim && r.resets >= 1 && r.incomePerSecond >= best && best > 0.0) {
                catchUp = (r.time - *firstClaim) / *firstClaim;
                break;
            }
        }
    }

    nlohmann::json s;
    s["time_to_unlock"] = unlocks;
    s["time_to_first_manager"] = OrNull(FirstTime("manager"));
    s["time_to_first_reset"] = OrNull(FirstTime("claim"));
    s["resets"] = claims;
    s["purchases"] = purchases;
    s["random_events"] = events;
    s["lootboxes_opened"] = lootboxes;
    s["longest_wait"] = gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end());
    s["median_wait"] = Median(gaps);
    s["longest_upgrade_wait"] = upgradeGaps.empty() ? 0.0 : *std::max_element(upgradeGaps.begin(), upgradeGaps.end());
    s["second_run_catch_up"] = catchUp;
    s["simulated_seconds"] = simulatedSeconds;
    return s;
}

}  // namespace fe::sim
