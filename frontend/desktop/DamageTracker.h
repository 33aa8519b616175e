#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fe {

// Which parts of the window must be drawn again. Each frame the renderer describes what it is
// about to draw, thing by thing in drawing order: a key naming the thing, a hash of everything that
// decides its look, and the window pixels it may paint. A thing that changed its look, came or went
// damages where it was and where it is; a change of drawing order among the things that stayed, a
// new window size or a lost picture damages everything. Nearby damage is merged into a few boxes,
// since each box costs a pass over the drawing.
class DamageTracker {
public:
    // Whole pixels, right and bottom edges excluded.
    struct Area {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;

        bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
        long long Size() const { return IsEmpty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool Overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        Area Union(const Area& o) const {
            return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
        }
        Area Intersect(const Area& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
        bool operator==(const Area&) const = default;
    };

    struct Item {
        std::uintptr_t key = 0;
        std::uint64_t look = 0;
        Area bounds;
        // A fixed picture cut off at its bounds (a bar partly filled): when only the cut moves,
        // only the strip between the old and the new edge changes.
        bool cut = false;
    };

    // At most this many boxes come back; more are merged into one.
    static constexpr std::size_t MaxAreas = 12;
    // Damage covering more than this share of the window is drawn as the whole window.
    static constexpr double WholeShare = 0.6;

    // Takes this frame's items and returns the boxes to draw again, none when nothing changed.
    // `whole` asks for everything (a fresh layer, a redraw the window asked for).
    std::vector<Area> Update(std::vector<Item> items, int width, int height, bool whole) {
        const Area screen{0, 0, width, height};
        std::vector<Area> damage;
        const bool everything = whole || width != _width || height != _height || !Compare(items, damage);
        _items = std::move(items);
        _width = width;
        _height = height;
        if (screen.IsEmpty()) {
            return {};
        }
        if (everything) {
            return {screen};
        }
        return Merge(std::move(damage), screen);
    }

    // This frame's items, as last given.
    const std::vector<Item>& Items() const { return _items; }

private:
    // Adds the damage between the last items and these; false when the drawing order changed.
    bool Compare(const std::vector<Item>& items, std::vector<Area>& damage) const {
        std::size_t same = 0;
        while (same < items.size() && same < _items.size() && items[same].key == _items[same].key) {
            ++same;
        }
        for (std::size_t i = 0; i < same; ++i) {
            Changed(_items[i], items[i], damage);
        }
        if (same == items.size() && same == _items.size()) {
            return true;
        }
        // Past the common start, things came, went or moved: match the rest by key.
        std::unordered_map<std::uintptr_t, std::size_t> before;
        for (std::size_t i = same; i < _items.size(); ++i) {
            before.emplace(_items[i].key, i);
        }
        std::size_t lastOld = same;
        for (std::size_t i = same; i < items.size(); ++i) {
            const auto it = before.find(items[i].key);
            if (it == before.end()) {
                damage.push_back(items[i].bounds);
                continue;
            }
            const std::size_t old = it->second;
            if (old < lastOld) {
                return false;
            }
            lastOld = old + 1;
            Changed(_items[old], items[i], damage);
            before.erase(it);
        }
        for (const auto& [key, old] : before) {
            damage.push_back(_items[old].bounds);
        }
        return true;
    }

    static void Changed(const Item& was, const Item& now, std::vector<Area>& damage) {
        if (was.look == now.look && was.bounds == now.bounds) {
            return;
        }
        if (was.look == now.look && was.cut && now.cut) {
            if (const Area strip = Strip(was.bounds, now.bounds); !strip.IsEmpty()) {
                damage.push_back(strip);
                return;
            }
        }
        damage.push_back(was.bounds);
        damage.push_back(now.bounds);
    }

    // The strip between two boxes that share three edges, widened inwards by the rounding the
    // edges went through; empty when they share fewer.
    static Area Strip(const Area& a, const Area& b) {
        const bool rows = a.y0 == b.y0 && a.y1 == b.y1;
        const bool columns = a.x0 == b.x0 && a.x1 == b.x1;
        if (rows && a.x0 == b.x0) {
            return {std::min(a.x1, b.x1) - CutMargin, a.y0, std::max(a.x1, b.x1), a.y1};
        }
        if (rows && a.x1 == b.x1) {
            return {std::min(a.x0, b.x0), a.y0, std::max(a.x0, b.x0) + CutMargin, a.y1};
        }
        if (columns && a.y0 == b.y0) {
            return {a.x0, std::min(a.y1, b.y1) - CutMargin, a.x1, std::max(a.y1, b.y1)};
        }
        if (columns && a.y1 == b.y1) {
            return {a.x0, std::min(a.y0, b.y0), a.x1, std::max(a.y0, b.y0) + CutMargin};
        }
        return {};
    }

    static std::vector<Area> Merge(std::vector<Area> damage, const Area& screen) {
        std::vector<Area> out;
        for (const auto& d : damage) {
            const Area a = d.Intersect(screen);
            if (!a.IsEmpty()) {
                out.push_back(a);
            }
        }
        // Boxes that overlap, or whose joint box wastes little, become one, until none do.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < out.size() && !merged; ++i) {
                for (std::size_t j = i + 1; j < out.size(); ++j) {
                    const Area joint = out[i].Union(out[j]);
                    if (out[i].Overlaps(out[j]) || joint.Size() <= out[i].Size() + out[j].Size() + Slack) {
                        out[i] = joint;
                        out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                        break;
                    }
                }
            }
        }
        long long total = 0;
        for (const auto& a : out) {
            total += a.Size();
        }
        if (out.size() > MaxAreas || static_cast<double>(total) > WholeShare * static_cast<double>(screen.Size())) {
            Area all = out.front();
            for (const auto& a : out) {
                all = all.Union(a);
            }
            return {static_cast<double>(all.Size()) > WholeShare * static_cast<double>(screen.Size()) ? screen : all};
        }
        return out;
    }

    // Bounds reach a pixel past what is painted, on each side.
    static constexpr int CutMargin = 2;
    // Pixels a merge may add before two boxes are worth drawing apart.
    static constexpr long long Slack = 64 * 64;

    std::vector<Item> _items;
    int _width = -1;
    int _height = -1;
};

}  // namespace fe
